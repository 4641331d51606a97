// Stage 1 on the data kit's folder: request 9 creates the stage process, whose list loads
// every row; play starts on the map, which flies the camera over the textured ground and
// shows the map objects in their windows. Frames are kept as PNGs beside the test program.
#include "Game/Boss/Boss11.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/ObjRsc.h"
#include "Game/Stage/Stage01Rsc.h"
#include "Game/Stage/StageTimeline.h"
#include "Game/Stage/Zako.h"
#include "Sound/BgmMan.h"
#include "tests/Game/Boss/Boss11Probe.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Stage/EnemyGenProbe.h"
#include "tests/Game/Stage/MapDrawProbe.h"
#include "tests/Game/Stage/MapMngProbe.h"
#include "tests/Game/Stage/OplRscProbe.h"
#include "tests/Game/Stage/Stage01Probe.h"
#include "tests/Game/Stage/StagePlayFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

class StagePlayTest : public stagetest::StagePlayFixture {};

TEST_F(StagePlayTest, EveryRowOfTheStageListLoadsAndPlayStartsOnTheMap) {
    Stage01* stage = StartStage();
    ASSERT_NE(stage, nullptr);
    EXPECT_STREQ(stage->GetName(), "Stage01");
    EXPECT_EQ(stage->GetPhase(), 1);
    const std::vector<SRscEntry> rows = Stage01RscList(0, Map());
    ASSERT_EQ(rows.size(), size_t(kStage01Rows + 1));
    std::vector<std::string> missing;
    for (size_t i = 0; i < kStage01Rows; ++i) {
        const SRsc* r = *rows[i].slot;
        if (!r || r->GetState() != RSC_LOADED) missing.push_back(rows[i].name);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " rows, first " << missing.front();
    EXPECT_TRUE(MapMngProbe(Map()).IsActive());
    const float t = Map().GetTime();
    Step(10);
    EXPECT_EQ(Map().GetTime(), t + 10.0f);
    EXPECT_EQ(MapMngProbe(Map()).GetCameraKey(), int32_t(t) + 11);

    // Clearing the stage ends it: the map stops and its handles go.
    ClearStage(*game);
    Step(2);
    EXPECT_EQ(Stage(), nullptr);
    EXPECT_FALSE(MapMngProbe(Map()).IsActive());
    EXPECT_EQ(Map().GetCameraTrack(0), nullptr);
}

// The objects' windows on the map time, at their edges.
TEST_F(StagePlayTest, TheVisibilityWindowsHoldAtTheirEdges) {
    ASSERT_NE(StartStage(), nullptr);
    auto shown = [&](int32_t object, uint32_t placement) {
        MapDraw* d = Map().GetObject(object);
        const OplRsc* p = d->GetPlacements();
        return MapDrawProbe(*d).IsVisible() && p &&
               placement < OplRscProbe(*p).GetPlacements().size() &&
               OplRscProbe(*p).GetPlacements()[placement].visible != 0;
    };
    const struct {
        float t;
        bool sky, clouds, robot, stand;
    } cases[] = {
        {0.0f, true, false, false, false},     {299.9f, true, false, false, false},
        {300.0f, false, true, false, false},   {555.9f, false, true, false, false},
        {556.0f, false, true, true, false},    {776.0f, false, true, true, false},
        {776.1f, false, true, false, false},   {5000.0f, false, true, false, false},
        {5000.1f, false, false, false, false}, {7800.0f, false, false, false, false},
        {7800.1f, false, false, false, true},
    };
    for (const auto& c : cases) {
        Stage01::ApplyVisibilityWindows(c.t);
        EXPECT_EQ(shown(35, 0), c.sky) << c.t;
        EXPECT_EQ(shown(31, 0), c.clouds) << c.t;
        EXPECT_EQ(shown(39, 0), c.clouds) << c.t;
        EXPECT_EQ(shown(40, 0), c.robot) << c.t;
        EXPECT_EQ(shown(41, 0), c.robot) << c.t;
        EXPECT_EQ(shown(32, 0), c.stand) << c.t;
        // These clouds never show.
        for (uint32_t p : {22u, 36u, 37u, 38u, 45u})
            EXPECT_FALSE(shown(39, p)) << c.t << " " << p;
    }
}

// With the free scroll allowed (INIT parameter 1), input 12 of pad 0 stops the map and
// inputs 0 to 3 move it by hand; two in one frame move it by both.
TEST_F(StagePlayTest, TheDebugFreeScrollMovesTheMapByHand) {
    game->GetPlayState()->stageCode = kStage1;
    game->SetSceneId(kRequestStage);
    auto* stage = new Stage01;
    ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, stage, 1), 0);
    WaitForLoads();
    Step(2);
    ASSERT_EQ(stage->GetPhase(), 1);
    SPad* pad = Game::GetPadRaw(0);
    auto press = [&](std::vector<int32_t> inputs) {
        for (int32_t i = 0; i < 16; ++i)
            pad->InputWords()[i] = 0;
        for (int32_t i : inputs)
            pad->InputWords()[i] = 1;
        pad->Update();
        Step();
    };
    press({});
    press({Stage01::kInputToggle});
    ASSERT_TRUE(Stage01Probe(*stage).IsFreeScrollActive());
    EXPECT_TRUE(MapMngProbe(Map()).IsStopped());
    const float t = Map().GetTime();
    press({});
    EXPECT_EQ(Map().GetTime(), t);
    press({SPad::LEFT, SPad::UP});
    EXPECT_EQ(Map().GetTime(), t + 301.0f);
    press({});
    press({SPad::DOWN});
    EXPECT_EQ(Map().GetTime(), t + 1.0f);
    press({Stage01::kInputRun});
    press({Stage01::kInputRun});
    EXPECT_EQ(Map().GetTime(), t + 3.0f);
    press({});
    press({Stage01::kInputToggle});
    EXPECT_FALSE(MapMngProbe(Map()).IsStopped());
}

TEST(Stage01Test, StartModesFollowTheInitParameter) {
    const struct {
        int32_t parameter;
        bool waves, music, freeScroll;
        int32_t mode;
    } cases[] = {
        {0, true, true, false, 1},  {5, true, true, false, 1},  {9, true, true, false, 1},
        {-3, true, true, false, 1}, {1, false, true, true, 1},  {2, false, false, true, 1},
        {10, true, true, false, 2}, {11, true, true, false, 5}, {12, true, true, false, 6}};
    for (const auto& c : cases) {
        const Stage01::StartMode m = Stage01::StartModeOf(c.parameter);
        EXPECT_EQ(m.waves, c.waves) << c.parameter;
        EXPECT_EQ(m.music, c.music) << c.parameter;
        EXPECT_EQ(m.freeScroll, c.freeScroll) << c.parameter;
        EXPECT_EQ(m.startMode, c.mode) << c.parameter;
    }
    // The variant byte swaps the two stage tracks only.
    const Stage01::MusicChannel* plain = Stage01::MusicChannels(false);
    const Stage01::MusicChannel* mixed = Stage01::MusicChannels(true);
    const int32_t plainTracks[] = {2, 3, 17, 4, 18}, mixedTracks[] = {23, 24, 17, 4, 18};
    for (int32_t i = 0; i < Stage01::kMusicChannels; ++i) {
        EXPECT_EQ(plain[i].channel, (i + 1) % 5);
        EXPECT_EQ(mixed[i].channel, plain[i].channel);
        EXPECT_EQ(plain[i].track, plainTracks[i]);
        EXPECT_EQ(mixed[i].track, mixedTracks[i]);
        EXPECT_EQ(plain[i].loop, i < 4 ? 1 : 0);
    }
}

// ---- Pictures.

// The mist the stage opens in: a pale haze that the ground's green shows through, no channel
// dark and none far from the others, dimmer than the clouds.
bool IsMist(uint32_t c) {
    const int32_t low = std::min({Red(c), Green(c), Blue(c)});
    const int32_t high = std::max({Red(c), Green(c), Blue(c)});
    return low > 90 && high - low < 45 && Blue(c) >= Red(c) && high < 170;
}
// The clouds: white with a touch of blue.
bool IsCloud(uint32_t c) {
    return Red(c) > 170 && std::abs(Red(c) - Green(c)) < 10 && Blue(c) >= Red(c) &&
           Blue(c) - Red(c) < 24;
}
// The robot's armour: pure red, which the buildings' brick and the gantry, lit, are not.
bool IsRobot(uint32_t c) {
    return Red(c) > 40 && Red(c) > 3 * Green(c) && Red(c) > 3 * Blue(c);
}
bool IsGround(uint32_t c) {
    return Green(c) > 40 && Green(c) >= Red(c) && Green(c) > Blue(c);
}

TEST_F(StagePlayTest, TheLandscapeMovesUnderTheCameraWithItsObjectsInTheirWindows) {
    if (!HasPictures()) GTEST_SKIP() << "no GL device";
    ASSERT_NE(StartStage(), nullptr);
    struct Shot {
        float time;
        bool mist, clouds, robot;
        Picture picture;
    };
    // The mist lies at the sides as the stage opens and is flown out of before its window
    // closes at 300. The clouds' window opens at 300 with the clouds beyond the top of the
    // field: they scroll into view and fill much of it by 1200.
    std::vector<Shot> shots = {{1, true, false, false, {}},    {299, false, false, false, {}},
                               {301, false, false, false, {}}, {716, false, false, true, {}},
                               {1200, false, true, false, {}}, {3000, false, true, false, {}}};
    Map().StartCameraTrack(0, 0.0f);
    for (Shot& s : shots) {
        // The last one by a restart of the track, as the stage's loops and scrub do.
        if (s.time > 1000.0f) Map().StartCameraTrack(0, s.time - 1.0f);
        RunToMapTime(s.time - 1.0f);
        // Only the landscape is measured: the waves and their bullets leave first.
        game->SendToLayer(GAME_LAYER_ZAKO, Zako::kEventDismiss, 1);
        if (EShotMan* shots = GetEShotMan()) shots->ClearAll(false);
        ASSERT_TRUE(Render(&s.picture));
        ASSERT_EQ(Map().GetTime(), s.time);
        EXPECT_TRUE(s.picture.Keep("StagePlay_t" + std::to_string(int32_t(s.time)) + ".png"));
        SCOPED_TRACE(s.time);
        const Picture& p = s.picture;
        // The ground fills the middle of the view, textured (not one flat colour).
        const int32_t ground = p.Count(-100, -200, 100, 200, IsGround);
        EXPECT_GT(ground, 20000);
        std::vector<uint32_t> colours;
        for (float y = -200; y < 200; y += 20)
            colours.push_back(p.At(0, y) & 0xF0F0F0u);
        std::sort(colours.begin(), colours.end());
        EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 5);
        // The mist at the sides, the clouds once in view, the robot in its window.
        const int32_t mist =
            p.Count(-240, -320, -200, 320, IsMist) + p.Count(200, -320, 240, 320, IsMist);
        EXPECT_EQ(mist > 4000, s.mist) << mist;
        const int32_t clouds = p.Count(-240, -320, 240, 320, IsCloud);
        EXPECT_EQ(clouds > 20000, s.clouds) << clouds;
        const int32_t robot = p.Count(-240, -320, 240, 320, IsRobot);
        EXPECT_EQ(robot > 10000, s.robot) << robot;
    }
    // The ground has moved under the camera between the first two frames.
    int32_t changed = 0;
    for (float y = -300; y < 300; y += 4)
        for (float x = -100; x < 100; x += 4)
            changed += shots[0].picture.At(x, y) != shots[1].picture.At(x, y) ? 1 : 0;
    EXPECT_GT(changed, 3000);
}

} // namespace

namespace {

// Stage 1's timeline on the kit's folder, without the stage boss in the build: its request
// is traced. The captions are noted as they join the overlay layer.
class StageTimelinePlayTest : public stagetest::StagePlayFixture {
protected:
    size_t TraceCount(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : gametest::TraceLog())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // Frames until the map time reaches t, noting the first map time of each new trace
    // of text.
    void RunNoting(float t, const std::string& text, std::vector<int32_t>* at) {
        for (int32_t i = 0; i < 20000 && Map().GetTime() < t; ++i) {
            const size_t before = TraceCount(text);
            Step();
            if (TraceCount(text) > before) at->push_back(int32_t(Map().GetTime()));
        }
    }
    // The live processes of a name on the overlay layer.
    int32_t Overlays(const char* name) const {
        int32_t n = 0;
        SList* list = game->GetLayerList(GAME_LAYER_OVERLAY);
        for (SNode* p = list ? list->GetHead() : nullptr; p; p = p->GetNext()) {
            const SProc* proc = static_cast<SProc*>(p);
            n += std::string(proc->GetName()) == name && proc->GetState() < SProc::STATE_KILLED;
        }
        return n;
    }
    // Frames until the map time reaches t, noting the map time of each new caption.
    void RunNotingCaption(float t, const char* name, std::vector<int32_t>* at) {
        for (int32_t i = 0; i < 20000 && Map().GetTime() < t; ++i) {
            const int32_t before = Overlays(name);
            Step();
            if (Overlays(name) > before) at->push_back(int32_t(Map().GetTime()));
        }
    }
};

// Brightness of the frame's middle.
int32_t MeanLevel(const Picture& p) {
    int64_t sum = 0, n = 0;
    for (float y = -300; y < 300; y += 10)
        for (float x = -200; x < 200; x += 10, ++n) {
            const uint32_t c = p.At(x, y);
            sum += Red(c) + Green(c) + Blue(c);
        }
    return int32_t(sum / n);
}

TEST_F(StageTimelinePlayTest, StageOnePlaysItsTimelineFromTheFadeInToTheMidBossLoop) {
    game->GetPlayState()->playersInPlay = 0;
    // The screen is black when the front end hands over to the stage.
    game->Fade(0, 0.0f, 0);
    game->PostRequest(kRequestStage, kStage1, 0, 0, 0);
    WaitForLoads();
    Stage01* stage = nullptr;
    for (int32_t i = 0; i < 10 && !(stage && stage->GetPhase() > 0); ++i) {
        Step();
        stage = Stage();
    }
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->GetPhase(), 1);
    EXPECT_EQ(Map().GetTime(), 0.0f);
    // From black to the full picture over 60 frames.
    const FadeRecordProbe fade = GameProbe(*game).Fade();
    EXPECT_EQ(fade.GetTarget(), 1.0f);
    EXPECT_EQ(fade.GetFrames(), 60);
    EXPECT_LT(fade.GetCurrent(), 0.1f);
    BgmMan* bgm = GetBgmMan();
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->current[1], bgm->GetTrackVolume(2)); // "st1_01" on channel 1
    EXPECT_EQ(Overlays("BgmTitle"), 1);

    std::vector<int32_t> captions;
    RunNotingCaption(59.0f, "StageTitle", &captions);
    Picture early;
    if (HasPictures()) {
        ASSERT_TRUE(Render(&early));
        EXPECT_TRUE(early.Keep("StageTimeline_t60.png"));
    }
    EXPECT_GE(fade.GetCurrent(), 1.0f);
    RunNotingCaption(700.0f, "StageTitle", &captions);
    EXPECT_EQ(captions, std::vector<int32_t>{400});
    EXPECT_EQ(game->GetPlayState()->progress, 2);
    EXPECT_FALSE(EnemyGenProbe(Stage01Probe(*stage).Waves()).IsStopped());
    EXPECT_GT(game->LayerChildCount(GAME_LAYER_ZAKO) +
                  EnemyGenProbe(Stage01Probe(*stage).Waves()).SpawnerCount(),
              0);

    RunToMapTime(1799.0f);
    Picture middle;
    if (HasPictures()) {
        ASSERT_TRUE(Render(&middle));
        EXPECT_TRUE(middle.Keep("StageTimeline_t1800.png"));
    }
    RunToMapTime(3701.0f);
    EXPECT_EQ(stage->GetPhase(), 2);
    EXPECT_TRUE(EnemyGenProbe(Stage01Probe(*stage).Waves()).IsStopped());

    // The mid-boss climbs in at 4100.
    PlayState& ps = *game->GetPlayState();
    int32_t midBossAt = -1;
    for (int32_t i = 0; i < 20000 && Map().GetTime() < 4101.0f; ++i) {
        Step();
        if (midBossAt < 0 && ps.bossId == 0) midBossAt = int32_t(Map().GetTime());
    }
    EXPECT_EQ(midBossAt, 4100);
    EXPECT_EQ(ps.bossState, 1);
    EXPECT_EQ(stage->GetPhase(), 3);
    // The landscape loops between 4148 and 4246.
    float lowest = 1e9f, highest = 0.0f;
    Picture late;
    for (int32_t i = 0; i < 400; ++i) {
        if (i == 299 && HasPictures()) {
            ASSERT_TRUE(Render(&late));
            EXPECT_TRUE(late.Keep("StageTimeline_t4400.png"));
        } else {
            Step();
        }
        if (i > 200) {
            lowest = std::min(lowest, Map().GetTime());
            highest = std::max(highest, Map().GetTime());
        }
    }
    EXPECT_EQ(lowest, 4148.0f);
    EXPECT_EQ(highest, 4245.0f);
    if (!HasPictures()) return;
    // The second half's dense blue fog: the objects of its priorities fade into it.
    Map().StartCameraTrack(0, 5000.0f);
    Picture fogged;
    ASSERT_TRUE(Render(&fogged));
    EXPECT_TRUE(fogged.Keep("StageTimeline_t5000.png"));
    // The same frame once the fog timeline has ended (its end switches the fog off).
    SList* children = stage->GetLayerList(0);
    for (SNode* n = children ? children->GetHead() : nullptr; n; n = n->GetNext())
        if (auto* t = dynamic_cast<StageTimeline*>(static_cast<SProc*>(n))) t->Kill(0);
    Step(2);
    Map().StartCameraTrack(0, 5000.0f);
    Picture clear;
    ASSERT_TRUE(Render(&clear));
    int32_t bluer = 0, pixels = 0;
    for (float y = -300; y < 300; y += 6)
        for (float x = -220; x < 220; x += 6, ++pixels) {
            const uint32_t a = fogged.At(x, y), b = clear.At(x, y);
            bluer += Blue(a) > Blue(b) + 20 ? 1 : 0;
        }
    EXPECT_GT(bluer, pixels / 2);
    // A landscape with fog, not a black screen, in each of them.
    for (const Picture* p : {&early, &middle, &late}) {
        EXPECT_GT(MeanLevel(*p), 120);
        EXPECT_GT(p->Count(-240, -320, 240, 320, IsGround), 20000);
    }
}

TEST_F(StageTimelinePlayTest, ABossSectionStartReachesTheBossAt8100) {
    game->GetPlayState()->stageCode = kStage1;
    game->SetSceneId(kRequestStage);
    auto* stage = new Stage01;
    ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, stage, 12), 0);
    WaitForLoads();
    Step(2);
    ASSERT_EQ(stage->GetPhase(), 6);
    EXPECT_GE(Map().GetTime(), 7800.0f);
    int32_t bossAt = -1;
    for (int32_t i = 0; i < 20000 && Map().GetTime() < 8200.0f; ++i) {
        Step();
        if (bossAt < 0 && game->GetPlayState()->bossId == 1) bossAt = int32_t(Map().GetTime());
    }
    EXPECT_EQ(bossAt, 8100);
    EXPECT_EQ(stage->GetPhase(), 7);
    EXPECT_EQ(game->GetPlayState()->progress, 5);
}

} // namespace

namespace {

// The mid-boss section start: the mid-boss climbs into view over the landscape and later
// hovers at the top of the field. Each picture is compared with the same draw list
// executed without the body, so only the body's own pixels count.
class MidBossPlayTest : public StageTimelinePlayTest {
protected:
    Boss11* MidBoss(Stage01* stage) {
        SList* children = stage->GetLayerList(0);
        for (SNode* n = children ? children->GetHead() : nullptr; n; n = n->GetNext())
            if (auto* b = dynamic_cast<Boss11*>(static_cast<SProc*>(n))) return b;
        return nullptr;
    }
    // Pixels changed by the body inside and outside the box (x0, y0)-(x1, y1).
    std::pair<int32_t, int32_t> BodyPixels(Boss11* boss, const char* name, float x0, float y0,
                                           float x1, float y1) {
        testhost::Picture with, without;
        EXPECT_TRUE(Render(&with));
        EXPECT_TRUE(with.Keep(name));
        EXPECT_TRUE(RenderWithout(Boss11Probe(*boss).GetModel()->GetRootFrame(), &without));
        int32_t inside = 0, outside = 0;
        for (float y = -318; y < 318; y += 2)
            for (float x = -238; x < 238; x += 2) {
                if (with.At(x, y) == without.At(x, y)) continue;
                (x >= x0 && x <= x1 && y >= y0 && y <= y1 ? inside : outside) += 1;
            }
        return {inside, outside};
    }
};

TEST_F(MidBossPlayTest, TheMidBossRisesIntoViewAndLaterHovers) {
    if (!HasPictures()) GTEST_SKIP() << "no GL";
    game->GetPlayState()->stageCode = kStage1;
    game->SetSceneId(kRequestStage);
    auto* stage = new Stage01;
    ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, stage, 10), 0);
    WaitForLoads();
    Step(2);
    RunToMapTime(4101.0f);
    Boss11* boss = MidBoss(stage);
    ASSERT_NE(boss, nullptr);
    while (Boss11Probe(*boss).GetStepFrames() < 89)
        Step();
    // Entrance frame 90: a small body in the middle of the field, in front of the ground.
    const auto [rising, risingStray] =
        BodyPixels(boss, "MidBoss_entrance90.png", -120, -60, 120, 200);
    EXPECT_GT(rising, 300);
    EXPECT_LT(risingStray, rising / 10);
    while (Boss11Probe(*boss).GetStepFrames() < 299)
        Step();
    testhost::Picture high;
    ASSERT_TRUE(Render(&high));
    EXPECT_TRUE(high.Keep("MidBoss_entrance300.png"));
    // Through the descent into the hover: a large body at the top of the field.
    for (int32_t i = 0; i < 60 + 460 && Boss11Probe(*boss).GetMovePhase() == 0; ++i)
        Step();
    Step(100);
    ASSERT_EQ(Boss11Probe(*boss).GetMovePhase(), 1);
    const auto [hover, hoverStray] = BodyPixels(boss, "MidBoss_hover.png", -220, -300, 220, 100);
    EXPECT_GT(hover, 3000);
    EXPECT_LT(hoverStray, hover / 10);
}

} // namespace

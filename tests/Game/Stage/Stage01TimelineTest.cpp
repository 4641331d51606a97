// The stage-1 timeline on a fake map clock: the test moves the map time a frame at a time
// and the stage's music, wave, caption and boss calls are recorded against it, with bosses
// whose state goes to 6 and then 8 on a script.
#include "Game/Boss/BossBase.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Core/StageLinks.h"
#include "Game/Stage/CamRsc.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/Stage01.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/StageTimeline.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Stage/MapMngProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Log {
    std::vector<std::string> lines;
    // The frames of MAIN after which the bosses turn 6 and 8.
    int32_t beaten[2] = {100, 200};
    int32_t gone[2] = {200, 300};
};
Log& Rec() {
    static Log log;
    return log;
}
int32_t Now() {
    return static_cast<int32_t>(GetMapMng()->GetTime());
}
void Note(const std::string& what) {
    Rec().lines.push_back(std::to_string(Now()) + " " + what);
}

class RecordingStage : public Stage01 {
public:
    // No resources: the loads are done at once.
    void HandleInit(int32_t arg) override {
        SetName("Stage01");
        ApplyStartMode(arg);
        ResetViewKeys();
        SetResult(0);
    }
    int32_t PhaseFrames() const { return m_phaseFrames; }

protected:
    void PlayMusic(int32_t c, int32_t t, int32_t loop) override {
        Note("play " + std::to_string(c) + " " + std::to_string(t) + (loop ? "" : " once"));
    }
    void FadeOutMusic(int32_t c, int32_t frames) override {
        Note("fade " + std::to_string(c) + " " + std::to_string(frames));
    }
    bool IsMusicPlaying(int32_t) override { return false; }
    void StopOtherMusic() override { Note("stop others"); }
    void StartWaves(int32_t list) override { Note("waves " + std::to_string(list)); }
    void StopWaves() override { Note("stop waves"); }
};

template <int32_t Which> class ScriptedBoss : public BossBase {
public:
    void HandleInit(int32_t arg) override {
        SetName("Boss");
        Note((Which ? "Boss12 " : "Boss11 ") + std::to_string(arg));
        m_state = 1;
        SetResult(0);
    }
    void HandleMain(int32_t) override {
        ++m_frames;
        if (m_frames == Rec().beaten[Which]) m_state = 6;
        if (m_frames == Rec().gone[Which]) m_state = 8;
    }

private:
    int32_t m_frames = 0;
};

template <int32_t Which> class Caption : public SProc {
public:
    void HandleInit(int32_t arg) override {
        Note((Which ? "StageTitle " : "BgmTitle ") + std::to_string(arg));
        SetResult(0);
    }
};

class Stage01TimelineTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Rec() = Log{};
        prints.clear();
        SetDebugPrintfSink([](const char* t) { prints.emplace_back(t); });
        ASSERT_TRUE(Resident<MapMng>().Build());
        StageLinks& l = Links<StageLinks>();
        l.startCameraTrack = [](int32_t track, int32_t t) {
            GetMapMng()->StartCameraTrack(uint32_t(track), float(t));
        };
        l.clearEnemyShots = [](bool flash) { Note(flash ? "clear shots flash" : "clear shots"); };
        StartGame();
        game->GetPlayState()->playersInPlay = 1;
    }
    void TearDown() override {
        host.Shutdown();
        SetDebugPrintfSink(nullptr);
        Resident<MapMng>().Drop();
        GameFixture::TearDown();
    }
    void UseActors(bool bosses) {
        if (bosses) {
            SetStageActorFactory(StageActor::Boss11, &CreateSceneOf<ScriptedBoss<0>>);
            SetStageActorFactory(StageActor::Boss12, &CreateSceneOf<ScriptedBoss<1>>);
        }
        SetStageActorFactory(StageActor::BgmTitle, &CreateSceneOf<Caption<0>>);
        SetStageActorFactory(StageActor::StageTitle, &CreateSceneOf<Caption<1>>);
    }
    RecordingStage* Start(int32_t parameter) {
        auto* stage = new RecordingStage;
        game->CreateChild(GAME_LAYER_STAGE, stage, parameter);
        // A process joins the frame's events from the frame after its creation.
        Frame();
        return stage;
    }
    // Frames with the map time one on before each; the map's loops are noted once each.
    void Run(int32_t frames) {
        MapMng& map = *GetMapMng();
        for (int32_t i = 0; i < frames; ++i) {
            const float before = map.GetTime() + 1.0f;
            map.Advance(1.0f);
            Frame();
            if (map.GetTime() < before) {
                const std::string loop =
                    "loop " + std::to_string(before) + " to " + std::to_string(map.GetTime());
                if (loops.empty() || loops.back() != loop) loops.push_back(loop);
            }
        }
    }
    bool Printed(const std::string& text) const {
        for (const std::string& p : prints)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }

    static inline std::vector<std::string> prints;
    std::vector<std::string> loops;
};

TEST_F(Stage01TimelineTest, ANormalPlayFiresEveryEventOnItsFrameAndLoopsUnderTheBosses) {
    UseActors(true);
    // The boss fights long enough for the map to reach the end of its loop.
    Rec().beaten[1] = 9000;
    Rec().gone[1] = 9100;
    RecordingStage* stage = Start(0);
    Run(1);
    ASSERT_EQ(stage->GetPhase(), 1);
    EXPECT_EQ(game->GetPlayState()->stageCode, 11);
    loops.clear(); // the start of play took the map to 0
    Run(4100);
    EXPECT_EQ(stage->GetPhase(), 3);
    EXPECT_EQ(game->GetPlayState()->progress, 3);
    Run(400); // the mid-boss: 6 after 100 frames, 8 after 200
    EXPECT_EQ(stage->GetPhase(), 5);
    Run(8200);
    EXPECT_EQ(stage->GetPhase(), 7);
    EXPECT_EQ(game->GetPlayState()->progress, 5);
    EXPECT_EQ(game->GetPlayState()->stageCode, 12);
    Run(4700);
    EXPECT_EQ(stage->GetPhase(), 10);
    EXPECT_TRUE(Printed("scene request 11/0"));

    // The mid-boss goes 200 frames after 4100 with the map on its loop (4202), the second
    // half's music 60 frames later; the boss is beaten 9000 frames after 8100, on its
    // loop, and in arcade mode its shots go at once.
    const std::vector<std::string> expected = {
        "0 play 1 2",         "0 BgmTitle 0",     "400 StageTitle 11", "580 waves 0",
        "3700 stop waves",    "3700 clear shots", "3760 clear shots",  "3800 fade 1 300",
        "3860 play 3 17",     "3860 BgmTitle 16", "4100 Boss11 0",     "4262 play 2 3",
        "4600 StageTitle 12", "4900 waves 1",     "7800 stop waves",   "7860 clear shots",
        "7900 fade 2 300",    "7960 play 4 4",    "7960 BgmTitle 10",  "8100 Boss12 1",
        "14020 clear shots"};
    EXPECT_EQ(Rec().lines, expected);
    EXPECT_EQ(loops, (std::vector<std::string>{"loop 4246.000000 to 4148.000000",
                                               "loop 16311.000000 to 13231.000000"}));
}

TEST_F(Stage01TimelineTest, WithoutBossesTheMapLoopsForGoodAndTheAbsenceIsTraced) {
    UseActors(false);
    RecordingStage* stage = Start(12); // the boss section
    Run(1);
    EXPECT_EQ(stage->GetPhase(), 6);
    EXPECT_EQ(GetMapMng()->GetTime(), 7800.0f);
    Run(8600);
    EXPECT_EQ(stage->GetPhase(), 7);
    EXPECT_TRUE(Traced("Boss12 is not part of this build: nothing created"));
    EXPECT_EQ(loops, std::vector<std::string>{"loop 16311.000000 to 13231.000000"});
    EXPECT_GE(GetMapMng()->GetTime(), 13231.0f);
    EXPECT_LT(GetMapMng()->GetTime(), 16311.0f);
}

TEST_F(Stage01TimelineTest, PracticeStartsEnterTheirPhasesAtTheirMapTimes) {
    UseActors(true);
    const struct {
        int32_t parameter, phase;
        float time;
        int32_t code;
        std::vector<std::string> first;
    } cases[] = {
        // The events of phase 1 at 3700 do not happen.
        {10, 2, 3700.0f, 11, {"3760 clear shots", "3800 fade 1 300", "3860 play 3 17"}},
        {11, 5, 4246.0f, 12, {"4306 play 2 3", "4600 StageTitle 12", "4900 waves 1"}},
        {12, 6, 7800.0f, 12, {"7860 clear shots", "7900 fade 2 300", "7960 play 4 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        Rec() = Log{};
        RecordingStage* stage = Start(c.parameter);
        Run(1);
        EXPECT_EQ(stage->GetPhase(), c.phase);
        EXPECT_EQ(GetMapMng()->GetTime(), c.time);
        EXPECT_EQ(game->GetPlayState()->stageCode, c.code);
        Run(700);
        std::vector<std::string> got = Rec().lines;
        got.resize(c.first.size());
        EXPECT_EQ(got, c.first);
        stage->Kill(0);
        Frame();
    }
}

TEST_F(Stage01TimelineTest, BossMusicNeedsAPlayerAndTheBossNeedsAPlayingGame) {
    UseActors(true);
    game->GetPlayState()->playersInPlay = 0;
    RecordingStage* stage = Start(12);
    Run(230);
    EXPECT_EQ(Rec().lines, (std::vector<std::string>{"7860 clear shots", "7900 fade 2 300"}));
    // A game-over sequence is running at 8100: no boss.
    SetPhase(*game, kPhaseStageEnd);
    Run(100);
    EXPECT_EQ(stage->GetPhase(), 6);
    EXPECT_TRUE(Printed("BOSS ERROR\n"));
    EXPECT_EQ(Rec().lines.size(), 2u);
}

TEST_F(Stage01TimelineTest, FreeScrollStartsStayInTheFirstHalfAndAContinueStopsTheTimeline) {
    UseActors(true);
    for (int32_t parameter : {1, 2}) {
        RecordingStage* stage = Start(parameter);
        Run(4200);
        EXPECT_EQ(stage->GetPhase(), 1) << parameter;
        // The opening music is the only call, with music allowed.
        const std::vector<std::string> opening =
            parameter == 1 ? std::vector<std::string>{"0 play 1 2", "0 BgmTitle 0"}
                           : std::vector<std::string>{};
        EXPECT_EQ(Rec().lines, opening);
        stage->Kill(0);
        Frame();
        Rec() = Log{};
    }
    RecordingStage* stage = Start(0);
    Run(1);
    SetPhase(*game, Game::kPhaseFrozen);
    const int32_t frames = stage->PhaseFrames();
    GetMapMng()->StartCameraTrack(0, 400.0f);
    stage->HandleEnd(0);
    EXPECT_EQ(stage->PhaseFrames(), frames);
    EXPECT_EQ(Rec().lines.size(), 2u);
}

// The game-over curve: music on the 10th frame of phase 4, the fade from the 120th, the
// game result on the 300th, the timeline waiting on that frame only.
TEST_F(Stage01TimelineTest,
       TheGameOverSequenceActsOnItsTenthHundredTwentiethAndThreeHundredthFrame) {
    UseActors(true);
    RecordingStage* stage = Start(0);
    Run(1);
    GetMapMng()->SetStopped(true);
    SetPhase(*game, Game::kPhaseGameOver);
    EXPECT_FALSE(stage->UpdateGameOver());
    EXPECT_EQ(game->GetPhase(), kPhaseStageEnd);
    EXPECT_FALSE(MapMngProbe(*GetMapMng()).IsStopped());
    Rec().lines.clear();
    std::vector<int32_t> requestFrames;
    for (int32_t frame = 1; frame <= 400; ++frame) {
        const size_t before = game->GetRequests().size();
        const bool waits = stage->UpdateGameOver();
        if (waits) requestFrames.push_back(frame);
        if (frame == 10) {
            EXPECT_EQ(Rec().lines, std::vector<std::string>{"0 play 0 18 once"});
        }
        if (frame == 119) {
            EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 1.0f);
        }
        if (frame == 120) {
            EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
            EXPECT_EQ(GameProbe(*game).Fade().GetFrames(), 120);
        }
        EXPECT_EQ(game->GetRequests().size(), before + (waits ? 1 : 0)) << frame;
    }
    EXPECT_EQ(requestFrames, std::vector<int32_t>{300});
    EXPECT_EQ(game->GetRequests().back().id, kRequestGameEnd);
    EXPECT_EQ(Rec().lines.size(), 1u);
}

} // namespace

namespace {

class StageViewTest : public Stage01TimelineTest {
protected:
    SGpObj_Fog& Fog() {
        return *dynamic_cast<SGpObj_Fog*>(game->GetDrawState(44)->GetPacket(kGpSlotFog));
    }
};

TEST_F(StageViewTest, TheFogFollowsTheStageOneTableAndIsOffOutsideIt) {
    StageTimeline fog;
    fog.HandleInit(0);
    // The scenery's priorities share the one packet.
    for (int32_t p : {31, 37, 38, 40})
        EXPECT_EQ(game->GetDrawState(p)->GetPacket(kGpSlotFog), &Fog()) << p;
    const struct {
        float t;
        bool on;
        float start, end, r;
    } cases[] = {
        {0.0f, false, 0, 0, 0},
        {1.0f, true, 12000, 12500, 209},
        {160.0f, true, 6500, 7250, 209}, // halfway from 120 to 200
        {200.0f, true, 1000, 2000, 209}, // the earlier segment's end at f = 1
        {1205.0f, true, 1350, 4750, 161.5f},
        {18000.0f, true, 600, 1500, 233},
        {18000.5f, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        GetMapMng()->StartCameraTrack(0, c.t);
        fog.Update();
        ASSERT_EQ(Fog().GetEnable() != 0, c.on);
        if (!c.on) continue;
        EXPECT_FLOAT_EQ(Fog().GetRange()->x, c.start);
        EXPECT_FLOAT_EQ(Fog().GetRange()->y, c.end);
        EXPECT_FLOAT_EQ(Fog().GetColor()->x, c.r / 255.0f);
    }
    EXPECT_EQ(fog.FindSegment(200.0f), 1);
    EXPECT_EQ(fog.FindSegment(0.5f), -1);
    // A table this build leaves out keeps the fog off; so does the end of the timeline.
    StageTimeline other;
    other.HandleInit(3);
    GetMapMng()->StartCameraTrack(0, 1.0f);
    fog.Update();
    ASSERT_EQ(Fog().GetEnable(), 1);
    other.Update();
    EXPECT_EQ(Fog().GetEnable(), 0);
    fog.Update();
    fog.HandleDispose(0);
    EXPECT_EQ(Fog().GetEnable(), 0);
}

// Camera events {time, full field of view}: the eye distance of priorities 31 to 42 is
// linear between the events' distances and holds while a loop takes the time back.
TEST_F(StageViewTest, TheFieldOfViewEventsSetTheSceneryDepthAndHoldAfterALoop) {
    auto word = [](float f) {
        uint32_t w;
        std::memcpy(&w, &f, 4);
        return w;
    };
    auto load = [&](CamRsc& cam, std::vector<std::pair<float, float>> events) {
        std::vector<uint8_t> bytes;
        auto put = [&](uint32_t w) {
            for (int32_t i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(w >> (8 * i)));
        };
        put(0);
        put(uint32_t(events.size()));
        for (auto [t, fov] : events) {
            put(word(t));
            put(word(fov));
        }
        put(0);
        ASSERT_TRUE(cam.Load(bytes.data(), bytes.size()));
    };
    CamRsc cam;
    load(cam, {{100.0f, 90.0f}, {200.0f, 60.0f}, {300.0f, 60.0f}});
    *GetMapMng()->TrackSlot(0) = &cam;
    RecordingStage stage;
    stage.HandleInit(0);
    const float initial = game->LayerDepth(31);
    const float d90 = 240.0f; // 45 degrees either side
    const float d60 = 240.0f / std::tan(60.0f / 720.0f * 6.2831855f);
    const struct {
        float t, depth;
    } steps[] = {
        {50.0f, initial}, // before the first event
        {100.0f, d90},    {150.0f, d90 + (d60 - d90) * 0.5f},
        {250.0f, d60},    {120.0f, d60}, // looped back: held
        {299.0f, d60},    {350.0f, d60}, // past the last event: held
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.t);
        GetMapMng()->StartCameraTrack(0, s.t);
        stage.UpdateViewKeys(0);
        for (int32_t p : {31, 36, 42})
            EXPECT_NEAR(game->LayerDepth(p), s.depth, s.depth * 1e-5f) << p;
        EXPECT_EQ(game->LayerDepth(30), Game::InitialLayerDepth(30));
        EXPECT_EQ(game->LayerDepth(43), Game::InitialLayerDepth(43));
    }
    // One event is no segment: the depths stay.
    CamRsc single;
    load(single, {{0.0f, 30.0f}});
    *GetMapMng()->TrackSlot(0) = &single;
    RecordingStage other;
    other.HandleInit(0);
    GetMapMng()->StartCameraTrack(0, 10.0f);
    other.UpdateViewKeys(0);
    EXPECT_NEAR(game->LayerDepth(31), d60, d60 * 1e-5f);
    *GetMapMng()->TrackSlot(0) = nullptr;
}

} // namespace

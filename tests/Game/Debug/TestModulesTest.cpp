// The menu-driven test modules on scripted raw pads: the sound test's names, steps and
// volumes, the map test's launch of the stage map view and the QR test's codes and exit.
#include "Game/Core/GameSettings.h"
#include "Game/Debug/MapTest.h"
#include "Game/Debug/QRTest.h"
#include "Game/Debug/SoundTest.h"
#include "Game/Debug/TestStageCodes.h"
#include "Game/Screen/QRDraw.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Debug/DebugFixture.h"
#include "tests/Game/Debug/MapTestProbe.h"
#include "tests/Game/Debug/QRTestProbe.h"
#include "tests/Game/Debug/SoundTestProbe.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace debugtest;

TEST(SoundTestNames, TheBanksNamesFollowTheirIds) {
    // The ids sit on both sides of the prefix changes at 10/11 and 185/186, so a name left out or
    // doubled before them would shift the later ones. 182 is spelled with a zero, 183 and 185 with
    // the letter O, and the comparison depends on that. 188 and -1 lie just past either end and
    // give an empty string.
    const std::pair<int32_t, const char*> effects[] = {
        {0, "SYS01"}, {10, "SYS11"}, {11, "A01"},  {61, "B31"},  {119, "F11"},
        {178, "G40"}, {182, "H04"},  {183, "HO5"}, {185, "HO7"}, {186, "X01"},
        {187, "X02"}, {188, ""},     {-1, ""}};
    for (auto [id, name] : effects)
        EXPECT_EQ(SoundTest::EffectName(id), name) << id;
    EXPECT_STREQ(SoundTest::MusicName(31), "MIXST5");
    EXPECT_STREQ(SoundTest::VoiceName(13), "VSE_OS01A");
    EXPECT_STREQ(SoundTest::VoiceName(27), "VSE_PE08");
    EXPECT_STREQ(SoundTest::VoiceName(28), "");
}

class ModuleTest : public DebugFixture {};

TEST_F(ModuleTest, SoundTestWrapsStepsEverySevenFramesClampsVolumeAndLeavesOnPad1C) {
    SoundTest* music = Open<SoundTest>(kRequestStage, kTestSoundMusic, "SoundTest");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(SoundTestProbe(*music).GetMode(), SoundTest::kMusic);
    Press(kUp);
    EXPECT_EQ(SoundTestProbe(*music).GetIndex(), 31);
    for (int32_t i = 0; i < 20; ++i)
        PadFrame({{0, kUp}});
    EXPECT_EQ(SoundTestProbe(*music).GetIndex(), 30); // held: one step
    GameSettings& s = *game->GetSettings();
    s.bgmVolume = 50;
    // Unlike the music row, which moved once in 20 held frames, the volume repeats: frames 0 and 7
    // of these ten each add one, so 50 becomes 52.
    for (int32_t i = 0; i < 10; ++i)
        PadFrame({{0, kRight}});
    EXPECT_EQ(s.bgmVolume, 52);
    s.bgmVolume = 99;
    // Right is not released between the two loops. At a step every seven frames, 30 more frames
    // bring several steps, of which the first takes 99 to 100 and the rest must be cut off there.
    for (int32_t i = 0; i < 30; ++i)
        PadFrame({{0, kRight}});
    EXPECT_EQ(s.bgmVolume, 100);
    Press(kBomb); // nothing plays
    EXPECT_EQ(SoundTestProbe(*music).IsPlaying(), 0);
    Press(kC, 1);
    Idle(3);
    EXPECT_EQ(Find<SoundTest>("SoundTest"), nullptr);
    EXPECT_EQ(Taken().back(), "4/1");

    SoundTest* se = Open<SoundTest>(kRequestStage, kTestSoundEffects, "SoundTest");
    ASSERT_NE(se, nullptr);
    int32_t steps = 0;
    for (int32_t i = 0; i < 15; ++i) {
        const int32_t before = SoundTestProbe(*se).GetIndex();
        PadFrame({{0, kDown}});
        steps += SoundTestProbe(*se).GetIndex() != before;
    }
    EXPECT_EQ(SoundTestProbe(*se).GetIndex(), 3); // frames 0, 7 and 14 of holding
    EXPECT_EQ(steps, 3);
    // 22 frames of holding step on frames 0, 7, 14 and 21: 3, 2, 1, 0, then the wrap. It lands on
    // 119 although the names run on to 187, so the wrap is not simply to the last id.
    for (int32_t i = 0; i < 3 * 7 + 1; ++i)
        PadFrame({{0, kUp}});
    PadFrame();
    EXPECT_EQ(SoundTestProbe(*se).GetIndex(), 119); // "F11", wrapped under "SYS01"
    Sounds().calls.clear();
    Press(kShot);
    Press(kBomb);
    EXPECT_EQ(Sounds().calls, (std::vector<std::string>{"se 119", "stop se 119"}));
    // The three sound modes share one process name, so this one has to be gone before the next is
    // opened and looked up by that name.
    se->Kill(0);
    Idle(3);

    SoundTest* voice = Open<SoundTest>(kRequestStage, kTestSoundVoices, "SoundTest");
    ASSERT_NE(voice, nullptr);
    Press(kUp);
    EXPECT_EQ(SoundTestProbe(*voice).GetIndex(), 27);
    Press(kDown);
    EXPECT_EQ(SoundTestProbe(*voice).GetIndex(), 0);
    Sounds().calls.clear();
    Press(kShot);
    EXPECT_EQ(Sounds().calls, std::vector<std::string>{"voice 0"});
}

TEST_F(ModuleTest, MapTestStartsTheStageMapViewOnLayer6AndCLeavesBeforeIt) {
    MapTest* map = Open<MapTest>(kRequestStage, kTestMap, "MapTest");
    ASSERT_NE(map, nullptr);
    Press(kUp);
    EXPECT_EQ(MapTestProbe(*map).GetCursor(), 4);
    Press(kDown);
    EXPECT_EQ(MapTestProbe(*map).GetCursor(), 0);
    // The cursor goes to row 1 so that the bomb below can show that stepping back from the
    // confirmation keeps the row instead of returning it to 0.
    Press(kDown);
    Press(kShot);
    EXPECT_EQ(MapTestProbe(*map).GetStep(), MapTest::kConfirming);
    Press(kBomb);
    EXPECT_EQ(MapTestProbe(*map).GetStep(), MapTest::kChoosing);
    EXPECT_EQ(MapTestProbe(*map).GetCursor(), 1);
    Press(kShot);
    // Cleared between the two shots: the first merely asks for confirmation, and the single entry
    // expected below must come from the second.
    Made().clear();
    Press(kShot);
    Idle(3);
    EXPECT_EQ(Find<MapTest>("MapTest"), nullptr);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0].name, "Stage01");
    EXPECT_EQ(Made()[0].layer, uint32_t(GAME_LAYER_STAGE));
    EXPECT_EQ(Made()[0].arg, MapTest::kMapViewArg);
    game->KillLayer(GAME_LAYER_STAGE, 0);
    Idle(3);

    map = Open<MapTest>(kRequestStage, kTestMap, "MapTest");
    Press(kShot);
    Taken().clear();
    Press(kC); // during "OK?"
    Idle(2);
    EXPECT_EQ(Find<MapTest>("MapTest"), nullptr);
    EXPECT_EQ(Taken(), std::vector<std::string>{"4/1"});
}

TEST_F(ModuleTest, QRCodesAreSixteenOrSeventeenLettersAndDigits) {
    int32_t lengths[18] = {};
    for (uint32_t seed = 1; seed <= 64; ++seed) {
        // Seeding twice with the same number must give the same code, which fails if any character
        // or the length comes from another source of chance.
        Srand(seed);
        const std::string code = QRTest::MakeCode();
        Srand(seed);
        EXPECT_EQ(QRTest::MakeCode(), code) << "the program's generator, seeded";
        ASSERT_TRUE(code.size() == 16 || code.size() == 17) << code;
        for (char c : code)
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << code;
        ++lengths[code.size()];
    }
    EXPECT_GT(lengths[16], 0);
    EXPECT_GT(lengths[17], 0);
    Srand(1); // the run-time generator's first draws: 41, 18467, 6334
    // The result fits each draw taken modulo 36 into A to Z followed by 0 to 9: 41 gives 5, F;
    // 18467 gives 35, 9; 6334 gives 34, 8. A change in the order of draws breaks this.
    EXPECT_EQ(QRTest::MakeCode().substr(0, 3), "F98");
}

TEST_F(ModuleTest, QRTestEncodesIntoItsDrawerAndBombTakesBothAway) {
    CreateProcOf(*game, GAME_LAYER_MANAGER, &CreateSceneOf<QRTest>, "QRTest", 0);
    PadFrame();
    QRTest* qr = Find<QRTest>("QRTest");
    ASSERT_NE(qr, nullptr);
    QRTestProbe probe(*qr);
    QRDraw* drawer = probe.GetDrawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(probe.GetCode().empty());
    EXPECT_FALSE(drawer->IsShown()); // "(NONE)": no symbol yet
    Press(kUp);
    EXPECT_EQ(probe.GetCursor(), 0);    // the single row
    // Both keys go down in the same frame. Had bomb been taken first, the test would be closing
    // and the lookup two lines on would fail.
    PadFrame({{1, kShot}, {1, kBomb}}); // shot first: ENCODE
    PadFrame();
    ASSERT_NE(Find<QRTest>("QRTest"), nullptr);
    EXPECT_TRUE(drawer->IsShown());
    char address[QRDraw::kAddressSize];
    drawer->GetText(address);
    EXPECT_EQ(std::string(address),
              std::string(QRDraw::kRankingServer) + QRDraw::kRankingPage + probe.GetCode());
    Taken().clear();
    Press(kBomb);
    Idle(2);
    EXPECT_EQ(Find<QRTest>("QRTest"), nullptr);
    // The drawer may still be listed shortly after its owner has gone, so a state of 3 or more
    // also counts as taken away.
    EXPECT_EQ(game->FindProc("QRDraw") == nullptr || game->FindProc("QRDraw")->GetState() >= 3,
              true);
    EXPECT_EQ(Taken(), std::vector<std::string>{"4/1"});
}

} // namespace

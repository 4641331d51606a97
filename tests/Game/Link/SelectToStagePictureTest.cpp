// From the character selection into stage 1 on the test host with the kit's data, the test
// character made by every player factory and drawn with the kit's VARO fighter: the
// preview stands beside the big face, the commit asks for the stage, and the players fly
// in under the HUD's panels. The pads follow a script of presses; a second script lets
// player 2 join late. The frames are kept as PNGs beside the test program.
#include "Game/Core/CoreResidents.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/PlayRecord.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Player/PlayerFactories.h"
#include "Game/Screen/CharSelect.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Game/Player/PlayerFixture.h"
#include "tests/Game/Screen/CharSelectProbe.h"
#include "tests/Game/Stage/StagePlayFixture.h"
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using playertest::TestCharacter;
using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

// Pad words.
constexpr int32_t kShot = 4, kStart = 15;
// The entry's barrier outlasts the flight in by 120 frames; the first wave comes 160
// frames after it.
constexpr int32_t kBarrierLeft = 125;

// A button pressed on a pad for one frame of the script.
struct Press {
    int32_t frame, slot, word;
};

std::vector<std::string>& Requests() {
    static std::vector<std::string> taken;
    return taken;
}

// The fighter's warm red skin, as light and shade leave it.
bool Skin(uint32_t c) {
    return Red(c) > Blue(c) + 30 && Red(c) > Green(c) + 10 && Red(c) > 90;
}
bool White(uint32_t c) {
    return Red(c) > 200 && Green(c) > 200 && Blue(c) > 200;
}
// The panels' stock marks: 1P's green, 2P's yellow.
bool Green1P(uint32_t c) {
    return Green(c) > 150 && Red(c) < Green(c) - 40 && Blue(c) < Green(c) - 20;
}
bool Yellow2P(uint32_t c) {
    return Red(c) > 170 && Green(c) > 150 && Blue(c) < 120;
}

class SelectToStagePicture : public stagetest::StagePlayFixture {
protected:
    void SetUp() override {
        StagePlayFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(WriteStandInFrontEndArt(dir.File("Data")), 0);
        TestCharacter::model = MdlVaro;
        TestCharacter::texture = SGpTexRef{&ImgVaro, 0}.GetTexture();
        ASSERT_NE(TestCharacter::model, nullptr) << "the play-screen lists did not load";
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &playertest::MakeTestCharacter);
        for (int32_t v = 0; v < kVelnoFactoryCount; ++v)
            SetVelnoFactory(v, &playertest::MakeTestVelno);
        for (int32_t b = 0; b < kBombFactoryCount; ++b)
            SetBombFactory(b, &playertest::MakeTestBomb);
        GameSettings& s = *game->GetSettings();
        s.device[0] = 0;
        s.device[1] = 1;
        PlayState& play = *game->GetPlayState();
        play.playMode = kPlayModeNormal;
        play.talkScriptsOn = 0;
        play.swap = 0;
        play.startLives = play.startStock = 3; // the settings' start-up values
        Requests().clear();
        SetDebugPrintfSink([](const char* text) {
            int32_t id = 0, p1 = 0;
            unsigned frame = 0;
            if (std::sscanf(text, "scene request %d/%d on frame %u", &id, &p1, &frame) == 3)
                Requests().push_back(std::to_string(id) + "/" + std::to_string(p1));
        });
    }
    void TearDown() override {
        SetDebugPrintfSink(nullptr);
        if (GameInterface* hud = GetGameInterface()) hud->ClearBossDisplay();
        StagePlayFixture::TearDown();
        TestCharacter::model = nullptr;
        TestCharacter::texture = nullptr;
    }

    // Request 5 with p1 1 (the character selection at once) for player 1 alone.
    void OpenSelect() {
        PlayState& play = *game->GetPlayState();
        play.joined[0] = 1;
        play.joined[1] = 0;
        game->PostRequest(kRequestCharSel, kCharSelCharacters, 0, 0, 0);
    }
    CharSelect* Select() { return dynamic_cast<CharSelect*>(game->FindProc("CharSelect")); }
    Player* P(int32_t side) { return game->GetPlayer(side); }
    // The pads as the script holds them on this frame; then the frame counts on.
    void Pads(const std::vector<Press>& script) {
        for (int32_t slot = 0; slot <= kSystemPad; ++slot) {
            SPad* pad = Game::GetPadRaw(slot);
            for (int32_t w = 0; w < 16; ++w)
                pad->InputWords()[w] = 0;
            for (const Press& p : script)
                if (p.frame == now && p.slot == slot) pad->InputWords()[p.word] = 0x80;
            pad->Update();
        }
        ++now;
    }
    void RunTo(const std::vector<Press>& script, int32_t frame) {
        while (now < frame) {
            Pads(script);
            Step();
        }
    }
    bool Shot(const std::vector<Press>& script, Picture* out) {
        Pads(script);
        return Render(out);
    }
    // Frames until the stage runs and its loads are done (at most limit).
    Stage01* RunToStage(const std::vector<Press>& script, int32_t limit = 600) {
        for (int32_t i = 0; i < limit && (!Stage() || rsc.PendingCount() > 0); ++i) {
            Pads(script);
            Step();
        }
        return Stage();
    }
    // Frames until the players of these sides have flown in (at most limit).
    bool RunToInPlay(const std::vector<Press>& script, int32_t sides, int32_t limit = 900) {
        auto in = [&] {
            for (int32_t side = 0; side < sides; ++side)
                if (!P(side) || P(side)->GetStatus()->state != PlayerStatus::kInPlay) return false;
            return true;
        };
        for (int32_t i = 0; i < limit && !in(); ++i) {
            Pads(script);
            Step();
        }
        return in();
    }
    // Skin pixels round a centred point.
    static int32_t SkinAround(const Picture& p, float x, float y) {
        return p.Count(x - 30, y - 30, x + 30, y + 30, Skin);
    }

    int32_t now = 0;
};

TEST_F(SelectToStagePicture, ThePreviewStandsBesideTheFaceAndTheCommitStartsStageOne) {
    if (!HasPictures()) GTEST_SKIP() << "no GL device";
    // Two presses of SHOT: the character, then, once its flash is over, the familiar type.
    const std::vector<Press> script = {{90, 0, kShot}, {170, 0, kShot}};
    OpenSelect();
    RunTo(script, 80);
    ASSERT_NE(Select(), nullptr);
    ASSERT_TRUE(CharSelectProbe(*Select()).IsStarted());
    Picture select;
    ASSERT_TRUE(Shot(script, &select));
    EXPECT_TRUE(select.Keep("SelectTestCharacterPreview.png"));
    // Alone, player 1's test character stands on the right half (x 108) in state 9, its
    // face on the left half.
    ASSERT_NE(dynamic_cast<TestCharacter*>(P(0)), nullptr);
    EXPECT_EQ(P(0)->GetStatus()->state, PlayerStatus::kSelectDemo);
    EXPECT_FLOAT_EQ(P(0)->GetPosition()[0], 108.0f);
    EXPECT_GT(SkinAround(select, 108, 0), 300);
    EXPECT_LT(SkinAround(select, -103, 0), 20);
    const FrontEndArtImage* face = FindFrontEndArtImage("csel/face/ospe1p", 0);
    ASSERT_NE(face, nullptr);
    const plat::Image img = FrontEndArtPicture(*face);
    EXPECT_TRUE(testhost::NearRgb(select.At(-120, -220), img.pixels[100 * img.width + 120], 12));

    Stage01* stage = RunToStage(script);
    ASSERT_NE(stage, nullptr);
    ASSERT_FALSE(Requests().empty());
    EXPECT_EQ(Requests().back(), "9/11");
    // At map time 300 the stage sends the player in: from below the field to (-120, 160)
    // in 120 frames.
    ASSERT_NE(dynamic_cast<TestCharacter*>(P(0)), nullptr);
    ASSERT_TRUE(RunToInPlay(script, 1));
    EXPECT_NEAR(GetMapMng()->GetTime(), 300.0f + 120.0f, 2.0f);
    RunTo(script, now + kBarrierLeft);
    EXPECT_EQ(P(1), nullptr);
    game->GetPlayRecord(0)->score = 4321;
    Picture play;
    ASSERT_TRUE(Shot(script, &play));
    EXPECT_TRUE(play.Keep("SelectThenStageOneHud.png"));
    EXPECT_GT(SkinAround(play, -120, 160), 300);
    // 1P's score digits, white, right-aligned at the top left; its three bombs at the
    // bottom left.
    EXPECT_GT(play.Count(-240 + 15 + 6 * 14 - 7, -294, -240 + 15 + 10 * 14, -278, White), 40);
    EXPECT_GT(play.Count(-222, 287, -222 + 3 * 27, 293, Green1P), 60);
    EXPECT_EQ(play.Count(40, 287, 40 + 3 * 27, 293, Yellow2P), 0);
}

TEST_F(SelectToStagePicture, ASecondPlayerJoinsLateAndBothFlyIntoStageOne) {
    if (!HasPictures()) GTEST_SKIP() << "no GL device";
    // Player 2 presses START once player 1's panel takes buttons, then both decide.
    const std::vector<Press> script = {
        {85, 1, kStart}, {140, 0, kShot}, {150, 1, kShot}, {210, 0, kShot}, {220, 1, kShot}};
    OpenSelect();
    RunTo(script, 85);
    ASSERT_EQ(P(1), nullptr);
    RunTo(script, 130); // the 21 frames of the preview's move and the panel's slide
    Picture select;
    ASSERT_TRUE(Shot(script, &select));
    EXPECT_TRUE(select.Keep("SelectTestCharacterLateJoin.png"));
    ASSERT_NE(dynamic_cast<TestCharacter*>(P(1)), nullptr);
    // Player 1 moved to its own half; player 2 stands on the other, a different character.
    EXPECT_FLOAT_EQ(P(0)->GetPosition()[0], -103.0f);
    EXPECT_FLOAT_EQ(P(1)->GetPosition()[0], 108.0f);
    EXPECT_NE(Select()->GetCursor(0), Select()->GetCursor(1));
    EXPECT_GT(SkinAround(select, -103, 0), 300);
    EXPECT_GT(SkinAround(select, 108, 0), 300);

    ASSERT_NE(RunToStage(script), nullptr);
    EXPECT_EQ(Requests().back(), "9/11");
    for (int32_t side = 0; side < 2; ++side)
        ASSERT_NE(dynamic_cast<TestCharacter*>(P(side)), nullptr) << side;
    ASSERT_TRUE(RunToInPlay(script, 2));
    RunTo(script, now + kBarrierLeft);
    game->GetPlayRecord(0)->score = 4321;
    game->GetPlayRecord(1)->score = 98765;
    Picture play;
    ASSERT_TRUE(Shot(script, &play));
    EXPECT_TRUE(play.Keep("SelectLateJoinStageOneHud.png"));
    EXPECT_GT(SkinAround(play, -120, 160), 300);
    EXPECT_GT(SkinAround(play, 120, 160), 300);
    // Both panels' scores: 1P's at the top left, 2P's at the top right.
    EXPECT_GT(play.Count(-240 + 15 + 6 * 14 - 7, -294, -240 + 15 + 10 * 14, -278, White), 40);
    EXPECT_GT(play.Count(340 - 240 + 5 * 14 - 7, -294, 340 - 240 + 10 * 14, -278, White), 40);
    EXPECT_GT(play.Count(-222, 287, -222 + 3 * 27, 293, Green1P), 60);
    EXPECT_GT(play.Count(40, 287, 40 + 3 * 27, 293, Yellow2P), 60);
}

} // namespace

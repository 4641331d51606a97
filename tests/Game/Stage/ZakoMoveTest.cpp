// Small-enemy movement and aim: known answers of the movement types, banking, and the
// turret's turn toward its target.
#include "Game/Stage/ZakoTypes.h"
#include "tests/Game/Stage/ZakoFixture.h"
#include "tests/Game/Stage/ZakoProbe.h"

#include <cmath>

namespace zakotest {
namespace {

class ZakoFlight : public ZakoScene {
protected:
    // An enemy that has run its first MAIN.
    Zako* Fly(ZrDef def, std::vector<int32_t> move, int32_t x = 0, int32_t y = 0) {
        Zako* z = Spawn(Def(def, std::move(move)), x, y);
        Frame(2);
        return z;
    }
};

TEST_F(ZakoFlight, LinearUpMovesAPixelAFrameAndStillEnemiesLevelTheirBank) {
    Zako* z = Fly({}, {0, 0, 16384, 256}, 0, 100);
    EXPECT_EQ(ZakoProbe(*z).GetMove().heading, 49152);
    const int32_t y = ZakoProbe(*z).GetMove().y, x = ZakoProbe(*z).GetMove().x;
    Frame();
    EXPECT_EQ(ZakoProbe(*z).GetMove().y - y, -256);
    EXPECT_EQ(ZakoProbe(*z).GetMove().x, x);

    Zako* still = Fly({.type = 1}, {0, 0, 0, 0});
    still->SetFacingAndBank(0);
    still->SetFacingAndBank(300);
    const float bank = ZakoProbe(*still).GetBank();
    ASSERT_GT(bank, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(ZakoProbe(*still).GetBank(), bank - bank / 16.0f);
    EXPECT_EQ(ZakoProbe(*still).GetMove().x, 0);
}

TEST_F(ZakoFlight, BankingFollowsTheTurnWithinTheTypesLimit) {
    Zako* z = Fly({.type = 3}, {0, 0, 0, 0});
    const int32_t h = ZakoProbe(*z).GetMove().heading;
    z->SetFacingAndBank(h);
    z->SetFacingAndBank(h + 655); // 0.01 turn: target 0.25, clamped to 1/8
    EXPECT_FLOAT_EQ(ZakoProbe(*z).GetBank(), 0.125f / 16.0f);
    z->SetFacingAndBank(h + 655 + 20000); // over a quarter turn: target 0
    EXPECT_FLOAT_EQ(ZakoProbe(*z).GetBank(), 0.125f / 16.0f * 15.0f / 16.0f);
    Zako* level = Fly({.type = 0}, {0, 0, 0, 0});
    level->SetFacingAndBank(ZakoProbe(*level).GetMove().heading + 655);
    EXPECT_EQ(ZakoProbe(*level).GetBank(), 0.0f) << "type 0 does not bank";
}

TEST_F(ZakoFlight, HomingSwitchesSpeedThenFollowsThePlayerForAMinute) {
    auto* player = Join(0, 0, 300);
    Join(1, 0, 300);
    // P2 60: frames counted from 0, the speed changes in frame 60, the heading follows
    // from frame 61 to frame 3659.
    Zako* z = Spawn(Def({}, {4, 0, 0, 100, 60, 300}), 0, -300);
    Frame(1 + 60);
    EXPECT_EQ(ZakoProbe(*z).GetMove().speed, 100) << "frames 0..59";
    Frame();
    EXPECT_EQ(ZakoProbe(*z).GetMove().speed, 300);
    EXPECT_EQ(ZakoProbe(*z).GetMove().heading, 65536);
    Frame();
    EXPECT_NE(ZakoProbe(*z).GetMove().heading, 65536) << "turned toward the player in frame 61";
    Frame(3659 - 62);
    player->MoveTo(-200, -300);
    static_cast<stagetest::FieldPlayer*>(game->GetPlayer(1))->MoveTo(-200, -300);
    const int32_t before = ZakoProbe(*z).GetMove().heading;
    Frame();
    EXPECT_NE(ZakoProbe(*z).GetMove().heading, before) << "frame 3659 still follows";
    const int32_t last = ZakoProbe(*z).GetMove().heading;
    player->MoveTo(200, 300);
    static_cast<stagetest::FieldPlayer*>(game->GetPlayer(1))->MoveTo(200, 300);
    Frame(5);
    EXPECT_EQ(ZakoProbe(*z).GetMove().heading, last) << "afterwards it keeps its heading";
}

TEST_F(ZakoFlight, CurvesWeavesAndRises) {
    // A quarter turn counter-clockwise on screen: from +x to up the screen.
    Zako* curve = Spawn(Def({}, {5, 0, 0, 256, 0, 256, 64}));
    Frame(1 + 70);
    EXPECT_EQ(ZakoProbe(*curve).GetMove().heading, 49152);

    // The weave: offset 0 and heading down at phase 0, then +-P1 pixels with period P2.
    Zako* weave = Spawn(Def({}, {7, 0, 512, 40, 80, 0}), 30, -200);
    Frame(2);
    EXPECT_EQ(ZakoProbe(*weave).GetMove().heading, 16384);
    EXPECT_EQ(ZakoProbe(*weave).GetMove().x, 30 * 256);
    int32_t lo = 1 << 30, hi = -(1 << 30);
    for (int32_t i = 0; i < 80; ++i) {
        Frame();
        lo = std::min(lo, ZakoProbe(*weave).GetMove().x);
        hi = std::max(hi, ZakoProbe(*weave).GetMove().x);
    }
    EXPECT_EQ(hi, (30 + 40) * 256);
    EXPECT_EQ(lo, (30 - 40) * 256);

    // Rising from level 40 with P3 0 and P4 10: frame 1 at 40, frames 2..11 eased to 100
    // and speed P5, hittable from frame 12. P4 0 never rises.
    Zako* rise = Spawn(Def({}, {10, 0, 0, 0, 40, 0, 10, 512}));
    Zako* never = Spawn(Def({}, {10, 0, 0, 100, 40, 0, 0, 512}));
    Frame(2);
    EXPECT_EQ(ZakoProbe(*rise).GetLevel(), 40);
    EXPECT_TRUE(ZakoProbe(*rise).GetBody()->IsDisabled());
    Frame();
    EXPECT_GT(ZakoProbe(*rise).GetLevel(), 40);
    EXPECT_LT(ZakoProbe(*rise).GetLevel(), 100);
    Frame(9);
    EXPECT_EQ(ZakoProbe(*rise).GetLevel(), 100) << "after frame 11";
    EXPECT_EQ(ZakoProbe(*rise).GetMove().speed, 512);
    EXPECT_TRUE(ZakoProbe(*rise).GetBody()->IsDisabled());
    Frame();
    EXPECT_FALSE(ZakoProbe(*rise).GetBody()->IsDisabled()) << "frame 12";
    Frame(50);
    EXPECT_EQ(ZakoProbe(*never).GetLevel(), 40);
    EXPECT_EQ(ZakoProbe(*never).GetMove().speed, 100);
    EXPECT_TRUE(ZakoProbe(*never).GetBody()->IsDisabled());
}

TEST_F(ZakoFlight, StopReturnTurnsBackAfterItsPause) {
    // From 512 + 0 down to 0 over 4 frames, 3 frames still, then back the other way.
    Zako* z = Spawn(Def({}, {2, 0, 0, 512, 0, 4, 3}));
    Frame(1);
    std::vector<int32_t> speeds;
    for (int32_t i = 0; i < 10; ++i) {
        Frame();
        speeds.push_back(ZakoProbe(*z).GetMove().speed);
    }
    EXPECT_EQ(speeds, (std::vector<int32_t>{384, 256, 128, 0, 0, 0, 0, 128, 256, 384}));
    EXPECT_EQ(ZakoProbe(*z).GetMove().heading, 32768);
    EXPECT_LT(ZakoProbe(*z).GetMove().x, 5 * 256 + 1);
}

TEST_F(ZakoFlight, TheCrossingTurnIsMadeOnceThenHoldsNineteenFrames) {
    Join(0, 100, -100);
    // Up the screen from below the player and left of him: turn to +x, hold, fly on.
    Zako* z = Spawn(Def({}, {6, 0, 16384, 256}), -50, 200);
    Frame(2);
    EXPECT_EQ(ZakoProbe(*z).GetMove().heading, 0);
    const int32_t x = ZakoProbe(*z).GetMove().x, y = ZakoProbe(*z).GetMove().y;
    Frame(19);
    EXPECT_EQ(ZakoProbe(*z).GetMove().x, x);
    EXPECT_EQ(ZakoProbe(*z).GetMove().y, y);
    Frame();
    EXPECT_EQ(ZakoProbe(*z).GetMove().x, x + 256);
    Frame(10);
    EXPECT_EQ(ZakoProbe(*z).GetMove().heading, 0) << "no second turn";
}

TEST_F(ZakoFlight, TheAimTurnsTheShortWayAFifteenthAFrame) {
    Zako* z = Fly({.aimMode = 1, .aimAngle = 58982}, {0, 0, 0, 0});
    EXPECT_EQ(ZakoProbe(*z).GetAim(), 58982) << "mode 1 keeps its facing";
    z->TurnToward(6553); // 0.9 turn toward 0.1 turn: through 1.0
    EXPECT_GT(ZakoProbe(*z).GetAim(), 58982);
    EXPECT_NEAR(static_cast<float>(ZakoProbe(*z).GetAim()) / 65536.0f, 0.9f + 0.2f / 15.0f, 1e-4f);

    // Mode 0 converges on the heading by 14/15 of the rest a frame.
    Zako* follow = Fly({.aimMode = 0}, {0, 0, 16384, 256});
    follow->SetAim(ZakoProbe(*follow).GetMove().heading - 15000);
    Frame();
    EXPECT_NEAR(ZakoProbe(*follow).GetMove().heading - ZakoProbe(*follow).GetAim(), 14000, 2);

    // Mode 2 with delay 0 turns toward the player from its first frame.
    Join(0, 0, 300);
    Zako* aim = Spawn(Def({.aimMode = 2, .aimAngle = 0}, {0, 0, 0, 0}), 0, -100);
    Frame(2);
    EXPECT_NEAR(ZakoProbe(*aim).GetAim(), 16384 / 15, 2);
}

} // namespace
} // namespace zakotest

// The input block from pad scripts and the movement inside the field.
#include "Game/Core/Replay.h"
#include "tests/Game/Player/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace {

// Scripts pad buttons frame by frame and checks the input block the player builds from them, then
// fills in that block by hand to check Move. The button counters read -1 when released, 0 on the
// frame of a press and one more for each held frame. In the button tests one player lives through
// all the rows, so each result depends on the rows before it and their order matters.
class PlayerControlTest : public PlayerFixture {};

TEST_F(PlayerControlTest, ShotCounterFollowsTheShotAndRapidButtons) {
    struct Row {
        bool shot, rapid;
        int32_t counter;
        // The flag marks a count made by the rapid-shot button alone. When the shot button joins
        // it the flag drops and the count starts again at 0, then 1.
        uint8_t held, rapidFlag;
    };
    // The rapid-shot button counts only after a frame with the counter released, so held
    // alone it gives 0 every other frame, each read as a new press.
    const Row rows[] = {
        {true, false, 0, 0, 0},   {true, false, 1, 1, 0}, {true, false, 2, 1, 0},
        {false, false, -1, 0, 0}, {false, true, 0, 1, 1}, {false, true, -1, 0, 0},
        {false, true, 0, 1, 1},   {true, true, 0, 1, 0},  {true, true, 1, 1, 0},
        {false, true, -1, 0, 0},  {false, true, 0, 1, 1}, {false, false, -1, 0, 0},
    };
    Player* p = Make(0);
    int32_t i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        Set(0, Player::kShot, r.shot);
        Set(0, Player::kRapid, r.rapid);
        Step();
        EXPECT_EQ(p->GetInput()->shot, r.counter);
        EXPECT_EQ(p->GetInput()->shotHeld, r.held);
        EXPECT_EQ(p->GetInput()->rapid, r.rapidFlag);
    }
    // With the rapid-shot switch off the button does nothing.
    game->GetSettings()->rapidShotEnabled = 0;
    Set(0, Player::kRapid, true);
    // With the switch on, three frames would read 0, -1, 0, so -1 after the third shows that the
    // button is ignored.
    Step(3);
    EXPECT_EQ(p->GetInput()->shot, -1);
}

TEST_F(PlayerControlTest, BombCounterCountsAPressAndItsHold) {
    Player* p = Make(1);
    const int32_t expected[] = {0, 1, 2, 3, -1, 0};
    const bool down[] = {true, true, true, true, false, true};
    for (int32_t i = 0; i < 6; ++i) {
        Set(1, Player::kBomb, down[i]);
        Step();
        EXPECT_EQ(p->GetInput()->bomb, expected[i]) << i;
        // Held is set from the second frame of a press, so the new press at the end reads 0 again.
        EXPECT_EQ(p->GetInput()->bombHeld, i >= 1 && i <= 3) << i;
    }
}

// The codes lie as on a keypad, with 7, 8 and 9 at the top, while dy grows downwards: down and
// left give 1 with dx -1 and dy 1.
TEST_F(PlayerControlTest, DirectionsGiveKeypadCodesAndOppositesCancel) {
    struct Row {
        bool up, down, left, right;
        int32_t code, dx, dy;
        uint8_t moving;
    };
    const Row rows[] = {
        {false, true, true, false, 1, -1, 1, 1},
        {false, true, false, false, 2, 0, 1, 1},
        {false, true, false, true, 3, 1, 1, 1},
        {false, false, true, false, 4, -1, 0, 1},
        {false, false, false, true, 6, 1, 0, 1},
        {true, false, true, false, 7, -1, -1, 1},
        {true, false, false, false, 8, 0, -1, 1},
        {true, false, false, true, 9, 1, -1, 1},
        // Both sideways: no move, the last code stays.
        {false, false, true, true, 9, 0, 0, 0},
        {false, false, false, false, 9, 0, 0, 0},
    };
    Player* p = Make(0);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.code << " " << r.dx << "," << r.dy);
        Set(0, Player::kUp, r.up);
        Set(0, Player::kDown, r.down);
        Set(0, Player::kLeft, r.left);
        Set(0, Player::kRight, r.right);
        Step();
        const PlayerInput& in = *p->GetInput();
        // The code alone does not tell that the player moves; in the last two rows it is still 9
        // from up and right, while moving is 0.
        EXPECT_EQ(in.direction, r.code);
        EXPECT_EQ(in.dx, r.dx);
        EXPECT_EQ(in.dy, r.dy);
        EXPECT_EQ(in.moving, r.moving);
    }
}

TEST_F(PlayerControlTest, ADemoSideReadsItsReplayOrNothing) {
    game->GetPlayState()->playMode = kPlayModeDemo;
    Player* p = Make(0);
    Set(0, Player::kShot, true);
    Step(2);
    EXPECT_EQ(p->GetInput()->shot, -1); // neither recording nor playing back: released
    g_Replays[0].Open(Replay::kRecord, "player-test.rpd");
    // The first of these frames is recorded as released, and the second reads the held button as a
    // new press, so the counter is 0 and not 1.
    Step(2);
    EXPECT_EQ(p->GetInput()->shot, 0); // the raw pad, through the recording
    Step();
    EXPECT_EQ(p->GetInput()->shot, 1);
    EXPECT_EQ(g_Replays[0].GetFrames().size(), 3u);
    // The recording's first frame starts from released counters; SHOT is input 4: bit 3.
    EXPECT_EQ(g_Replays[0].GetFrames()[0], 0);
    EXPECT_EQ(g_Replays[0].GetFrames()[1], 0x08);
    // The replays are global, so an empty one is put back to keep the open recording out of later
    // tests.
    g_Replays[0] = Replay();
}

// Positions beyond the field are pulled back even without a move: x to 208 either side, y to -256
// and 288. A step is cut short the same way, 206 + 5 giving 208.
TEST_F(PlayerControlTest, MovementKeepsToTheFieldAtItsSpeed) {
    struct Row {
        float x, y;
        int32_t dx, dy, gameMode, condition;
        uint8_t velno;
        float ex, ey;
    };
    // In game mode 1 a diagonal keeps the speed of 5 along its direction, about 3.54 on each axis;
    // in mode 0 each axis moves the full 5.
    const float d = 5.0f * 0.70710677f;
    const Row rows[] = {
        {250, 0, 0, 0, 0, 0, 0, 208, 0}, {0, -300, 0, 0, 0, 0, 0, 0, -256},
        {0, 300, 0, 0, 0, 0, 0, 0, 288}, {-250, 0, 0, 0, 0, 0, 0, -208, 0},
        {0, 0, 1, 1, 0, 0, 0, 5, 5},     {0, 0, 1, 1, 1, 0, 0, d, d},
        {0, 0, -1, 0, 1, 0, 0, -5, 0},   {0, 0, 1, 0, 0, 3, 0, 5.0f / 3.0f, 0},
        {0, 0, 0, -1, 0, 0, 1, 0, -3},   {206, 0, 1, 0, 0, 0, 0, 208, 0},
    };
    TestCharacter* p = InPlay(0);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " by " << r.dx << "," << r.dy);
        game->GetSettings()->gameMode = r.gameMode;
        p->SetInvincible(0);
        // The same player runs all rows, so the condition of the row before is cleared first, or
        // its third of the speed would carry over.
        p->SetCondition(0, -1);
        if (r.condition) p->SetCondition(r.condition, 100);
        p->SetVelnoActive(r.velno);
        Pos(p)[0] = r.x;
        Pos(p)[1] = r.y;
        // Move is called directly with no Step, so these values are used as written and not
        // replaced from the pad.
        p->GetInput()->dx = r.dx;
        p->GetInput()->dy = r.dy;
        p->Move();
        EXPECT_FLOAT_EQ(Pos(p)[0], r.ex);
        EXPECT_FLOAT_EQ(Pos(p)[1], r.ey);
    }
    EXPECT_EQ(p->GetCondition(), 0);
}

} // namespace

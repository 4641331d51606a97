/*
 * Drives a pad frame by frame through its input words and compares the counters it reports.
 * ScriptPad clears the words, marks the held ones and calls Update, so one Step is one frame; it
 * also records the vibration calls made meanwhile. Button and direction counters share one scale:
 * 0 on the frame of a press, rising while held, -1 on the frame of the release, then falling.
 * Expected values therefore depend on how many updates came before, and a new pad already starts
 * at -1.
 */
#include "Vrek/Input/SPad.h"

#include "Vrek/Kernel/SDebug.h"
#include "tests/Vrek/Input/SPadProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A pad whose vibration requests are recorded instead of sent to devices.
class ScriptPad : public SPad {
public:
    void SetVibration(int32_t motor, int32_t strength) override {
        // The list grows across frames, so a test that checks a single frame clears it first.
        calls.emplace_back(motor, strength);
    }
    // Sets the words of one frame (all others 0) and updates.
    void Step(std::initializer_list<int32_t> held) {
        int32_t* w = InputWords();
        // Update leaves the words as they are, so without this fill a key from the last frame
        // would stay held and Step({}) could not release it.
        std::fill(w, w + kInputWords, 0);
        for (int32_t i : held)
            w[i] = 0x80;
        Update();
    }
    std::vector<std::pair<int32_t, int32_t>> calls;
};

std::vector<std::string> g_printed;

} // namespace

TEST(SPad, ConstructionResetsEveryCounterAndKeepsTheDefaults) {
    SPad pad;
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(pad.GetPure(d), -1);
        EXPECT_EQ(pad.GetDiagonal(d), -1);
        EXPECT_EQ(pad.GetDirection(d), -1);
        EXPECT_EQ(pad.GetRepeat(d), -1);
        EXPECT_EQ(pad.GetPureLength(d), -1);
    }
    for (int b = 1; b <= 12; ++b)
        EXPECT_EQ(pad.GetButton(b), -1);
    EXPECT_EQ(pad.GetAnalog(0), -1);
    EXPECT_EQ(pad.GetVibrationTimer(0), -1);
    EXPECT_EQ(pad.GetLastCode(), -1);
    EXPECT_EQ(pad.GetLastDevice(), -1);
    EXPECT_EQ(pad.GetDeadZone(), 0);
    EXPECT_EQ(pad.GetVibrationStrength(0), 0x10000);
    EXPECT_EQ(pad.GetVibrationStrength(1), 0x10000);
    EXPECT_EQ(pad.RepeatDelay(), 18);
    EXPECT_FALSE(SPadProbe(pad).GetVibrationStart(0));
}

TEST(SPad, ButtonHeldThreeFramesThenReleased) {
    ScriptPad pad;
    // The release jumps straight from 2 to -1 instead of counting back, while the length keeps 2,
    // the last value the counter had while held.
    const std::vector<int32_t> counter = {0, 1, 2, -1, -2, -3};
    const std::vector<int32_t> length = {0, 1, 2, 2, 2, 2};
    for (size_t f = 0; f < counter.size(); ++f) {
        if (f < 3)
            pad.Step({4 + 2}); // button 3
        else
            pad.Step({});
        EXPECT_EQ(pad.GetButton(3), counter[f]) << f;
        EXPECT_EQ(pad.GetButtonC(), counter[f]);
        EXPECT_EQ(pad.GetButtonLength(3), length[f]) << f;
        // Construction leaves -1 and the first update already lowers it, so frame index 0 reads -2
        // and index 5 reads -7.
        EXPECT_EQ(pad.GetButton(1), -2 - int32_t(f)); // never held: keeps counting down
    }
    // A new hold starts again at 0 with length 0.
    pad.Step({6});
    EXPECT_EQ(pad.GetButton(3), 0);
    EXPECT_EQ(pad.GetButtonLength(3), 0);
}

TEST(SPad, RepeatCountsFromTheFirstFrameAndAgainFromTheNineteenth) {
    ScriptPad pad;
    // 24 frames are expected: 0 on frame 1, -1 to -17 on frames 2 to 18, then 0 to 5 on frames 19
    // to 24. A value of 0 or more thus means the repeat is active, and the negative run is the
    // delay of 18 frames.
    std::vector<int32_t> expected = {0};
    for (int32_t k = 1; k <= 17; ++k)
        expected.push_back(-k);
    for (int32_t k = 0; k < 6; ++k)
        expected.push_back(k);
    for (size_t f = 0; f < expected.size(); ++f) {
        pad.Step({SPad::UP});
        EXPECT_EQ(pad.GetUpRepeat(), expected[f]) << "frame " << f + 1;
        EXPECT_EQ(pad.GetUp(), int32_t(f));
        EXPECT_EQ(SPadProbe(pad).GetAnyDirection(), int32_t(f));
    }
    pad.Step({});
    // After the release the repeat falls back to -1 and does not go on counting down as the plain
    // counters do.
    EXPECT_EQ(pad.GetUpRepeat(), -1);
    EXPECT_EQ(SPadProbe(pad).GetAnyDirection(), -1);
}

TEST(SPad, SecondDirectionAfterTheDelayRepeatsFromItsFirstFrame) {
    ScriptPad pad;
    for (int f = 0; f < 20; ++f)
        pad.Step({SPad::UP});
    for (int32_t k = 0; k < 4; ++k) {
        pad.Step({SPad::UP, SPad::RIGHT});
        // The delay has already passed through the Up hold, so Right, joining on frame 21, gets no
        // delay of its own and reads 0, 1, 2, 3. Up reached 0 on frame 19 and 1 on frame 20, hence
        // 2 on the frame Right joins.
        EXPECT_EQ(pad.GetRightRepeat(), k);
        EXPECT_EQ(pad.GetUpRepeat(), 2 + k); // counting since frame 19
    }
    // Before the delay, the second direction repeats only on its first frame.
    ScriptPad early;
    early.Step({SPad::UP});
    early.Step({SPad::UP, SPad::LEFT});
    EXPECT_EQ(early.GetLeftRepeat(), 0);
    early.Step({SPad::UP, SPad::LEFT});
    EXPECT_EQ(early.GetLeftRepeat(), -1);
}

TEST(SPad, DirectionCombinations) {
    struct Case {
        const char* what;
        std::initializer_list<int32_t> held;
        // After two frames (a released counter reads -3): pure U D L R, diagonal UL UR DL DR,
        // direction U D L R.
        int32_t pure[4], diagonal[4], direction[4];
    };
    // A pure counter runs when exactly one direction is held, and a diagonal counter when two
    // neighbours are. Opposite directions cancel each other. With up, left and right the diagonal
    // is still up-left, yet left itself stays released among the directions, so a diagonal does
    // not imply both of its directions.
    const Case cases[] = {
        {"up", {SPad::UP}, {1, -3, -3, -3}, {-3, -3, -3, -3}, {1, -3, -3, -3}},
        {"up and down",
         {SPad::UP, SPad::DOWN},
         {-3, -3, -3, -3},
         {-3, -3, -3, -3},
         {-3, -3, -3, -3}},
        {"up and left", {SPad::UP, SPad::LEFT}, {-3, -3, -3, -3}, {1, -3, -3, -3}, {1, -3, 1, -3}},
        {"down and right",
         {SPad::DOWN, SPad::RIGHT},
         {-3, -3, -3, -3},
         {-3, -3, -3, 1},
         {-3, 1, -3, 1}},
        {"up, left and right: up-left",
         {SPad::UP, SPad::LEFT, SPad::RIGHT},
         {-3, -3, -3, -3},
         {1, -3, -3, -3},
         {1, -3, -3, -3}},
        {"left and right",
         {SPad::LEFT, SPad::RIGHT},
         {-3, -3, -3, -3},
         {-3, -3, -3, -3},
         {-3, -3, -3, -3}},
        {"all four", {0, 1, 2, 3}, {-3, -3, -3, -3}, {-3, -3, -3, -3}, {-3, -3, -3, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counters carry over between frames, so each case needs a fresh pad for released ones to
        // go -1, -2, -3 and held ones 0, 1.
        ScriptPad pad;
        pad.Step(c.held);
        pad.Step(c.held);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pad.GetPure(i), c.pure[i]) << i;
            EXPECT_EQ(pad.GetDiagonal(i), c.diagonal[i]) << i;
            EXPECT_EQ(pad.GetDirection(i), c.direction[i]) << i;
        }
    }
}

TEST(SPad, DiagonalLengthAndReleaseIntoAPureDirection) {
    ScriptPad pad;
    pad.Step({SPad::UP, SPad::LEFT});
    pad.Step({SPad::UP, SPad::LEFT});
    pad.Step({SPad::UP});
    // The diagonal ran 0, 1 and is released on the third frame, so its length stays 1. The Up
    // direction never let go and reads 0, 1, 2 over the same frames.
    EXPECT_EQ(pad.GetDiagonal(SPad::UP_LEFT), -1);
    EXPECT_EQ(pad.GetDiagonalLength(SPad::UP_LEFT), 1);
    EXPECT_EQ(pad.GetUp(), 0); // pure up starts when left lets go
    EXPECT_EQ(pad.GetDirection(SPad::UP), 2);
    EXPECT_EQ(pad.GetDirectionLength(SPad::UP), 2);
    EXPECT_EQ(pad.GetPureLength(SPad::UP), 0);
}

TEST(SPad, DeadZoneTurnsTheAnalogWordsIntoDirections) {
    g_printed.clear();
    SetDebugPrintfSink([](const char* s) { g_printed.emplace_back(s); });
    ScriptPad pad;
    int32_t* w = pad.InputWords();
    w[16] = -100; // X
    w[17] = 100;  // Y, positive upward
    pad.Update();
    EXPECT_EQ(pad.GetDirection(SPad::UP), -2); // dead zone 0: no effect
    EXPECT_EQ(pad.GetDirection(SPad::LEFT), -2);
    EXPECT_TRUE(g_printed.empty());
    EXPECT_EQ(pad.SetDeadZone(100), &pad);
    // The words still hold -100 and 100 from before, so the same stick position now counts. A
    // value equal to the dead zone is enough: 100 gives a direction, while 99 below does not.
    pad.Update();
    EXPECT_EQ(pad.GetDiagonal(SPad::UP_LEFT), 0);
    EXPECT_EQ(pad.GetAnalog(0), -100);
    EXPECT_EQ(pad.GetAnalog(1), 100);
    ASSERT_EQ(g_printed.size(), 1u);
    // The line holds the dead zone, then X, then Y.
    EXPECT_EQ(g_printed[0], "100 : -100 100\n");
    w[16] = 99;
    w[17] = -99;
    pad.Update();
    // Both axes are now inside the dead zone, which is a release of the direction held one frame
    // earlier, hence -1.
    EXPECT_EQ(SPadProbe(pad).GetAnyDirection(), -1);
    w[16] = 100;
    w[17] = -100;
    pad.Update();
    EXPECT_EQ(pad.GetDiagonal(SPad::DOWN_RIGHT), 0);
    EXPECT_EQ(pad.InputWords()[0], 0); // the words themselves stay
    // The sink outlives the pad, so it is removed to keep later tests from adding to g_printed.
    SetDebugPrintfSink(nullptr);
}

TEST(SPad, AnalogValuesCopyWordsSixteenToThirtyOne) {
    ScriptPad pad;
    for (int i = 0; i < 16; ++i)
        pad.InputWords()[16 + i] = 1000 + i;
    // Word 32 lies just past the copied range; the distinct values in the range show any shifted
    // or swapped word.
    pad.InputWords()[32] = 5;
    pad.Update();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pad.GetAnalog(i), 1000 + i);
}

TEST(SPad, AnyGameButtonPressedOnlyOnTheFrameOfThePress) {
    struct Case {
        // A button's word is its number plus 3, so 15 is button 12 and 8 is button 5.
        int32_t word;
        int32_t first, second;
    };
    // Buttons 1, 2, 3, 4 and 12 count; button 5 does not.
    const Case cases[] = {{4, 0, -1}, {5, 0, -1}, {6, 0, -1}, {7, 0, -1}, {15, 0, -1}, {8, -1, -1}};
    for (const Case& c : cases) {
        ScriptPad pad;
        pad.Step({c.word});
        // The result is 0 for a press and -1 for none, so it must not be read as a boolean: both
        // outcomes would come out reversed.
        EXPECT_EQ(pad.AnyGameButtonPressed(), c.first) << c.word;
        pad.Step({c.word});
        EXPECT_EQ(pad.AnyGameButtonPressed(), c.second) << c.word;
    }
    ScriptPad start;
    start.Step({15});
    EXPECT_EQ(start.GetStart(), 0);
    EXPECT_EQ(start.GetShot(), -2);
}

TEST(SPad, VibrationTimerStartsStopsAndStopsOnceMore) {
    ScriptPad pad;
    using Calls = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(pad.Vibrate(0, 3), &pad);
    EXPECT_TRUE(SPadProbe(pad).GetVibrationStart(0));
    // A request of 3 frames turns the motor on in the first update and off in the third, where the
    // timer reaches 0. The fourth update sends the stop a second time and moves the timer to -1;
    // from then on nothing is sent.
    const std::vector<Calls> perFrame = {{{0, 0x10000}}, {}, {{0, 0}}, {{0, 0}}, {}};
    const std::vector<int32_t> timer = {2, 1, 0, -1, -1};
    for (size_t f = 0; f < perFrame.size(); ++f) {
        pad.calls.clear();
        pad.Step({});
        EXPECT_EQ(pad.calls, perFrame[f]) << f;
        EXPECT_EQ(pad.GetVibrationTimer(0), timer[f]) << f;
    }
    // The update that turned the motor on used up the pending start.
    EXPECT_FALSE(SPadProbe(pad).GetVibrationStart(0));
}

TEST(SPad, ShorterRequestKeepsTheTimerButStartsAgain) {
    ScriptPad pad;
    pad.SetVibrationStrength(0, 0x8000);
    pad.Vibrate(0, 30);
    pad.Step({});
    EXPECT_EQ(pad.calls.back(), std::make_pair(0, 0x8000));
    // One frame has taken the timer from 30 to 29. The request for 10 is shorter, so the timer
    // stays, but the start becomes pending again and the next update sends one more call.
    pad.Vibrate(0, 10);
    EXPECT_EQ(pad.GetVibrationTimer(0), 29);
    EXPECT_TRUE(SPadProbe(pad).GetVibrationStart(0));
    pad.calls.clear();
    pad.Step({});
    EXPECT_EQ(pad.calls.size(), 1u);
    EXPECT_EQ(pad.GetVibrationTimer(0), 28);
}

TEST(SPad, MotorOneIsKeptButNotDriven) {
    ScriptPad pad;
    // The setter returns the motor number as it was passed, 3, although the strength is stored
    // under motor 1.
    EXPECT_EQ(pad.SetVibrationStrength(3, 0x4000), 3);
    EXPECT_EQ(pad.GetVibrationStrength(1), 0x4000);
    pad.Vibrate(3, 5); // motor 3 is motor 1
    EXPECT_EQ(pad.GetVibrationTimer(1), 5);
    EXPECT_TRUE(SPadProbe(pad).GetVibrationStart(1));
    // Eight frames outlast the request of 5, so a timer that was running would have expired; this
    // one still reads 5 and its start stays pending.
    for (int f = 0; f < 8; ++f)
        pad.Step({});
    EXPECT_TRUE(pad.calls.empty());
    EXPECT_EQ(pad.GetVibrationTimer(1), 5);
}

TEST(SPad, ResetClearsCountersAndStartFlags) {
    ScriptPad pad;
    pad.Vibrate(0, 10);
    // Updates do not take motor 1's start, so its flag is still pending when the reset comes.
    // Motor 0's flag is already used up by the first Step and could not show that the reset clears
    // it.
    pad.Vibrate(1, 10);
    pad.Step({0, 4});
    pad.SetLastIn(0x1c, 1);
    pad.Step({0, 4});
    EXPECT_EQ(pad.GetLastCode(), 0x1c);
    EXPECT_EQ(pad.GetLastDevice(), 1);
    pad.ResetCounters();
    EXPECT_EQ(pad.GetUp(), -1);
    EXPECT_EQ(pad.GetShot(), -1);
    // A release keeps the length of the last hold, but a reset puts the length back to -1 as well.
    EXPECT_EQ(pad.GetButtonLength(1), -1);
    EXPECT_EQ(pad.GetVibrationTimer(0), -1);
    EXPECT_EQ(pad.GetVibrationTimer(1), -1);
    EXPECT_FALSE(SPadProbe(pad).GetVibrationStart(1));
    EXPECT_EQ(pad.GetLastDevice(), -1);
}

TEST(SPad, LastPressComesFromTheWordsTheManagerGave) {
    struct Case {
        int32_t codeIn, deviceIn, code, device;
    };
    // Code 0 stands for no press and is reported as -1, while the device number passes through
    // unchanged, even 0 or -1. The values are read after an Update that follows SetLastIn.
    const Case cases[] = {{0, 0, -1, 0}, {0x2c, 1, 0x2c, 1}, {5, 3, 5, 3}, {7, -1, 7, -1}};
    for (const Case& c : cases) {
        SPad pad;
        pad.SetLastIn(c.codeIn, c.deviceIn);
        pad.Update();
        EXPECT_EQ(pad.GetLastCode(), c.code);
        EXPECT_EQ(pad.GetLastDevice(), c.device);
    }
}

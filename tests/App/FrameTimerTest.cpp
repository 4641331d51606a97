/*
 * Checks the process-wide timer behind FrameTimer by calling it with one command after another and
 * comparing the seconds it returns. Time comes from a counter that stands still until a test adds
 * to m_now, so the expected values are exact: 1000 ticks make one second. The timer keeps its
 * state between calls, so each test starts from a forgotten timer, and the order of commands
 * within a test matters. The last test takes the counter away and can only check bounds.
 */
#include "App/FrameTimer.h"

#include "Platform/PlatTime.h"

#include <gtest/gtest.h>

namespace {

// A counter at 1000 ticks per second that only moves when the test moves it.
class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameTimerForget();
        m_previous = plat::SetTimeSource({[this] { return m_now; }, [] { return int64_t(1000); }});
    }
    void TearDown() override {
        // The source goes back before the timer is forgotten, so no reading based on the test's
        // counter outlives the test.
        plat::SetTimeSource(m_previous);
        FrameTimerForget();
    }
    int64_t m_now = 5000;
    plat::TimeSource m_previous;
};

TEST_F(FrameTimerTest, ApplicationTimeStandsStillWhileStoppedAndGoesOnFromThere) {
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_START), 0.0); // first call: time 0 here
    m_now += 2000;
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETAPPTIME), 2.0);
    FrameTimer(TIMER_STOP);
    m_now += 3000;
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETAPPTIME), 2.0);
    // The counter went from 5000 to 10000, and 10000 / 1000 is 10.0: absolute time counts from the
    // counter's zero, not from the first call.
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETABSOLUTETIME), 10.0); // absolute time runs on
    FrameTimer(TIMER_START);
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETAPPTIME), 2.0);
    m_now += 500;
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETAPPTIME), 2.5);
}

TEST_F(FrameTimerTest, ElapsedTimeIsMeasuredFromTheLastReadingAndIsZeroWhileStopped) {
    FrameTimer(TIMER_RESET);
    m_now += 250;
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETELAPSEDTIME), 0.25);
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETELAPSEDTIME), 0.0);
    m_now += 100;
    FrameTimer(TIMER_STOP);
    m_now += 900;
    // Neither the 100 ticks before the stop nor the 900 after it are reported.
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETELAPSEDTIME), 0.0);
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETELAPSEDTIME), 0.0);
}

TEST_F(FrameTimerTest, AdvanceStepsAStoppedTimerByATenthOfASecond) {
    FrameTimer(TIMER_RESET);
    FrameTimer(TIMER_STOP);
    FrameTimer(TIMER_ADVANCE);
    FrameTimer(TIMER_ADVANCE);
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETAPPTIME), 0.2);
}

TEST_F(FrameTimerTest, StartingARunningTimerKeepsItsTime) {
    FrameTimer(TIMER_RESET);
    m_now += 1500;
    FrameTimer(TIMER_START);
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETAPPTIME), 1.5);
}

TEST_F(FrameTimerTest, UnknownCommandsAnswerMinusOneAndChangeNothing) {
    FrameTimer(TIMER_RESET);
    m_now += 1000;
    for (int32_t command : {-1, 7, 100}) {
        EXPECT_DOUBLE_EQ(FrameTimer(command), -1.0) << command;
    }
    // The full second since the reset is still there, so none of the three calls counted as a
    // reading.
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETELAPSEDTIME), 1.0);
}

TEST_F(FrameTimerTest, WithoutACounterTheMillisecondClockServesAndStopKeepsTheLastReading) {
    // A frequency of 0 means no counter. The timer is forgotten again so that its next call meets
    // this source afresh.
    plat::SetTimeSource({[this] { return m_now; }, [] { return int64_t(0); }});
    FrameTimerForget();
    FrameTimer(TIMER_RESET);
    FrameTimer(TIMER_STOP);
    // The first reading after the stop spans from the last reading to the stop.
    EXPECT_GE(FrameTimer(TIMER_GETELAPSEDTIME), 0.0);
    EXPECT_DOUBLE_EQ(FrameTimer(TIMER_GETELAPSEDTIME), 0.0);
    EXPECT_GT(FrameTimer(TIMER_GETABSOLUTETIME), 0.0);
}

} // namespace

#include "Vrek/Graphic/GpTicks.h"

#include "Platform/PlatTime.h"

#include <gtest/gtest.h>

namespace {

// Puts a scripted counter and frequency in place of the system clock.
class GpTicksTest : public testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetTimeSource({[this] { return counter; }, [this] { return frequency; }});
        GpTicksReset();
    }
    void TearDown() override {
        plat::SetTimeSource(previous);
        GpTicksReset();
    }

    int64_t counter = 0;
    // 59878 ticks of 256 counts a second: exactly 1000 ticks a frame.
    int64_t frequency = 59878LL * 256;
    plat::TimeSource previous;
};

} // namespace

TEST_F(GpTicksTest, TicksAreTheCounterOver256Truncated) {
    struct Row {
        int64_t counter;
        uint32_t ticks;
    } rows[] = {
        {0, 0},
        {255, 0},
        {256, 1},
        {0x123456789ABCDEF0LL, 0x789ABCDEu},
        {-256, 0xFFFFFFFFu}, // arithmetic shift of the signed counter
        {(1LL << 40) + 512, 2},
    };
    for (const Row& row : rows) {
        counter = row.counter;
        EXPECT_EQ(GpTicks(), row.ticks) << row.counter;
    }
}

TEST_F(GpTicksTest, FramesUseTheDivisorComputedOnFirstCall) {
    EXPECT_FLOAT_EQ(GpTicksToFrames(5000), 5.0f);
    EXPECT_FLOAT_EQ(GpTicksToFrames(500), 0.5f);

    // A later change of the frequency is not seen.
    frequency *= 2;
    EXPECT_FLOAT_EQ(GpTicksToFrames(5000), 5.0f);

    GpTicksReset();
    EXPECT_FLOAT_EQ(GpTicksToFrames(5000), 2.5f);

    // The low 8 bits of the frequency are dropped before dividing.
    frequency = 59878LL * 256 + 255;
    GpTicksReset();
    EXPECT_FLOAT_EQ(GpTicksToFrames(3000), 3.0f);
}

TEST_F(GpTicksTest, DifferencesSurviveTheWrap) {
    counter = (0xFFFFFFF0LL) << 8;
    const uint32_t before = GpTicks();
    counter += 2000LL << 8;
    const uint32_t after = GpTicks();
    EXPECT_LT(after, before);
    EXPECT_FLOAT_EQ(GpTicksToFrames(after - before), 2.0f);
}

TEST(PlatTime, SystemClockRestoredAfterOverride) {
    const plat::TimeSource old = plat::SetTimeSource({[] { return int64_t{42}; }, {}});
    EXPECT_EQ(plat::QueryPerformanceCounter(), 42);
    EXPECT_EQ(plat::QueryPerformanceFrequency(), 1000000000); // empty member keeps the system's
    plat::SetTimeSource(old);
    const int64_t a = plat::QueryPerformanceCounter();
    plat::Sleep(1);
    EXPECT_GE(plat::QueryPerformanceCounter(), a); // the counter never runs backwards
}

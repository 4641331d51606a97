/*
 * Checks how a motion clock moves when it is advanced or set directly. Each table row gets a new
 * clock, one step, and a comparison of the time and of the loop count read through the probe.
 * Times set outside the range must clamp to the nearer end.
 */
#include "Vrek/Graphic/SGpMotionTime.h"

#include "tests/Vrek/Graphic/SGpMotionTimeProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(SGpMotionTime, WrapsAndClamps) {
    struct Case {
        float length;
        uint8_t loop;
        float dt, time;
        int32_t loops;
    } cases[] = {
        {60.0f, 1, 70.0f, 10.0f, 1},
        {60.0f, 1, 60.0f, 60.0f, 0},
        {60.0f, 0, 70.0f, 60.0f, 1},
        {60.0f, 1, -5.0f, 55.0f, 0},
        {60.0f, 0, -5.0f, 0.0f, 0},
        {10.0f, 1, 35.5f, 5.5f, 1},
        {10.0f, 1, -25.0f, 5.0f, 0},
        // Shorter than a frame: no wrap (it would divide by zero), runs as non-looping.
        {0.5f, 1, 3.0f, 0.5f, 1},
        {0.0f, 1, -1.0f, 0.0f, 0},
    };
    // Stepping 35.5 on a length of 10 passes the end three times yet counts 1 loop; backward
    // wraps, such as 0 - 25 to 5, count none.
    for (const Case& c : cases) {
        SGpMotionTime m;
        m.InitLength(c.length);
        m.SetLoop(c.loop);
        m.Advance(c.dt);
        EXPECT_FLOAT_EQ(m.GetTime(), c.time) << c.length << " " << c.dt;
        EXPECT_EQ(SGpMotionTimeProbe(m).GetLoops(), c.loops) << c.length << " " << c.dt;
    }
    SGpMotionTime m;
    m.InitLength(30.0f);
    m.SetTime(45.0f);
    EXPECT_EQ(m.GetTime(), 30.0f);
    m.SetTime(-1.0f);
    EXPECT_EQ(m.GetTime(), 0.0f);
}

} // namespace

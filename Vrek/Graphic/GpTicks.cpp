/*
 * Reads the performance counter as coarse ticks and turns tick counts into frames with a lazily
 * computed divisor.
 */
#include "Vrek/Graphic/GpTicks.h"

#include "Platform/PlatTime.h"

namespace {

float g_ticksPerFrame = 1.0f;
bool g_ticksPerFrameSet = false;

} // namespace

uint32_t GpTicks() {
    return static_cast<uint32_t>(plat::QueryPerformanceCounter() >> 8);
}

float GpTicksToFrames(uint32_t ticks) {
    if (!g_ticksPerFrameSet) {
        // A 10 MHz counter gives 39062 ticks per second, or about 652.36 per frame.
        g_ticksPerFrame = static_cast<float>(
            static_cast<double>(plat::QueryPerformanceFrequency() >> 8) / kGpFramesPerSecond);
        g_ticksPerFrameSet = true;
    }
    return static_cast<float>(ticks) / g_ticksPerFrame;
}

void GpTicksReset() {
    g_ticksPerFrame = 1.0f;
    g_ticksPerFrameSet = false;
}

#include "Game/Toolkit/RayFade.h"

#include "Game/Toolkit/Easing.h"

float RayPeak(int32_t level) {
    return level >= 0 && level < kRayLevels ? kRayPeaks[level] : 0.0f;
}

void RayFade(int32_t age, int32_t life, float peak, float* centre, float* rim) {
    const float half = float(life + 1) / 2.0f;
    if (float(age) < half) {
        const float t = float(age) / half;
        *centre = Lerp(0.0f, peak, t);
        *rim = EaseOutSine(0.0f, peak, t);
    } else {
        const float t = float(life - age) / half;
        *centre = Lerp(0.0f, peak, t);
        *rim = EaseInSine(0.0f, peak, t);
    }
}

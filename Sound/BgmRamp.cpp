#include "Sound/BgmRamp.h"

namespace {

struct Ramp {
    int32_t from = kBgmRampFloor;
    int32_t mid = kBgmRampFloor;
    int32_t to = kBgmRampFloor;
    int32_t steps = 0;
    int32_t half = 0; // steps of the first segment
    int32_t done = 0; // steps taken
};

Ramp g_ramp;

// a + (b - a) * k / n, truncated toward zero; wide enough for any two levels.
int32_t Along(int32_t a, int32_t b, int32_t k, int32_t n) {
    return static_cast<int32_t>(a + (int64_t(b) - a) * k / n);
}

} // namespace

void BgmRampStart(int32_t, int32_t direction, int32_t steps, int32_t peak) {
    Ramp r;
    r.from = direction ? peak : kBgmRampFloor;
    r.to = direction ? kBgmRampFloor : peak;
    r.mid = static_cast<int32_t>((int64_t(kBgmRampFloor) + peak) / 2);
    r.steps = steps > 0 ? steps : 0;
    r.half = r.steps / 2;
    g_ramp = r;
}

int32_t BgmRampStep() {
    Ramp& r = g_ramp;
    if (r.done >= r.steps) return kBgmRampDone;
    const int32_t k = ++r.done;
    if (k <= r.half) return Along(r.from, r.mid, k, r.half);
    return Along(r.mid, r.to, k - r.half, r.steps - r.half);
}

#pragma once
// A short-lived process that fires a series of bursts of preset sprite particles from a
// point, a fan or a random spray per burst, with the speed, the turn of the emission
// direction and the pause between bursts each eased over the series, optionally aimed at
// the first player. It kills itself after the last burst; the particles live on in the
// effect manager. Its owner fills the parameter block before the first MAIN and keeps the
// origin valid until the last burst.
#include "Game/Core/EfxSpritePreset.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class EfxGen : public SProc {
public:
    // Easings in bit pairs, each a SineEasing.
    static constexpr uint32_t kSpeedEasingShift = 0;
    static constexpr uint32_t kStepEasingShift = 2;
    static constexpr uint32_t kIntervalEasingShift = 6;
    static constexpr uint32_t kAimMask = 0x30;
    static constexpr uint32_t kAimOnce = 0x10;  // alone: once, at the first burst
    static constexpr uint32_t kAimEvery = 0x20; // at every burst
    static constexpr uint32_t kRandomSpray = 0x100;
    static constexpr uint32_t kRandomRotation = 0x200;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;

    // Parameters, set by the creator.
    int32_t priority = 0;
    const SVec4* origin = nullptr;
    uint32_t flags = 0;
    const EfxSpritePreset* preset = nullptr;
    float baseAngle = 0.0f;
    float stepStart = 0.0f, stepEnd = 0.0f;
    float speedStart = 0.0f, speedEnd = 0.0f;
    float damping = 0.0f;
    int32_t count = 1;
    float spread = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    int32_t intervalStart = 0, intervalEnd = 0;
    int32_t bursts = 1;
    SVec4 drift{0.0f, 0.0f, 0.0f, 0.0f};

    // Run-time state.
    float angle = 0.0f;
    int32_t burst = 0;
    int32_t countdown = 0;

private:
    void Emit(float a, float speed);
    void Spawn(float direction, float speed);
};

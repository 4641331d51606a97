/*
 * Throws a timed series of sprite bursts from one point and kills itself after the last.
 * HandleInit resets the counters and adjusts count and spread; HandleMain then waits out the
 * countdown, eases angle, speed and delay by the burst number, and lets Emit fan or scatter the
 * particles through Spawn. The origin is read again at each burst, so it must stay valid while
 * this runs.
 */
#include "Game/Effect/EfxGen.h"

#include "Game/Core/Game.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {

float Ease(uint32_t flags, uint32_t shift, float a, float b, float t) {
    return SineEase(int32_t((flags >> shift) & 3u), a, b, t);
}

float AngleToFirstPlayer(const SVec4* at) {
    const Game* game = Game::Instance();
    return game->AngleToPlayer(0, at->x, at->y);
}

} // namespace

void EfxGen::HandleInit(int32_t) {
    SetName("EfxGen");
    burst = 0;
    countdown = 0;
    // Must come before the spread is adjusted, which divides by count. With count 8 a spread above
    // 1 becomes 0.875, and Emit's gaps are 0.125.
    if (count == 0) count = 1;
    // A full circle is divided evenly without the first and last particle meeting.
    if (!(flags & kRandomSpray) && spread > 1.0f) spread = 1.0f - 1.0f / float(count);
    SetResult(0);
}

void EfxGen::HandleMain(int32_t) {
    if (--countdown >= 1) return;
    do {
        if (burst == 0) {
            angle = baseAngle;
            if ((flags & kAimMask) == kAimOnce) angle += AngleToFirstPlayer(origin);
            burst = 1;
        }
        // With four bursts t is 0.25, 0.5, 0.75 and 1: the end values are reached, the start
        // values already left behind.
        const float t = float(burst) / float(bursts);
        const float speed = Ease(flags, kSpeedEasingShift, speedStart, speedEnd, t);
        angle += Ease(flags, kStepEasingShift, stepStart, stepEnd, t);
        float a = angle;
        // Added to the copy, since adding it to angle would pile up the aim from burst to burst.
        if (flags & kAimEvery) a += AngleToFirstPlayer(origin);
        Emit(a, speed);
        if (++burst > bursts) {
            Kill(0);
            return;
        }
        // An interval of 0 fires the next burst in the same call.
        countdown =
            int32_t(Ease(flags, kIntervalEasingShift, float(intervalStart), float(intervalEnd), t));
    } while (countdown == 0);
}

void EfxGen::Emit(float a, float speed) {
    if (flags & kRandomSpray) {
        for (int32_t i = 0; i < count; ++i)
            Spawn(RandSigned() * spread + a, speed);
    } else if (count == 1) {
        Spawn(a, speed);
    } else {
        // Count 3 and spread 0.5 give a - 0.25, a and a + 0.25.
        float b = a - spread / 2.0f;
        for (int32_t i = 0; i < count; ++i) {
            Spawn(b, speed);
            b += spread / float(count - 1);
        }
    }
}

void EfxGen::Spawn(float direction, float speed) {
    EfxMan* efx = EfxMan::Instance();
    if (!efx) return;
    const SVec4 velocity(CosTurn(direction) * speed, SinTurn(direction) * speed, 0.0f, 0.0f);
    const float rotation = (flags & kRandomRotation) ? RandUnit() : direction;
    efx->SpawnEmitted({.priority = priority,
                       .position = origin,
                       .preset = preset,
                       .rotation = rotation,
                       .scaleX = scaleX,
                       .scaleY = scaleY,
                       .drift = &drift,
                       .velocity = &velocity,
                       .damping = damping});
}

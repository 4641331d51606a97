// The two built-in kinds of the pooled 2D effects: the beam and the parametric quad.
#include "Game/Effect/QuatMatrix.h"
#include "Game/Effect/S2PMan.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <cmath>
#include <cstring>

namespace {

// The beam's words of the parameter block. Word 2, the caller's value where 32 bits were
// room enough, is unused: the value is pointer-sized and lives in callerValue.
constexpr int32_t kHoldFrames = 0;
constexpr int32_t kFadeFrames = 1;
constexpr int32_t kStartSpeed = 3;
constexpr int32_t kStartHalfWidth = 4;

constexpr int32_t kBeamHold = 0, kBeamFade = 1, kBeamDone = 100;

// Frames of a life given as a float, truncated toward zero; out of range saturates.
int32_t Frames(float life) {
    if (std::isnan(life)) return 0;
    // 2147483520 is the largest float below 2^31; outside the int32 range the cast at the end
    // would be undefined.
    if (life >= 2147483520.0f) return INT32_MAX;
    if (life <= -2147483648.0f) return INT32_MIN;
    return int32_t(life);
}

void NoLifecycle(S2PEffect*, int32_t) {}

// Works at phase 1 only: at phase 0 SpawnBeam has not yet stored the life and start speed that
// this reads.
void BeamLifecycle(S2PEffect* e, int32_t phase) {
    if (phase != kS2PStarted) return;
    S2PParamBlock& p = *e->Params();
    const int64_t life = e->life;
    e->phase = kBeamHold;
    // A life of 60 gives 15 frames of hold, 45 of fade and a half width of 45 * 7 / 60 = 5, the
    // fraction being dropped. The 64-bit life keeps 3 * life from overflowing.
    p.ints[kHoldFrames] = int32_t(life / 4);
    p.ints[kFadeFrames] = int32_t(3 * life / 4);
    p.floats[kStartHalfWidth] = float(int64_t(p.ints[kFadeFrames]) * 7 / 60);
    e->speed = p.floats[kStartSpeed];
    e->halfWidth = p.floats[kStartHalfWidth];
    const uint8_t blue[4] = {70, 70, 255, 255};
    std::memcpy(e->colour, blue, sizeof blue);
    e->age = 0;
}

// All of the beam's work: it has no update callback.
void BeamDraw(S2PEffect* e) {
    const S2PParamBlock& p = *e->Params();
    const int32_t hold = p.ints[kHoldFrames], fade = p.ints[kFadeFrames];
    if (e->phase == kBeamFade) {
        const int32_t t = e->age - hold;
        const int32_t r = fade - t;
        // The phase changes one frame earlier, so t is at least 1 here and passing this test means
        // fade is not zero in the divisions. With a fade of 45, t = 1 leaves an opacity of 44 *
        // 255 / 45 = 249.
        if (t < fade) {
            e->speed = float(r) * p.floats[kStartSpeed] / float(fade);
            e->halfWidth = float(r) * p.floats[kStartHalfWidth] / float(fade);
            e->colour[3] = uint8_t(int64_t(r) * 255 / fade);
        } else {
            e->phase = kBeamDone;
        }
    } else if (e->age >= hold) {
        e->phase = kBeamFade; // narrowing starts with the next frame
    }
    if (e->phase == kBeamDone) {
        // The record is gone after this, so it must not be moved, aged or drawn below.
        delete e;
        return;
    }
    ++e->age;
    if (e->speed != 0.0f) {
        e->position.x += CosTurn(e->angle) * e->speed;
        e->position.y += SinTurn(e->angle) * e->speed;
    }
    S2PMan* man = S2PMan::Instance();
    if (!man) return;
    SGpObj_PrimDTQuad& quads = man->BeamQuads();
    // A full primitive leaves the beam undrawn this frame; it still moves and ages.
    if (quads.GetPrimCount() <= quads.GetDrawCount()) return;
    // Claims one quad for the four vertices below; ResetBeamQuads sets the count back to zero
    // before the effects run.
    quads.SetDrawCount(quads.GetDrawCount() + 1);
    quads.SetColor(float(e->colour[0]) / 255.0f, float(e->colour[1]) / 255.0f,
                   float(e->colour[2]) / 255.0f, float(e->colour[3]) / 255.0f);
    const float hw = e->halfWidth;
    // Age has already been raised, so a beam with a life of 60 and half width 5 starts at 50 * 60
    // / 61, about 49.2. The 64-bit sums keep life + 1 from overflowing at INT32_MAX.
    const float hh =
        hw * 10.0f * float(int64_t(e->life) - e->age + 1) / float(int64_t(e->life) + 1);
    const float x = e->position.x, y = e->position.y;
    const float corners[4][4] = {{x - hw, y - hh, 0.0f, 0.0f},
                                 {x + hw, y - hh, 1.0f, 0.0f},
                                 {x - hw, y + hh, 0.0f, 1.0f},
                                 {x + hw, y + hh, 1.0f, 1.0f}};
    for (const auto& c : corners) {
        quads.SetPosition(c[0], c[1], 0.0f);
        quads.SetTexCoord(c[2], c[3]);
        quads.NextVertex();
    }
}

void QuadDraw(S2PEffect* e) {
    // Age rises before the test, so a life of 3 draws at ages 1 and 2 and is deleted on the third
    // call; a life of 1 or less is never drawn.
    if (++e->age >= e->life) {
        delete e;
        return;
    }
    SGpObj_Prim* target = e->target;
    if (!target || target->GetPrimCount() <= target->GetDrawCount()) return;
    const S2PQuadParams& q = e->Params()->quad;
    target->SetDrawCount(target->GetDrawCount() + 1);
    target->SetColorV(&q.colour);
    SMatrix m;
    QuatScaleToMatrix(&m, &q.scale, &q.rotation, &q.translation);
    constexpr float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& c : kCorners) {
        const SVec2 corner(c[0], c[1]);
        SVec3 at;
        TransformPoint2(&at, &m, &corner);
        target->SetPosition(at.x, at.y, at.z);
        target->SetTexCoord(c[0] > 0.0f ? 1.0f : 0.0f, c[1] > 0.0f ? 1.0f : 0.0f);
        target->NextVertex();
    }
}

} // namespace

S2PEffect* S2PMan::SpawnBeam(float x, float y, float angle, float speed, float life,
                             uintptr_t callerValue, const void* owner) {
    S2PEffect* e = Spawn(&BeamLifecycle, nullptr, &BeamDraw, owner);
    if (!e) return nullptr;
    e->position.x = x;
    e->position.y = y;
    e->angle = angle;
    e->life = Frames(life);
    // Must be stored before Start, whose callback copies it into speed.
    e->Params()->floats[kStartSpeed] = speed;
    e->callerValue = callerValue;
    e->Start();
    return e;
}

S2PEffect* S2PMan::SpawnQuad(const S2PQuadParams* params, SGpObj_Prim* target, float life,
                             S2PEffectFn update, const void* owner) {
    S2PEffect* e = Spawn(&NoLifecycle, update, &QuadDraw, owner);
    if (!e) return nullptr;
    e->life = Frames(life);
    e->age = 0;
    // The block is copied, but the target is kept as a pointer, so the primitive must outlive the
    // effect.
    e->Params()->quad = *params;
    e->target = target;
    e->Start();
    return e;
}

S2PEffect* S2PMan::SpawnCustom(const uint32_t* block, float life, S2PEffectFn update,
                               S2PEffectFn draw, const void* owner) {
    S2PEffect* e = Spawn(&NoLifecycle, update, draw, owner);
    if (!e) return nullptr;
    // Only stored here: ageing the effect and ending it are left to the caller's callbacks.
    e->life = Frames(life);
    // Reads all 20 words from block, even when the callbacks use fewer.
    std::memcpy(e->Params()->words, block, sizeof e->Params()->words);
    e->target = nullptr;
    e->Start();
    return e;
}

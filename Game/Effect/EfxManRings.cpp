// Rings and disc flashes: textured strips rebuilt every update under a world matrix that
// is placed once or follows a matrix the caller keeps; the radius eases over the life, the
// ring's band widens and narrows again, and both fade in and out.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpShape.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

constexpr SVec4 kNoDrift{0.0f, 0.0f, 0.0f, 1.0f};
constexpr SVec4 kZero{0.0f, 0.0f, 0.0f, 0.0f};

// Easing 0 in-out, 1 out, otherwise in.
float Ease(uint32_t easing, float a, float b, float t) {
    if (easing == 0) return EaseInOutSine(a, b, t);
    if (easing == 1) return EaseOutSine(a, b, t);
    return EaseInSine(a, b, t);
}

bool TimeStopped() {
    Game* game = Game::Instance();
    return game->IsTimeStopped();
}

// Drift moves a placed matrix itself; a followed one is copied each update and moved by
// the drift summed so far.
template <class R> void Place(R* r) {
    SMatrix* m = r->world.GetMatrix();
    if (!r->followed) {
        m->m[3][0] += r->drift.x;
        m->m[3][1] += r->drift.y;
        m->m[3][2] += r->drift.z;
        return;
    }
    r->offset.AddXYZ(r->drift);
    *m = *r->followed;
    m->m[3][0] += r->offset.x;
    m->m[3][1] += r->offset.y;
    m->m[3][2] += r->offset.z;
}

void EnterTexture(int32_t priority) {
    if (SGpObj* texture = SGpTexRef{&ImgEfx, 0}.GetTexture()) texture->EntryPrio(priority);
}

} // namespace

EfxRing* EfxMan::MakeRing(int32_t cell, int32_t easing, const SMatrix* transform, bool follow,
                          uint32_t flags, float startRadius, float endRadius, float startWidth,
                          float endWidth, const SVec4* innerColour, const SVec4* outerColour,
                          int32_t life, const SVec4* drift, bool freeze, int32_t ownerId) {
    EfxRing* r = TakeRecord(m_rings);
    if (!r) return nullptr;
    r->world.SetMatrix(transform->Data());
    r->followed = follow ? transform : nullptr;
    r->offset = kZero;
    r->drift = drift ? *drift : kNoDrift;
    r->cell = uint32_t(cell) % 2u;
    r->easing = uint32_t(easing) % 3u;
    r->startRadius = startRadius;
    r->endRadius = endRadius;
    r->startWidth = startWidth;
    r->endWidth = endWidth;
    r->innerColour = *innerColour;
    r->outerColour = *outerColour;
    r->life = life;
    r->age = 0;
    r->ownerId = ownerId;
    r->flags = flags | (freeze ? kEfxFreeze : 0);
    return r;
}

EfxRing* EfxMan::SpawnRing(int32_t cell, int32_t easing, const SMatrix* transform,
                           float startRadius, float endRadius, float startWidth, float endWidth,
                           const SVec4* innerColour, const SVec4* outerColour, int32_t life,
                           const SVec4* drift, bool freeze, int32_t ownerId) {
    return MakeRing(cell, easing, transform, false, 0, startRadius, endRadius, startWidth, endWidth,
                    innerColour, outerColour, life, drift, freeze, ownerId);
}

EfxRing* EfxMan::SpawnRingOnFrame(int32_t cell, int32_t easing, const SMatrix* transform,
                                  float startRadius, float endRadius, float startWidth,
                                  float endWidth, const SVec4* innerColour,
                                  const SVec4* outerColour, int32_t life, const SVec4* drift,
                                  bool freeze, int32_t ownerId) {
    return MakeRing(cell, easing, transform, true, 0, startRadius, endRadius, startWidth, endWidth,
                    innerColour, outerColour, life, drift, freeze, ownerId);
}

EfxRing* EfxMan::SpawnRingFront(int32_t cell, int32_t easing, const SMatrix* transform,
                                float startRadius, float endRadius, float startWidth,
                                float endWidth, const SVec4* innerColour, const SVec4* outerColour,
                                int32_t life, const SVec4* drift, bool freeze, int32_t ownerId) {
    return MakeRing(cell, easing, transform, false, kEfxFront, startRadius, endRadius, startWidth,
                    endWidth, innerColour, outerColour, life, drift, freeze, ownerId);
}

EfxDisc* EfxMan::SpawnDiscBase(int32_t cell, int32_t easing, float startRadius, float endRadius,
                               const SVec4* centreColour, const SVec4* edgeColour, int32_t life,
                               const SVec4* drift) {
    EfxDisc* d = TakeRecord(m_discs);
    if (!d) return nullptr;
    d->drift = drift ? *drift : kNoDrift;
    d->cell = uint32_t(cell) % 2u;
    d->easing = uint32_t(easing) % 3u;
    d->startRadius = startRadius;
    d->endRadius = endRadius;
    d->centreColour = *centreColour;
    d->edgeColour = *edgeColour;
    d->life = life;
    d->age = 0;
    d->priority = 6;
    return d;
}

EfxDisc* EfxMan::MakeDisc(int32_t cell, int32_t easing, const SMatrix* transform, bool follow,
                          uint8_t positionOnly, float startRadius, float endRadius,
                          const SVec4* centreColour, const SVec4* edgeColour, int32_t life,
                          const SVec4* drift, bool freeze, int32_t ownerId) {
    EfxDisc* d =
        SpawnDiscBase(cell, easing, startRadius, endRadius, centreColour, edgeColour, life, drift);
    if (!d) return nullptr;
    d->world.SetMatrix(transform->Data());
    d->followed = follow ? transform : nullptr;
    d->offset = kZero;
    d->positionOnly = positionOnly;
    d->ownerId = ownerId;
    d->flags = freeze ? kEfxFreeze : 0;
    return d;
}

EfxDisc* EfxMan::SpawnDisc(int32_t cell, int32_t easing, const SMatrix* transform,
                           float startRadius, float endRadius, const SVec4* centreColour,
                           const SVec4* edgeColour, int32_t life, const SVec4* drift, bool freeze,
                           int32_t ownerId) {
    return MakeDisc(cell, easing, transform, false, 0, startRadius, endRadius, centreColour,
                    edgeColour, life, drift, freeze, ownerId);
}

EfxDisc* EfxMan::SpawnDiscOnFrame(int32_t cell, int32_t easing, const SMatrix* transform,
                                  float startRadius, float endRadius, const SVec4* centreColour,
                                  const SVec4* edgeColour, int32_t life, const SVec4* drift,
                                  bool freeze, int32_t ownerId) {
    return MakeDisc(cell, easing, transform, true, 0, startRadius, endRadius, centreColour,
                    edgeColour, life, drift, freeze, ownerId);
}

EfxDisc* EfxMan::SpawnDiscOnFramePos(int32_t cell, int32_t easing, const SMatrix* transform,
                                     float startRadius, float endRadius, const SVec4* centreColour,
                                     const SVec4* edgeColour, int32_t life, const SVec4* drift,
                                     bool freeze, int32_t ownerId) {
    return MakeDisc(cell, easing, transform, true, 1, startRadius, endRadius, centreColour,
                    edgeColour, life, drift, freeze, ownerId);
}

void EfxMan::UpdateRings() {
    const bool stopped = TimeStopped();
    m_rings.ForEach([stopped](EfxRing* r) {
        if (r->age >= r->life) {
            delete r;
            return;
        }
        const float t = float(r->age) / float(r->life);
        const float radius = Ease(r->easing, r->startRadius, r->endRadius, t);
        // The band reaches its end width at half the life and is back at the start at
        // the end of it.
        const float w = EaseInOutSine(r->startWidth, r->endWidth, 2.0f * t);
        SVec4 ci = r->innerColour, co = r->outerColour;
        if (t < 0.5f) {
            if (r->startRadius != 0.0f && t <= 0.25f) {
                ci.w = Lerp(0.0f, ci.w, 4.0f * t);
                co.w = Lerp(0.0f, co.w, 4.0f * t);
            }
        } else if (r->endRadius != 0.0f) {
            ci.w = Lerp(ci.w, 0.0f, 2.0f * (t - 0.5f));
            co.w = Lerp(co.w, 0.0f, 2.0f * (t - 0.5f));
        }
        SGpShape(&r->shape.GetPrim())
            .BuildRingTex(radius - w, radius, 0.0f, 0.0f, &ci, &co, EfxRingCells[r->cell].uv, 24);
        Place(r);
        if (!(stopped && (r->flags & kEfxFreeze))) ++r->age;
    });
}

void EfxMan::UpdateDiscs() {
    const bool stopped = TimeStopped();
    m_discs.ForEach([stopped](EfxDisc* d) {
        if (d->age >= d->life) {
            delete d;
            return;
        }
        const float t = float(d->age) / float(d->life);
        const float radius = Ease(d->easing, d->startRadius, d->endRadius, t);
        SVec4 ci = d->centreColour, co = d->edgeColour;
        if (t < 0.5f) {
            if (d->startRadius != 0.0f && t <= 0.25f) {
                ci.w = EaseOutSine(0.0f, ci.w, 4.0f * t);
                co.w = EaseOutSine(0.0f, co.w, 4.0f * t);
            }
        } else {
            ci.w = EaseInSine(ci.w, 0.0f, 2.0f * (t - 0.5f));
            co.w = EaseInSine(co.w, 0.0f, 2.0f * (t - 0.5f));
        }
        SGpShape(&d->shape.GetPrim())
            .BuildRingTex(0.0f, radius, 0.0f, 0.0f, &ci, &co, EfxDiscCells[d->cell].uv,
                          d->cell == 1 ? 128 : 24);
        if (d->followed && d->positionOnly) {
            // Unrotated at the followed point.
            d->offset.AddXYZ(d->drift);
            SMatrix* m = d->world.GetMatrix();
            m->SetRotationPreset(1);
            for (int32_t c = 0; c < 4; ++c)
                m->m[3][c] = d->followed->m[3][c];
            m->m[3][0] += d->offset.x;
            m->m[3][1] += d->offset.y;
            m->m[3][2] += d->offset.z;
        } else {
            Place(d);
        }
        if (!(stopped && (d->flags & kEfxFreeze))) ++d->age;
    });
}

void EfxMan::DrawRings() {
    EnterTexture(6);
    EnterTexture(22);
    m_rings.ForEach([](EfxRing* r) {
        const int32_t priority = (r->flags & kEfxFront) ? 22 : 6;
        r->world.EntryPrio(priority);
        r->shape.EntryPrio(priority);
    });
    GetTransformPacket(1)->EntryPrio(6);
    GetTransformPacket(1)->EntryPrio(22);
}

void EfxMan::DrawDiscs() {
    // No identity packet of its own: the overlay layer, later at 6, ends with one.
    EnterTexture(6);
    m_discs.ForEach([](EfxDisc* d) {
        d->world.EntryPrio(6);
        d->shape.EntryPrio(6);
    });
}

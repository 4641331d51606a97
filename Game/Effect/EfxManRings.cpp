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

// Keeps rings and discs as pool records that the spawns fill, the updates animate and the draws
// enter into priority lists. An update turns age over life into a phase t, derives radius, band
// and opacity from it, rebuilds the strip and then places the world matrix. Drawing only enters
// what the last update built, so the update has to run first. Records are deleted by the update,
// and a followed matrix is read through the caller's pointer until then.
constexpr SVec4 kNoDrift{0.0f, 0.0f, 0.0f, 1.0f};
constexpr SVec4 kZero{0.0f, 0.0f, 0.0f, 0.0f};

// Any value other than the two tested eases in; the spawns have already reduced it to 0, 1 or 2.
float Ease(uint32_t easing, float a, float b, float t) {
    if (easing == kRingEaseInOut) return EaseInOutSine(a, b, t);
    if (easing == kRingEaseOut) return EaseOutSine(a, b, t);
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
    // Summed apart from the matrix because the copy below overwrites the whole of it. With a drift
    // of 2 in x, the fifth update adds 10 to the fresh copy.
    r->offset.AddXYZ(r->drift);
    *m = *r->followed;
    m->m[3][0] += r->offset.x;
    m->m[3][1] += r->offset.y;
    m->m[3][2] += r->offset.z;
}

void EnterTexture(int32_t priority) {
    // A texture that is not there is skipped; the shapes are still entered.
    if (SGpObj* texture = SGpTexRef{&ImgEfx, 0}.GetTexture()) texture->EntryPrio(priority);
}

} // namespace

// Returns null when the pool has no record left. The transform and both colours must not be null,
// while a null drift means none. With follow set, the caller's matrix must outlive the ring, since
// Place reads it on every update.
EfxRing* EfxMan::MakeRing(const EfxRingSpawn& a, bool follow, uint32_t flags) {
    EfxRing* r = TakeRecord(m_rings);
    if (!r) return nullptr;
    r->world.SetMatrix(a.transform->Data());
    r->followed = follow ? a.transform : nullptr;
    r->offset = kZero;
    r->drift = a.drift ? *a.drift : kNoDrift;
    // The cast to unsigned comes first so that a negative value still lands inside the table: -1
    // becomes 4294967295, and % 2 gives 1.
    r->cell = uint32_t(a.cell) % 2u;
    r->easing = uint32_t(a.easing) % 3u;
    r->startRadius = a.startRadius;
    r->endRadius = a.endRadius;
    r->startWidth = a.startWidth;
    r->endWidth = a.endWidth;
    r->innerColour = *a.innerColour;
    r->outerColour = *a.outerColour;
    r->life = a.life;
    r->age = 0;
    r->ownerId = a.ownerId;
    r->flags = flags | (a.freeze ? kEfxFreeze : 0);
    return r;
}

EfxRing* EfxMan::SpawnRing(const EfxRingSpawn& a) {
    return MakeRing(a, false, 0);
}

EfxRing* EfxMan::SpawnRingOnFrame(const EfxRingSpawn& a) {
    return MakeRing(a, true, 0);
}

// Differs from SpawnRing by a flag alone, which DrawRings reads to choose the priority.
EfxRing* EfxMan::SpawnRingFront(const EfxRingSpawn& a) {
    return MakeRing(a, false, kEfxFront);
}

// Fills only the look and timing of a disc. The matrix, followed pointer, offset, owner and flags
// are still unset on return, and MakeDisc writes them at once.
EfxDisc* EfxMan::SpawnDiscBase(const EfxDiscSpawn& a) {
    EfxDisc* d = TakeRecord(m_discs);
    if (!d) return nullptr;
    d->drift = a.drift ? *a.drift : kNoDrift;
    d->cell = uint32_t(a.cell) % 2u;
    d->easing = uint32_t(a.easing) % 3u;
    d->startRadius = a.startRadius;
    d->endRadius = a.endRadius;
    d->centreColour = *a.centreColour;
    d->edgeColour = *a.edgeColour;
    d->life = a.life;
    d->age = 0;
    d->priority = kPrioFieldAdd;
    return d;
}

// positionOnly matters only together with follow; a placed disc takes the Place path whatever its
// value.
EfxDisc* EfxMan::MakeDisc(const EfxDiscSpawn& a, bool follow, uint8_t positionOnly) {
    EfxDisc* d = SpawnDiscBase(a);
    if (!d) return nullptr;
    d->world.SetMatrix(a.transform->Data());
    d->followed = follow ? a.transform : nullptr;
    d->offset = kZero;
    d->positionOnly = positionOnly;
    d->ownerId = a.ownerId;
    d->flags = a.freeze ? kEfxFreeze : 0;
    return d;
}

EfxDisc* EfxMan::SpawnDisc(const EfxDiscSpawn& a) {
    return MakeDisc(a, false, 0);
}

EfxDisc* EfxMan::SpawnDiscOnFrame(const EfxDiscSpawn& a) {
    return MakeDisc(a, true, 0);
}

EfxDisc* EfxMan::SpawnDiscOnFramePos(const EfxDiscSpawn& a) {
    return MakeDisc(a, true, 1);
}

void EfxMan::UpdateRings() {
    const bool stopped = TimeStopped();
    m_rings.ForEach([stopped](EfxRing* r) {
        // Tested before the division below, so a life of 0 never divides. A ring of life 60 is
        // built for ages 0 to 59 and deleted by the update after that.
        if (r->age >= r->life) {
            delete r;
            return;
        }
        const float t = float(r->age) / float(r->life);
        const float radius = Ease(r->easing, r->startRadius, r->endRadius, t);
        // The band reaches its end width at half the life and is back at the start at
        // the end of it.
        const float w = EaseInOutSine(r->startWidth, r->endWidth, 2.0f * t);
        // Fades work on copies; scaling the record's own colours would compound from one update to
        // the next.
        SVec4 ci = r->innerColour, co = r->outerColour;
        if (t < 0.5f) {
            // Fades in over the first quarter, so t = 0.125 shows half the opacity. A ring that
            // starts at radius 0 skips this and begins at full opacity, since it grows out of a
            // point.
            if (r->startRadius != 0.0f && t <= 0.25f) {
                ci.w = Lerp(0.0f, ci.w, 4.0f * t);
                co.w = Lerp(0.0f, co.w, 4.0f * t);
            }
        } else if (r->endRadius != 0.0f) {
            // Fades out over the second half: t = 0.75 leaves half the opacity. A ring that closes
            // to radius 0 is not faded.
            ci.w = Lerp(ci.w, 0.0f, 2.0f * (t - 0.5f));
            co.w = Lerp(co.w, 0.0f, 2.0f * (t - 0.5f));
        }
        SGpShape(&r->shape.GetPrim())
            .BuildRingTex(radius - w, radius, 0.0f, 0.0f, &ci, &co, EfxRingCells[r->cell].uv, 24);
        Place(r);
        // Stopped time holds only the age. The strip is rebuilt at the same t and Place still
        // runs, so a followed ring stays with its matrix.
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
                // Rises along a sine curve where the rings use a straight line, over the same
                // first quarter.
                ci.w = EaseOutSine(0.0f, ci.w, 4.0f * t);
                co.w = EaseOutSine(0.0f, co.w, 4.0f * t);
            }
        } else {
            // Unlike a ring, a disc fades out whatever its end radius is.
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
            // Takes only the translation row of the followed matrix, so its rotation and scale do
            // not reach the disc. The row is copied afresh each time, which is why the drift is
            // summed in offset.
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
    EnterTexture(kPrioFieldAdd);
    // The texture goes in at both priorities because front rings are drawn at the second one.
    EnterTexture(kPrioNearGlow1);
    m_rings.ForEach([](EfxRing* r) {
        const int32_t priority = (r->flags & kEfxFront) ? kPrioNearGlow1 : kPrioFieldAdd;
        // The matrix is entered before its strip, so that each strip is drawn under its own world.
        r->world.EntryPrio(priority);
        r->shape.EntryPrio(priority);
    });
    // Puts the identity back at both priorities; otherwise later shapes there would inherit the
    // last ring's matrix.
    GetTransformPacket(1)->EntryPrio(kPrioFieldAdd);
    GetTransformPacket(1)->EntryPrio(kPrioNearGlow1);
}

void EfxMan::DrawDiscs() {
    // No identity packet of its own: the overlay layer, later at 6, ends with one.
    EnterTexture(kPrioFieldAdd);
    m_discs.ForEach([](EfxDisc* d) {
        d->world.EntryPrio(kPrioFieldAdd);
        d->shape.EntryPrio(kPrioFieldAdd);
    });
}

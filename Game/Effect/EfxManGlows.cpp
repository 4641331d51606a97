// Charge glows (two discs following a point and motes flying into it), growing sprites
// (a flare that grows by a step a frame) and timed records (a count down, nothing more).
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {

// The centre colour and the edge's hue of colour kinds 0 red, 1 blue, 2 orange.
struct GlowColours {
    SVec4 centre;
    // The hue carries no opacity because both discs share it: the outer edge gets 0.25 and the
    // inner edge 0.
    float r, g, b;
};
constexpr GlowColours kGlowColours[3] = {{{1.0f, 0.95f, 0.95f, 1.0f}, 1.0f, 0.0f, 0.0f},
                                         {{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 0.25f, 1.0f},
                                         {{1.0f, 0.95f, 0.95f, 1.0f}, 1.0f, 0.5f, 0.0f}};

// Ages the record's count; false once it has run out (the record is then deleted).
template <class R> bool CountDown(R* r) {
    // The test comes before the decrement, so a count of 2 survives two calls (2 to 1, 1 to 0) and
    // the third deletes the record. After a false result the pointer must not be used.
    if (r->lifeCount < 1) {
        delete r;
        return false;
    }
    --r->lifeCount;
    return true;
}

} // namespace

// Null when the pool is full. The record keeps the position pointer and UpdateChargeGlows reads it
// each frame, so the caller's vector must outlive the glow.
EfxChargeGlow* EfxMan::SpawnChargeGlow(const EfxChargeGlowSpawn& a) {
    EfxChargeGlow* g = TakeRecord(m_chargeGlows);
    if (!g) return nullptr;
    g->placement = SMatrix::FromPreset(1);
    g->position = a.position;
    g->colourKind = a.colourKind;
    g->radius = a.radius;
    g->life = a.life;
    g->age = 0;
    // Set before the discs are spawned, because they are handed the address of this matrix and
    // take their place from it.
    g->placement.SetTranslation(a.position->x, a.position->y, a.position->z);
    g->outerDisc = g->innerDisc = nullptr;
    // A colour kind outside 0..2 gets no discs, but the glow still ages and emits motes.
    if (a.colourKind >= 0 && a.colourKind <= 2) {
        const GlowColours& c = kGlowColours[a.colourKind];
        const SVec4 outerEdge(c.r, c.g, c.b, 0.25f), innerEdge(c.r, c.g, c.b, 0.0f);
        g->outerDisc = SpawnDiscOnFrame({.cell = 0,
                                         .easing = kRingEaseOut,
                                         .transform = &g->placement,
                                         .startRadius = 4.0f,
                                         .endRadius = a.radius,
                                         .centreColour = &c.centre,
                                         .edgeColour = &outerEdge,
                                         .life = a.life + 1});
        // With a radius of 80 the outer disc grows from 4 to 80 and this one from 1 to 40.
        g->innerDisc = SpawnDiscOnFrame({.cell = 0,
                                         .easing = kRingEaseInOut,
                                         .transform = &g->placement,
                                         .startRadius = 1.0f,
                                         .endRadius = a.radius / 2.0f,
                                         .centreColour = &c.centre,
                                         .edgeColour = &innerEdge,
                                         .life = a.life + 1});
    }
    return g;
}

void EfxMan::UpdateChargeGlows() {
    m_chargeGlows.ForEach([this](EfxChargeGlow* g) {
        // Past this test age is below life, so life is at least 1 and the division below cannot be
        // by zero.
        if (g->age >= g->life) {
            delete g;
            return;
        }
        // The motes stop 15 frames early, so the last ones fade out with the discs.
        if (g->age <= g->life - 15 && g->age % 2 == 0) {
            // The spread widens from 6 toward one and a half radii. With a life of 60 motes appear
            // at the even ages 0 to 44, 23 in all; a life under 15 gives none.
            const float reach = EaseOutSine(6.0f, g->radius * 1.5f, float(g->age) / float(g->life));
            // Each mote takes four random draws in this order: angle, distance, depth, scale.
            // Adding or moving one changes what later draws are used for.
            const float a = RandUnit();
            const float r = RandUnit() * reach;
            const SVec4 offset(CosTurn(a) * r, SinTurn(a) * r, RandUnit() * -reach, 0.0f);
            const SVec4 at(g->position->x + offset.x, g->position->y + offset.y,
                           g->position->z + offset.z, 1.0f);
            // The scale grows with the spread: at a reach of 100 a draw of 0.5 gives 0.5 + 0.25 =
            // 0.75.
            const float k = reach / 200.0f + RandUnit() * reach / 200.0f;
            const SVec4 start(1.0f, 1.0f, 1.0f, 0.0f), end(1.0f, 1.0f, 1.0f, 0.5f);
            // One fortieth of the offset, reversed, so motes that start farther out move faster:
            // an x offset of 80 gives -2.
            const SVec4 inward(offset.x * -0.025f, offset.y * -0.025f, offset.z * -0.025f, 0.0f);
            SpawnSprite({.priority = kPrioNearAdd,
                         .position = &at,
                         .frames = AnimGlow,
                         .startColour = &start,
                         .endColour = &end,
                         .colourFrames = 15,
                         .fadeFrames = 5,
                         .scaleX = k,
                         .scaleY = k,
                         .velocity = &inward});
        }
        // Carries the discs along with the followed point. END updates the discs before the glows,
        // so their update still sees the matrix of the previous pass.
        g->placement.SetTranslation(g->position->x, g->position->y, g->position->z);
        ++g->age;
    });
}

EfxGrowingSprite* EfxMan::SpawnGrowingSprite(const EfxGrowingSpriteSpawn& a) {
    EfxGrowingSprite* g = TakeRecord(m_growingSprites);
    if (!g) return nullptr;
    g->placement = SMatrix::FromPreset(1);
    g->source = a.position;
    g->position = *a.position;
    g->drift = *a.drift;
    g->scale = a.scale;
    g->kind = a.kind;
    g->lifeAtStart = a.life;
    g->sprite = nullptr;
    // The record is kept even when the kind is outside 0..3 or no sprite can be had; it then only
    // counts down.
    if (a.kind >= 0 && a.kind <= 3) {
        // Kinds 2 and 3 fade out over the life; 0 and 1 keep their opacity.
        const SVec4 start(1.0f, 1.0f, 1.0f, 0.6f), end(1.0f, 1.0f, 1.0f, a.kind >= 2 ? 0.0f : 0.6f);
        g->sprite = SpawnSprite({.priority = kPrioField,
                                 .position = &g->position,
                                 .frames = AnimFlare,
                                 .startColour = &start,
                                 .endColour = &end,
                                 .colourFrames = a.life,
                                 .scaleX = a.scale,
                                 .scaleY = a.scale,
                                 .drift = &g->drift,
                                 .spin = 0.001f});
    }
    g->lifeCount = a.life;
    g->placement.SetTranslation(a.position->x, a.position->y, a.position->z);
    return g;
}

void EfxMan::UpdateGrowingSprites() {
    m_growingSprites.ForEach([](EfxGrowingSprite* g) {
        if (g->sprite) {
            // Growth is a fixed step whatever the starting scale: 1.0 becomes 2.0 after 50
            // updates. It reaches through the particle record to its sprite request, so both must
            // still be live here.
            g->sprite->sprite->scale.x += 0.02f;
            g->sprite->sprite->scale.y += 0.02f;
        }
        // Must come last, since it may delete the record.
        CountDown(g);
    });
}

void EfxMan::UpdateTimedRecords() {
    m_timedRecords.ForEach([](EfxTimedRecord* t) { CountDown(t); });
}

// Sparks fly from a point along an angle, then slow and shrink (kinds 0 and 1; kind 1
// also runs from its start colour to its end colour over its life) or stretch into a tall
// thin streak (kind 2). Line particles are one-unit vertical segments of the shared line
// primitive moving along an angle for a fixed number of frames.
#include "Game/Core/Game.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>

namespace {

// Steps two kinds of small particle once per update, without regard to stopped time. A spark owns
// a sprite request: the spawn fills it, and each update derives speed, scale and colour from the
// spark's age, moves it and writes the result back. Its life has two phases, and the second ends
// in deletion. Pixels own no request; all of them are written afresh into one shared line buffer.
// Angles are in turns.
const SGpCell* CurrentCell(const SGpFrameSeq& seq) {
    return reinterpret_cast<const SGpCell*>(seq.GetFrame());
}

// The progress divisors: the short lives some kinds allow would give a phase of length 0.
float Divisor(int32_t frames) {
    return float(std::max(frames, 1));
}

} // namespace

// Copies everything it is given, so the pointers need only last for the call, but none of
// position, size and the two colours may be null. Returns null when no record is free.
EfxSpark* EfxMan::SpawnSpark(const EfxSparkSpawn& a) {
    Game* game = Game::Instance();
    EfxSpark* s = TakeSpriteRecord(m_sparks, game->GetSpriteBatch(a.priority));
    if (!s) return nullptr;
    s->kind = a.kind;
    s->frames.Init(a.frames);
    s->life = a.life;
    // Integer division: a life of 70 gives 35 for kinds 0 and 1, while a kind 2 life of 90 gives 3
    // and one of 20 gives 0.
    s->phaseLength = a.kind == 2 ? a.life / 30 : a.life / 2;
    s->speed = a.speed;
    s->angle = a.angle;
    s->scale = a.scale;
    s->position = *a.position;
    s->size = *a.size;
    s->startColour = *a.startColour;
    s->colour = *a.startColour;
    s->endColour = *a.endColour;
    s->age = 0;
    s->phase = 0;
    s->anchor = nullptr;
    s->offset = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    s->ownerId = a.ownerId;
    PrimEntryA* r = s->sprite;
    const SGpCell* cell = CurrentCell(s->frames);
    r->rotation = 0.0f;
    r->cell = cell;
    r->position = s->position;
    r->colour = s->startColour;
    // Turns a wanted size into a scale relative to the cell. For a size of 1, a scale of 6 and a
    // cell 16 wide this is 1 / 16 * 6 = 0.375.
    r->scale = SVec2(a.size->x / cell->size.x * a.scale, a.size->y / cell->size.y * a.scale);
    r->billboard = 0;
    return s;
}

EfxSpark* EfxMan::SpawnSparkAnchored(const EfxSparkSpawn& a) {
    EfxSpark* s = SpawnSpark(a);
    if (!s) return nullptr;
    // Keeps the caller's pointer, which UpdateSparks reads on each update, so the point must
    // outlive the spark.
    s->anchor = a.position;
    s->offset = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    return s;
}

void EfxMan::UpdateSparks() {
    m_sparks.ForEach([](EfxSpark* s) {
        PrimEntryA* r = s->sprite;
        s->frames.Advance(1.0f);
        const SGpCell* cell = CurrentCell(s->frames);
        r->cell = cell;
        const float length = Divisor(s->phaseLength);
        float v = s->speed, sx = s->scale, sy = s->scale;
        if (s->kind == 2) {
            if (s->phase == 0) {
                const float t0 = float(s->age) / length;
                if (s->age >= s->phaseLength) s->phase = 1;
                // Kind 2 speeds up gently to a fifth of its speed. With life 90 and speed 10, ages
                // 0 to 3 move by 0, 0.67, 1.33 and 2.
                v = Lerp(0.0f, s->speed / 5.0f, t0);
            } else {
                // The second phase is measured against the whole life, not the rest of it: life 90
                // with a first phase of 3 is deleted at age 93, or sooner once y is at or under
                // -400.
                const float t = float(s->age - s->phaseLength) / Divisor(s->life);
                if (t >= 1.0f || s->position.y <= -400.0f) {
                    delete s;
                    return;
                }
                s->colour.w = Lerp(s->startColour.w, 0.2f, t);
                v = Lerp(s->speed / 5.0f, s->speed, 3.0f * t);
                // The width is floored at 0.01 so the streak never narrows to nothing, while the
                // height heads for six times the scale.
                sx = std::max(EaseOutSine(s->scale, 0.01f, 2.0f * t), 0.01f);
                sy = EaseOutSine(s->scale, 6.0f * s->scale, 2.0f * t);
            }
        } else {
            if (s->phase == 0) {
                if (s->age >= s->phaseLength) s->phase = 1; // decays from the next update
            } else {
                // With life 70 the spark keeps full speed for ages 0 to 35, then slows and
                // shrinks, and is deleted at age 70, where t = 35 / 35.
                const float t = float(s->age - s->phaseLength) / length;
                if (t >= 1.0f) {
                    delete s;
                    return;
                }
                if (s->kind == 0) s->colour.w = Lerp(s->startColour.w, 0.0f, t);
                v = Lerp(s->speed, 0.2f, t);
                sx = sy = Lerp(s->scale, 0.0f, t);
            }
            if (s->kind == 1) {
                // Runs over the whole life, not one phase: at age 35 of 70 a spark from yellow to
                // red is (1, 0.5, 0).
                const float u = float(s->age) / Divisor(s->life);
                s->colour = SVec4(Lerp(s->startColour.x, s->endColour.x, u),
                                  Lerp(s->startColour.y, s->endColour.y, u),
                                  Lerp(s->startColour.z, s->endColour.z, u),
                                  Lerp(s->startColour.w, s->endColour.w, u));
            }
        }
        // An anchored spark gathers its motion in offset, because its position is recomputed from
        // the anchor just below and a step added there would be lost.
        SVec4& moved = s->anchor ? s->offset : s->position;
        moved.x += CosTurn(s->angle) * v;
        moved.y += SinTurn(s->angle) * v;
        if (s->anchor) {
            s->position.x = s->anchor->x + s->offset.x;
            s->position.y = s->anchor->y + s->offset.y;
            s->position.z = s->anchor->z + s->offset.z;
        }
        // Worked out again on each update, since the sequence may have moved to a cell of another
        // size.
        r->scale = SVec2(s->size.x / cell->size.x * sx, s->size.y / cell->size.y * sy);
        r->colour = s->colour;
        r->position = s->position;
        ++s->age;
    });
}

EfxPixel* EfxMan::SpawnPixel(const EfxPixelSpawn& a) {
    EfxPixel* p = TakeRecord(m_pixels);
    if (!p) return nullptr;
    p->position = *a.position;
    p->angle = a.angle;
    p->speed = a.speed;
    p->life = a.life;
    p->colour = *a.colour;
    p->age = 0;
    return p;
}

void EfxMan::UpdatePixels() {
    // The buffer is rewound and rewritten whole, so pixels that died leave no old segment behind.
    m_pixelLines.SetDrawCount(0);
    m_pixelLines.SetCursor(0, 0);
    int32_t n = 0;
    m_pixels.ForEach([&](EfxPixel* p) {
        if (p->age >= p->life) {
            delete p;
            return;
        }
        // Moves before writing, so a pixel is first seen one step away from its spawn point.
        SVec4& at = p->position;
        at.x += CosTurn(p->angle) * p->speed;
        at.y += SinTurn(p->angle) * p->speed;
        m_pixelLines.SetPosition(at.x, at.y, at.z);
        m_pixelLines.SetColorV(&p->colour);
        m_pixelLines.NextVertex();
        m_pixelLines.SetPosition(at.x, at.y + 1.0f, at.z);
        m_pixelLines.SetColorV(&p->colour);
        m_pixelLines.NextVertex();
        ++n;
        ++p->age;
    });
    // Counts segments, not vertices: three live pixels write six vertices and pass 3.
    m_pixelLines.SetDrawCount(n);
}

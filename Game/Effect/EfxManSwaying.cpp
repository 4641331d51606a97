// Swaying sprites, which sink or rise while they swing ever wider and fade over the
// second half of their life, and interpolated sprites, whose velocity, colour, scale and
// spin run from start to end values.
#include "Game/Core/Game.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>
#include <cmath>

namespace {

// Spawns and updates two kinds of sprite, each record writing straight into the sprite request it
// holds in a batch. Swaying sprites get their position afresh from start point and age, while
// interpolated ones add a changing velocity to the position they have. Both count their life in
// updates and are deleted by their own update when it runs out.
const SGpCell* CurrentCell(const SGpFrameSeq& seq) {
    return reinterpret_cast<const SGpCell*>(seq.GetFrame());
}

SGpSpriteBatch* GameBatch(int32_t priority) {
    Game* game = Game::Instance();
    return game->GetSpriteBatch(priority);
}

} // namespace

EfxSwaying* EfxMan::SpawnSwaying(const EfxSwayingSpawn& a) {
    EfxSwaying* w = TakeSpriteRecord(m_swaying, GameBatch(kPrioNearAdd));
    if (!w) return nullptr;
    // The three random values are drawn in a fixed order, so moving one changes which number each
    // of them receives.
    const float spin = RandSigned() * 0.0694444f;
    const int32_t phase = int32_t(RandUnit() * 500.0f);
    const float scale = RandUnit() * 0.2f + 0.2f;
    w->startPosition = *a.position;
    w->frames.Init(a.frames);
    w->age = 0;
    w->colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    w->amplitude = 0.5f;
    w->life = a.life;
    w->fadeStart = a.life / 2;
    w->period = a.period;
    w->speed = a.speed;
    w->spin = spin;
    w->phase = phase;
    PrimEntryA* r = w->sprite;
    r->position = *a.position;
    r->cell = CurrentCell(w->frames);
    r->scale = SVec2(scale, scale);
    r->colour = w->colour;
    r->rotation = spin;
    return w;
}

void EfxMan::UpdateSwaying() {
    m_swaying.ForEach([](EfxSwaying* w) {
        const float age = float(w->age);
        // Widens over the first fifth of the life and then holds, since the test stops further
        // changes. With life 100 it is 25.25 at age 10 and 50 at age 20.
        if (w->amplitude < 50.0f) w->amplitude = Lerp(0.5f, 50.0f, age / (float(w->life) / 5.0f));
        PrimEntryA* r = w->sprite;
        // The period is the number of updates in a full swing and must not be zero. With period 80
        // and phase 20 the swing begins a quarter turn in, at its widest to one side.
        r->position.x =
            w->startPosition.x + SinTurn((age + float(w->phase)) / w->period) * w->amplitude;
        r->position.y = w->startPosition.y + age * w->speed;
        r->rotation += w->spin;
        if (w->age >= w->fadeStart) {
            // A life below 2 has no second half to fade over: it ends at once.
            const float span = float(std::max(w->fadeStart, 1));
            // With life 100 the fade starts at age 50, and opacity is 0.5 at age 75.
            r->colour.w = Lerp(1.0f, 0.0f, float(w->age - w->fadeStart) / span);
        }
        // The record is deleted in the update that finds age equal to life, so nothing may use it
        // after this point.
        if (w->age < w->life)
            ++w->age;
        else
            delete w;
    });
}

EfxLerpSprite* EfxMan::SpawnLerpSprite(const EfxLerpSpriteSpawn& a) {
    EfxLerpSprite* l = TakeSpriteRecord(m_lerpSprites, GameBatch(a.priority));
    if (!l) return nullptr;
    l->frames.Init(a.frames);
    PrimEntryA* r = l->sprite;
    // The sequence must be initialised first, as the cell is read from its current frame.
    r->cell = CurrentCell(l->frames);
    r->position.x = a.position->x;
    r->position.y = a.position->y;
    r->position.z = a.position->z;
    r->rotation = 0.0f;
    r->scale = *a.startScale;
    r->colour = *a.startColour;
    r->billboard = 1;
    l->life = a.life;
    l->age = 0;
    l->startColour = *a.startColour;
    l->endColour = *a.endColour;
    l->velocity = SVec4(a.startVelocity->x, a.startVelocity->y, 0.0f, 0.0f);
    l->endVelocity = SVec4(a.endVelocity->x, a.endVelocity->y, 0.0f, 0.0f);
    l->startSpin = a.startSpin;
    l->endSpin = a.endSpin;
    l->startScale = *a.startScale;
    l->endScale = *a.endScale;
    l->flags = a.flags;
    return l;
}

void EfxMan::UpdateLerpSprites() {
    m_lerpSprites.ForEach([](EfxLerpSprite* l) {
        // Age rises before the test, so life 4 gives t of 0.25, 0.5 and 0.75, and the fourth
        // update deletes the sprite. A life of 1 or less ends at the first update, before the
        // division.
        ++l->age;
        if (l->age >= l->life) {
            delete l;
            return;
        }
        const float t = float(l->age) / float(l->life);
        PrimEntryA* r = l->sprite;
        l->frames.Advance(1.0f);
        r->cell = CurrentCell(l->frames);
        // Velocity is a step per update: from 4 to 0 over life 4 the sprite moves 3, 2 and 1.
        r->position.x += Lerp(l->velocity.x, l->endVelocity.x, t);
        r->position.y += Lerp(l->velocity.y, l->endVelocity.y, t);
        r->colour = SVec4(
            Lerp(l->startColour.x, l->endColour.x, t), Lerp(l->startColour.y, l->endColour.y, t),
            Lerp(l->startColour.z, l->endColour.z, t), Lerp(l->startColour.w, l->endColour.w, t));
        r->scale =
            SVec2(Lerp(l->startScale.x, l->endScale.x, t), Lerp(l->startScale.y, l->endScale.y, t));
        r->rotation += Lerp(l->startSpin, l->endSpin, t);
    });
}

void EfxMan::CancelLerpSpritesByAnim(const SGpFrameEntry* frames) {
    m_lerpSprites.ForEach([frames](EfxLerpSprite* l) {
        // Sequences are matched by their first frame, hence the rewind before comparing. Different
        // sequences that open with the same frame are cancelled together.
        l->frames.Seek(0.0f);
        if (l->frames.GetFrame() == frames[0].frame) delete l;
    });
}

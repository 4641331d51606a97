// Sprite particles: an animated sprite request of a Game batch that may move, follow an
// anchor and spin, changes colour over its colour frames and fades out over its fade
// frames; without either it lives one pass of its sequence.
#include "Game/Core/FramePhase.h"
#include "Game/Core/Game.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"

#include <cmath>

namespace {

const SGpCell* CurrentCell(const SGpFrameSeq& seq) {
    return reinterpret_cast<const SGpCell*>(seq.GetFrame());
}

SGpSpriteBatch* GameBatch(int32_t priority) {
    Game* game = Game::Instance();
    return game->GetSpriteBatch(priority);
}

} // namespace

EfxSprite* EfxMan::MakeSprite(int32_t priority, const SVec4* position, const SVec4* anchor,
                              const SVec4* offset, const SGpFrameEntry* frames,
                              const SVec4* startColour, const SVec4* endColour, ColourRule rule,
                              int32_t colourFrames, int32_t fadeFrames, float rotation,
                              float scaleX, float scaleY, const SVec4* drift, const SVec4* velocity,
                              float damping, float spin, bool freeze, int32_t ownerId) {
    EfxSprite* s = TakeSpriteRecord(m_sprites, GameBatch(priority));
    if (!s) return nullptr;
    s->ownerId = ownerId;
    s->flags = freeze ? kEfxFreeze : 0;
    const SVec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    s->startColour = startColour ? *startColour : white;
    s->endColour = s->startColour;
    if (rule == ColourRule::ByValue) {
        if (*endColour != *startColour) s->flags |= kEfxColourChange;
        s->endColour = *endColour;
        s->fadeOpacity = endColour->w;
    } else if (!endColour) {
        s->fadeOpacity = startColour ? startColour->w : 1.0f;
    } else {
        // The same pointer for both: no colour change, the fade starts from its opacity.
        if (endColour != startColour) {
            s->flags |= kEfxColourChange;
            s->endColour = *endColour;
        }
        s->fadeOpacity = endColour->w;
    }
    s->drift = drift ? *drift : SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    s->velocity = velocity ? *velocity : SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    if (drift) s->flags |= kEfxDrift;
    if (velocity) s->flags |= kEfxVelocity;
    s->damping = damping;
    if (damping != 0.0f) s->flags |= kEfxDamping;
    PrimEntryA* r = s->sprite;
    s->anchor = anchor;
    if (anchor) {
        s->localOffset = offset ? *offset : SVec4(0.0f, 0.0f, 0.0f, 0.0f);
        s->position = &s->localOffset;
    } else {
        s->position = &r->position;
    }
    s->frames.Init(frames);
    s->colourFrames = colourFrames;
    s->fadeFrames = fadeFrames;
    s->countdown = colourFrames != 0 ? colourFrames : fadeFrames;
    s->spin = spin;
    r->position = anchor ? *anchor : *position;
    r->rotation = rotation;
    r->scale = SVec2(scaleX, scaleY);
    r->colour = s->startColour;
    r->cell = CurrentCell(s->frames);
    r->billboard = 1;
    return s;
}

EfxSprite* EfxMan::SpawnSprite(int32_t priority, const SVec4* position, const SGpFrameEntry* frames,
                               const SVec4* startColour, const SVec4* endColour,
                               int32_t colourFrames, int32_t fadeFrames, float rotation,
                               float scaleX, float scaleY, const SVec4* drift,
                               const SVec4* velocity, float damping, float spin, bool freeze,
                               int32_t ownerId) {
    return MakeSprite(priority, position, nullptr, nullptr, frames, startColour, endColour,
                      ColourRule::ByPointer, colourFrames, fadeFrames, rotation, scaleX, scaleY,
                      drift, velocity, damping, spin, freeze, ownerId);
}

EfxSprite* EfxMan::SpawnSpriteAnchored(int32_t priority, const SVec4* anchor,
                                       const SGpFrameEntry* frames, const SVec4* startColour,
                                       const SVec4* endColour, int32_t colourFrames,
                                       int32_t fadeFrames, float rotation, float scaleX,
                                       float scaleY, const SVec4* drift, const SVec4* velocity,
                                       float damping, float spin, bool freeze, int32_t ownerId) {
    return MakeSprite(priority, anchor, anchor, nullptr, frames, startColour, endColour,
                      ColourRule::ByPointer, colourFrames, fadeFrames, rotation, scaleX, scaleY,
                      drift, velocity, damping, spin, freeze, ownerId);
}

EfxSprite* EfxMan::SpawnSpriteAnchoredOffset(
    int32_t priority, const SVec4* anchor, const SVec4* offset, const SGpFrameEntry* frames,
    const SVec4* startColour, const SVec4* endColour, int32_t colourFrames, int32_t fadeFrames,
    float rotation, float scaleX, float scaleY, const SVec4* drift, const SVec4* velocity,
    float damping, float spin, bool freeze, int32_t ownerId) {
    return MakeSprite(priority, anchor, anchor, offset, frames, startColour, endColour,
                      ColourRule::ByPointer, colourFrames, fadeFrames, rotation, scaleX, scaleY,
                      drift, velocity, damping, spin, freeze, ownerId);
}

EfxSprite* EfxMan::SpawnSpriteRandomPhase(int32_t priority, const SVec4* position,
                                          const SGpFrameEntry* frames, const SVec4* startColour,
                                          const SVec4* endColour, int32_t colourFrames,
                                          int32_t fadeFrames, float rotation, float scaleX,
                                          float scaleY, const SVec4* drift, const SVec4* velocity,
                                          float damping, float spin, bool freeze, int32_t ownerId) {
    EfxSprite* s = MakeSprite(priority, position, nullptr, nullptr, frames, startColour, endColour,
                              ColourRule::ByPointer, colourFrames, fadeFrames, rotation, scaleX,
                              scaleY, drift, velocity, damping, spin, freeze, ownerId);
    if (!s) return nullptr;
    SeekPhase(s->frames, std::trunc(RandUnit() * s->frames.GetLength()));
    s->sprite->cell = CurrentCell(s->frames);
    s->sprite->billboard = 0;
    return s;
}

EfxSprite* EfxMan::SpawnEmitted(int32_t priority, const SVec4* position,
                                const EfxSpritePreset* preset, float rotation, float scaleX,
                                float scaleY, const SVec4* drift, const SVec4* velocity,
                                float damping, float spin, bool freeze, int32_t ownerId) {
    return SpawnEmittedAnchoredOffset(priority, position, nullptr, preset, rotation, scaleX, scaleY,
                                      drift, velocity, damping, spin, freeze, ownerId);
}

EfxSprite* EfxMan::SpawnEmittedAnchored(int32_t priority, const SVec4* anchor,
                                        const EfxSpritePreset* preset, float rotation, float scaleX,
                                        float scaleY, const SVec4* drift, const SVec4* velocity,
                                        float damping, float spin, bool freeze, int32_t ownerId) {
    const SVec4 none(0.0f, 0.0f, 0.0f, 0.0f);
    return SpawnEmittedAnchoredOffset(priority, anchor, &none, preset, rotation, scaleX, scaleY,
                                      drift, velocity, damping, spin, freeze, ownerId);
}

EfxSprite* EfxMan::SpawnEmittedAnchoredOffset(int32_t priority, const SVec4* anchor,
                                              const SVec4* offset, const EfxSpritePreset* preset,
                                              float rotation, float scaleX, float scaleY,
                                              const SVec4* drift, const SVec4* velocity,
                                              float damping, float spin, bool freeze,
                                              int32_t ownerId) {
    // Sprites keep their orientation on a rotated screen.
    Game* game = Game::Instance();
    const float turned = float(game->GetScreenRotationSign()) * 0.25f + rotation;
    // A null offset is the unanchored form: the position is copied.
    return MakeSprite(priority, anchor, offset ? anchor : nullptr, offset, preset->sequence,
                      &preset->start, &preset->end, ColourRule::ByValue, preset->colourFrames,
                      preset->fadeFrames, turned, scaleX, scaleY, drift, velocity, damping, spin,
                      freeze, ownerId);
}

void EfxMan::UpdateSprites() {
    Game* game = Game::Instance();
    const bool stopped = game->IsTimeStopped();
    m_sprites.ForEach([stopped](EfxSprite* s) {
        if (stopped && (s->flags & kEfxFreeze)) return;
        PrimEntryA* r = s->sprite;
        s->frames.Advance(1.0f);
        r->cell = CurrentCell(s->frames);
        SVec4& p = *s->position;
        if (s->flags & kEfxVelocity) {
            if (s->flags & kEfxDamping) {
                s->velocity.x *= s->damping;
                s->velocity.y *= s->damping;
                s->velocity.z *= s->damping;
            }
            p.AddXYZ(s->velocity);
        }
        if (s->flags & kEfxDrift) p.AddXYZ(s->drift);
        if (s->anchor) {
            r->position.x = s->anchor->x + p.x;
            r->position.y = s->anchor->y + p.y;
            r->position.z = s->anchor->z + p.z;
        }
        if (s->spin != 0.0f) r->rotation += s->spin;
        if (s->colourFrames >= 1) {
            --s->countdown;
            if (s->flags & kEfxColourChange) {
                const float u = float(s->colourFrames - s->countdown) / float(s->colourFrames);
                r->colour = SVec4(Lerp(s->startColour.x, s->endColour.x, u),
                                  Lerp(s->startColour.y, s->endColour.y, u),
                                  Lerp(s->startColour.z, s->endColour.z, u),
                                  Lerp(s->startColour.w, s->endColour.w, u));
            }
            if (s->countdown < 1) {
                s->colourFrames = 0;
                s->countdown = s->fadeFrames;
            }
        } else if (s->fadeFrames >= 1) {
            if (--s->countdown < 1) {
                delete s;
                return;
            }
            r->colour.w = Lerp(s->fadeOpacity, 0.0f,
                               float(s->fadeFrames - s->countdown) / float(s->fadeFrames));
        } else if (s->frames.GetLoops() > 0) {
            delete s;
        }
    });
}

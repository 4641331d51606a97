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

// Runs sprite particles from spawn to deletion. All the spawn forms end in MakeSprite, which
// copies the request into a record, notes in flags which motions and colour changes apply, and
// fills the sprite request the record holds. UpdateSprites then steps the sequence, the motion and
// one countdown shared by the colour phase and the fade. Anchored sprites keep the caller's
// pointer, so that point must outlive them. Emitted sprites take their colours and frame counts
// from a preset.
const SGpCell* CurrentCell(const SGpFrameSeq& seq) {
    return reinterpret_cast<const SGpCell*>(seq.GetFrame());
}

SGpSpriteBatch* GameBatch(int32_t priority) {
    Game* game = Game::Instance();
    return game->GetSpriteBatch(priority);
}

} // namespace

// A null anchor means the position is copied once and the sprite moves by itself. ByValue needs
// both colours to be non-null; ByPointer accepts null for either one.
EfxSprite* EfxMan::MakeSprite(const EfxSpriteSpawn& a, const SVec4* anchor, const SVec4* offset,
                              ColourRule rule) {
    const SVec4* startColour = a.startColour;
    const SVec4* endColour = a.endColour;
    EfxSprite* s = TakeSpriteRecord(m_sprites, GameBatch(a.priority));
    if (!s) return nullptr;
    s->ownerId = a.ownerId;
    s->flags = a.freeze ? kEfxFreeze : 0;
    const SVec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    s->startColour = startColour ? *startColour : white;
    s->endColour = s->startColour;
    // Emitted sprites pass two fields of one preset, whose addresses always differ, so only
    // comparing the values can tell that no change is wanted.
    if (rule == ColourRule::ByValue) {
        if (*endColour != *startColour) s->flags |= kEfxColourChange;
        s->endColour = *endColour;
        s->fadeOpacity = endColour->w;
    } else if (!endColour) {
        // With no end colour the fade starts from the start colour's opacity, or from 1 for the
        // default white.
        s->fadeOpacity = startColour ? startColour->w : 1.0f;
    } else {
        // The same pointer for both: no colour change, the fade starts from its opacity.
        if (endColour != startColour) {
            s->flags |= kEfxColourChange;
            s->endColour = *endColour;
        }
        s->fadeOpacity = endColour->w;
    }
    s->drift = a.drift ? *a.drift : SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    s->velocity = a.velocity ? *a.velocity : SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    if (a.drift) s->flags |= kEfxDrift;
    if (a.velocity) s->flags |= kEfxVelocity;
    s->damping = a.damping;
    // A damping of 0 means no damping, not an instant stop: the flag stays off and the velocity is
    // never multiplied.
    if (a.damping != 0.0f) s->flags |= kEfxDamping;
    PrimEntryA* r = s->sprite;
    s->anchor = anchor;
    if (anchor) {
        s->localOffset = offset ? *offset : SVec4(0.0f, 0.0f, 0.0f, 0.0f);
        // The update moves whatever this points at: the record's own offset when anchored, the
        // request's position otherwise. Copying a record to another place would leave the pointer
        // aimed at the old one.
        s->position = &s->localOffset;
    } else {
        s->position = &r->position;
    }
    s->frames.Init(a.frames);
    s->colourFrames = a.colourFrames;
    s->fadeFrames = a.fadeFrames;
    // One counter serves both phases. With 84 colour frames and 12 fade frames it starts at 84 and
    // is reloaded with 12; with no colour frames it starts on the fade.
    s->countdown = a.colourFrames != 0 ? a.colourFrames : a.fadeFrames;
    s->spin = a.spin;
    r->position = anchor ? *anchor : *a.position;
    r->rotation = a.rotation;
    r->scale = SVec2(a.scaleX, a.scaleY);
    r->colour = s->startColour;
    r->cell = CurrentCell(s->frames);
    r->billboard = 1;
    return s;
}

EfxSprite* EfxMan::SpawnSprite(const EfxSpriteSpawn& a) {
    return MakeSprite(a, nullptr, nullptr, ColourRule::ByPointer);
}

EfxSprite* EfxMan::SpawnSpriteAnchored(const EfxSpriteSpawn& a) {
    return MakeSprite(a, a.position, nullptr, ColourRule::ByPointer);
}

EfxSprite* EfxMan::SpawnSpriteAnchoredOffset(const EfxSpriteSpawn& a) {
    return MakeSprite(a, a.position, a.offset, ColourRule::ByPointer);
}

// The phase is drawn only after a record was obtained, so a refused spawn takes no random number
// here.
EfxSprite* EfxMan::SpawnSpriteRandomPhase(const EfxSpriteSpawn& a) {
    EfxSprite* s = MakeSprite(a, nullptr, nullptr, ColourRule::ByPointer);
    if (!s) return nullptr;
    // Lands on a whole step of the sequence: length 8 and a draw of 0.55 give trunc(4.4) = 4.
    SeekPhase(s->frames, std::trunc(RandUnit() * s->frames.GetLength()));
    // Read again because MakeSprite stored the cell from before the seek.
    s->sprite->cell = CurrentCell(s->frames);
    s->sprite->billboard = 0;
    return s;
}

EfxSprite* EfxMan::SpawnEmitted(const EfxEmittedSpawn& a) {
    EfxEmittedSpawn plain = a;
    // A null offset selects the unanchored form in the shared function. The edit is made on a
    // copy, as the caller's request is const.
    plain.offset = nullptr;
    return SpawnEmittedAnchoredOffset(plain);
}

EfxSprite* EfxMan::SpawnEmittedAnchored(const EfxEmittedSpawn& a) {
    // Being non-null is what asks for anchoring, and the zeros add nothing to the anchor.
    // MakeSprite copies the value, so a local will do.
    const SVec4 none(0.0f, 0.0f, 0.0f, 0.0f);
    EfxEmittedSpawn anchored = a;
    anchored.offset = &none;
    return SpawnEmittedAnchoredOffset(anchored);
}

EfxSprite* EfxMan::SpawnEmittedAnchoredOffset(const EfxEmittedSpawn& a) {
    // Sprites keep their orientation on a rotated screen.
    Game* game = Game::Instance();
    // A sign of 1 with a rotation of 0.1 gives 0.35, and a sign of -1 gives -0.15.
    const float turned = float(game->GetScreenRotationSign()) * 0.25f + a.rotation;
    const EfxSpritePreset* preset = a.preset;
    // A null offset is the unanchored form: the position is copied.
    return MakeSprite({.priority = a.priority,
                       .position = a.position,
                       .frames = preset->sequence,
                       .startColour = &preset->start,
                       .endColour = &preset->end,
                       .colourFrames = preset->colourFrames,
                       .fadeFrames = preset->fadeFrames,
                       .rotation = turned,
                       .scaleX = a.scaleX,
                       .scaleY = a.scaleY,
                       .drift = a.drift,
                       .velocity = a.velocity,
                       .damping = a.damping,
                       .spin = a.spin,
                       .freeze = a.freeze,
                       .ownerId = a.ownerId},
                      a.offset ? a.position : nullptr, a.offset, ColourRule::ByValue);
}

void EfxMan::UpdateSprites() {
    Game* game = Game::Instance();
    const bool stopped = game->IsTimeStopped();
    m_sprites.ForEach([stopped](EfxSprite* s) {
        // Leaves before anything is stepped, so a frozen sprite holds its frame, place and
        // countdown, and an anchored one stops following too.
        if (stopped && (s->flags & kEfxFreeze)) return;
        PrimEntryA* r = s->sprite;
        s->frames.Advance(1.0f);
        r->cell = CurrentCell(s->frames);
        SVec4& p = *s->position;
        if (s->flags & kEfxVelocity) {
            if (s->flags & kEfxDamping) {
                // Damped before the move, so a velocity of 2.5 with damping 0.9 first moves the
                // sprite by 2.25.
                s->velocity.x *= s->damping;
                s->velocity.y *= s->damping;
                s->velocity.z *= s->damping;
            }
            p.AddXYZ(s->velocity);
        }
        if (s->flags & kEfxDrift) p.AddXYZ(s->drift);
        if (s->anchor) {
            // For an anchored sprite p is the local offset, so its own motion adds up there while
            // the anchor is free to move.
            r->position.x = s->anchor->x + p.x;
            r->position.y = s->anchor->y + p.y;
            r->position.z = s->anchor->z + p.z;
        }
        if (s->spin != 0.0f) r->rotation += s->spin;
        if (s->colourFrames >= 1) {
            --s->countdown;
            if (s->flags & kEfxColourChange) {
                // The countdown was lowered first, so four colour frames give 0.25, 0.5, 0.75 and
                // 1: the last one shows the end colour exactly.
                const float u = float(s->colourFrames - s->countdown) / float(s->colourFrames);
                r->colour = SVec4(Lerp(s->startColour.x, s->endColour.x, u),
                                  Lerp(s->startColour.y, s->endColour.y, u),
                                  Lerp(s->startColour.z, s->endColour.z, u),
                                  Lerp(s->startColour.w, s->endColour.w, u));
            }
            if (s->countdown < 1) {
                // Clearing the record's count sends the following updates to the fade branch, or
                // to the loop test when there are no fade frames.
                s->colourFrames = 0;
                s->countdown = s->fadeFrames;
            }
        } else if (s->fadeFrames >= 1) {
            // Twelve fade frames show 11/12 down to 1/12 of the fade opacity, and the twelfth
            // update deletes the sprite. The return keeps the colour write below from touching a
            // request whose record is gone.
            if (--s->countdown < 1) {
                delete s;
                return;
            }
            r->colour.w = Lerp(s->fadeOpacity, 0.0f,
                               float(s->fadeFrames - s->countdown) / float(s->fadeFrames));
        } else if (s->frames.GetLoops() > 0) {
            // Reached when neither count is left, which includes sprites whose colour phase ended
            // with no fade set.
            delete s;
        }
    });
}

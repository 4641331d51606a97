// Model effects, camera-facing additive models flattened onto their placement's plane
// that scale and fade with an easing, and tween sprites, eased from a start to an end
// offset about an anchor.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/ModelEffect.h"
#include "Game/Toolkit/Easing.h"

#include <algorithm>

// Null when the pool is full. Colours, scales and the placement are copied, so the caller's values
// need not outlive the call.
EfxModel* EfxMan::SpawnModel(const EfxModelSpawn& a) {
    EfxModel* m = TakeRecord(m_models);
    if (!m) return nullptr;
    m->easing = a.easing;
    m->life = a.life;
    m->age = 0;
    m->startColour = *a.startColour;
    m->endColour = *a.endColour;
    m->priority = a.priority;
    m->startScale = *a.startScale;
    m->endScale = *a.endScale;
    HangModelEffect(*m, a.model, a.image);
    m->placement = *a.placement;
    // Points into the record itself, so a live record must not be copied or moved.
    m->placementPtr = &m->placement;
    // Only where the caller's matrix stands counts: the model faces the camera.
    const float* at = a.placement->GetTranslation();
    SVec2 angles(0.0f, 0.0f);
    Game* game = Game::Instance();
    game->PointViewAngles(&angles, a.priority, at[0], at[1], at[2]);
    // Drops the caller's rotation and scale. The translation is still readable through at, which
    // points into the caller's matrix and not into this one.
    m->placement.LoadPreset(1);
    m->placement.RotateX(angles.x).RotateY(angles.y);
    m->placement.SetTranslation(at[0], at[1], at[2]);
    *m->frame.GetMatrix() = m->placement;
    // CancelModels compares this id to end the models of one owner.
    m->ownerId = a.ownerId;
    return m;
}

void EfxMan::UpdateModels() {
    m_models.ForEach([](EfxModel* m) {
        // A false result from the step means the model is finished; the step leaves the deletion
        // to this loop.
        if (!StepModelEffect(*m)) delete m;
    });
}

void EfxMan::DrawModels() {
    Game* game = Game::Instance();
    m_models.ForEach([game](EfxModel* m) {
        const int32_t p = m->priority;
        // The model passes the depth test everywhere and writes no depth. This mode and the blend
        // must be entered before the node to apply to it.
        GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(p);
        m->blend.EntryPrio(p);
        m->node->EntryPrio(p);
        // Puts back the priority's own blend and depth after the model. Unlike DrawMeshes, it
        // looks only at this priority's state and skips a slot that has no packet.
        for (GpStateSlot slot : {kGpSlotBlend, kGpSlotDepth})
            if (SGpObj* packet = game->GetDrawState(p)->GetPacket(slot)) packet->EntryPrio(p);
    });
}

EfxTweenSprite* EfxMan::MakeTweenSprite(const EfxTweenSpriteSpawn& a, bool follow) {
    Game* game = Game::Instance();
    // Mode 2 draws through the manager's own batch, which DrawOverlay enters at a fixed priority,
    // so the requested priority does not choose the batch.
    SGpSpriteBatch* batch = a.mode == 2 ? &m_spriteBatch : (game->GetSpriteBatch(a.priority));
    EfxTweenSprite* t = TakeSpriteRecord(m_tweenSprites, batch);
    // Null when the pool is full, there is no batch or the batch has no request left.
    if (!t) return nullptr;
    t->ownerId = a.ownerId;
    t->mode = a.mode;
    t->priority = a.priority;
    t->startOffset = *a.startOffset;
    t->endOffset = *a.endOffset;
    t->life = a.life;
    t->age = 0;
    t->startScale = a.startScale;
    t->endScale = a.endScale;
    t->startColour = *a.startColour;
    t->endColour = *a.endColour;
    t->spin = a.spin;
    // Only the fields that do not wait for the tween are set here; position and scale are first
    // written by UpdateTweenSprites.
    PrimEntryA* r = t->sprite;
    r->cell = a.cell;
    r->colour = *a.startColour;
    r->rotation = a.rotation;
    r->billboard = 1;
    t->anchorCopy = *a.anchor;
    // When following, the caller's anchor is read at each running update and must outlive the
    // sprite.
    t->anchor = follow ? a.anchor : &t->anchorCopy;
    t->flags = a.freeze ? kEfxFreeze : 0;
    return t;
}

EfxTweenSprite* EfxMan::SpawnTweenSprite(const EfxTweenSpriteSpawn& a) {
    return MakeTweenSprite(a, false);
}

EfxTweenSprite* EfxMan::SpawnTweenSpriteFollow(const EfxTweenSpriteSpawn& a) {
    return MakeTweenSprite(a, true);
}

void EfxMan::UpdateTweenSprites() {
    Game* game = Game::Instance();
    const bool stopped = game->IsTimeStopped();
    m_tweenSprites.ForEach([stopped](EfxTweenSprite* t) {
        // Returns before the age test, so a frozen sprite neither moves, ages nor ends until time
        // runs again.
        if (stopped && (t->flags & kEfxFreeze)) return;
        if (t->age >= t->life) {
            delete t;
            return;
        }
        // The last frame shows the end values exactly; a life below 2 shows them at once.
        const float u = float(t->age) / float(std::max(t->life - 1, 1));
        PrimEntryA* r = t->sprite;
        // Mode 2 ignores the anchor and treats the offsets as positions. Both branches yield a
        // temporary, which the reference keeps alive to the end of the lambda.
        const SVec4& a = t->mode == 2 ? SVec4(0.0f, 0.0f, 0.0f, 0.0f) : *t->anchor;
        // Both ends are worked out anew each frame, so a moving anchor carries the whole path:
        // with the anchor at x 100 and offsets 0 and 40, the sprite runs from 100 to 140.
        const SVec4 from(a.x + t->startOffset.x, a.y + t->startOffset.y, a.z + t->startOffset.z,
                         0.0f);
        const SVec4 to(a.x + t->endOffset.x, a.y + t->endOffset.y, a.z + t->endOffset.z, 0.0f);
        float (*ease)(float, float, float) = t->mode == 1 ? &EaseOutSine : &EaseInSine;
        // A mode outside 0..2 leaves the position alone, while colour, scale and rotation still
        // advance.
        if (t->mode >= 0 && t->mode <= 2) {
            r->position.x = ease(from.x, to.x, u);
            r->position.y = ease(from.y, to.y, u);
            r->position.z = ease(from.z, to.z, u);
        }
        // Colour and scale blend linearly whatever the mode; only the position is eased.
        r->colour = SVec4(
            Lerp(t->startColour.x, t->endColour.x, u), Lerp(t->startColour.y, t->endColour.y, u),
            Lerp(t->startColour.z, t->endColour.z, u), Lerp(t->startColour.w, t->endColour.w, u));
        const float s = Lerp(t->startScale, t->endScale, u);
        r->scale = SVec2(s, s);
        // Spin accumulates on the request, so the first update already shows the start rotation
        // plus one spin.
        r->rotation += t->spin;
        ++t->age;
    });
}

#include "Game/Effect/S2PMan.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Effect/EffectMeshList.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

S2PMan* S2PMan::s_instance = nullptr;

S2PMan::S2PMan() {
    s_instance = this;
}

S2PMan::~S2PMan() {
    if (s_instance == this) s_instance = nullptr;
}

void S2PMan::HandleInit(int32_t) {
    SetName("S2PMan");
    m_effects.Pool().Resize(kEffectCapacity);
    m_hooks.Pool().Resize(kHookCapacity);
    m_quads.Alloc(kBeamQuads);
    m_quads.SetDrawCount(0);
    // The first hook: the beams' quads are reset and entered through it.
    AddHook(&ResetBeamQuads, &DrawBeamQuads, this);
    m_vertices.AllocVertices(kLooseVertices);
    m_vertices.SetDrawCount(0);
    m_vertices.SetCursor(0, 0);
    // Success whatever the allocations gave: a failed primitive only draws nothing.
    SetResult(0);
}

void S2PMan::HandleEnd(int32_t) {
    // The continue countdown holds everything: no ageing, no motion, and the primitives
    // keep what they hold, so DRAW shows the last frame.
    Game* game = Game::Instance();
    if (game->IsContinuePhase()) return;
    m_hooks.ForEach([](S2PHook* h) {
        if (h->perFrame) h->perFrame(h);
    });
    m_vertices.SetDrawCount(0);
    m_vertices.SetCursor(0, 0);
    m_effects.ForEach([](S2PEffect* e) {
        S2PEffect::Watch watch(e);
        if (e->update) e->update(e);
        if (watch.Alive() && e->draw) e->draw(e);
    });
}

void S2PMan::HandleDraw(int32_t) {
    m_hooks.ForEach([](S2PHook* h) {
        if (h->draw) h->draw(h);
    });
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioFieldGlow);
    GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kPrioFieldGlow);
    m_vertices.EntryPrio(kPrioFieldGlow);
    EnterDrawStatePacket(kPrioFieldGlow, kGpSlotBlend);
    EnterDrawStatePacket(kPrioFieldGlow, kGpSlotDepth);
    // The effect manager enters the same glow list at 19. This second entry draws the
    // glows captured between the two (markers drawn at priorities 12 to 19); otherwise it
    // finds the list empty and only fades the trail sprites once more, so they last half
    // as long. No kind of this build spawns trail sprites.
    if (EffectMeshList* list = GetEffectMeshList()) list->EntryPrio(kPrioFieldAddDepth);
}

void S2PMan::HandleKill(int32_t) {
    m_effects.FreeAll();
    m_hooks.FreeAll();
}

void S2PMan::ResetBeamQuads(S2PHook* hook) {
    S2PMan* man = static_cast<S2PMan*>(hook->user);
    man->m_quads.SetDrawCount(0);
    man->m_quads.SetCursor(0, 0);
}

void S2PMan::DrawBeamQuads(S2PHook* hook) {
    S2PMan* man = static_cast<S2PMan*>(hook->user);
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioFieldBlend);
    if (SGpObj* texture = SGpTexRef{&ImgEff11, 0}.GetTexture()) texture->EntryPrio(kPrioFieldBlend);
    man->m_quads.EntryPrio(kPrioFieldBlend);
    EnterDrawStatePacket(kPrioFieldBlend, kGpSlotBlend);
}

S2PEffect* S2PMan::Spawn(S2PLifecycleFn lifecycle, S2PEffectFn update, S2PEffectFn draw,
                         const void* owner) {
    S2PEffect* e = m_effects.Take();
    if (!e) return nullptr;
    e->owner = owner;
    e->lifecycle = lifecycle;
    e->update = update;
    e->draw = draw;
    if (lifecycle) lifecycle(e, kS2PSpawned);
    return e;
}

S2PEffect* S2PMan::SpawnAndStart(S2PLifecycleFn lifecycle, S2PEffectFn update, S2PEffectFn draw,
                                 const void* owner) {
    S2PEffect* e = Spawn(lifecycle, update, draw, owner);
    if (e) e->Start();
    return e;
}

void S2PMan::KillAll() {
    m_effects.FreeAll();
}

void S2PMan::KillByOwner(const void* owner) {
    m_effects.ForEach([owner](S2PEffect* e) {
        if (e->owner == owner) delete e;
    });
}

S2PHook* S2PMan::AddHook(S2PHookFn perFrame, S2PHookFn draw, void* user) {
    S2PHook* h = m_hooks.Take();
    if (!h) return nullptr;
    h->perFrame = perFrame;
    h->draw = draw;
    h->user = user;
    return h;
}

void S2PMan::RemoveHook(S2PHook* hook) {
    for (S2PHook* h = m_hooks.Head(); h; h = static_cast<S2PHook*>(h->GetNext()))
        if (h == hook) {
            delete h;
            return;
        }
}

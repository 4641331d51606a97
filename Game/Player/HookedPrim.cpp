/*
 * Add registers two callbacks with the effect manager, and these find their object again through
 * the hook's user pointer. The object must therefore keep its address while hooked, and the
 * primitive, which is not owned, must outlive the hook.
 */
#include "Game/Player/HookedPrim.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Effect/S2PMan.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

void HookedPrim::Add(SGpObj_Prim* prim, const Look& look) {
    // Otherwise the old hook's pointer would be lost and its callbacks would go on running.
    Remove();
    m_prim = prim;
    m_look = look;
    if (S2PMan* man = S2PMan::Instance()) m_hook = man->AddHook(&Reset, &Enter, this);
}

void HookedPrim::Remove() {
    if (!m_hook) return;
    if (S2PMan* man = S2PMan::Instance()) man->RemoveHook(m_hook);
    m_hook = nullptr;
}

void HookedPrim::Reset(S2PHook* hook) {
    auto* self = static_cast<HookedPrim*>(hook->user);
    self->m_prim->SetDrawCount(0);
    self->m_prim->SetCursor(0, 0);
}

void HookedPrim::Enter(S2PHook* hook) {
    auto* self = static_cast<HookedPrim*>(hook->user);
    const Look& look = self->m_look;
    // Leaving here also spares the state packets, which would serve no primitive.
    if (self->m_prim->GetDrawCount() <= 0) return;
    if (look.depthOff) GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(look.priority);
    if (SGpObj* texture = SGpTexRef{look.image, 0}.GetTexture()) texture->EntryPrio(look.priority);
    if (look.identityWorld) GetTransformPacket(1)->EntryPrio(look.priority);
    self->m_prim->EntryPrio(look.priority);
    if (look.depthOff) EnterDrawStatePacket(look.priority, kGpSlotDepth);
}

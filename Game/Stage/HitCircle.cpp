/*
 * Links a collision node into its group's list, pairs it with the node it touched and reports the
 * contact to a running owner, passing the node itself as the event argument.
 */
#include "Game/Stage/HitCircle.h"

#include "Game/Stage/HitMan.h"
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SProc.h"

void HitCircle::Setup(int32_t group, const float* position, float radius, SProc* owner,
                      uint32_t tag, uint16_t hitInterval) {
    m_group = group;
    m_position = position;
    SetRadius(radius);
    m_owner = owner;
    m_tag = tag;
    m_hitInterval = hitInterval;
    m_disabled = 0;
    m_contactCount = 0;
    m_hitFrame = -1;
    SetPartner(nullptr);
    // Linked twice a list would lose its order and count; a set-up node moves instead.
    Remove();
    if (SList* list = HitMan::GroupList(group)) list->PushBack(this);
}

void HitCircle::SetPartner(HitCircle* partner) {
    // The group and owner are copied at this moment, so a later Setup of the partner does not
    // reach them.
    m_partner = partner;
    m_partnerGroup = partner ? partner->m_group : -1;
    m_partnerOwner = partner ? partner->m_owner : nullptr;
}

bool HitCircle::OwnerRunning() const {
    return m_owner && m_owner->GetState() == SProc::STATE_RUNNING;
}

void HitCircle::NotifyOwner() {
    if (OwnerRunning()) m_owner->DispatchEvent(kEventContact, EventArg(this));
}

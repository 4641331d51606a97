#include "Game/Boss/Boss11Part.h"

void Boss11Part::HandleInit(int32_t) {
    SetName("Boss11Part");
}

void Boss11Part::EnableHit(bool) {
    m_hitEnabled = 1;
}

void Boss11Part::DisableHit(bool) {
    m_hitEnabled = 0;
}

void Boss11::Core::HandleInit(int32_t) {
    SetName("Boss11Core");
    if (!m_owner) return;
    for (int32_t slot = 1; slot < Boss11::kParts; ++slot)
        if (Boss11Part* part = m_owner->GetPart(slot)) CreateChild(0, part, 0);
}

void Boss11::Core::EnableHit(bool forward) {
    Boss11Part::EnableHit(forward);
    if (!forward || !m_owner) return;
    for (int32_t slot = 1; slot < Boss11::kParts; ++slot)
        if (Boss11Part* part = m_owner->GetPart(slot)) part->EnableHit(false);
}

void Boss11::Core::DisableHit(bool forward) {
    Boss11Part::DisableHit(forward);
    if (!forward || !m_owner) return;
    for (int32_t slot = 1; slot < Boss11::kParts; ++slot)
        if (Boss11Part* part = m_owner->GetPart(slot)) part->DisableHit(false);
}

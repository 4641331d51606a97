// The mid-boss's core: the body's eight circles, whose hits go to the mid-boss's own
// damage, and the parent of the other eight parts.
#include "Game/Boss/Boss11Part.h"

#include <iterator>

namespace {

constexpr int32_t kGroup = 15;
constexpr int32_t kCentreNode = 33;
constexpr int32_t kRingNodes[] = {34, 35, 36, 37, 38, 39, 40};
constexpr int32_t kFlashNodes[] = {17, 16, 18, 19, 22, 23, 20, 21, 10};

} // namespace

void Boss11::Core::HandleInit(int32_t) {
    SetName("Boss11Core");
    // The argument (-1) is no index: the core keeps none.
    InitPart(0, false);
    SetupCircle(kGroup, NodePoint(kCentreNode), 50.0f);
    for (int32_t node : kRingNodes)
        AddCircle(NodePoint(node), 16.0f);
    for (int32_t slot = 1; slot < Boss11::kParts; ++slot)
        if (Boss11Part* part = m_owner->GetPart(slot)) CreateChild(0, part, slot - 1);
    SetState(kActive);
    SetResult(0);
}

void Boss11::Core::EnableHit(bool forward) {
    BossPart::EnableHit(forward);
}

void Boss11::Core::Flash(const SVec4* colour) {
    FlashNodes(colour, kFlashNodes, static_cast<int32_t>(std::size(kFlashNodes)));
}

void Boss11::Core::Damage(int32_t amount, HitCircle* attacker) {
    m_owner->Damage(amount, attacker, nullptr);
}

void Boss11::Core::Step() {
    if (m_state == kBreaking) SetState(kBroken);
}

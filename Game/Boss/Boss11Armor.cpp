// The armors: the first a plate of three circles that only takes hits and, broken, gives
// them to the core; the second has no circle and only answers the mid-boss's states.
#include "Game/Boss/Boss11Part.h"
#include "Game/Boss/PartFx.h"

namespace {

constexpr int32_t kGroup = 22;
constexpr int32_t kCircleNodes[3] = {30, 31, 32};
constexpr float kRadii[3] = {10.0f, 12.0f, 17.0f};
constexpr int32_t kPlateNode = 9;
constexpr int32_t kBlastNode = 31;

} // namespace

void Boss11::Armor::HandleInit(int32_t arg) {
    SetName("Boss11Armor");
    InitPart(arg, (arg & 1) == 0);
    if (IsFirst()) {
        SetupCircle(kGroup, NodePoint(kCircleNodes[0]), kRadii[0]);
        for (int32_t i = 1; i < 3; ++i)
            AddCircle(NodePoint(kCircleNodes[i]), kRadii[i]);
        m_damageSound = 0;
        m_soundOnFlash = 1;
    }
    SetState(kActive);
    SetResult(0);
}

void Boss11::Armor::SetState(int32_t state) {
    if (IsFirst())
        Boss11Part::SetState(state);
    else
        m_state = state;
}

void Boss11::Armor::Flash(const SVec4* colour) {
    if (IsFirst()) FlashNodes(colour, &kPlateNode, 1);
}

void Boss11::Armor::Step() {
    if (IsFirst() && m_state == kBroken) HideNode(kPlateNode);
}

void Boss11::Armor::Break() {
    for (int32_t i = 0; i < 3; ++i)
        AddCoreCircle(m_circlePos[i], kRadii[i]);
    DisableHit(true);
    StopMark();
    BreakSounds(false);
    const SVec4 p = ScreenPos(kBlastNode);
    PartFx::Explosion(&p, 16);
    Ring(m_owner->GetNodeMatrix(kBlastNode), 120.0f, 35);
    SetState(kBroken);
}

// A spreader: three guns in a fan that fire at a player every 60 frames, only the centre
// one in play mode 2; its break leaves no fire and adds no circle to the core.
#include "Game/Boss/Boss11Part.h"
#include "Game/Boss/PartFx.h"
#include "Game/Core/PlayState.h"

namespace {

constexpr int32_t kCircleNode[2] = {28, 29};
constexpr int32_t kFlashNode[2] = {13, 14};
constexpr int32_t kHiddenNode[2] = {7, 8};
// Centre, then the two side guns with their turns away from the aim.
constexpr int32_t kMuzzles[2][3] = {{50, 51, 52}, {53, 54, 55}};
constexpr float kSide = 1.0f / 24.0f;
constexpr float kSideTurn[2][2] = {{-kSide, kSide}, {kSide, -kSide}};

} // namespace

void Boss11::Spreader::HandleInit(int32_t arg) {
    SetName("Boss11Spreader");
    m_target = -1;
    m_targetPos = SVec4(0.0f, 320.0f, 0.0f, 0.0f);
    InitWeapon(arg, kCircleNode[arg & 1], 20.0f);
    SetResult(0);
}

int32_t Boss11::Spreader::RewardNode() const {
    return kCircleNode[m_index & 1];
}

void Boss11::Spreader::Activate() {
    m_fireTimer = 0;
    m_state = kActive;
}

void Boss11::Spreader::Flash(const SVec4* colour) {
    FlashNodes(colour, &kFlashNode[m_index & 1], 1);
}

void Boss11::Spreader::Step() {
    const int32_t w = m_index & 1;
    if (m_state == kActive) {
        if (++m_fireTimer > kFireAfter) {
            m_target = m_owner->PickTargetPlayer();
            if (m_target != -1) m_targetPos = *BossBase::GetPlayerPosition(m_target);
            const int32_t* muzzles = kMuzzles[w];
            const SVec4 centre = NodeWorld(muzzles[0]);
            const float angle = Boss11::AimAngle(&centre, &m_targetPos);
            m_owner->FireTama(NodePoint(muzzles[0]), 4, angle);
            if (PlayMode() != kPlayModeEasy) {
                m_owner->FireTama(NodePoint(muzzles[1]), 5, angle + kSideTurn[w][0]);
                m_owner->FireTama(NodePoint(muzzles[2]), 5, angle + kSideTurn[w][1]);
            }
            m_fireTimer = 0;
        }
    } else if (m_state == kBroken) {
        HideNode(kHiddenNode[w]);
    }
    ++m_fireTimer;
}

void Boss11::Spreader::Break() {
    const int32_t w = m_index & 1;
    DisableHit(true);
    StopMark();
    Tilt(w == 0 ? 5.0f / 72.0f : -5.0f / 72.0f);
    BreakSounds(false);
    const SVec4 p = ScreenPos(kCircleNode[w]);
    Ring(m_owner->GetNodeMatrix(kCircleNode[w]), 120.0f, 35);
    HideNode(kHiddenNode[w]);
    PartFx::Explosion(&p, 32);
    SetState(kBroken);
}

// A turret: a gun that picks a player, turns toward him at most 0.008 turn a frame and
// fires once a cycle of 76 frames; broken, it burns with the larger sparks.
#include "Game/Boss/Boss11Part.h"
#include "Game/Boss/PartFx.h"
#include "Game/Core/PlayState.h"
#include "Vrek/Graphic/SGpFrame.h"

#include <cmath>

namespace {

constexpr int32_t kCircleNode[2] = {26, 27};
constexpr int32_t kGunNode[2] = {3, 4};
constexpr int32_t kMountNode[2] = {5, 6};
constexpr int32_t kMuzzle[2] = {48, 49};

} // namespace

void Boss11::Turret::HandleInit(int32_t arg) {
    SetName("Boss11Turret");
    m_aimPhase = 0;
    m_fireTimer = 0;
    m_aimAngle = 0.0f;
    m_target = -1;
    m_targetPos = SVec4(0.0f, 320.0f, 0.0f, 0.0f);
    InitWeapon(arg, kCircleNode[arg & 1], 30.0f);
    SetResult(0);
}

int32_t Boss11::Turret::RewardNode() const {
    return kCircleNode[m_index & 1];
}

void Boss11::Turret::Activate() {
    // A turret that is breaking or broken stays so. Any other enters aim phase 1, which picks a
    // target on the next Step.
    if (m_state >= kBreaking) return;
    m_aimPhase = 1;
    m_state = kActive;
}

void Boss11::Turret::Flash(const SVec4* colour) {
    const int32_t w = m_index & 1;
    const int32_t nodes[2] = {kMountNode[w], kGunNode[w]};
    FlashNodes(colour, nodes, 2);
}

void Boss11::Turret::ApplyPose() {
    if (SGpFrame* gun = m_owner->GetNodeFrame(kGunNode[m_index & 1]))
        gun->GetMatrix()->RotateZ(m_aimAngle);
}

// With no player to pick, the last aim point is kept, at first the (0, 320) set in HandleInit.
void Boss11::Turret::PickTarget() {
    m_target = m_owner->PickTargetPlayer();
    if (m_target != -1) m_targetPos = *BossBase::GetPlayerPosition(m_target);
}

void Boss11::Turret::Aim() {
    const int32_t w = m_index & 1;
    // Phase 1 opens a cycle by picking a player and clearing the timer, then runs on into phase 2
    // in the same frame. Phase 0, before activation, does nothing.
    if (m_aimPhase == 1) {
        PickTarget();
        m_fireTimer = 0;
        m_aimPhase = 2;
    } else if (m_aimPhase != 2) {
        return;
    }
    ++m_fireTimer;
    // A lost target is looked for again every frame; the last aim point holds meanwhile.
    if (!BossBase::IsPlayerAlive(m_target))
        PickTarget();
    else
        m_targetPos = *BossBase::GetPlayerPosition(m_target);
    const SVec4 gun = NodeWorld(kGunNode[w]);
    const float wanted = Boss11::AimAngle(&gun, &m_targetPos);
    const float d = Boss11::TurnDelta(m_aimAngle, wanted);
    // Within one step the gun takes the exact angle, so it does not swing to and fro across the
    // target. A gap of 0.05 turn at 0.008 a frame takes six full steps and a last one of 0.002.
    if (std::fabs(d) <= kTurnStep)
        m_aimAngle = wanted;
    else
        m_aimAngle += d > 0.0f ? kTurnStep : -kTurnStep;
    // The shot leaves along the gun's present angle, even if the gun has not caught up with the
    // player.
    if (m_fireTimer >= kFireAt) {
        m_owner->FireTama(NodePoint(kMuzzle[w]), PlayMode() == kPlayModeEasy ? 19 : 3, m_aimAngle);
        m_aimPhase = 1;
    }
}

void Boss11::Turret::Step() {
    const int32_t w = m_index & 1;
    if (m_state == kActive) {
        Aim();
    } else if (m_state == kBroken) {
        const SVec4 p = ScreenPos(kGunNode[w]);
        PartFx::Burn(1, &p);
        HideNode(kGunNode[w]);
        HideNode(kMountNode[w]);
    }
    // The timer also advances here, so an active turret counts two a frame: Aim compares 1, 3, 5
    // and so on with kFireAt.
    ++m_fireTimer;
}

void Boss11::Turret::Break() {
    const SVec4 p = GunBreak(1.0f / 18.0f, kGunNode[m_index & 1], Blast{1.5f, 30.0f, 12.0f});
    SMatrix at = SMatrix::FromPreset(1);
    at.SetTranslation(p.x, p.y, p.z);
    Ring(&at, 180.0f, 40);
    SetState(kBroken);
}

// A launcher: a pod under the nose that fires a fan of three from its three muzzles in
// turn, and at its break shakes the body the most gently of the weapons.
#include "Game/Boss/Boss11Part.h"
#include "Game/Boss/PartFx.h"
#include "Game/Core/RandUnit.h"

namespace {

constexpr int32_t kCircleNode[2] = {24, 25};
constexpr int32_t kPodNode[2] = {1, 2};
constexpr int32_t kFirstMuzzle[2] = {42, 45};
constexpr float kSpread = 1.0f / 240.0f;

} // namespace

void Boss11::Launcher::HandleInit(int32_t arg) {
    SetName("Boss11Launcher");
    InitWeapon(arg, kCircleNode[arg & 1], 32.0f);
    SetResult(0);
}

int32_t Boss11::Launcher::RewardNode() const {
    return kCircleNode[m_index & 1];
}

void Boss11::Launcher::Activate() {
    m_fireTimer = 0;
    m_muzzle = 0;
    m_state = kActive;
}

void Boss11::Launcher::Flash(const SVec4* colour) {
    FlashNodes(colour, &kPodNode[m_index & 1], 1);
}

void Boss11::Launcher::Step() {
    const int32_t w = m_index & 1;
    if (m_state == kActive) {
        if (++m_fireTimer >= kFireAt) {
            const float r = RandUnit();
            const float* muzzle = NodePoint(kFirstMuzzle[w] + m_muzzle);
            m_owner->FireTama(muzzle, 2, r + kSpread);
            m_owner->FireTama(muzzle, 2, r - kSpread);
            m_owner->FireTama(muzzle, 1, r);
            m_fireTimer = 0;
            m_muzzle = m_muzzle == 2 ? 0 : m_muzzle + 1;
        }
    } else if (m_state == kBroken) {
        const SVec4 p = ScreenPos(kPodNode[w]);
        PartFx::Burn(0, &p);
        HideNode(kPodNode[w]);
    }
    ++m_fireTimer;
}

void Boss11::Launcher::Break() {
    const int32_t pod = kPodNode[m_index & 1];
    GunBreak(1.0f / 36.0f, pod, Blast{1.0f, 15.0f, 8.0f});
    Ring(m_owner->GetNodeMatrix(pod), 120.0f, 35);
    SetState(kBroken);
}

#pragma once
// What tests read of the mid-boss's finale beyond what the boss asks of it: its state and
// step, where it stands, and its flare, glow and bolts.
#include "Game/Boss/Boss11Finale.h"

class Boss11FinaleProbe {
public:
    explicit Boss11FinaleProbe(Boss11Finale& finale) : m_finale(finale) {}
    int32_t GetState() const { return m_finale.m_state; }
    int32_t GetStep() const { return m_finale.m_step; }
    int32_t GetFrameCount() const { return m_finale.m_frameCount; }
    const SVec4& GetPos() const { return m_finale.m_pos; }
    const SVec4& GetFlareScale() const { return m_finale.m_flareScale; }
    bool IsGlowShown() const { return m_finale.m_glowShown != 0; }
    bool AreBoltsShown() const { return m_finale.m_boltsShown != 0; }
    float GetBoltAngle(int32_t i) const { return m_finale.m_boltAngle[i & 7]; }
    float GetBoltSpeed(int32_t i) const { return m_finale.m_boltSpeed[i & 7]; }
    int32_t GetBoltChange(int32_t i) const { return m_finale.m_boltChange[i & 7]; }
    const NoiseBoltParams& GetBoltParams(int32_t i) const { return m_finale.m_boltParams[i & 7]; }
    SGpObj_World* GetSpin() { return &m_finale.m_spin; }
    PrimDrawable& GetGlowDisc() { return m_finale.m_glowDisc; }
    const BossBase* GetOwner() const { return m_finale.m_owner; }

private:
    Boss11Finale& m_finale;
};

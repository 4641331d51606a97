#pragma once
// What tests read of an enemy bullet emitter beyond what the game asks of it: its set-up, the
// stored player positions, the volleys fired and the shared last aims.
#include "Game/Stage/EShotGen.h"

class EShotGenProbe {
public:
    explicit EShotGenProbe(const EShotGen& gen) : m_gen(gen) {}
    const SVec4& GetPlayerPosition(int32_t index) const {
        return m_gen.m_playerPositions[index & 1];
    }
    // The aims every emitter shares: the last result of AimAngle and of AimAt (0 at start).
    static int32_t LastAimAngle() { return EShotGen::s_lastAimAngle; }
    static int32_t LastAimAt() { return EShotGen::s_lastAimAt; }
    const float* GetSource() const { return m_gen.m_source; }
    // The copied position of SetupAtCopy.
    const SVec4& GetSourceCopy() const { return m_gen.m_sourceCopy; }
    int32_t GetAngleOffset() const { return m_gen.m_angleOffset; }
    float GetSpeedScale() const { return m_gen.m_speedScale; }
    int32_t GetFixedSpeed() const { return m_gen.m_fixedSpeed; }
    const TamaRecord* GetPattern() const { return m_gen.m_pattern; }
    int32_t GetTargetPlayer() const { return m_gen.m_targetPlayer; }
    int32_t GetVolleysDone() const { return m_gen.m_volleysDone; }

private:
    const EShotGen& m_gen;
};

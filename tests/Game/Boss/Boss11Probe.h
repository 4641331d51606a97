#pragma once
// What tests read of the mid-boss beyond what the game asks of it: where it stands, its
// pattern and movement, its entrance, and its plumes, model and motion.
#include "Game/Boss/Boss11.h"

class Boss11Probe {
public:
    explicit Boss11Probe(Boss11& boss) : m_boss(boss) {}
    const SVec4& GetPos() const { return m_boss.m_pos; }
    float GetBarrelAngle() const { return m_boss.m_barrelAngle; }
    int32_t GetPattern() const { return m_boss.m_pattern; }
    int32_t GetBreakCount() const { return m_boss.m_breakCount; }
    int32_t GetMovePhase() const { return m_boss.m_movePhase; }
    int32_t GetStepFrames() const { return m_boss.m_stepFrames; }
    bool IsShown() const { return m_boss.m_shown != 0; }
    bool IsIntro() const { return m_boss.m_intro != 0; }
    int32_t GetPlumeTimer() const { return m_boss.m_plumeTimer; }
    float GetPlumeWidth() const { return m_boss.m_plumeWidth; }
    const SList& GetPlumeList(int32_t w) const { return m_boss.m_plumeLists[w & 1]; }
    const SList& GetPuffList() const { return m_boss.m_puffList; }
    SGpObj_PrimD* GetPlumePrim() { return &m_boss.m_plumePrim; }
    SGpObj_Model* GetModel() { return &m_boss.m_model; }
    ModelMotion* GetMotion() { return &m_boss.m_motion; }

private:
    Boss11& m_boss;
};

#pragma once
// The base of every boss. It is declared here, in the core, because the stage watches a
// boss's state and the rules reach bosses through it; the behaviour (states, timers,
// damage, phases, rewards) is the boss subsystem's and lives in Game/Boss.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Boss : public SProc {
public:
    // 1 to 8; 6 means beaten (the defeat sequence runs), 8 that the sequence has ended.
    int32_t GetState() const { return m_state; }

    // What the HUD's life gauge reads: the phase list (ended by a negative entry), the
    // current phase (fought from the last entry down, -1 once all are broken) and its
    // hit points.
    const int32_t* GetHpList() const { return m_hpList; }
    int32_t GetPhaseIndex() const { return m_phaseIndex; }
    int32_t GetHp() const { return m_hp; }
    // The current phase's full hit points; -1 once every phase is broken.
    virtual int32_t GetPhaseMaxHp() const {
        return m_hpList && m_phaseIndex >= 0 ? m_hpList[m_phaseIndex] : -1;
    }

protected:
    int32_t m_state = 0;
    const int32_t* m_hpList = nullptr;
    int32_t m_phaseIndex = -1;
    int32_t m_hp = 0;
};

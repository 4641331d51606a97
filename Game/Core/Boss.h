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

protected:
    int32_t m_state = 0;
};

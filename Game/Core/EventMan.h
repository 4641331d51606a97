#pragma once
// The talk-script player, a persistent process on the Game's layer 5.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class EventMan : public SProc {
public:
    void HandleInit(int32_t arg) override;
    // 0 while no talk script runs.
    int32_t GetRunState() const { return m_runState; }

private:
    int32_t m_runState = 0;
};

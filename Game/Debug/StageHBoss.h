#pragma once
// Runs one stage-1 boss alone, without map, camera track or waves: INIT loads the boss's
// own resources and waits for them, sets the stage code the boss expects and adds the
// boss as its child (bit 0 of the argument: 0 the mid-boss, 1 the boss); the first MAIN
// starts stage play for the players created before it. It never ends itself.
#include "Vrek/Kernel/SProc.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>
#include <vector>

class StageHBoss : public SProc {
public:
    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDraw(int32_t) override { SendToChildren(EVENT_DRAW, 0); }
    void HandleBegin(int32_t) override { SendToChildren(EVENT_BEGIN, 0); }
    void HandleEnd(int32_t) override { SendToChildren(EVENT_END, 0); }
    void HandleDispose(int32_t) override {}

private:
    friend class StageHBossProbe;

    std::vector<SRscEntry> m_list;
    int32_t m_started = 0;
};

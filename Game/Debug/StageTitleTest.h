#pragma once
// Shows the stage-1 caption alone: once nothing is pending, SHOT ends the test and adds
// the caption to the Game's layer 5; C ends it without one. Nothing follows either.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class StageTitleTest : public SProc {
public:
    enum Step : uint32_t { kLoading = 0, kWaiting = 1 };
    static constexpr int32_t kStageCode = 11;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t arg) override { SendToChildren(EVENT_DRAW, arg); }
    void HandleDispose(int32_t) override {}

private:
    friend class StageTitleTestProbe;

    uint32_t m_step = kLoading;
};

#pragma once
// The stage's ending: a black screen, the ending talk, and the staff roll.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class StageEpilog : public SProc {
public:
    enum State : int32_t { kStart = 0, kWait = 1, kTalk = 2, kHold = 3, kDone = 4 };

    ~StageEpilog() override = default;

    void HandleDraw(int32_t) override {}
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t) override {}
    void HandleUser(int32_t, SEventArg) override {}

private:
    int32_t m_state = kStart;
    int32_t m_counter = 0;
};

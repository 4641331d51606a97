#pragma once
// The stage's opening: fades in with the prologue music, runs the opening talk of the
// character pair, fades screen and music out and asks for the stage.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class StageProlog : public SProc {
public:
    enum State : int32_t { kStart = 0, kMusic = 1, kTalk = 2, kFadeOut = 3, kDone = 4 };
    static constexpr int32_t kTrack = 22;

    ~StageProlog() override = default;

    void HandleDraw(int32_t) override {}
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t, SEventArg) override {}

private:
    int32_t m_state = kStart;
    int32_t m_counter = 0;
};

// Panels waiting in state 2 or 4 take their held forms while a talk scene runs.
void HoldWaitingPanels();

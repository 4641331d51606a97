#pragma once
// A stage that starts stage play and lets the tester set the oni spawner running: each
// SHOT asks for the oni (and makes the first player, when there is one, take no damage);
// C stops them, removes both players and ends the test. Nothing follows it.
#include "Game/Stage/StageBase.h"

#include <cstdint>

class OniTest : public StageBase {
public:
    enum Step : uint32_t { kLoading = 0, kRunning = 1 };

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t arg) override { SendToChildren(EVENT_DRAW, arg); }

private:
    friend class OniTestProbe;

    uint32_t m_step = kLoading;
};

#pragma once
// Launches the stage map viewer: the tester picks one of the names STAGE1..STAGE5 (each
// starts the same stage-1 process), confirms at "OK?", and the test kills itself and adds
// the stage in its map-view mode to the Game's layer 6. C returns to the debug menu
// before the stage starts.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class MapTest : public SProc {
public:
    enum Step : int32_t { kChoosing = 0, kConfirming = 1, kStarted = 2 };
    static constexpr int32_t kStages = 5;
    static constexpr int32_t kMapViewArg = 2;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t arg) override { SendToChildren(EVENT_DRAW, arg); }
    void HandleDispose(int32_t) override {}

private:
    friend class MapTestProbe;

    int32_t m_cursor = 0;
    int32_t m_step = kChoosing;
    const char* m_name = "";
};

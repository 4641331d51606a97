#pragma once
// The title of the music that has just started, faded in at the lower right of the field
// and out again; the process ends with the fade.
#include "Game/Toolkit/KeyCurve.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class BgmTitle : public SProc {
public:
    ~BgmTitle() override;

    // arg: the music title, 0 to 16.
    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

private:
    // Tests read the state below through it.
    friend class BgmTitleProbe;

    PrimEntryA* m_sprite = nullptr;
    int32_t m_phase = 0;
    KeyCurve m_curve;
    int32_t m_title = -1;
};

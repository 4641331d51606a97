#pragma once
// A bare stage process that nothing in the program creates: it loads no resource of its
// own and, once no load is pending, starts stage play for the players in play.
#include "Vrek/Graphic/SGpText.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class StageBare : public SProc {
public:
    static constexpr int32_t kGroup = 3;

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override { SendToChildren(EVENT_DRAW, arg); }
    void HandleMain(int32_t arg) override { SendToChildren(EVENT_MAIN, arg); }
    void HandleEnd(int32_t arg) override;
    void HandleDispose(int32_t) override {}

private:
    friend class StageBareProbe;

    int32_t m_loaded = 0;
    // Set up by INIT (0, 0 and -1) and read by nothing.
    int32_t m_spareWords[2] = {};
    int32_t m_spareMark = -1;
    SGpText m_text; // bound to the debug font, never printed into
};

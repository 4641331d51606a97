#pragma once
// The first scene: loads its own picture, then asks for the common resources, the resident
// managers and the boot notice, and draws a dark gradient, the picture and a bar growing to
// the right while the common resources load. It never ends itself: the residents' request
// kills every screen, this one included.
#include "Game/Toolkit/WindowBorder.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <memory>

class NowLoading : public SProc {
public:
    enum State : int32_t { kLoad = 0, kWaitLoad = 1, kPost = 2, kIdle = 3 };
    // Bar growth per frame drawn.
    static constexpr float kBarSpeed = 0.77f;

    NowLoading() = default;
    ~NowLoading() override = default;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

private:
    // Tests read the state below through it.
    friend class NowLoadingProbe;

    int32_t m_state = kLoad;
    // The full-screen gradient: one strip of four coloured vertices.
    SGpObj_PrimD m_background;
    std::unique_ptr<SGpObj_PrimDTQuad> m_image;
    int32_t m_frames = 0; // frames drawn since the picture loaded
    std::unique_ptr<WindowBorder> m_bar;
};

SProc* CreateNowLoading();

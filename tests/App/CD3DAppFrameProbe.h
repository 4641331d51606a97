#pragma once
// What tests read of the framework beyond what the program asks of it: its window and
// device flags, the pending error and the timing-reset flag.
#include "App/CD3DAppFrame.h"

class CD3DAppFrameProbe {
public:
    explicit CD3DAppFrameProbe(CD3DAppFrame& app) : m_app(app) {}
    bool IsWindowed() const { return m_app.m_windowed; }
    bool IsVisible() const { return m_app.m_visible; }
    bool IsReady() const { return m_app.m_ready; }
    bool HasFocus() const { return m_app.m_hasFocus; }
    bool IsKeyReleased() const { return m_app.m_keyReleased; }
    bool IsDialogOpen() const { return m_app.m_dialogOpen; }
    uint32_t GetPendingError() const { return m_app.m_pendingError; }
    bool GetTimingReset() const { return m_app.m_timingReset; }
    // Reads the flag and clears it, as a frame's consumer would.
    bool TakeTimingReset() {
        const bool r = m_app.m_timingReset;
        m_app.m_timingReset = false;
        return r;
    }
    // Reads the key-released flag and clears it, as the frame loop does.
    bool TakeKeyReleased() {
        const bool r = m_app.m_keyReleased;
        m_app.m_keyReleased = false;
        return r;
    }
    plat::D3DPRESENT_PARAMETERS* PresentParams() { return &m_app.m_presentParams; }

private:
    CD3DAppFrame& m_app;
};

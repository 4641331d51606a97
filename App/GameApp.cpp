/*
 * Steps the process tree once per rendered frame between two optional hooks, forwards device
 * events to the graphic manager, and silences sounds before pausing or stopping them. A window
 * size travels as an index through WindowSizeTable into the global client size, which the resize
 * code then compares and uses to reset the device. AdjustWindowRect and RestoreDeviceObjects both
 * lower a size the desktop cannot hold and write the result back to the Game's setting.
 */
#include "App/GameApp.h"

#include "App/GameLink.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/SoundCalls.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Kernel/SKernel.h"

using namespace plat;

namespace {

GameApp* g_gameApp = nullptr;
SProc* g_titleScreen = nullptr;
uint8_t* g_titleOptionValues = nullptr;

} // namespace

void ApplyWindowSizeIndex(int32_t index) {
    if (index < 0 || index > 7) return;
    WindowClientWidth = WindowSizeTable[index].width;
    WindowClientHeight = WindowSizeTable[index].height;
}

GameApp* GetGameApp() {
    return g_gameApp;
}

int32_t MaxFittingWindowSize() {
    // The height is made signed before 30 comes off, so a height of 0 gives -30 and ends at 0
    // instead of wrapping. A work area 1040 high gives 1010, which reaches 960 but not 1280, so
    // the answer is 3.
    const int32_t h = g_gameApp ? int32_t(g_gameApp->GetWorkAreaHeight()) - 30 : -30;
    if (h >= 1280) return 4;
    if (h >= 960) return 3;
    if (h >= 640) return 2;
    if (h >= 320) return 1;
    return 0;
}

GameApp::GameApp() {
    m_title = kTitle;
    m_useDepthBuffer = true;
    g_gameApp = this;
}

GameApp::~GameApp() {
    if (g_gameApp == this) g_gameApp = nullptr;
}

void GameApp::SetTitleScreen(SProc* title, uint8_t* optionValues) {
    g_titleScreen = title;
    // Clearing the title also drops its table, so AdjustWindowRect cannot write into the options
    // of a title that has gone.
    g_titleOptionValues = title ? optionValues : nullptr;
}

SProc* GameApp::GetTitleScreen() {
    return g_titleScreen;
}

void GameApp::AdjustWindowRect(WindowRect* rect) {
    WindowRect work;
    if (!GetWorkArea(&work)) return;
    if (rect->Width() <= work.Width() && rect->Height() <= work.Height()) return;
    const int32_t h = work.Height() - 30;
    // Height alone picks the replacement, with index 4 as the floor. A work height of 1040 gives h
    // = 1010 and index 6 (720 x 960), so 3 is stored as the WINDOW SIZE.
    const int32_t index = h >= 1280 ? 7 : h >= 960 ? 6 : h >= 640 ? 5 : 4;
    if (g_titleScreen && g_titleOptionValues) g_titleOptionValues[2] = uint8_t(index - 3);
    if (int32_t* setting = GameWindowSizeSetting(); setting && *setting != 0) *setting = index - 3;
    ApplyWindowSizeIndex(index);
    *rect = CentredClientRect(work);
    plat::AdjustWindowRect(rect, m_windowStyle);
}

void GameApp::SetWindowSize(int32_t index, int32_t windowed, int32_t rotation) {
    const uint32_t oldWidth = WindowClientWidth, oldHeight = WindowClientHeight;
    ApplyWindowSizeIndex(index);
    // The view is set before the early return, so a change of rotation alone still reaches the
    // Game. Rotations 0 to 2 become views 1 to 3.
    SetGameViewMode(windowed ? 0 : rotation + 1);
    if (WindowClientWidth == oldWidth && WindowClientHeight == oldHeight) return;
    RaiseTimingReset();
    if (!windowed) {
        // Marked windowed, the switch goes to full screen with the new size's mode; from
        // full screen this re-applies full screen at the new size.
        m_windowed = true;
        SwitchWindowMode();
        return;
    }
    if (!m_windowed) {
        SwitchWindowMode();
        return;
    }
    const WindowRect placed = PlaceWindow();
    m_ready = false;
    m_presentParams.BackBufferWidth = WindowClientWidth;
    m_presentParams.BackBufferHeight = WindowClientHeight;
    // After a failed reset m_ready stays false and the window keeps its old place.
    if (Failed(ResetDevice())) {
        ShowErrorBox(D3DAPPERR_RESIZEFAILED, 1);
        return;
    }
    SetWindowPos(m_window, placed);
    m_ready = true;
}

int32_t GameApp::RestoreDeviceObjects() {
    if (m_windowed) {
        WindowRect work;
        if (GetWorkArea(&work)) {
            m_workAreaWidth = uint32_t(work.Width());
            m_workAreaHeight = uint32_t(work.Height());
        }
        const int32_t f = MaxFittingWindowSize();
        int32_t* setting = GameWindowSizeSetting();
        // The setting is lowered before the resize, so a nested restore during the device reset
        // would find nothing left to shrink. With a setting of 4 and f = 3, index 6 is applied; f
        // = 0 changes the setting without resizing.
        if (setting && f < *setting) {
            *setting = f;
            if (f >= 1 && f <= 4) SetWindowSize(f + 3, 1, 0);
        }
    }
    if (g_titleScreen) g_titleScreen->HandleDeviceRestore();
    return GpRestoreDeviceObjects();
}

HRESULT GameApp::OnDeviceCreated() {
    return GpInitDeviceObjects(GetDevice());
}

HRESULT GameApp::OnDeviceLost() {
    return GpInvalidateDeviceObjects();
}

HRESULT GameApp::OnDeviceDestroyed() {
    return GpDeleteDeviceObjects();
}

HRESULT GameApp::RenderScene() {
    const uint32_t frame = m_renderedFrames + 1;
    if (m_beforeFrame) m_beforeFrame(frame);
    if (SKernel* kernel = GetKernel()) kernel->StepRoot();
    m_renderedFrames = frame;
    if (m_afterFrame) m_afterFrame(frame);
    return 0;
}

HRESULT GameApp::OnFinalCleanup() {
    AbortGamePlay();
    if (SKernel* kernel = GetKernel()) {
        kernel->Kill(0);
        kernel->Dispose();
    }
    GpFinalCleanup();
    return 0;
}

void GameApp::HostCountPlayFrames() {
    CountGamePlayFrames();
}

void GameApp::SilenceSounds() {
    const SoundCalls& s = Seams<SoundCalls>();
    for (int32_t v = 0; v < kVoiceBankVoices; ++v)
        s.setVoiceVolumeTemp(v, 0);
    for (int32_t v = 0; v < kEffectVoices; ++v)
        s.setEffectVolumeTemp(v, 0);
}

void GameApp::PauseSound(bool pause) {
    const SoundCalls& s = Seams<SoundCalls>();
    // Stopped time leaves the music alone in both directions; voices and effects are still paused
    // and resumed.
    const bool timeStopped = GameIsTimeStopped();
    if (pause) {
        if (!timeStopped) s.silenceAllMusic();
        SilenceSounds();
        s.sleepMs(kSilenceWaitMs);
        if (!timeStopped) s.pauseMusicChannels();
        s.pauseAllVoices();
        s.pauseAllEffects();
        return;
    }
    if (!timeStopped) s.resumeAllMusic();
    s.resumeAllVoices();
    s.resumeAllEffects();
}

void GameApp::StopAllSound() {
    const SoundCalls& s = Seams<SoundCalls>();
    s.silenceAllMusic();
    SilenceSounds();
    s.sleepMs(kSilenceWaitMs);
    s.stopAllMusic();
    s.stopAllEffects();
    s.stopAllVoices();
}

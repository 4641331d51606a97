// The main loop and the main window's messages.
#include "App/CD3DAppFrame.h"
#include "App/FrameTimer.h"
#include "App/GameLink.h"
#include "Game/Core/SoundCalls.h"
#include "Vrek/Graphic/GpTicks.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Input/SDinput.h"

#include <cmath>
#include <string>

using namespace plat;

namespace {

uint32_t g_pauseCount = 0; // nested SetPaused calls

} // namespace

void ResetPauseCount() {
    g_pauseCount = 0;
}

uint32_t CD3DAppFrame::BackgroundWaitMs() {
    if (!m_backgroundStepped) return 0;
    // The part of a frame still to wait, rounded up to whole milliseconds so that the wait does
    // not end early. At 60 frames a second, for example, 0.5 of a frame is 8.33 ms and gives 9.
    const float left = 1.0f - GpFramesSince(m_backgroundMark);
    if (left <= 0.0f) return 0;
    return uint32_t(std::ceil(double(left) * 1000.0 / kGpFramesPerSecond));
}

int32_t CD3DAppFrame::RunLoop() {
    Msg msg;
    // Looks without removing, which makes sure the thread has a message queue. The message is then
    // zeroed so that the loop test starts from a known value.
    PeekMessage(&msg, false);
    msg.message = 0;
    while (msg.message != WM_QUIT) {
        // While the window is hidden or minimized, GetMessage sleeps until something arrives, so
        // no idle turns occur. Otherwise all waiting messages are handled before one idle turn.
        const bool got = m_visible ? PeekMessage(&msg, true) : (GetMessage(&msg), true);
        if (got) {
            if (msg.message == WM_QUIT) break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        // An idle turn.
        if (m_pendingError) ShowErrorBox(m_pendingError, 1);
        if (m_quitRequest) {
            // WM_CLOSE releases everything before SendMessage returns and clears m_visible, so the
            // next pass blocks until it receives WM_QUIT.
            SendMessage(m_window, WM_CLOSE, 0, 0);
        } else if (m_visible && m_ready) {
            if (!m_hasFocus) {
                // Nothing is drawn without the focus, so nothing paces the loop: it steps
                // the fades and the devices once a frame and waits for messages between.
                if (const uint32_t wait = BackgroundWaitMs(); wait > 0) {
                    WaitMessage(wait);
                } else {
                    // Marked before the work, so the time the step takes counts toward the next
                    // interval.
                    GpMarkTime(&m_backgroundMark);
                    m_backgroundStepped = true;
                    Seams<SoundCalls>().stepMusic();
                    DinputPoll();
                }
            } else {
                // Makes the first idle turn after the next loss of focus step at once.
                m_backgroundStepped = false;
                if (Failed(RenderFrame())) SendMessage(m_window, WM_CLOSE, 0, 0);
            }
        }
        m_keyReleased = false;
    }
    return int32_t(msg.wParam);
}

intptr_t CD3DAppFrame::WindowProc(Window* window, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam) {
    switch (message) {
    case WM_SIZE:
        m_visible = !(wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE);
        break;
    case WM_SETFOCUS:
        // While the exit question is open, or the game paused, the sound stays as it is.
        if (!m_dialogOpen && !m_hasFocus && !GameIsPaused()) PauseSound(false);
        RaiseTimingReset();
        m_hasFocus = true;
        break;
    case WM_KILLFOCUS:
    case WM_NCACTIVATE:
        // One loss of focus can bring both messages; m_hasFocus lets only the first of them pause
        // the sound.
        if (!m_dialogOpen && m_hasFocus && !GameIsPaused()) {
            PauseSound(true);
            DinputStopAllForces();
        }
        m_hasFocus = false;
        break;
    case WM_PAINT:
        // While the loop is not drawing, a repaint shows the back buffer again.
        if (m_device && !m_ready && m_windowed)
            m_device->Present(nullptr, nullptr, nullptr, nullptr);
        break;
    case WM_CLOSE:
        // Must come before the window goes, as the device is bound to it. It also clears m_window,
        // hence the use of the argument below.
        ReleaseDevice();
        plat::DestroyWindow(window);
        PostQuitMessage(0);
        return 0;
    case WM_SETCURSOR:
        if (m_visible && m_ready && !m_windowed) {
            ShowCursor(false);
            // A nonzero answer stops the default handling from setting a cursor again.
            return 1;
        }
        break;
    case WM_MOUSEMOVE:
        // In a window the system's cursor follows the mouse by itself.
        if (m_visible && m_ready && m_device && !m_windowed) ShowCursor(false);
        break;
    case WM_GETMINMAXINFO:
        if (lParam) {
            auto* info = reinterpret_cast<MinMaxInfo*>(lParam);
            info->minTrackWidth = 100;
            info->minTrackHeight = 100;
        }
        break;
    case WM_CONTEXTMENU:
        return 1;
    case WM_NCHITTEST:
        // 1 is HTCLIENT: in full screen every point counts as client area, so no border or caption
        // reacts.
        if (!m_windowed) return 1;
        break;
    case WM_KEYDOWN:
        return 1;
    case WM_KEYUP:
        m_keyReleased = true;
        if (wParam == VK_SNAPSHOT) SetGamePrintScreenFlag();
        return 1;
    case WM_SYSKEYUP:
        m_keyReleased = true;
        return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return 1;
    case WM_ENTERMENULOOP:
        SetPaused(true);
        break;
    case WM_EXITMENULOOP:
        SetPaused(false);
        break;
    case WM_ENTERSIZEMOVE:
        // Windows runs its own message loop during a drag and RunLoop stands still, so the timer
        // is stopped to keep that time out of the next frame.
        if (m_frameMoving) FrameTimer(TIMER_STOP);
        if (!GameIsPaused()) PauseSound(true);
        break;
    case WM_EXITSIZEMOVE:
        if (m_frameMoving) FrameTimer(TIMER_START);
        if (!GameIsPaused()) PauseSound(false);
        break;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMQUERYSUSPEND || wParam == PBT_APMRESUMESUSPEND) return 1;
        break;
    case WM_SYSCOMMAND:
        // Compared whole, including the low four bits the system uses itself. A caption drag
        // arrives as SC_MOVE with such bits set and so passes on to the default handling.
        switch (wParam) {
        case SC_KEYMENU:
        case SC_MOVE:
        case SC_CLOSE | 3:
        case SC_MOUSEMENU | 3:
            return 1;
        case SC_SIZE:
        case SC_MAXIMIZE:
        case SC_MONITORPOWER:
            if (!m_windowed) return 1;
            break;
        case SC_CLOSE:
            // Only the close button carries a position; the close key does nothing.
            if (m_windowed && lParam != 0) return ConfirmExit(window, message, wParam, lParam);
            return 1;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Quitting goes through m_quitRequest, which RunLoop picks up on an idle turn, so the device is
// not released inside this message.
intptr_t CD3DAppFrame::ConfirmExit(Window* window, uint32_t, uintptr_t, intptr_t) {
    if (!GameIsPaused()) PauseSound(true);
    // Opening the box takes the focus from the window; the flag keeps the focus messages from
    // changing the sound meanwhile.
    m_dialogOpen = true;
    const std::string caption = m_title + "終了";
    const std::string text = "「" + m_title + "」を終了しますか？";
    const int32_t answer = MessageBox(window, text.c_str(), caption.c_str(),
                                      MB_OKCANCEL | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    if (answer == IDOK) {
        // The sound stays paused and the question counts as open until the program ends.
        m_quitRequest = true;
    } else {
        if (!GameIsPaused()) PauseSound(false);
        m_dialogOpen = false;
    }
    return 0;
}

// Pauses nest: two pauses and two resumes take the count through 1, 2, 1, 0. The timer stops at
// the first and restarts at the last, and m_ready stays false in between.
void CD3DAppFrame::SetPaused(bool pause) {
    if (!GameIsPaused()) PauseSound(pause);
    // A resume without a pause leaves the count at 0 instead of wrapping it, which would
    // keep the framework not ready for good.
    bool toOne = false, toZero = false;
    if (pause) {
        toOne = ++g_pauseCount == 1;
    } else if (g_pauseCount > 0) {
        toZero = --g_pauseCount == 0;
    }
    m_ready = g_pauseCount == 0;
    if (toOne && m_frameMoving) FrameTimer(TIMER_STOP);
    if (toZero && m_frameMoving) FrameTimer(TIMER_START);
}

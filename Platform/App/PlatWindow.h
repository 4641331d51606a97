#pragma once
// The main window and its message queue in the shape of Win32: one window, messages
// taken from the queue and dispatched to the window procedure, the desktop work area,
// the cursor and message boxes. SDL events become the messages the application knows;
// the rest of a message's default handling is done by DefWindowProc.
#include "Platform/Sound/PlatEvent.h" // WM_QUIT, shared with the thread queues

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

struct WindowRect {
    int32_t left, top, right, bottom;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

// Window messages and their parameters (the Win32 numbers).
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_GETMINMAXINFO = 0x0024;
constexpr uint32_t WM_CONTEXTMENU = 0x007B;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_NCACTIVATE = 0x0086;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_ENTERMENULOOP = 0x0211;
constexpr uint32_t WM_EXITMENULOOP = 0x0212;
constexpr uint32_t WM_POWERBROADCAST = 0x0218;
constexpr uint32_t WM_ENTERSIZEMOVE = 0x0231;
constexpr uint32_t WM_EXITSIZEMOVE = 0x0232;

constexpr uintptr_t SIZE_RESTORED = 0;
constexpr uintptr_t SIZE_MINIMIZED = 1;
constexpr uintptr_t SIZE_MAXIMIZED = 2;
constexpr uintptr_t SIZE_MAXHIDE = 4;

constexpr uintptr_t SC_SIZE = 0xF000;
constexpr uintptr_t SC_MOVE = 0xF010;
constexpr uintptr_t SC_MAXIMIZE = 0xF030;
constexpr uintptr_t SC_CLOSE = 0xF060;
constexpr uintptr_t SC_MOUSEMENU = 0xF090;
constexpr uintptr_t SC_KEYMENU = 0xF100;
constexpr uintptr_t SC_MONITORPOWER = 0xF170;

constexpr uintptr_t PBT_APMQUERYSUSPEND = 0;
constexpr uintptr_t PBT_APMRESUMESUSPEND = 7;

// Key messages carry the key's SDL scancode in wParam, except Print Screen, which
// carries VK_SNAPSHOT as on Win32.
constexpr uintptr_t VK_SNAPSHOT = 0x2C;

// Window styles: the windowed game has a caption; without one the window covers the
// desktop (full screen on the desktop's own mode, no mode switch).
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_VISIBLE = 0x10000000u;
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_SYSMENU = 0x00080000u;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000u;

class Window;
using WndProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The size limits a window procedure may set on WM_GETMINMAXINFO (lParam points here).
struct MinMaxInfo {
    int32_t minTrackWidth, minTrackHeight;
};

struct Msg {
    Window* window = nullptr;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Starts the video system (SDL's offscreen driver when no display can be opened); false
// and a reason when neither works. The window and desktop queries need it.
bool VideoInit(std::string* error = nullptr);
void VideoQuit();

// A window whose client area has the rectangle's size, placed at its corner; created
// hidden when asked (headless runs). Null on failure, error tells why. It carries an
// OpenGL surface unless windows are made without one (the null device draws nothing).
void SetWindowsWithoutGl(bool on);
Window* CreateAppWindow(const char* title, uint32_t style, const WindowRect& rect, WndProc proc,
                        bool hidden, std::string* error = nullptr);
// A window that only receives messages (posted, sent, dispatched), with no picture.
Window* CreateMessageOnlyWindow(WndProc proc);
void DestroyWindow(Window* window);
// The style a window was given last; a style without a caption makes it cover the
// desktop, one with a caption makes it a normal window again.
uint32_t GetWindowStyle(Window* window);
void SetWindowStyle(Window* window, uint32_t style);
// The window's screen rectangle (its client area: the window manager draws the frame
// outside it).
bool GetWindowRect(Window* window, WindowRect* rect);
// Moves and sizes a normal window and shows it.
void SetWindowPos(Window* window, const WindowRect& rect);
// The window rectangle of a client rectangle for a style: the same rectangle, since the
// frame is the window manager's.
void AdjustWindowRect(WindowRect* rect, uint32_t style);
// Size of the window's drawable in pixels.
void GetClientSize(Window* window, int32_t* width, int32_t* height);
// The window's native handle for the other platform modules (an SDL window here).
void* NativeWindow(Window* window);

// The desktop work area (the display's usable bounds). Tests may put one in place; an
// empty std::function restores the display's.
bool GetWorkArea(WindowRect* rect);
using WorkAreaSource = std::function<bool(WindowRect*)>;
WorkAreaSource SetWorkAreaSource(WorkAreaSource source);

// The mouse cursor over the window.
void ShowCursor(bool show);
bool IsCursorShown();

// The message queue. Peek fills the queue from the system's events first; GetMessage
// waits for one and returns false for WM_QUIT.
bool PeekMessage(Msg* msg, bool remove);
bool GetMessage(Msg* msg);
// Waits until a message is in the queue or ms milliseconds have passed (as
// MsgWaitForMultipleObjects does with no handles); true when a message is there.
bool WaitMessage(uint32_t ms);
void TranslateMessage(const Msg* msg);
intptr_t DispatchMessage(const Msg* msg);
intptr_t SendMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void PostQuitMessage(int32_t exitCode);
// Empties the queue (tests; a new program run).
void ClearMessages();
// What a message does when the procedure leaves it to the system.
intptr_t DefWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Whether key events also set the shared keyboard state (off while a script drives it).
void SetKeyboardFromEvents(bool on);

// Message boxes.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr uint32_t MB_SETFOREGROUND = 0x10000;
constexpr int32_t IDOK = 1;
constexpr int32_t IDCANCEL = 2;
// Shows a box and returns the button chosen. Headless (or when no display can show it)
// the box is written to stderr and answered with its default button, OK.
int32_t MessageBox(Window* owner, const char* text, const char* caption, uint32_t type);
void SetMessageBoxHeadless(bool headless);
// Tests answer boxes themselves; an empty function restores the real boxes.
using MessageBoxHook = std::function<int32_t(const char* text, const char* caption, uint32_t type)>;
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

} // namespace plat

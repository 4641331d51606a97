/*
 * Turns SDL events into Win32-style messages, keeps them in one process-wide queue and hands them
 * to a window procedure. Pump and the timed waits in GetMessage and WaitMessage pass SDL events
 * through Translate, which posts to the queue; the caller takes messages out again and gives them
 * to DispatchMessage. SendMessage bypasses the queue and calls the procedure at once. The window
 * pointer, the queue and the switches are globals without a lock, so these functions have to be
 * called from one thread.
 */
#include "Platform/App/PlatWindow.h"

#include "Platform/App/PlatCoverDisplay.h"
#include "Platform/App/PlatDisplayLoss.h"
#include "Platform/Gfx/PlatSwapThread.h"
#include "Platform/Input/PlatInput.h"
#include "Platform/PlatTime.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <deque>
#include <utility>

namespace plat {

class Window {
public:
    SDL_Window* sdl = nullptr;
    WndProc proc = nullptr;
    uint32_t style = 0;
};

namespace {

// True between a successful VideoInit and VideoQuit; the event, cursor and display queries test it
// before they call SDL.
bool g_video = false;
Window* g_window = nullptr; // the one window
std::deque<Msg> g_queue;
// Governs the shared key state alone: key messages are posted whether it is on or off.
bool g_keyboardFromEvents = true;
bool g_headlessBoxes = false;
// Read when a window is created, so a change does not affect a window that already exists.
bool g_withoutGl = false;
MessageBoxHook g_boxHook;
WorkAreaSource g_workArea;

// WS_CAPTION is two bits, and the window covers the desktop when neither is set. WS_POPUP |
// WS_VISIBLE is 0x90000000, which has no bit in common with 0x00C00000, so it covers; WS_CAPTION |
// WS_SYSMENU is 0x00C80000 and does not.
bool Covers(uint32_t style) {
    return (style & WS_CAPTION) == 0;
}

// Addresses the message to whatever g_window is at this moment, so g_window has to be set before
// the first post meant for a new window.
void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_queue.push_back({g_window, message, wParam, lParam});
}

void KeyMessage(const SDL_KeyboardEvent& key) {
    const bool down = key.type == SDL_KEYDOWN;
    // Auto-repeat is kept away from the shared key state, yet each repeat still posts its own
    // WM_KEYDOWN below.
    if (g_keyboardFromEvents && key.repeat == 0) InputHandleKey(key.keysym.scancode, down);
    const uintptr_t code = key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN
                               ? VK_SNAPSHOT
                               : uintptr_t(key.keysym.scancode);
    if (down) {
        Post(WM_KEYDOWN, code, 0);
        return;
    }
    // Win32 reports keys released with Alt held, and F10, as system keys.
    const bool system = (key.keysym.mod & KMOD_ALT) || key.keysym.scancode == SDL_SCANCODE_F10 ||
                        key.keysym.scancode == SDL_SCANCODE_LALT ||
                        key.keysym.scancode == SDL_SCANCODE_RALT;
    Post(system ? WM_SYSKEYUP : WM_KEYUP, code, 0);
}

// Folds several SDL events into one message: hiding counts as minimizing, and showing or
// maximizing counts as restoring. WM_SIZE carries no dimensions in lParam, so a receiver has to
// ask GetClientSize for them.
void WindowMessage(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Post(WM_SETFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Post(WM_KILLFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        Post(WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        Post(WM_SIZE, SIZE_RESTORED, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Post(WM_PAINT, 0, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // The window manager's close (button or key alike): a close command with a
        // position, as the close button sends it.
        Post(WM_SYSCOMMAND, SC_CLOSE, 1);
        break;
    default:
        break;
    }
}

void Translate(const SDL_Event& e) {
    // Without the main window an event has no addressee and is dropped, even SDL_QUIT.
    if (!g_window) return;
    switch (e.type) {
    case SDL_WINDOWEVENT:
        WindowMessage(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        KeyMessage(e.key);
        break;
    case SDL_MOUSEMOTION:
        // Packs the position as Win32 does, x in the low 16 bits and y in the next 16: x = 300
        // (0x12C) and y = 200 (0xC8) give 0x00C8012C. The mask keeps a negative x from spilling
        // into y.
        Post(WM_MOUSEMOVE, 0, intptr_t((e.motion.y & 0xFFFF) << 16 | (e.motion.x & 0xFFFF)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_RIGHT) Post(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, 0);
        if (e.button.button == SDL_BUTTON_MIDDLE) Post(down ? WM_MBUTTONDOWN : WM_MBUTTONUP, 0, 0);
        break;
    }
    case SDL_QUIT: // a signal asks the program to end: close without asking
        Post(WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

// Drains everything SDL has pending without waiting, so messages enter the queue in the order of
// their events.
void Pump() {
    if (!g_video) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Translate(e);
}

} // namespace

bool VideoInit(std::string* error) {
    if (g_video) return true;
    // The close button must reach the window procedure, which asks first.
    SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Copied before the second attempt, which replaces SDL's error text; the final message
        // reports both reasons.
        std::string first = SDL_GetError();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = "no video: " + first + "; " + SDL_GetError();
            return false;
        }
    }
    // Reached once per start of the video system, since a repeated VideoInit returns at the top.
    EndOnDisplayLoss();
    g_video = true;
    return true;
}

void VideoQuit() {
    if (!g_video) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_video = false;
}

void SetWindowsWithoutGl(bool on) {
    g_withoutGl = on;
}

// Checks for an existing window before touching video, so a refused second call changes nothing
// but the error text. The caller ends the window with DestroyWindow.
Window* CreateAppWindow(const char* title, uint32_t style, const WindowRect& rect, WndProc proc,
                        bool hidden, std::string* error) {
    if (g_window) {
        if (error) *error = "the program has a window already";
        return nullptr;
    }
    if (!VideoInit(error)) return nullptr;
    Uint32 flags = hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (!g_withoutGl) {
        // SDL reads these attributes while it creates the window, so they have to be set before
        // SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        flags |= SDL_WINDOW_OPENGL;
    }
    SDL_Window* sdl =
        SDL_CreateWindow(title, rect.left, rect.top, rect.Width(), rect.Height(), flags);
    if (!sdl) {
        if (error) *error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    auto* window = new Window;
    window->sdl = sdl;
    window->proc = proc;
    g_window = window;
    // The SDL window starts as a normal one, so a style without a caption is put into effect here;
    // this needs window->sdl to be set already.
    SetWindowStyle(window, style);
    // A new window is told its size, as Win32 does during creation.
    Post(WM_SIZE, SIZE_RESTORED, 0);
    return window;
}

// Leaves sdl null and g_window untouched, so such a window can exist beside the main one. It gets
// no SDL events, and the functions that need an SDL window return early for it.
Window* CreateMessageOnlyWindow(WndProc proc) {
    auto* window = new Window;
    window->proc = proc;
    return window;
}

void DestroyWindow(Window* window) {
    if (!window) return;
    if (window->sdl) {
        // Lives to the end of the block, so the SDL window is destroyed within its lifetime.
        WindowChange change;
        SDL_DestroyWindow(window->sdl);
    }
    // Lets CreateAppWindow succeed again and makes Translate drop later events.
    if (g_window == window) g_window = nullptr;
    // Messages still queued for it go nowhere.
    for (Msg& m : g_queue)
        if (m.window == window) m.window = nullptr;
    // Comes after the queue has let go of the pointer. A Msg copied out earlier still holds it and
    // must not be dispatched from here on.
    delete window;
}

uint32_t GetWindowStyle(Window* window) {
    return window ? window->style : 0;
}

void SetWindowStyle(Window* window, uint32_t style) {
    if (!window) return;
    // Asks SDL for the real state instead of deriving it from the old style.
    // SDL_WINDOW_FULLSCREEN_DESKTOP consists of more than one bit, hence the comparison with the
    // whole mask.
    const bool wasCovering =
        window->sdl && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                           SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->style = style;
    if (!window->sdl) return;
    // A change that leaves the caption question as it was, such as adding WS_MINIMIZEBOX, is only
    // recorded.
    if (Covers(style) == wasCovering) return;
    WindowChange change;
    const Uint32 mode = Covers(style) ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    // The extra step is for entering full screen, and only once SDL has accepted the change.
    if (SDL_SetWindowFullscreen(window->sdl, mode) == 0 && mode != 0)
        CoverDisplayWithoutWindowManager(window->sdl);
}

// Leaves rect untouched on failure. Right and bottom lie just past the window: position 100, 50
// and size 640 by 480 give {100, 50, 740, 530}.
bool GetWindowRect(Window* window, WindowRect* rect) {
    if (!window || !window->sdl || !rect) return false;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &w, &h);
    *rect = {x, y, x + w, y + h};
    return true;
}

void SetWindowPos(Window* window, const WindowRect& rect) {
    if (!window || !window->sdl) return;
    WindowChange change;
    // A covering window keeps its place and size; the rectangle is ignored, but the window is
    // still shown below if it was hidden.
    if (!Covers(window->style)) {
        SDL_SetWindowSize(window->sdl, rect.Width(), rect.Height());
        SDL_SetWindowPosition(window->sdl, rect.left, rect.top);
    }
    if (!(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_HIDDEN)) SDL_ShowWindow(window->sdl);
}

void AdjustWindowRect(WindowRect*, uint32_t) {}

// Gives 0 by 0 for a null or message-only window; both output pointers must be valid.
void GetClientSize(Window* window, int32_t* width, int32_t* height) {
    int w = 0, h = 0;
    if (window && window->sdl) SDL_GetWindowSize(window->sdl, &w, &h);
    *width = w;
    *height = h;
}

void* NativeWindow(Window* window) {
    return window ? window->sdl : nullptr;
}

bool GetWorkArea(WindowRect* rect) {
    // A source put in place answers first, even when video is not running.
    if (g_workArea) return g_workArea(rect);
    SDL_Rect r;
    if (!g_video || SDL_GetDisplayUsableBounds(0, &r) != 0) return false;
    *rect = {r.x, r.y, r.x + r.w, r.y + r.h};
    return true;
}

// Hands back the previous source, so a caller can put it back afterwards.
WorkAreaSource SetWorkAreaSource(WorkAreaSource source) {
    return std::exchange(g_workArea, std::move(source));
}

void ShowCursor(bool show) {
    if (g_video) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool IsCursorShown() {
    return g_video && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

// With remove false the message stays in front and the next call returns it again. WM_QUIT gets no
// special treatment here, so a peeking loop has to test for it.
bool PeekMessage(Msg* msg, bool remove) {
    Pump();
    if (g_queue.empty()) return false;
    *msg = g_queue.front();
    if (remove) g_queue.pop_front();
    return true;
}

bool GetMessage(Msg* msg) {
    // Messages already queued are served before SDL is asked for more.
    while (g_queue.empty()) {
        // Without a video system nothing can arrive: end rather than wait forever.
        if (!g_video) {
            *msg = {nullptr, WM_QUIT, 0, 0};
            return false;
        }
        SDL_Event e;
        // The wait is cut at 100 ms so that the loop tests the queue and g_video again; an event
        // that posts nothing just leads to another round.
        if (SDL_WaitEventTimeout(&e, 100)) Translate(e);
    }
    *msg = g_queue.front();
    g_queue.pop_front();
    // On WM_QUIT the message is still filled in, so the exit code can be read from wParam.
    return msg->message != WM_QUIT;
}

bool WaitMessage(uint32_t ms) {
    Pump();
    if (!g_queue.empty()) return true;
    if (g_video) {
        SDL_Event e;
        // Takes at most one event from the wait; others that came with it stay with SDL until the
        // next pump.
        if (SDL_WaitEventTimeout(&e, int(ms))) Translate(e);
    } else {
        Sleep(ms); // only this thread posts: nothing can arrive meanwhile
    }
    return !g_queue.empty();
}

void TranslateMessage(const Msg*) {}

intptr_t DispatchMessage(const Msg* msg) {
    // Quit messages and those whose window was destroyed while they were queued have no window and
    // end here.
    if (!msg->window) return 0;
    return msg->window->proc
               ? msg->window->proc(msg->window, msg->message, msg->wParam, msg->lParam)
               : DefWindowProc(msg->window, msg->message, msg->wParam, msg->lParam);
}

// Runs the procedure before returning, ahead of anything still queued.
intptr_t SendMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!window) return 0;
    Msg m{window, message, wParam, lParam};
    return DispatchMessage(&m);
}

void PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_queue.push_back({window, message, wParam, lParam});
}

// Quit goes to the back of the queue, so messages posted earlier are still handled first.
void PostQuitMessage(int32_t exitCode) {
    g_queue.push_back({nullptr, WM_QUIT, uintptr_t(exitCode), 0});
}

void ClearMessages() {
    g_queue.clear();
}

intptr_t DefWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t) {
    switch (message) {
    case WM_SETCURSOR:
        ShowCursor(true);
        return 1;
    case WM_SYSCOMMAND:
        // Sent through the procedure rather than destroying directly, so the procedure can ask the
        // user and refuse; only a WM_CLOSE that comes back here destroys the window.
        if (wParam == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE:
        // The window object is deleted on return, so a procedure that passes WM_CLOSE on must not
        // use the pointer afterwards.
        DestroyWindow(window);
        return 0;
    default:
        return 0;
    }
}

void SetKeyboardFromEvents(bool on) {
    g_keyboardFromEvents = on;
}

int32_t MessageBox(Window* owner, const char* text, const char* caption, uint32_t type) {
    // The hook comes before the headless switch and takes over the whole answer.
    if (g_boxHook) return g_boxHook(text, caption, type);
    // The low four bits choose the buttons and the next four the icon: MB_OKCANCEL |
    // MB_ICONEXCLAMATION is 0x31, so 1 selects two buttons and 0x30 the warning icon.
    const bool okCancel = (type & 0xF) == MB_OKCANCEL;
    // A box needs no window: one about a failed start-up shows before video is up, and
    // falls back to stderr only where no display can show it.
    if (!g_headlessBoxes) {
        Uint32 flags =
            (type & 0xF0) == MB_ICONERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
        // Cancel has to stay second: a plain OK box passes a count of 1, which leaves it out.
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"},
        };
        SDL_MessageBoxData data{
            flags, owner ? owner->sdl : nullptr, caption, text, okCancel ? 2 : 1, buttons, nullptr};
        int chosen = 0;
        // A box closed without a button counts as Cancel where there is one.
        if (SDL_ShowMessageBox(&data, &chosen) == 0)
            return chosen == IDOK || !okCancel ? IDOK : IDCANCEL;
    }
    // Reached when boxes are headless or SDL could not show one.
    std::fprintf(stderr, "[%s] %s%s\n", caption ? caption : "", text ? text : "",
                 okCancel ? " [OK]" : "");
    return IDOK;
}

void SetMessageBoxHeadless(bool headless) {
    g_headlessBoxes = headless;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    return std::exchange(g_boxHook, std::move(hook));
}

} // namespace plat

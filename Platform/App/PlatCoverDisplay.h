#pragma once
// Full screen that holds without a window manager. SDL asks the window manager to make a
// window full screen and from then on takes it for its display's size; where no window
// manager runs (a bare X server, a kiosk), nothing acts on the request and the window keeps
// its own size, so the picture scaled for the display is cut off by the window.
struct SDL_Window;

namespace plat {

// Whether a window manager that acts on the full screen request runs on the window's
// display (one that follows the desktop conventions: the root names its check window, which
// names itself). False off X11.
bool FullScreenWindowManagerRuns(SDL_Window* window);

// Moves and sizes the window onto its display when no such window manager runs; nothing
// otherwise, and nothing off X11.
void CoverDisplayWithoutWindowManager(SDL_Window* window);

} // namespace plat

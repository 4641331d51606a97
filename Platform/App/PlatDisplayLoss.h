#pragma once
// The end of the program when its display goes away (an X server stopped, a desktop logged
// out, a remote display dropped). Xlib meets the broken connection on whichever thread
// uses it next and would call exit() there, running the static destructors under threads
// that still play sound and swap; here the process ends at once instead, with one line on
// stderr and status 1. Nothing is saved then: a save is only ever written whole.
struct SDL_Window;

namespace plat {

// Puts the handler in place for the display SDL's video opened (nothing off X11). Called
// once the video system is up, after SDL has set up Xlib.
void EndOnDisplayLoss();

} // namespace plat

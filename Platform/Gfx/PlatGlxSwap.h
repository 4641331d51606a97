#pragma once
// The swap thread's calls on a window's X window through GLX itself: the thread binds a
// context of its own to the X window and swaps it there, on SDL's display connection (the
// back buffer a software rasteriser keeps for a window is the connection's, so another
// connection would swap a buffer nothing drew; SDL opens it with Xlib's locks, for use from
// several threads). Nothing of SDL's window is used off the frame loop.
#include "Platform/Gfx/PlatSwapThread.h"

struct SDL_Window;

namespace plat {

// The calls for the window; false off X11 or when GLX gives no context for its visual (the
// frame loop swaps then). Made on the frame loop; the context is the thread's from bind to
// unbind. Its swap interval is 0: the thread swaps only where the frame loop paces.
bool GlxSwapCalls(SDL_Window* window, SwapThread::Calls* calls);

} // namespace plat

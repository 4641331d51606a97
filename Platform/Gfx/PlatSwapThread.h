#pragma once
// A thread that swaps a shown window's buffers for the frame loop. Where the window system
// copies the frame into the window during the swap and waits for it (a software
// rasteriser's swap under X), the swap costs a frame's time on the thread that makes it;
// here it runs beside the next frame instead, as a driver's queued swap does. One swap is
// in flight at most.
//
// The thread's calls touch nothing of SDL's: SDL's window functions are for one thread, the
// frame loop's, which pumps its events and changes the window while a swap runs here.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

class SwapThread {
public:
    // What the thread does: bind makes its own context current on the window (false: it
    // cannot, and the thread ends), swap swaps the window's buffers, unbind releases and
    // deletes the context before the thread ends.
    struct Calls {
        std::function<bool()> bind;
        std::function<void()> swap;
        std::function<void()> unbind;
    };

    SwapThread() = default;
    SwapThread(const SwapThread&) = delete;
    SwapThread& operator=(const SwapThread&) = delete;
    ~SwapThread() { Stop(); }

    // Starts the thread and waits until it has bound its context; false, with no thread
    // left, when it could not. A running thread is kept.
    bool Start(Calls calls);
    bool Running() const { return m_thread.joinable(); }
    // Hands a swap to the thread after the one in flight has finished and returns without
    // waiting for it; false when no thread runs (the caller swaps). The window's buffer
    // must hold the finished frame.
    bool Swap();
    // Returns once no swap is in flight: the window's buffer may be drawn again.
    void Wait();
    // Lets the swap in flight finish, unbinds and ends the thread; nothing when none runs.
    void Stop();

private:
    void Run();

    Calls m_calls;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    enum class Bound { kPending, kYes, kNo } m_bound = Bound::kPending;
    bool m_swapPending = false;
    bool m_stop = false;
};

// Held while a window changes (full screen on or off, the display cover, a size, its end):
// it waits for the swap in flight and no swap thread starts another until it is released,
// so that the window system never changes a window under a swap of it.
class WindowChange {
public:
    WindowChange();
    ~WindowChange();
    WindowChange(const WindowChange&) = delete;
    WindowChange& operator=(const WindowChange&) = delete;
};

// What tests put in the swap threads' way: swap runs in place of each swap and is handed the
// swap itself (it may hold it in flight); started runs once a thread has bound, ended before
// it unbinds. Empty functions do nothing; the previous hooks are returned.
struct SwapHooks {
    std::function<void(const std::function<void()>& swap)> swap;
    std::function<void()> started, ended;
};
SwapHooks SetSwapHooks(SwapHooks hooks);

} // namespace plat

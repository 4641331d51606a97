/*
 * Runs buffer swaps on a separate thread, one at a time. Start launches Run and sleeps until the
 * bind result is known; Swap then raises a pending flag that Run clears once the swap is done.
 * That flag, the bind result and the stop flag share one mutex and one condition variable. A
 * process-wide gate, separate from that mutex, keeps swaps and window changes apart.
 */
#include "Platform/Gfx/PlatSwapThread.h"

#include <utility>

namespace plat {

namespace {

// One gate for every window: the program shows one, and a change of one window while
// another is swapped only waits a little longer.
std::mutex g_windowGate;
std::mutex g_hooksMutex;
SwapHooks g_hooks;

SwapHooks Hooks() {
    std::lock_guard lock(g_hooksMutex);
    return g_hooks;
}

} // namespace

// Blocks while a swap holds the gate. Don't call Stop or Wait with a swap pending while holding
// this, since that swap needs the gate to finish.
WindowChange::WindowChange() {
    g_windowGate.lock();
}

WindowChange::~WindowChange() {
    g_windowGate.unlock();
}

SwapHooks SetSwapHooks(SwapHooks hooks) {
    std::lock_guard lock(g_hooksMutex);
    return std::exchange(g_hooks, std::move(hooks));
}

bool SwapThread::Start(Calls calls) {
    if (Running()) return true;
    m_calls = std::move(calls);
    m_bound = Bound::kPending;
    m_swapPending = false;
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    std::unique_lock lock(m_mutex);
    // The predicate covers a bind that finished before this wait began.
    m_changed.wait(lock, [this] { return m_bound != Bound::kPending; });
    if (m_bound == Bound::kYes) return true;
    lock.unlock();
    m_thread.join();
    return false;
}

bool SwapThread::Swap() {
    if (!Running()) return false;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_swapPending; });
    // Stays set until the swap has returned, not merely been picked up, so Wait can rely on it.
    m_swapPending = true;
    m_changed.notify_all();
    return true;
}

void SwapThread::Wait() {
    if (!Running()) return;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_swapPending; });
}

void SwapThread::Stop() {
    if (!Running()) return;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void SwapThread::Run() {
    const bool bound = m_calls.bind();
    // Copied once per thread: later SetSwapHooks calls affect only threads started afterwards.
    const SwapHooks hooks = Hooks();
    if (bound && hooks.started) hooks.started();
    std::unique_lock lock(m_mutex);
    m_bound = bound ? Bound::kYes : Bound::kNo;
    m_changed.notify_all();
    if (!bound) return;
    for (;;) {
        m_changed.wait(lock, [this] { return m_swapPending || m_stop; });
        // A swap handed over before the stop is still made: its frame was finished.
        if (m_swapPending) {
            // Released so that Stop can set its flag during a long swap.
            lock.unlock();
            {
                std::lock_guard gate(g_windowGate);
                if (hooks.swap)
                    hooks.swap(m_calls.swap);
                else
                    m_calls.swap();
            }
            lock.lock();
            m_swapPending = false;
            m_changed.notify_all();
            continue;
        }
        break;
    }
    lock.unlock();
    if (hooks.ended) hooks.ended();
    m_calls.unbind();
}

} // namespace plat

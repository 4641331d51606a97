#include "Platform/Gfx/PlatSwapThread.h"

#include <utility>

namespace plat {

bool SwapThread::Start(Calls calls) {
    if (Running()) return true;
    m_calls = std::move(calls);
    m_bound = Bound::kPending;
    m_swapPending = false;
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    std::unique_lock lock(m_mutex);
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
    std::unique_lock lock(m_mutex);
    m_bound = bound ? Bound::kYes : Bound::kNo;
    m_changed.notify_all();
    if (!bound) return;
    for (;;) {
        m_changed.wait(lock, [this] { return m_swapPending || m_stop; });
        // A swap handed over before the stop is still made: its frame was finished.
        if (m_swapPending) {
            lock.unlock();
            m_calls.swap();
            lock.lock();
            m_swapPending = false;
            m_changed.notify_all();
            continue;
        }
        break;
    }
    lock.unlock();
    m_calls.unbind();
}

} // namespace plat

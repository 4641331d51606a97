#include "Platform/Sound/PlatEvent.h"

#include "Platform/PlatDebug.h"

#include <chrono>

namespace plat {

namespace {

// One lock and one condition for every event and queue: the sound threads wait on few
// objects, and one condition makes waits on several of them simple and exact.
std::mutex& SignalMutex() {
    static std::mutex m;
    return m;
}
std::condition_variable& SignalCondition() {
    static std::condition_variable c;
    return c;
}

std::chrono::steady_clock::time_point Deadline(uint32_t ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

// First signalled event of the array (taken), or -1.
int32_t TakeFirst(Event* const* events, uint32_t count, bool (*take)(Event*)) {
    for (uint32_t i = 0; i < count; ++i) {
        if (take(events[i])) return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace

bool Event::TakeLocked() {
    if (!m_signalled) return false;
    if (!m_manual) m_signalled = false;
    return true;
}

void Event::Set() {
    {
        std::lock_guard<std::mutex> lock(SignalMutex());
        m_signalled = true;
    }
    SignalCondition().notify_all();
}

void Event::Reset() {
    std::lock_guard<std::mutex> lock(SignalMutex());
    m_signalled = false;
}

bool Event::IsSet() const {
    std::lock_guard<std::mutex> lock(SignalMutex());
    return m_signalled;
}

bool Event::Wait(uint32_t ms) {
    Event* self = this;
    return WaitForMultipleEvents(&self, 1, ms) == WAIT_OBJECT_0;
}

namespace {

// The wait of both forms: WAIT_OBJECT_0 + i for the first signalled event, + count when
// queue (if given) holds a message, WAIT_TIMEOUT at the bound.
uint32_t WaitEvents(Event* const* events, uint32_t count, uint32_t ms,
                    const std::deque<ThreadMsg>* queue, bool (*take)(Event*)) {
    if (count > 0 && !events) return WAIT_FAILED;
    for (uint32_t i = 0; i < count; ++i) {
        if (!events[i]) return WAIT_FAILED;
    }
    std::unique_lock<std::mutex> lock(SignalMutex());
    auto deadline = Deadline(ms);
    for (bool last = false;;) {
        int32_t i = TakeFirst(events, count, take);
        if (i >= 0) return WAIT_OBJECT_0 + static_cast<uint32_t>(i);
        if (queue && !queue->empty()) return WAIT_OBJECT_0 + count;
        // A poll returns at once: a timed wait on a deadline already past still costs a
        // kernel timer's slack, which frame-stepped sound pays several times a frame.
        if (last || ms == 0) return WAIT_TIMEOUT;
        last = SignalCondition().wait_until(lock, deadline) == std::cv_status::timeout;
    }
}

} // namespace

uint32_t WaitForMultipleEvents(Event* const* events, uint32_t count, uint32_t ms) {
    if (count == 0) return WAIT_FAILED;
    return WaitEvents(events, count, ms, nullptr, [](Event* e) { return e->TakeLocked(); });
}

bool ThreadQueue::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    {
        std::lock_guard<std::mutex> lock(SignalMutex());
        if (!m_open) return false;
        m_queue.push_back({message, wParam, lParam});
    }
    SignalCondition().notify_all();
    return true;
}

bool ThreadQueue::PeekMessage(ThreadMsg* out, bool remove) {
    std::lock_guard<std::mutex> lock(SignalMutex());
    if (m_queue.empty()) return false;
    if (out) *out = m_queue.front();
    if (remove) m_queue.pop_front();
    return true;
}

uint32_t ThreadQueue::MsgWaitForMultipleEvents(Event* const* events, uint32_t count, uint32_t ms) {
    return WaitEvents(events, count, ms, &m_queue, [](Event* e) { return e->TakeLocked(); });
}

Thread::~Thread() {
    if (!m_thread.joinable()) return;
    if (!WaitForExit(2000)) {
        OutputDebugStringA("plat::Thread: thread still running at destruction, detached\n");
        m_thread.detach();
    }
}

bool Thread::IsRunning() const {
    return m_thread.joinable() && !(m_queue && m_queue->m_exited.IsSet());
}

bool Thread::Start(Body body) {
    if (IsRunning()) return false;
    if (m_thread.joinable()) m_thread.join();
    auto queue = std::make_shared<ThreadQueue>();
    queue->m_open = true;
    try {
        m_thread = std::thread([queue, body = std::move(body)]() mutable {
            uint32_t code = body ? body(*queue) : 0;
            queue->m_exitCode.store(code);
            {
                std::lock_guard<std::mutex> lock(SignalMutex());
                queue->m_open = false;
                queue->m_queue.clear();
            }
            queue->m_exited.Set();
        });
    } catch (...) {
        return false;
    }
    m_queue = std::move(queue);
    return true;
}

bool Thread::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return m_queue && m_queue->PostMessage(message, wParam, lParam);
}

bool Thread::WaitForExit(uint32_t ms) {
    if (!m_thread.joinable()) return true;
    if (!m_queue->m_exited.Wait(ms)) return false;
    m_thread.join();
    return true;
}

} // namespace plat

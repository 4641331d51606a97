#pragma once
// Events, threads and thread messages as the sound threads use them: auto- or
// manual-reset events that a buffer notification or another thread signals, waits on one
// or several events with a bound, and a thread with a message queue that can be waited on
// together with events. Every wait takes a bound in milliseconds; there is no infinite
// wait, so a missed signal costs at most the bound.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace plat {

constexpr uint32_t WAIT_OBJECT_0 = 0;
constexpr uint32_t WAIT_TIMEOUT = 258;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;

// Thread messages.
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_USER = 0x0400;

class Event {
public:
    explicit Event(bool manualReset = false, bool initialState = false)
        : m_manual(manualReset), m_signalled(initialState) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    // true when the event was signalled within ms milliseconds; an auto-reset event is
    // reset by the wait that sees it.
    bool Wait(uint32_t ms);
    bool IsSet() const;

private:
    friend uint32_t WaitForMultipleEvents(Event* const* events, uint32_t count, uint32_t ms);
    friend class ThreadQueue;
    bool TakeLocked();

    const bool m_manual;
    bool m_signalled;
};

// WAIT_OBJECT_0 + i for the first signalled event of the array (taking it when it
// resets automatically), WAIT_TIMEOUT after ms milliseconds, WAIT_FAILED for a bad array.
uint32_t WaitForMultipleEvents(Event* const* events, uint32_t count, uint32_t ms);

struct ThreadMsg {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// The message queue of a thread, shared by the thread object and the running body, so
// that a body left running past its owner (see ~Thread) still has its queue.
class ThreadQueue {
public:
    // Appends a message; false once the thread has ended.
    bool PostMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // The oldest message, taken out of the queue when remove is true; false when empty.
    bool PeekMessage(ThreadMsg* out, bool remove);
    // As WaitForMultipleEvents, but also returns WAIT_OBJECT_0 + count as soon as the
    // queue holds a message.
    uint32_t MsgWaitForMultipleEvents(Event* const* events, uint32_t count, uint32_t ms);

private:
    friend class Thread;
    friend class ThreadProbe;
    std::deque<ThreadMsg> m_queue;
    bool m_open = false;
    std::atomic<uint32_t> m_exitCode{0};
    Event m_exited{true, false};
};

// A thread with a message queue. The body gets the queue to read its messages from.
class Thread {
public:
    using Body = std::function<uint32_t(ThreadQueue& queue)>;

    Thread() = default;
    // A thread still running at destruction is given a bounded wait and then detached,
    // with a debug line: nothing blocks for ever here.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // false while a thread of this object runs, or when none can be created.
    bool Start(Body body);
    // Appends a message to the thread's queue; false when the thread is not running.
    bool PostMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // true when the thread has ended within ms milliseconds (it is then joined); true at
    // once when no thread was started.
    bool WaitForExit(uint32_t ms);
    bool IsRunning() const;

private:
    friend class ThreadProbe;
    std::thread m_thread;
    std::shared_ptr<ThreadQueue> m_queue;
};

} // namespace plat

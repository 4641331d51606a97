#pragma once
// What tests read of a thread object: the exit code its last body returned.
#include "Platform/Sound/PlatEvent.h"

namespace plat {

class ThreadProbe {
public:
    explicit ThreadProbe(const Thread& thread) : m_thread(thread) {}
    uint32_t GetExitCode() const {
        return m_thread.m_queue ? m_thread.m_queue->m_exitCode.load() : 0;
    }

private:
    const Thread& m_thread;
};

} // namespace plat

#pragma once
// What tests read of a replay: the frame it stands at and the path it opened.
#include "Game/Core/Replay.h"

class ReplayProbe {
public:
    explicit ReplayProbe(const Replay& replay) : m_replay(replay) {}
    int32_t GetFrame() const { return m_replay.m_frame; }
    const std::string& GetPath() const { return m_replay.m_path; }

private:
    const Replay& m_replay;
};

#pragma once
// What tests read of the sound test beyond what the game asks of it: its mode, index and
// playing flag.
#include "Game/Debug/SoundTest.h"

class SoundTestProbe {
public:
    explicit SoundTestProbe(const SoundTest& t) : m_t(t) {}
    int32_t GetMode() const { return m_t.m_mode; }
    int32_t GetIndex() const { return m_t.m_index[m_t.m_mode]; }
    int32_t IsPlaying() const { return m_t.m_playing; }

private:
    const SoundTest& m_t;
};

#pragma once
// What tests read of the map viewer's launcher beyond what the game asks of it: its step and
// cursor.
#include "Game/Debug/MapTest.h"

class MapTestProbe {
public:
    explicit MapTestProbe(const MapTest& t) : m_t(t) {}
    int32_t GetStep() const { return m_t.m_step; }
    int32_t GetCursor() const { return m_t.m_cursor; }

private:
    const MapTest& m_t;
};

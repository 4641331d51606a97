#pragma once
// What tests read of the wave generator beyond what the game asks of it: its place in the entry
// list, its steps, its end and stop flags and its running spawners.
#include "Game/Stage/EnemyGen.h"

class EnemyGenProbe {
public:
    explicit EnemyGenProbe(const EnemyGen& gen) : m_gen(gen) {}
    const EntryRecord* Cursor() const { return m_gen.m_cursor; }
    int32_t Steps() const { return m_gen.m_steps; }
    bool IsEnded() const { return m_gen.m_ended != 0; }
    bool IsStopped() const { return m_gen.m_stopped != 0; }
    int32_t SpawnerCount() const { return m_gen.m_spawners.Count(); }

private:
    const EnemyGen& m_gen;
};

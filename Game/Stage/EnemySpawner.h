#pragma once
// A wave spawner of the enemy generator, an element of the global spawner pool: it walks
// one spawn group's timeline.
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class GroupEntry;

class EnemySpawner : public SNode {
public:
    EnemySpawner() = default;
    ~EnemySpawner() override = default;

    // Starts the timeline at its first entry.
    void SetTimeline(const GroupEntry* group) {
        m_cursor = group;
        m_frames = 0;
        m_done = 0;
        m_entryIndex = 0;
    }

    const GroupEntry* m_cursor = nullptr; // the next entry to spawn
    int32_t m_frames = 0;                 // ticks since the spawner started
    int32_t m_done = 0;
    int32_t m_entryIndex = 0; // entries spawned so far
};

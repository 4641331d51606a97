#pragma once
// The wave generator: a member of the process that owns a wave sequence. It walks an
// entry list of an enemy data file a step a frame; each step starts a spawner for one
// spawn group, which spawns the group's small enemies into the Game's layer 2 at their
// frames and placements. Between steps it waits a number of frames or for a clear screen.
#include "Vrek/Kernel/SList.h"

#include <cstdint>

class EntryRecord;
class EnemySpawner;
class GroupEntry;
class SProc;
class StateDigest;
class Zako;
class ZakoDef;

class EnemyGen {
public:
    static constexpr int32_t EnemySpawnerCapacity = 64;

    EnemyGen();
    ~EnemyGen();
    EnemyGen(const EnemyGen&) = delete;
    EnemyGen& operator=(const EnemyGen&) = delete;

    // Deletes the spawners and clears the state: idle, no list.
    void Init();
    // Init, then the list's first step starts in the next Update.
    void Start(const EntryRecord* list);
    // Nothing more happens: running spawners freeze, spawned enemies live on.
    void Stop();
    // One frame.
    void Update();

    void StartSpawner(const GroupEntry* group);
    void TickSpawners();
    void ClearSpawners();
    // True while the host's layer 2 holds any process.
    bool AnyZakoAlive() const;
    void SpawnerTick(EnemySpawner& spawner);
    void SpawnZako(const GroupEntry& entry, int32_t entryIndex);

    // An enemy from the pool with its spawn at (trunc (x) x 256, trunc (y) x 256), in
    // play-field pixels with y downwards; not started. Null when the pool is full.
    static Zako* CreateZako(const ZakoDef* def, float x, float y);
    // User event 9 with arg to every process of the host's layer 2.
    void KillAllZako(int32_t arg);
    // Sizes the spawner pool; the Game's INIT calls it once.
    static void ReservePools();
    // The waves' live state for the replay digest: the running spawners and the spawns of
    // the enemies in the Game's layer 2.
    static void Digest(StateDigest& digest);

    // The process whose layer 2 takes the enemies; null (the default) is the Game.
    void SetHost(SProc* host) { m_host = host; }

private:
    // Tests read the state below through it.
    friend class EnemyGenProbe;

    SProc* Host() const;
    void StartStep();

    const EntryRecord* m_cursor = nullptr;
    int32_t m_frames = 0;
    int32_t m_waitClear = 0;
    int32_t m_delay = 0;
    int32_t m_ended = 0;
    int32_t m_stopped = 0;
    int32_t m_steps = 0;
    SList m_spawners;
    SProc* m_host = nullptr;
};

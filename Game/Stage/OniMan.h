#pragma once
// The oni spawner, a persistent process on the Game's layer 7: once started (a boss's
// time ran out) it sends ever larger and faster waves of oni in from the edges of the
// field every 257 frames, each chasing one player, with a looping sound, until it is
// stopped or switched off. The oni only touch the players; the collision pass tells the
// player, never the spawner.
#include "Game/Stage/Oni.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Player;

class OniMan : public SProc {
public:
    enum State : int32_t { kOff = 0, kRunning = 1, kStopped = 2 };

    static constexpr int32_t kOniCapacity = 128;
    static constexpr int32_t kGroup = 11;
    static constexpr int32_t kWaveInterval = 257;
    static constexpr float kRadius = 24.0f;
    static constexpr float kFirstSpeed = 2.0f;
    static constexpr float kSpeedStep = 0.125f;
    // The most an oni turns in one steering step, in turns.
    static constexpr float kMaxTurn = 0.02f;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    // A contact (event 7) stops the spawner. Its oni are deleted at the next MAIN, as the
    // collision pass may still be walking them when the event comes.
    void HandleUser(int32_t event, SEventArg arg) override;

    virtual void SpawnWave();
    // Deletes every oni; the spawned count starts over.
    virtual void KillAll();
    // 0 off, 1 running, 2 stopped: off -> running starts the sound and the waves, leaving
    // running deletes every oni and stops the sound, and a stopped spawner starts again
    // only after it was switched off. Other changes do nothing.
    virtual void SetState(int32_t s);
    virtual int32_t GetState() { return m_state; }

    // One oni for the player of a slot, entering from below or either side; none when
    // the pool or the sprite requests are used up.
    Oni* SpawnOni(int32_t slot, float speed);

    int32_t GetSpawnedCount() const { return m_spawned; }
    ObjPool<Oni>& OniPool() { return m_onis; }

private:
    // Tests read the state below through it.
    friend class OniManProbe;

    void Steer(Oni& oni, Player& player);

    ObjPool<Oni> m_onis;
    int32_t m_state = kOff;
    int32_t m_level = 1;
    int32_t m_spawned = 0;
    int32_t m_frame = 0;
    uint8_t m_stopRequested = 0;
};

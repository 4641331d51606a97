#pragma once
// The player-shot manager, a persistent process on the Game's layer 7 (which runs on while
// time is stopped): the pool of every player shot in flight. It makes the volleys the
// players ask for, moves, animates and retires the shots in its END, answers the collision
// pass's hit reports and removes shots by side. Each shot keeps its owner's live-shot count
// in step: one up when it is made, one down (never below 0) when it goes.
#include "Game/Player/PShot.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Player;

// One player shot: its shooter (credited with the hits, its live-shot count kept), the shot
// type of the volley, the sprite kind, where it starts and how fast it flies.
struct PShotSpawn {
    Player* owner = nullptr;
    int32_t type = 0;
    int32_t kind = 0;
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int32_t power = 0;
    float rotation = 0.0f; // the sprite's, for kinds 34 and 35
};

class PShotMan : public SProc {
public:
    static constexpr int32_t kShotCapacity = 128;
    static constexpr int32_t kGroup = 1;
    // How far past the field's top and bottom a shot may fly.
    static constexpr float kVerticalMargin = 32.0f;

    // The sprite kinds.
    enum Kind : int32_t {
        kZalineRight = 34,
        kZalineLeft = 35,
        kZalineHomingRight = 36,
        kZalineHomingLeft = 37,
        kVaroNormal = 104,
        kVaroTension = 105,
        kOspelNormal = 106,
        kOspelTension = 107,
        kOspelTimeStop = 109,
    };

    void HandleInit(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleUser(int32_t event, SEventArg arg) override;

    // One volley of a shot type; the two last words are not read.
    void Fire(Player* player, int32_t type, int32_t, int32_t);
    // Has no effect.
    void FireAt(int32_t, const float*, int32_t, int32_t, int32_t) {}
    // One shot; null (nothing changed) when the pool or the sprite batch is used up.
    PShot* Spawn(const PShotSpawn& a);
    // Side 0: the shots of even factory indexes, 1: odd ones, 2: all; any other value
    // removes nothing. The age of the last shot removed, -1 when none was.
    int32_t KillShots(int32_t side);
    // A player that goes leaves its shots flying without a shooter: shots it fired in the
    // frame it was killed would otherwise credit, and count down on, a deleted player.
    void ForgetShooter(const Player* player);

    ObjPool<PShot>& ShotPool() { return m_shots; }

private:
    friend class PShotManProbe;
    // Lowers the owner's count and destroys the shot.
    static void Release(PShot& shot);
    void Update(PShot& shot);
    void Hit(PShot& shot);

    ObjPool<PShot> m_shots;
};

// The spark where a player's shot or dart hit and, one time in four, a streak thrown
// downwards. The draws are made whether or not the effects can be had, so a replay stays
// in step.
void SpawnShotHitSpark(const SVec4& at);

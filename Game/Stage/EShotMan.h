#pragma once
// The enemy-shot manager, a persistent process on the Game's layer 4: the pools of enemy
// shots and of their sparks, each beside the list of its live elements. Shots are fired
// by the bullet emitters and the stage boss, move in END, leave the field 48 pixels past
// its edges and are cancelled with a flash; the shootable kind 3 dies at its last hit and
// leaves a spark, which plays in DRAW. Touching a player is the player's business.
#include "Game/Stage/EShot.h"
#include "Game/Stage/EShotSpark.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class SGpSpriteBatch;
struct SGpFrameEntry;

class EShotMan : public SProc {
public:
    static constexpr int32_t kShotCapacity = 2048;
    static constexpr int32_t kSparkCapacity = 256;
    static constexpr int32_t kKinds = 9;
    static constexpr int32_t kShootableKind = 3;
    static constexpr int32_t kSparkKind = 7;
    // How far past the field's edges a shot still lives.
    static constexpr float kOffScreenMargin = 48.0f;
    // The collision radius of each kind.
    static constexpr float kShotRadiusByKind[kKinds] = {3, 3, 3, 3, 3, 3, 7, 0, 3};

    void HandleInit(int32_t arg) override;
    // The sparks, unless the game is paused.
    void HandleDraw(int32_t arg) override;
    // The shots.
    void HandleEnd(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    // Contacts of the shots' collision nodes.
    void HandleUser(int32_t event, SEventArg arg) override;

    // A shot of kind 0..8 at (x, y, z) moving by (vx, vy) a frame; null (nothing made) for
    // another kind, after a clear in this frame, or with the pool or the sprite batch full.
    // The manager owns the record; the last word is not read.
    EShot* Fire(int32_t kind, float x, float y, float z, float vx, float vy, int32_t unused = 0);
    // Every live shot goes, each leaving a cancel flash when flash is set; without it the
    // sparks go too. Fire refuses for the rest of the frame.
    void ClearAll(bool flash);
    // More than the margin outside the field (strictly).
    static bool IsOffScreen(const SVec4* position);
    // Each live shot once: updated, then destroyed when it is dead.
    void UpdateShots();

    LivePool<EShot>& Shots() { return m_shots; }
    ObjPool<EShot>& ShotPool() { return m_shots.Pool(); }

private:
    // Tests read the state below through it.
    friend class EShotManProbe;

    static SGpSpriteBatch* SpriteBatch();
    // The small hit flash of the effect manager where a shot is cancelled.
    static void SpawnCancelFlash(const EShot& shot);
    void SpawnSpark(const EShot& shot);
    // Kind 3 takes the damage of its partner; any other kind is cancelled at once.
    void TakeContact(HitCircle* node);

    LivePool<EShot> m_shots;
    LivePool<EShotSpark> m_sparks;
    int32_t m_clearFrame = -1;
};

#pragma once
// VARO's bomb, the player's child for the whole play. It sleeps until the player sets
// mode 1, then plays a frame-scripted explosion around him: sparks and a white ring close
// in while a shockwave shrinks onto him; debris falls at frame 52; from frame 53 flash
// quads, shards and 29 moving blast nodes whose circles (group 2) hurt the enemies. At
// frame 111 it hands him back to shooting, or to his familiar while shot is held.
//
// The sparks, shards and flash quads are pooled 2D effects owned by the player and drawn
// into the bomb's ribbon and quad primitives through its two hooks; the debris and blast
// nodes are its own pool, updated in END.
#include "Game/Core/SpriteOwner.h"
#include "Game/Player/BombBase.h"
#include "Game/Stage/HitCircle.h"
#include "Game/Toolkit/KeyCurve.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class S2PHook;

// A debris or blast node: its sprite request (whose position is the node's), the
// animation it shows, and how it moves.
class BVaroNode : public SpriteOwner<SNode> {
public:
    enum Phase : int32_t { kFlying = 0, kFalling = 1, kBlast = 2 };

    float* Position() { return &sprite->position.x; }

    SGpFrameSeq anim;
    int32_t life = 0;
    int32_t age = 0;
    int32_t phase = kFlying;
    int32_t blastIndex = -1;
    float speed = 0.0f;
    float angle = 0.0f; // turns
    float maxFall = 0.0f;
    float fadeStep = 0.0f;
};

// One row of the blast table: the script step it is spawned on, its size class, its
// offset from the player, direction (1/512 turn) and speed (1/256 unit a frame).
struct BVaroBlastRow {
    uint8_t step;
    uint8_t sizeClass; // 3 ends the table
    int16_t dx, dy;
    int16_t angle;
    int16_t speed;
};

class BVaro : public BombBase {
public:
    static constexpr int32_t kBlastCount = 29;
    static constexpr int32_t kDebrisCapacity = 200;
    static constexpr int32_t kRingVertices = 130;
    static constexpr int32_t kRibbonVertices = 4000;
    static constexpr int32_t kFlashQuads = 200;
    static constexpr int32_t kBlastGroup = 2;
    static constexpr int32_t kBlastValue = 4;
    // Script frames.
    static constexpr int32_t kSparkFrames = 20;
    static constexpr int32_t kDebrisFrame = 52;
    static constexpr int32_t kBlastFrame = 53;
    static constexpr int32_t kShardLastFrame = 59;
    static constexpr int32_t kBlastLastFrame = 63;
    static constexpr int32_t kHandBackFrame = 111;
    static constexpr int32_t kRingEndFrame = 52;

    BVaro() = default;
    ~BVaro() override;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t) override {}
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t, SEventArg) override {}
    // 1 starts the script from frame 0, 2 is the player's second stage (the script runs
    // on), 4 cancels everything under way, 0 rests; the mode is then stored.
    void SetMode(int32_t mode, int32_t arg) override;

    // The white ring's outer radius on a frame of the script.
    static float RingRadius(int32_t frame);
    static const BVaroBlastRow* BlastTable();
    static float BlastRadius(int32_t sizeClass);

private:
    friend class BVaroProbe;
    void Step();
    void StepShockwave();
    void UpdateNodes();
    void UpdateNode(BVaroNode& node);
    void SpawnDebris(int32_t kind);
    bool SpawnBlast(int32_t row);
    void SpawnBlastStep(int32_t step);
    void FlashBurst(int32_t step);
    void SpawnSpark(float length, float speed);
    void SpawnShard(float length, float speed, int32_t life);
    void Cancel();
    void KillPlayerEffects();
    void DrawRing();
    void DrawShockwave();
    const float* OwnerPosition() const;
    void PlayOwnerSe(int32_t voice);

    static void ResetRibbon(S2PHook* hook);
    static void DrawRibbon(S2PHook* hook);
    static void ResetFlash(S2PHook* hook);
    static void DrawFlash(S2PHook* hook);

    // Nothing sizes it or takes from it.
    ObjPool<SNode> m_unsizedPool;
    LivePool<BVaroNode> m_nodes;
    HitCircle m_circles[kBlastCount];
    SVec4 m_blastAt[kBlastCount];
    int32_t m_frame = 0;
    int32_t m_sparkAcc = 0;
    SGpObj_PrimD m_ring;
    SGpObj_PrimDT m_ribbon;
    SGpObj_PrimDTQuad m_flash;
    S2PHook* m_ribbonHook = nullptr;
    S2PHook* m_flashHook = nullptr;
    SGpObj_Blend m_blend;
    uint8_t m_shockVisible = 0;
    float m_shockScale = 0.0f;
    float m_shockOpacity = 0.0f;
    SGpObj_Model m_shockModel;
    SGpFrame m_shockNode;
    KeyCurve m_shockScaleCurve;
    KeyCurve m_shockClock;
    SVec4 m_blastCentre{0.0f, 0.0f, 0.0f, 0.0f};
};

BombBase* MakeBVaro();

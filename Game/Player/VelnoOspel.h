#pragma once
// OSPEL's familiar: a process without a body that, on each attack order, throws two darts
// from her two option positions. The darts are collision circles of group 9 that fly
// straight, damage the first enemy they touch and vanish at the field's edge. They move in
// END, so they fly on while time is stopped.
#include "Game/Core/PlayerAttacker.h"
#include "Game/Core/SpriteOwner.h"
#include "Game/Player/VelnoBase.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/ObjPool.h"

#include <cstdint>

class VelnoOspelDart : public SpriteOwner<HitCircle> {
public:
    int32_t age = 0;
    SVec2 velocity{0.0f, 0.0f};
    SVec4 position{0.0f, 0.0f, 0.0f, 0.0f};
    SGpFrameSeq anim;
};

class VelnoOspel : public VelnoBase, public PlayerAttacker {
public:
    static constexpr int32_t kDarts = 30;
    static constexpr int32_t kGroup = 9;
    static constexpr float kRadius = 18.0f;
    static constexpr float kSpeed = 28.0f;
    static constexpr float kSpin = 0.013888889f; // 1/72 turn
    enum Order : int32_t { kAttack = 1, kReturn = 3 };

    explicit VelnoOspel(int32_t variant) : m_variant(variant) {}
    ~VelnoOspel() override;

    void HandleDraw(int32_t) override {}
    void HandleMain(int32_t) override {}
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t) override {}
    void HandleUser(int32_t event, SEventArg arg) override;
    // Order 1 throws two darts; every other order does nothing.
    void Command(int32_t order, int32_t arg) override;
    Player* GetAttackingPlayer() const override { return m_owner; }

    // One dart from the pool with a sprite of batch 7; null (nothing taken) when either is
    // used up.
    VelnoOspelDart* SpawnDart(float x, float y, float vx, float vy, float scaleX, float scaleY,
                              uint32_t value, float rotation);
    // The two darts' headings (turns) of one order, for an option angle and facing.
    static void DartHeadings(int32_t variant, float angle, float facing, float* q1, float* q2);

private:
    friend class VelnoOspelProbe;
    void Attack();
    void Hit(VelnoOspelDart& dart);

    ObjPool<VelnoOspelDart> m_darts;
    int32_t m_variant = 0;
};

VelnoBase* CreateVelnoOspel0();
VelnoBase* CreateVelnoOspel1();

#pragma once
// Thin light rays that flicker around a player from multiplier level 2 up, brighter at
// higher levels: spawned four at a time, each a wedge from the player's centre out to
// radius 65 that turns slowly, brightens and fades over 40 frames.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SNode.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Player;

struct MultiplierRay : SNode {
    float points[6][2];
    float angle; // turns
    int32_t life;
    int32_t age;
    int32_t level;
};

class MultiplierRayPool : public ObjPool<MultiplierRay> {};

class MultiplierRays : public SProc {
public:
    static constexpr int32_t kCapacity = 20;
    static constexpr int32_t kLife = 40;
    static constexpr float kLength = 65.0f;

    MultiplierRays() = default;
    ~MultiplierRays() override { ReleaseRays(); }

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t arg) override;

    // Four rays a quarter turn apart, each turned at random by up to 2/15 turn; as many
    // as the pool still holds.
    void Spawn(int32_t level);
    // Ages the rays, deletes the spent ones and writes the rest as shapes.
    void Update();

    // The peak brightness of a multiplier level (0 outside 0..8).
    static float Brightness(int32_t level);

private:
    friend class MultiplierRaysProbe;
    void ReleaseRays();

    SGpObj_PrimD m_shapes;
    MultiplierRayPool m_pool;
    SList m_rays;
    Player* m_player = nullptr;
};

#pragma once
// The light stone's glow: a child task of the stone that now and then throws four thin
// light rays around it, each fading in and out over 40 frames while it turns slowly; the
// rays widen while the stone's hit ring runs. It receives MAIN, DRAW and KILL only through
// the stone, and allocates nothing after its INIT.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SNode.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Zako;

class ZakoGlowRay : public SNode {
public:
    SVec2 points[6];
    float angle = 0.0f; // turns
    int32_t life = 40;
    int32_t age = 0;
    int32_t brightness = 0; // index into the glow's table
};

class ZakoGlow : public SProc {
public:
    static constexpr int32_t kRays = 20;
    static constexpr int32_t kRayVertices = 6;
    static constexpr int32_t kSpawnBrightness = 8;
    static constexpr float kRayLength = 65.0f;

    explicit ZakoGlow(Zako* stone) : m_stone(stone) {}

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t arg) override;

    // Four rays a quarter turn apart, each turned at random; the last one made, or null
    // when the pool was empty before the first.
    ZakoGlowRay* SpawnRays(int32_t brightness);

private:
    // Tests read the state below through it.
    friend class ZakoGlowProbe;

    void WriteRay(int32_t slot, const ZakoGlowRay& ray, float x, float y);

    Zako* m_stone;
    LivePool<ZakoGlowRay> m_rays;
    SGpObj_PrimD m_prim;
    float m_brightness[9] = {0, 0, 0.2f, 0.25f, 0.5f, 0.75f, 0.8f, 0.9f, 1.0f};
    float m_scale = 1.0f;
    float m_targetScale = 1.0f;
};

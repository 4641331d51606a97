#pragma once
// The effects of ZALINE's familiar: its five particle lists (charge and beam sparks, the
// burst's smoke, the impact's streaks and glow), the burst (a spinning ring with smoke
// that flashes at the familiar when its beam starts, a smaller puff when it leaves) and
// the impact (a pulsing sprite, a glow disc, streaks, sparks and a ring at the meeting
// point of the beam halves). All live in the familiar and keep fading out after a release.
#include "Game/Player/EffectModel.h"
#include "Game/Player/GlowSpot.h"
#include "Game/Player/ParticleList.h"
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/hga/HgaAnim.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

namespace velnozaline {

class ChargeSparkList : public ParticleList {
public:
    void Init();
    void Integrate(Particle& p) override;
    void EmitSpark(float x, float y);
};

class BeamSparkList : public ParticleList {
public:
    void Init(int32_t side);
    void Integrate(Particle& p) override;
    void EmitSpark(float x, float y, float vx, float vy);
};

class SmokeList : public ParticleList {
public:
    void Init();
    void Integrate(Particle& p) override;
    void EmitSmoke(float x, float y, float vx);
};

class StreakList : public ParticleList {
public:
    void Init(int32_t side);
    void Integrate(Particle& p) override;
    void EmitStreak(float x, float y, float speed);
    void EmitImpactSpark(float x, float y);
};

class GlowList : public ParticleList {
public:
    void Init(int32_t side);
    void Integrate(Particle& p) override;
    void EmitGlow(float x, float y);

private:
    int32_t m_side = 0;
};

class Burst {
public:
    static constexpr int32_t kFrames = 60;

    void Init(int32_t side);
    void SetPosition(const float* p) { m_position = SVec4(p[0], p[1], p[2], 0.0f); }
    // The ring from its start, with eight pairs of smoke.
    void Start();
    // Four pairs of smoke and nothing else.
    void Puff();
    void Update();
    void Draw();
    void Clear();

private:
    friend class BurstProbe;
    void Pairs(int32_t n);

    SVec4 m_position;
    int32_t m_timer = -1;
    float m_spin = 0.0f;
    float m_scale = 0.0f;
    float m_scaleSpeed = 0.0f;
    float m_opacity = 0.0f;
    EffectModel m_ring;
    SmokeList m_smoke;
    int32_t m_side = 0;
};

class Impact {
public:
    static constexpr int32_t kRingOwner = 4;

    Impact() = default;
    Impact(const Impact&) = delete;
    Impact& operator=(const Impact&) = delete;
    ~Impact();

    void Init(int32_t side);
    void SetPosition(const SVec4& p);
    // Forty streaks and the expanding ring.
    void Start();
    void Stop() { m_timer = -1; }
    void Update();
    void Draw();
    void Clear();

private:
    friend class ImpactProbe;
    int32_t m_side = 0;
    SVec4 m_position;
    int32_t m_timer = -1;
    SMatrix m_matrix = SMatrix::FromPreset(1);
    SpriteBatchRenderer m_batch;
    HgaSprite* m_sprite = nullptr; // owned
    HgaAnim m_anim;
    StreakList m_streaks;
    GlowList m_glow;
    GlowSpot m_disc;
    float m_glowScale = 0.0f;
    float m_glowPhase = 0.0f;
};

} // namespace velnozaline

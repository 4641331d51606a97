#pragma once
// The small lights of the staff roll: each rises swaying through the field, brakes to a
// stop when the roll ends, then gathers at the centre. StaffRollParticles is the field of
// them: its pool, the list of the live ones in creation order and the batch that draws
// their sprites.
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Vrek/Kernel/LivePool.h"

#include <cstdint>

class SRsc;

class StaffRollParticle : public SNode {
public:
    enum Mode : int32_t { kRising = 0, kBraking = 1, kGathering = 2 };

    // Releases the sprite; the node leaves its list.
    ~StaffRollParticle() override;

    // Sprite, position, sway period, sway and speed in one call.
    void Set(HgaSprite* s, const SVec4& at, int32_t swayPeriod, float centre, float amplitude,
             float speed);
    void Update();
    void Rise();
    void MoveToCentre();
    void StartBrake();
    void StartGather();
    bool IsFinished() const;

    HgaSprite* sprite = nullptr;
    SVec4 start;
    SVec4 position;
    float swayCentre = 0.0f;
    float swayAmplitude = 0.0f;
    int32_t mode = kRising;
    int32_t counter = 0;
    int32_t period = 1; // sway cycle (rising) or gathering duration
    int32_t brakeFrames = 0;
    float scale = 1.0f;
    float verticalSpeed = 0.0f;

private:
    void Place();
};

class StaffRollParticles {
public:
    static constexpr int32_t kCapacity = 256;

    StaffRollParticles();
    StaffRollParticles(const StaffRollParticles&) = delete;
    StaffRollParticles& operator=(const StaffRollParticles&) = delete;
    // The particles go before the batch their sprites belong to.
    ~StaffRollParticles();

    // The animation and the texture new particles show. An animation without frames (its
    // resource failed to load) makes no particles.
    void Setup(HgaAnim* anim, SRsc* image);
    // With chance p a particle just below the field rising at a random place.
    void SpawnRising(float p);
    // With chance p a particle 8 units outside a random edge, gathering at once.
    void SpawnEdge(float p);
    // Each particle, in creation order, goes when finished or takes its step.
    void Update();
    void Brake();
    void Gather();
    void Clear();
    // A looping sprite of anim on the particle texture at the origin; null when the sprite
    // pool is exhausted.
    HgaSprite* NewSprite(HgaAnim* anim);

    SpriteBatchRenderer& Batch() { return m_batch; }

private:
    // Tests read the state below through it.
    friend class StaffRollParticlesProbe;

    StaffRollParticle* NewParticle(float p, HgaSprite** sprite);
    static bool Drawable(const HgaAnim* anim);

    SpriteBatchRenderer m_batch;
    ObjPool<StaffRollParticle> m_pool;
    LiveList<StaffRollParticle> m_list{m_pool};
    HgaAnim* m_anim = nullptr;
    SRsc* m_image = nullptr;
};

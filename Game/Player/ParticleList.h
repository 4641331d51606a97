#pragma once
// Short-lived sprite particles that share one ".hga" animation, one texture and one draw
// priority, moved by per-frame integration and drawn through one batch. Owners set a list
// up once, emit, update and draw it every frame and clear it when they go; users derive
// to fade, shrink or spin the particles on top of the base motion.
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/hga/HgaAnim.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>
#include <vector>

class SRsc;

// A looping request of the batch on the animation: white, texture index 0 of the image,
// at the origin, scale 1, unturned. Null when the shared sprite pool is exhausted.
HgaSprite* NewAnimSprite(SpriteBatchRenderer& batch, HgaAnim* anim, SRsc* image,
                         int32_t textureWidth, int32_t textureHeight);
// The animation of a loaded ".hga" resource; anything else leaves it empty.
void ParseAnimation(HgaAnim& anim, SRsc* hga);

struct Particle {
    HgaSprite* sprite = nullptr; // owned
    SVec4 position;
    SVec4 velocity;
    SVec4 acceleration;
    int32_t life = -1; // -1 endless; a positive life counts down, 0 removes it
};

class ParticleList {
public:
    ParticleList();
    ParticleList(const ParticleList&) = delete;
    ParticleList& operator=(const ParticleList&) = delete;
    virtual ~ParticleList();

    // A resource that is not a loaded ".hga" leaves the animation empty: its particles
    // show nothing.
    void Setup(SRsc* hga, SRsc* texture, int32_t textureWidth, int32_t textureHeight,
               int32_t priority);
    // A new particle at the front, at (x, y) with no motion and an endless life. Null
    // when the shared sprite pool is exhausted: the particle is skipped. The pointer
    // holds until the list changes again.
    Particle* Emit(float x, float y);
    // The base motion of one frame: life, position, velocity, then the sprite follows.
    virtual void Integrate(Particle& p);
    // Oldest first; a particle whose life is 0 after its step goes.
    void Update();
    void SetOrigin(const float* xyz);
    void Draw();
    void Clear();

    // Below that life: opacity down by fade and both scales times shrink each frame.
    static void FadeBelow(Particle& p, int32_t life, float fade, float shrink);

private:
    friend class ParticleListProbe;
    HgaAnim m_anim;
    SpriteBatchRenderer m_batch;
    SRsc* m_texture = nullptr;
    int32_t m_textureWidth = 0;
    int32_t m_textureHeight = 0;
    int32_t m_priority = 0;
    std::vector<Particle> m_particles; // index 0 the newest
    SGpObj_World m_transform;
};

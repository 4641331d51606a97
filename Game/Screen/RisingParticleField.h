#pragma once
// The staff roll's rising lights on their own over its blue gradient: a field that starts
// full (its first update runs 600 frames of them at once) and then lets a new light rise
// with a chance of 1/12 a frame. Nothing in the program shows it yet.
#include "Game/Screen/StaffRollParticle.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"

#include <cstdint>

class RisingParticleField {
public:
    static constexpr int32_t kPrefillFrames = 600;
    static constexpr float kChance = 1.0f / 12.0f;

    RisingParticleField();

    // The lights' animation and texture (an animation without frames makes none).
    void Setup(HgaAnim* anim, SRsc* image);
    void Update();
    void Draw();

private:
    // Tests read the state below through it.
    friend class RisingParticleFieldProbe;

    void Step();

    StaffRollParticles m_particles;
    SGpObj_PrimDQuadV m_background;
    bool m_prefilled = false;
};

#pragma once
// Further elements of the effect burst stage that nothing in the test fires: a sprite that
// sways wider and wider as it rises, one that follows a random Bezier curve up from a
// point while it fades, and the model particle. The sway and curve pools are never given
// a capacity, so a spawn from them finds no slot; the model particles have a few slots so
// that they can be tried.
#include "Game/Debug/StageTestParticle.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class PrimEntryA;
struct SGpFrameEntry;

class StageTestSway : public SNode {
public:
    ~StageTestSway() override;
    // One frame; false once the sprite has lived its life (the caller deletes it).
    bool Update();

    SVec4 start;
    SVec4 colour;
    int32_t age = 0, life = 0;
    float spin = 0.0f;   // turns a frame
    int32_t phase = 0;   // frames added to the age in the sway
    float period = 1.0f; // frames of one sway
    float rise = 0.0f;   // units a frame
    float amplitude = 0.0f;
    SGpFrameSeq frames;
    PrimEntryA* sprite = nullptr;
};

class StageTestCurve : public SNode {
public:
    ~StageTestCurve() override;
    bool Update();

    int32_t age = 0, life = 0;
    SVec4 points[4];
    PrimEntryA* sprite = nullptr;
};

class StageTestSpare {
public:
    // Our choice: nothing gives the model particles a capacity, and a handful is enough to
    // try them.
    static constexpr int32_t kParticleCapacity = 8;

    StageTestSpare();

    // A sway sprite at the position with its sequence, period (frames) and rise (units a
    // frame); null when its pool or its batch has no room.
    StageTestSway* SpawnSway(const SVec4& position, const SGpFrameEntry* seq, float period,
                             float rise, int32_t life);
    // A curve sprite from the position, bending out to the right (side 1) or left (-1).
    StageTestCurve* SpawnCurve(const SVec4& position, int32_t side);
    void Update();
    // Walks the sway list and leaves every element as it is.
    void WalkSways();

    // A model particle of the model (its instance hung on the particle's frame) and the
    // image (texture 0 on the frame, one scrolled material a texture), eased by kind from
    // the start to the end scale (x, y) and opacity (w) over life frames on a copy of the
    // matrix; null when the pool is full. The model and image stay the caller's and must
    // outlive the particle.
    StageTestParticle* SpawnParticle(int32_t priority, SineEasing easing, SRsc* model, SRsc* image,
                                     const SVec4& startScale, const SVec4& endScale,
                                     const SVec4& startColour, const SVec4& endColour, int32_t life,
                                     const SMatrix& matrix);
    void UpdateParticles();
    void DrawParticles();

private:
    friend class StageTestSpareProbe;

    LivePool<StageTestSway> m_sways;
    LivePool<StageTestCurve> m_curves;
    LivePool<StageTestParticle> m_particles;
};

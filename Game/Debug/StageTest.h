#pragma once
// The effect burst test stage: a translucent red band over the bottom of the field and,
// on each SHOT, a burst of 28 animated sprites from (-200, -200): one standing still at
// the centre, nine slower and eighteen faster ones slowing down as they fly out, growing
// and fading over 316 frames. It has no exit of its own.
#include "Game/Debug/StageTestSpare.h"
#include "Game/Stage/StageBase.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class PrimEntryA;
struct SGpFrameEntry;

// One sprite of a burst: it eases up to 0.9 of its peak scale over its grow frames, then
// grows on slowly while it fades, and ends after both.
class StageTestBurst : public SNode {
public:
    ~StageTestBurst() override;

    // Steps one frame; false when the sprite has ended (the caller deletes it).
    bool Update();

    PrimEntryA* sprite = nullptr;
    SGpFrameSeq frames;
    float startScale = 0.0f, peakScale = 0.0f;
    int32_t grow = 0, fade = 0;
    SVec4 velocity;
    float damping = 0.0f;
    int32_t age = 0;
};

// A sprite that grows over ten frames, then drifts on until it is 181 frames old.
class StageTestDrift : public SNode {
public:
    ~StageTestDrift() override;

    bool Update();

    int32_t age = 0;
    int32_t phase = 0; // 0 growing, 1 drifting
    PrimEntryA* sprite = nullptr;
    SGpFrameSeq frames;
    float damping = 0.0f;
    float startScale = 0.0f, endScale = 0.0f;
    SVec4 velocity, drift;
};

// Defined with the stage; nothing reads it.
extern const SVec4 StageTestSpareVector;

class StageTest : public StageBase {
public:
    static constexpr int32_t kBurstCapacity = 100;
    static constexpr int32_t kDriftCapacity = 512;
    static constexpr int32_t kBurstSprites = 28;
    static constexpr int32_t kGrowFrames = 15;
    static constexpr int32_t kFadeFrames = 300;

    StageTest();

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t arg) override;

    // One burst sprite: null (nothing changed) when the pool is full or the batch has no
    // free sprite request.
    StageTestBurst* SpawnBurst(int32_t priority, const SVec4& position, const SGpFrameEntry* seq,
                               int32_t grow, int32_t fade, float rotation, float startScale,
                               float peakScale, const SVec4& velocity, float damping);
    // The 28 sprites of one burst from a centre.
    void FireBurst(const SVec4& centre);
    // A drift sprite at the burst centre; nothing in the test fires one.
    StageTestDrift* SpawnDrift(const SVec4& velocity, const SVec4& drift, float startScale,
                               float endScale, float damping);

    // Three entry points the stage keeps without behaviour; nothing calls them.
    int32_t ReservedQuery() const { return 0; }
    void ReservedHookA() {}
    void ReservedHookB() {}

private:
    friend class StageTestProbe;

    LivePool<StageTestBurst> m_bursts;
    LivePool<StageTestDrift> m_drifts;
    SGpObj_PrimDQuadV m_band;
    // Never sized and never taken from.
    LivePool<SNode> m_bareNodes;
    StageTestSpare m_spare;
    uint32_t m_started = 0;
};

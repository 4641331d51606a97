#pragma once
// The stage boss's spiked chain: ten links hanging from one point of its model, nine small
// ones and a spiked head. Mode 1 spins the stretched chain about its anchor, mode 2 shoots
// it along a line to a point where it bursts and stays, mode 3 pulls it back, mode 0 hides
// it. Every link is a collision node without an owner (it hurts players, it takes no
// hits), and the head leaves a fading afterimage every third frame. A member of the boss,
// not a process: the boss's patterns update it and its draw hook draws it.
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class Boss12;
class EShotGen;

struct Boss12Link {
    float reach = 0.0f;
    int32_t spinCounter = 0;
    SVec2 offset{0.0f, 0.0f};
    SVec2 throwTarget{0.0f, 0.0f};
    int32_t active = 0;
    HitCircle hit;
    SVec4 worldPos{0.0f, 0.0f, 0.0f, 1.0f};
};

// Where the head was, relative to the anchor, fading over its life. Its destructor gives
// its pool slot back and unlinks it.
class TrailSprite : public SNode {
public:
    ~TrailSprite() override = default;
    SVec4 position{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t age = 0;
    int32_t life = 0;
    float rotation = 0.0f;
};

class Boss12Fx {
public:
    static constexpr int32_t kLinks = 10;
    static constexpr int32_t kHead = kLinks - 1;
    static constexpr int32_t kTrails = 32;
    static constexpr int32_t kFlashFrames = 15;
    enum Mode : int32_t { kOff = 0, kSpin = 1, kThrow = 2, kPullBack = 3 };

    Boss12Fx();
    Boss12Fx(const Boss12Fx&) = delete;
    Boss12Fx& operator=(const Boss12Fx&) = delete;
    virtual ~Boss12Fx();

    // The anchor is read live (the translation of the model frame's recorded world matrix).
    void Init(const float* anchor, Boss12* owner);
    void SetMode(int32_t m);
    void SetThrow(float tx, float ty);
    void NextSub() {
        ++m_subStep;
        m_frame = 0;
    }
    void Update();
    void Draw();
    void AddTrail(TrailSprite* record) { m_trail.PushBack(record); }
    void ClearTrail();
    void AgeTrail();

    // The anchor as a point; (0, 0) before Init.
    SVec2 Anchor() const;

private:
    // Tests read the state below through it.
    friend class Boss12FxProbe;

    void UpdateSpin();
    void UpdateThrow();
    void UpdatePullBack();
    void MoveTowardTargets();
    void Impact();
    void SpawnImpactRing(const SVec2& head);

    Boss12Link m_links[kLinks];
    int32_t m_frame = 0;
    int32_t m_mode = kOff;
    int32_t m_subStep = 0;
    const float* m_anchor = nullptr;
    float m_headAngle = 0.0f;
    float m_headSpin = 0.0f;
    Boss12* m_owner = nullptr;
    int32_t m_trailCountdown = 3;
    int32_t m_flashCountdown = -1;
    SGpObj_PrimDTQuad m_linkQuads;
    SGpObj_PrimDTQuad m_trailQuads;
    SGpObj_PrimDTQuad m_flashQuad;
    ObjPool<TrailSprite> m_trailPool;
    SList m_trail;
};

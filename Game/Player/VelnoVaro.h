#pragma once
// VARO's familiar NEFA: a model that the held shot calls out at him inside a ring of beams
// and sparks. It rises over him, then hunts by itself: it flies at the nearest enemy lying
// wholly inside its rectangle, clings below it and strikes it with a looping attack while
// its own collision circle (group 9) damages what it touches; with nothing to hunt it
// hovers. Released, it stretches upwards and vanishes. Its blades and its body trail are
// built from model nodes recorded while the model is drawn, so the familiar is also a
// drawable whose Draw runs in the model's bucket, right after the model.
//
// Two variants by character id: 0 follows the player and strikes with two blades, 1 keeps
// to the place it was summoned, under summoning rings, with one blade.
#include "Game/Effect/FacingFrame.h"
#include "Game/Effect/RibbonStrip.h"
#include "Game/Player/HookedPrim.h"
#include "Game/Player/VelnoBase.h"
#include "Game/Stage/HitCircle.h"
#include "Game/Toolkit/ModelMotion.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/LivePool.h"

#include <cstdint>

class SRsc;

// Blade points p0..p3 relative to the familiar's position (p2, p3: the second blade).
class VelnoBladeSample : public SNode {
public:
    SVec4 p[4] = {};
    SVec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// One point of the body trail, in world coordinates.
class VelnoTrailSample : public SNode {
public:
    SVec4 point{0.0f, 0.0f, 0.0f, 0.0f};
};

// The ring model that spins open under the summoning familiar.
struct VelnoSummonRing {
    SGpObj_Blend blend;
    SGpObj_Model model;
    SGpFrame node;
    SVec4 position{0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t active = 0;
    bool textured = false;
};

// What differs between the two variants.
struct VelnoVaroVariant {
    SRsc** model;
    SRsc** texture[2]; // by side
    const MotionTableRow* motions;
    int32_t recorded[4]; // model nodes whose world matrices the blades and trail read
    int32_t recordedCount;
    int32_t bladeCount;
    bool hoversOverPlayer; // else over the anchor
    bool summoningRings;
    int32_t attackSe;
    int32_t soundFrames[3];
    int32_t soundFrameCount;
    int32_t damageWord; // of VARO's parameter record
    int32_t intervalWord;
    SVec4 bladeRoot[2], bladeTip[2]; // by side
};
// Variant 1 for character id 1, variant 0 otherwise.
const VelnoVaroVariant& VelnoVaroVariantOf(int32_t characterId);

class VelnoVaro : public VelnoBase, public SGpObj {
public:
    // Commands, kept in the state word.
    enum Order : int32_t { kRest = 0, kSummon = 1, kAttack = 2, kRelease = 3, kCancel = 4 };
    enum Phase : int32_t {
        kNoPhase = 0,
        kSummoning = 1,
        kSeek = 2,
        kStrike = 3,
        kHover = 4,
        kReleasing = 5
    };
    static constexpr int32_t kGroup = 9;
    static constexpr float kRadius = 30.0f;
    static constexpr float kBaseScale = 0.8f;
    static constexpr int32_t kSummonFrames = 48;
    static constexpr int32_t kReleaseFrames = 14;
    static constexpr int32_t kBladeSamples = 20;
    static constexpr int32_t kTrailSamples = 64;
    static constexpr int32_t kBladeVertices = 50;
    static constexpr int32_t kTrailVertices = 1000;
    static constexpr int32_t kSparkQuads = 512;
    static constexpr int32_t kHitQuads = 1024;
    static constexpr int32_t kRingLayers = 5;

    explicit VelnoVaro(int32_t variant) : m_variant(variant) {}
    ~VelnoVaro() override;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t) override {}
    void HandleUser(int32_t event, SEventArg arg) override;
    // The entry action of the command, then the command is stored; above 4 only stored.
    void Command(int32_t command, int32_t arg) override;
    // The variant's burst where a strike landed.
    virtual void SpawnHitEffect(const SVec4& position) { (void)position; }
    // Bucket 17's step after the model: the blades drawn at once, the trail entered at 16.
    void Draw() override;

    // Strictly inside the field's width and, by margin, its height.
    static bool IsOffScreen(float x, float y, float margin);
    // The nearest target wholly inside the rectangle from point (null: the hover point),
    // and the first step towards it; none: back to the hover point.
    void AcquireTarget(const SVec4* point);
    void ClearBlades();
    void ClearTrail();

    void SetFacing(float facing, float target) {
        m_facing = facing;
        m_facingTarget = target;
    }
    void SetPosition(float x, float y) {
        m_position.x = x;
        m_position.y = y;
    }
    // The trail's ribbon points, newest first, narrowing and fading towards the old end; a
    // sample within 2 units of the last point taken is passed over. Returns the count.
    static int32_t TrailRibbon(LiveList<VelnoTrailSample>& trail, RibbonPoint* points);
    // The layer count and scales of the summoning rings at frame t.
    static int32_t RingLayerCount(int32_t t);
    static float RingLayerScale(int32_t t, int32_t k);

protected:
    const VelnoVaroVariant& Variant() const { return VelnoVaroVariantOf(m_variant); }
    // Sound effect by the player sound rule.
    void PlaySe(int32_t se);
    void* EffectOwner() const;

    SGpObj_PrimDTQuad m_hitQuads;

private:
    friend class VelnoVaroProbe;
    void EnterSummon();
    void EnterAttack();
    void EnterRelease();
    void UpdateSummon();
    void UpdateAttack();
    void UpdateRelease();
    void UpdateSeek();
    void UpdateStrike();
    void StepAttackMotion();
    void EaseFacing();
    void SetGrey(float g) { m_modelColour = SVec4(g, g, g, 1.0f); }
    SVec4 HoverPoint() const;
    SVec4 AimPoint() const;
    bool TargetLost() const;
    // Wind-up within 64 units of the aim point, idle (facing farFacing) beyond; nearFacesUp
    // turns the familiar upright near the aim point even when the wind-up already runs.
    void ChooseMotion(float dx, float dy, float farFacing, bool nearFacesUp);

    // Drawing and effects.
    void InitDrawing();
    void AnimateSummonRing();
    void SpawnSummonBeam();
    void SpawnSummonSparks(int32_t n);
    void SpawnReleaseSparkles();
    void DrawModel();
    void DrawRings();
    void DrawSummonRing();
    void BuildBlades();
    void BuildTrail();
    // The world matrix the model node recorded when last drawn; null without the node.
    const SMatrix* Recorded(int32_t node);

    int32_t m_variant = 0;
    uint8_t m_visible = 0;
    int32_t m_t = 0;
    int32_t m_bob = 0;
    int32_t m_attackMotionCounter = 0;
    int32_t m_glowCounter = 0;
    int32_t m_phase = kNoPhase;
    HitCircle* m_target = nullptr;
    SProc* m_targetProc = nullptr;
    float m_rect[4] = {-240.0f, -288.0f, 240.0f, 288.0f};
    HookedPrim m_sparkHook, m_hitHook;
    SGpFrame* m_playerNode = nullptr;
    SGpFrame m_modelNode;
    FacingFrame m_facingNode;
    int32_t m_side = 0;
    int32_t m_releaseCounter = 0;
    uint8_t m_glowOn = 0;
    uint8_t m_attackMotion = 0;
    float m_scaleX = 0.0f, m_scaleY = 0.0f;
    float m_baseScale = kBaseScale;
    float m_ringGrowth = 0.0f, m_ringStep = 0.0f;
    float m_lift = 0.0f;
    float m_ringSpin = 0.0f;
    SVec4 m_position{0.0f, 0.0f, 100.0f, 0.0f};
    const float* m_playerPosition = nullptr;
    SVec4 m_hitPoint{0.0f, 0.0f, 0.0f, 0.0f};
    SVec4 m_anchor{0.0f, 0.0f, 0.0f, 0.0f};
    float m_facing = 0.0f, m_facingTarget = 0.0f;
    SGpObj_Model m_model;
    bool m_modelBound = false, m_modelTextured = false;
    int32_t m_attackCycle = 0;
    SGpObj_World m_ringWorld[kRingLayers];
    SGpObj_PrimDTQuad m_ringQuad[kRingLayers];
    VelnoSummonRing m_summonRing;
    SGpObj_PrimDTQuad m_sparkQuads;
    LivePool<VelnoTrailSample> m_trail;
    SGpObj_PrimDT m_trailPrim;
    SVec4 m_modelColour{0.0f, 0.0f, 0.0f, 1.0f};
    SGpTexFactor m_colourPacket, m_blackPacket;
    LivePool<VelnoBladeSample> m_blades;
    SGpObj_PrimD m_bladePrim[2];
    ModelMotion m_motion;
    HitCircle m_circle;
    int32_t m_lastHitFrame = -1;
};

// Ten streaks and five warm sparks.
class VelnoVaro0 : public VelnoVaro {
public:
    VelnoVaro0() : VelnoVaro(0) {}
    void SpawnHitEffect(const SVec4& position) override;
};

// One spinning quad and two cool sparks.
class VelnoVaro1 : public VelnoVaro {
public:
    VelnoVaro1() : VelnoVaro(1) {}
    void SpawnHitEffect(const SVec4& position) override;
};

VelnoBase* CreateVelnoVaro0();
VelnoBase* CreateVelnoVaro1();

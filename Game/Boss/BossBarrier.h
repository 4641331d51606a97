#pragma once
// The stage boss's barrier: three spinning rings, a shell of 21 pieces that light up in a
// ripple and an impact shell that flares when the barrier is struck. It is also the
// timekeeper of the boss's life: it holds the game while it forms, tells the boss when to
// enter and fight, absorbs the first two phase breaks (the body deflects shots meanwhile),
// breaks at the last, and plays the defeat at whose end it has the boss finish.
//
// The owner is the parent process, a Boss. It keeps its transform current (the barrier
// follows its translation and copies the whole matrix into its frames), provides the
// go-operations and ShieldOn/ShieldOff, draws its body with its flash colour (which the
// barrier sets during the defeat) and asks for states 3 and 4 at its phase breaks; the
// Boss base asks for 6 after the closing talk.
#include "Game/Boss/RayRecord.h"
#include "Game/Effect/PrimDrawable.h"
#include "Game/Toolkit/KeyCurve.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpMotionTime.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class BossBase;
class SRsc;

// A barrier piece's pulse, looping: up to 0.8 over 5 frames, held to 10, out by 30 and
// dark until 80.
void StartBarrierPulse(KeyCurve& curve);

class BossBarrier : public SProc {
public:
    enum State : int32_t {
        kHold = 0,
        kForming = 1,
        kStanding = 2,
        kAbsorbing = 3,
        kBreaking = 4,
        kGone = 5,
        kDefeat = 6,
        kIdle = 7,
    };
    static constexpr int32_t kPieces = 21;
    static constexpr int32_t kRings = 3;
    static constexpr int32_t kRays = 16;
    // The child layer of the owner it lives on.
    static constexpr uint32_t kOwnerLayer = 3;

    BossBarrier();
    ~BossBarrier() override;

    // Makes a barrier for owner, stores it as the owner's companion and adds it on the
    // owner's child layer at the scale in 16.16 (the owner must have that layer); null when
    // it cannot.
    static BossBarrier* AttachTo(BossBase* owner, uint32_t layer = kOwnerLayer,
                                 int32_t scale = 65536);

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    // The argument is the scale in 16.16; 0 means 1.0.
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    virtual void EnterDefeat();
    virtual void UpdateDefeat();

    // Runs the new state's entry, then stores it; outside 0..7 only the number is kept.
    void SetState(int32_t state);

    // --- The routines the states call (public for the owner's tests and the bench).
    void UpdateStanding();
    void UpdateRings();
    // The bursts come mild or strong: faster, longer-lived, brighter.
    enum Burst : int32_t { kMildBurst = 0, kStrongBurst = 1 };
    void SpawnSparkleBurst(Burst strong);
    void SpawnRingBurst(Burst strong, int32_t count);
    void SpawnFadingRingBurst(Burst strong, int32_t count);
    void SpawnShockwave(int32_t life);
    void StepOwnerGlow();
    void FadeRings();
    void EmitRisingSparks();
    void SpawnRisingSpark(int32_t priority);
    void SpawnRisingMote(int32_t priority);
    void AddLightRays();
    void UpdateLightRays();
    void ClearLightRays();
    void DrawLightRays();
    void SpawnStreakBurst();
    void SpawnFinalBurst();

private:
    // Tests read the state below through it.
    friend class BossBarrierProbe;

    // By the settings' volume and balance.
    static void PlaySe(int32_t voice);
    void Assemble();
    void RestartRipple();
    void UpdateFacing();
    void UpdateForming();
    void UpdateAbsorbing();
    void UpdateBreaking();
    void EnterForming();
    void EnterAbsorbing();
    void EnterBreaking();
    // The impact shell posed at the clock's time t.
    void PoseImpact(float t);
    // The opacity curve into the impact blend and the motion curve into its pose, both
    // stepped; the motion curve's segment state.
    int32_t StepImpact();
    void TiltImpact();
    void SpawnFlashDisc(int32_t life);
    // The owner's position (its transform's translation).
    const float* OwnerPosition() const;
    const SMatrix* OwnerTransform() const;
    void ReenterOwnState(bool blend, bool depth);

    SGpObj_World m_rayTransform;
    SGpObj_PrimDTri m_rayTris;
    RayPool m_rayPool;
    SList m_rayList;
    SMatrix m_facing = SMatrix::FromPreset(1);
    int32_t m_subStep = 0;
    SGpFrame m_shellRoot;
    SGpFrame m_impactRoot;
    SGpFrame m_impactTilt;
    SGpFrame m_impactSpin;
    SGpFrame* m_drawnFrame = nullptr;
    KeyCurve m_pacingCurve;
    SGpObj_Model m_pieces[kPieces];
    KeyCurve m_pieceCurves[kPieces];
    SGpObj_Blend m_pieceBlends[kPieces];
    SGpObj_Model m_impactShell;
    SGpMotionTime m_impactClock;
    SGpObj_Blend m_impactBlend;
    KeyCurve m_opacityCurve;
    KeyCurve m_motionCurve;
    KeyCurve m_spinCurve;
    SGpObj_Model m_rings[kRings];
    SGpFrame m_ringFrames[kRings];
    float m_ringRates[kRings] = {};
    KeyCurve m_ringFadeCurve;
    float m_ringLevel = 0.0f;
    int32_t m_litPieces = 0;
    uint8_t m_rippleRunning = 0;
    float m_scale = 1.0f;
    BossBase* m_owner = nullptr;
    int32_t m_state = 0;
    uint8_t m_c3Shown = 0;
    SRsc* m_c3ModelHandle = nullptr;
    SGpObj_Blend m_c3Blend;
    SGpObj_Model m_c3Model;
    SGpFrame m_c3Frame;
    float m_c3Scale = 0.0f;
    uint8_t m_glowShown = 0;
    float m_glowFactor = 0.0f;
    PrimDrawable m_glowDisc;
    SGpObj_World m_glowTransform;
    uint8_t m_quadShown = 0;
    float m_quadScaleX = 0.0f, m_quadScaleY = 0.0f;
    SGpObj_PrimDTQuadV m_flashQuad;
    SGpFrame m_quadFrame;
    KeyCurve m_quadXCurve, m_quadYCurve;
    int32_t m_defeatCounter = 0;
};

#pragma once
// The mid-boss's last seconds. It waits idle under the body until the destruction starts it
// with the body's position, then plays six states about that point: a charge (a white core
// flare and glow grow, sparks of light are drawn in, eight jagged bolts sweep round it), a
// hold, a collapse (core and a shockwave ring shrink to nothing), a flash (a bright band
// opens and a huge disc of light spreads), the blast (a white screen, fire and smoke
// bursting out in slow motion) and an end pause. It hides the body after the charge and
// finishes it at the very end, which the stage waits for.
#include "Game/Effect/NoiseBolt.h"
#include "Game/Effect/PrimDrawable.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <memory>

class BossBase;

class Boss11Finale : public SProc {
public:
    enum State : int32_t {
        kIdle = 0,
        kCharge = 1,
        kHold = 2,
        kCollapse = 3,
        kFlash = 4,
        kBlast = 5,
        kEndPause = 6,
        kDone = 7,
    };
    static constexpr int32_t kBolts = 8;
    // The last step of each state: it runs one update more than this.
    static constexpr int32_t kChargeSteps = 180, kHoldSteps = 30, kCollapseSteps = 25,
                             kFlashSteps = 50, kBlastSteps = 179, kEndSteps = 61;
    // The music channel that fades out as the core collapses.
    static constexpr int32_t kMusicChannel = 3;

    Boss11Finale();
    ~Boss11Finale() override;

    void HandleDraw(int32_t arg) override;
    void HandleBegin(int32_t) override {}
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t) override {}
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t, SEventArg) override {}

    // Starts the charge about a copy of *at; once.
    void Start(const SVec4& at);
    void Init();
    void Update();
    // Turns and rebuilds the bolts at strength o, with their sparks.
    void UpdateBolts(float o);
    void Draw();

private:
    // Tests read the state below through it.
    friend class Boss11FinaleProbe;

    void Charge(int32_t s);
    void Hold(int32_t s);
    void Collapse(int32_t s);
    void Flash(int32_t s);
    void Blast(int32_t s);
    void EndPause(int32_t s);
    void SpawnMotes(float t);
    void SpawnBurst(int32_t s);
    void BuildGlow(float opacity);
    void PlaySe(int32_t voice, bool silentInStoppedTime) const;
    void ClearRingTransform();

    SVec4 m_pos{0, 0, 0, 0};
    SVec4* m_posRef = nullptr;
    int32_t m_frameCount = 0;
    int32_t m_step = 0;
    int32_t m_state = kIdle;
    SGpObj_World m_spin;
    SVec4 m_flareScale{0, 0, 1, 0};
    uint8_t m_flareShown = 0;
    SGpFrame m_flareNode;
    SGpObj_PrimDTQuadV m_flareQuad;
    uint8_t m_flashShown = 0;
    SVec4 m_flashScale{1, 1, 1, 0};
    SGpFrame m_flashNode;
    SGpObj_PrimDTQuadV m_flashQuad;
    uint8_t m_glowShown = 0;
    float m_glowScale = 0.0f;
    SGpObj_World m_glowWorld;
    PrimDrawable m_glowDisc;
    SGpObj_World m_shockWorld;
    PrimDrawable m_shockRing;
    float m_shockScale = 0.0f;
    uint8_t m_boltsShown = 0;
    int32_t m_boltChange[kBolts] = {};
    float m_boltSpeed[kBolts] = {};
    float m_boltAngle[kBolts] = {};
    NoiseBoltParams m_boltParams[kBolts];
    std::unique_ptr<NoiseBolt[]> m_bolts;
    BossBase* m_owner = nullptr;
};

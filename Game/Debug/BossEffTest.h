#pragma once
// The boss barrier's effect viewer ("BARRIER TEST"): loads the stage boss's barrier models
// (the damage shell, the 21 barrier pieces, the shockwave) or a stage object, shows them
// in the middle of the screen with their additive pulses and lets the tester turn them
// about one axis at a time and zoom them; one mode runs a burst of light rays and spawns
// expanding rings. START pauses the animations (not the controls), C returns to the debug
// menu. The mode is the INIT argument: 0 damage, 1 barrier, 3 shockwave; 4 to 6 have no
// menu entry, 2 and 7 show nothing.
#include "Game/Debug/ViewerControls.h"
#include "Game/Toolkit/KeyCurve.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SGpMotionTime.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Kernel/SProc.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

class PrimEntryA;
class RingFlashEffect;

class BossEffTest : public SProc {
public:
    enum Mode : int32_t {
        kDamage = 0,
        kBarrier = 1,
        kShockwave = 3,
        kCopies = 4,
        kStageObject = 5,
        kFlash = 6
    };
    enum Step : int32_t { kLoad = 0, kWait = 1, kBuild = 2, kRunning = 3 };
    static constexpr int32_t kGroup = 1;
    static constexpr int32_t kBarrierPieces = 21;
    static constexpr int32_t kRingPeriod = 60;
    static constexpr float kBossLoop = 31.0f;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    // The resource list of a mode; null for a mode that loads nothing.
    static const SRscEntry* ListOf(int32_t mode);

private:
    friend class BossEffTestProbe;

    void RunStep();
    void Build();
    void BuildDamage();
    void BuildBarrier();
    void BuildShockwave();
    void BuildPair(SRsc* model, SRsc* image);
    void BuildFlash();
    void Animate();
    void RevealBarrier();
    void AnimateFlash();
    void PrintHelp();

    int32_t m_step = kLoad;
    int32_t m_mode = kDamage;
    SGpFrame* m_currentFrame = nullptr;
    SGpFrame m_frameA;
    SGpObj_Model* m_currentModel = nullptr;
    SGpObj_Model m_modelA;
    SGpFrame* m_secondFrame = nullptr;
    SGpFrame m_frameB;
    SGpObj_Model* m_secondModel = nullptr;
    SGpObj_Model m_modelB;
    ViewerControls m_controls; // angles, axis and zoom
    SVec4 m_secondAngles{0.0f, 0.0f, 0.0f, 0.0f};
    SGpMotionTime m_clockA;
    SGpObj_Blend m_blendA;
    KeyCurve m_fadeCurve;
    SGpObj_Model m_barrierModels[kBarrierPieces];
    KeyCurve m_barrierCurves[kBarrierPieces];
    SGpObj_Blend m_barrierBlends[kBarrierPieces];
    SGpFrame m_frameC;
    SGpObj_Model m_bossModel;
    SGpMotionTime m_bossClock;
    float m_bossTime = 0.0f;
    int32_t m_counter = 0;
    uint8_t m_growing = 0;
    PrimEntryA* m_flashSprite = nullptr;
    SGpFrameSeq m_flashSeq;
    uint8_t m_paused = 0;
    RingFlashEffect* m_rays = nullptr;
};

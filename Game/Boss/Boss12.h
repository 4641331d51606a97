#pragma once
// The stage-1 boss: one animated body ringed by 38 invisible nodes laid out as a heart. Its
// barrier forms round it, holds the game and hands it the fight; it sways in a figure of
// eight, fires volleys from the heart's outline, dashes and drops flowers, and swings a
// spiked chain. Each of its three phases ends in a break the barrier absorbs, the last in
// the barrier's own break and the defeat the barrier plays out.
#include "Game/Boss/Boss12Fx.h"
#include "Game/Boss/BossBase.h"
#include "Game/Stage/HitCircle.h"
#include "Game/Toolkit/ModelMotion.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class ZakoRsc;

struct Boss12Area {
    float x0, y0, x1, y1;
};

class Boss12 : public BossBase {
public:
    class Flower;

    static constexpr int32_t kNodes = 38;
    static constexpr int32_t kMotions = 23;
    static constexpr int32_t kTimeLimit = 7200;
    static constexpr int32_t kCounterSlots = 6;
    // Child layers: emitters, heart shots and thrown flowers; nothing; the flowers of the
    // dashes and the garden; the barrier.
    static constexpr uint32_t kLayerShots = 0, kLayerFlowers = 2, kLayerBarrier = 3;
    // The model frame the chain hangs from.
    static constexpr int32_t kChainFrame = 8;
    // The voices: four phrases (once each a fight), the breaks, the defeat.
    static constexpr int32_t kVoicePhrase = 20, kVoiceBreak0 = 24, kVoiceBreak1 = 25,
                             kVoiceDefeatA = 26, kVoiceDefeatB = 27;
    // The barrier's states the boss asks for.
    static constexpr int32_t kBarrierAbsorb = 3, kBarrierBreak = 4;

    static const SVec2 HeartNodes[kNodes];
    static const MotionTableRow MotionTable[kMotions];
    // The left and right dash areas and the wide central one, from the play-field edges.
    static const Boss12Area& Area(int32_t i);

    Boss12();
    ~Boss12() override;

    void HandleUser(int32_t event, SEventArg arg) override;
    void OnInitEnd(int32_t id) override;
    void OnDrawPost(int32_t arg) override;
    void OnMainPost(int32_t arg) override;
    void OnEnterEntrance(int32_t arg) override;
    void OnEnterFight(int32_t arg) override;
    void OnEnterBreak(int32_t arg) override;
    void OnEnterDestruction(int32_t arg) override;
    void UpdateCreated(int32_t arg) override;
    void UpdateEntrance(int32_t) override { m_shown = 1; }
    void UpdateFight(int32_t) override { UpdatePattern(); }
    void UpdateBreak(int32_t arg) override;
    void UpdateDestruction(int32_t arg) override;
    void OnTimeUp(int32_t) override { StartDefaultEscapeTimer(); }
    void OnEscape(int32_t arg) override;
    SVec4* GetPosition() override { return &m_position; }
    SGpFrame* GetModelFrame() override { return &m_rootFrame; }
    void GoEntrance() override { SetState(kEntrance, 0); }
    void GoOpeningTalk() override { SetState(kOpeningTalk, 0); }
    void GoFight() override;
    void GoClosingTalk() override { SetState(kClosingTalk, 0); }
    void GoDestruction() override;
    void GoExit() override;
    void GoFinish() override;
    void EnableHit() override { m_hit.SetDisabled(0); }
    void DisableHit() override { m_hit.SetDisabled(1); }
    void ShieldOn() override { SetNodeShield(&m_hit, true); }
    void ShieldOff() override { SetNodeShield(&m_hit, false); }

    // --- Used by the patterns, the flowers and the chain.
    void SetPattern(int32_t index);
    void NextStep() {
        ++m_step;
        m_patternFrame = 0;
    }
    void SetStep(int32_t s) {
        m_step = s;
        m_patternFrame = 0;
    }
    void SetPosition(float x, float y) { m_position = SVec4(x, y, 0.0f, m_position.w); }
    void StoreStart() { m_moveStart = SVec2(m_position.x, m_position.y); }
    void SetFacing(float turns) { m_facingTarget = turns / -0.25f; }
    void ResetFacing() { SetFacing(-0.25f); }
    void UpdateFacing();
    static void RandomPointIn(int32_t area, SVec2* out);
    void ArmVoices();
    void SetNextMotion(int32_t m) { m_nextMotion = m; }
    int32_t TakeNextMotion();
    void PlayOnce(int32_t m) { m_motion.Play(0, m, 0, 0); }
    void PlayLoop(int32_t m, int32_t loops) { m_motion.Play(1, m, loops, 0); }
    void BlendOnce(int32_t m) { m_motion.PlayBlend(0, m, MotionPlayer::kBlendFrames, 0, 0); }
    void BlendLoop(int32_t m, int32_t loops) {
        m_motion.PlayBlend(1, m, MotionPlayer::kBlendFrames, loops, 0);
    }
    void BlendLoopIntro(int32_t m, int32_t intro, int32_t loops) {
        m_motion.PlayWithIntroBlend(1, m, intro, MotionPlayer::kBlendFrames, loops, 0);
    }
    void BlendOnceIntro(int32_t m, int32_t intro) {
        m_motion.PlayWithIntroBlend(0, m, intro, MotionPlayer::kBlendFrames, 0, 0);
    }
    static bool IsVoiceBusy();
    // Voice by the voice rule; a phrase (20..23) also spends its once-a-fight flag.
    void PlayVoice(int32_t voice);
    // Effect by the boss rule; a quiet one starts silent while time is stopped.
    static void PlayEffect(int32_t id, bool quietInStoppedTime = false);
    SGpFrame* GetNode(int32_t i) { return i >= 0 && i < kNodes ? &m_nodes[i] : nullptr; }
    // The live translation of node i's world matrix as the last draw recorded it.
    const float* NodeTranslation(int32_t i) {
        return m_nodes[i].GetWorldMatrix()->GetTranslation();
    }
    void FireHeartVolley(int32_t variant);
    // Where a thrown chain's head lands, from the boss towards the aim point: the line's
    // meeting with the play field inset by 64 on every side.
    static SVec2 ThrowVector(const SVec2& from, const SVec2& aim);
    // Bullet pattern tama of the file from the point under parent's layer 0, in an emitter
    // of the pool (none free: nothing); the angle offset is 16.16 turns.
    static EShotGen* FireFrom(SProc* parent, const float* point, const ZakoRsc* file, int32_t tama,
                              int32_t offset);
    // The boss file, or its variant.
    static const ZakoRsc* Bullets(bool variant = false);
    static int32_t PlayMode();
    static bool DirectorsMode();
    SVec4* GetCounterOrigin(int32_t slot) {
        return &m_counterOrigins[slot >= 0 && slot < kCounterSlots ? slot : 0];
    }

private:
    // Tests read the state below through it.
    friend class Boss12Probe;

    void UpdatePattern();
    void StartFigureEight();
    void StartDashes();
    void PatternFigureEight();
    void PatternHeartVolleys();
    void PatternDashes();
    void RollFigureEight();
    void Shake();
    void FirePair(const ZakoRsc* file, int32_t first, int32_t offset);
    void DashMotionStep();
    // A flower of the mode from the boss's position (anchored to it in modes 1 to 3) on a
    // child layer with its INIT argument; nothing when it cannot be made.
    void AddFlower(uint32_t layer, int32_t mode, float param, int32_t shotDelay, int32_t slot,
                   int32_t arg);
    void StartGarden();
    void PatternGarden();
    void PlantGarden();
    void WatchGarden();
    void PatternThrows();
    void Throw();
    void StartSpiral();
    void PatternSpiral();
    void Circle();

    int32_t m_nextMotion = -1;
    SGpObj_Model m_model;
    SGpFrame m_rootFrame;
    SGpFrame m_modelFrame;
    SVec4 m_position{0.0f, 0.0f, 0.0f, 1.0f};
    SVec4 m_home{0.0f, 0.0f, 0.0f, 0.0f};
    SVec4 m_shake{0.0f, 0.0f, 0.0f, 0.0f};
    SGpFrame m_nodes[kNodes];
    int32_t m_patternFrame = 0;
    int32_t m_phase = -1;
    int32_t m_pattern = 0;
    int32_t m_step = 0;
    int32_t m_repeat = 0;
    float m_ampX = 0.0f, m_ampY = 0.0f;
    float m_radius = 0.0f;
    MotionPlayer m_motion;
    SVec2 m_moveTarget{0.0f, 0.0f};
    SVec2 m_moveStart{0.0f, 0.0f};
    int32_t m_side = 0;
    int32_t m_duration = 0;
    uint8_t m_ringAllowed = 0;
    int32_t m_ringWaves = 0;
    float m_facingTarget = -0.25f;
    float m_facing = -0.25f;
    // Where the chain throw aims before any player was seen: straight down the field.
    SVec4 m_aim{0.0f, 320.0f, 0.0f, 0.0f};
    int32_t m_targetPlayer = -1;
    Boss12Fx m_fx;
    HitCircle m_hit;
    int32_t m_flowerTimer = 0;
    int32_t m_spiralStart = 0;
    uint8_t m_shown = 0;
    uint8_t m_voiceArmed[4] = {0, 0, 0, 0};
    uint8_t m_humStarted = 0;
    uint8_t m_motionRunning = 0;
    // The last launch point of each flower slot's counter-fire; the emitters themselves
    // fire from copies, so nothing outlives the boss by reading these.
    SVec4 m_counterOrigins[kCounterSlots] = {};
};

#pragma once
// OSPEL's player class: two options that circle her and turn with her movement, shots from
// her and both options, the familiar's darts ordered every third frame while her familiar
// attack is on, and in place of a bomb process a bomb of her own that stops time.
#include "Game/Core/SoundEffects.h"
#include "Game/Player/ChildSet64.h"
#include "Game/Player/PlayerBase.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class OspelOption;

class POspel : public PlayerBase {
public:
    // The effects her objects spawn carry this owner id, both variants alike.
    static constexpr int32_t kEffectOwner = 16;
    static constexpr float kRestRadius = 50.0f;
    // Shot types of her volleys: normal, at multiplier 8, the time stop's.
    static constexpr int32_t kShotNormal = 13, kShotX8 = 14, kShotTimeStop = 16;
    // Bomb phases.
    enum BombPhase : int32_t { kCharge, kChargeWait, kGather, kGatherWait, kStop, kStopped, kEnd };
    // The looping effects the time stop silences for its length.
    static constexpr int32_t kSilencedLoops[7] = {
        kSeMidBossPartLoop, kSeMidBossCharge, kSeMidBossBolts, kSeBossHum,
        kSeBossThrow,       kSeBossWindUp,    kSeOniLoop};

    POspel() = default;
    ~POspel() override;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t event, SEventArg arg) override;

    void SetState(int32_t state, int32_t arg) override;
    void FireShot(int32_t side) override;
    void FireShotX8(int32_t side) override;
    void SetVelnoActive(uint8_t on) override;
    void SetAttackMode(int32_t mode) override;
    void UpdateShotMode() override;
    void UpdateVelnoMode() override;
    void UpdateBombMode() override;
    void EndVelnoMode() override;
    void EndBombMode() override;
    void StartBomb() override;
    void EnterPlay(int32_t arg) override;
    void UpdatePlay(int32_t arg) override;
    void EnterSelectDemo(int32_t arg) override;
    void UpdateSelectDemo(int32_t arg) override;
    void CancelSpecial() override { EndBombMode(); }
    const SVec4* GetOptionPositions() const override { return m_optionPos; }

    int32_t GetDirectionCode() const { return m_directionCode; }
    float GetCurrentAngle() const { return m_currentAngle; }
    float GetOptionFacing() const { return m_optionFacing; }
    int32_t GetVoiceChoice() const { return m_voiceChoice; }
    void SetVoiceChoice(int32_t c) { m_voiceChoice = c; }
    // Set by her bomb's conductor when the sparks are called in; it outlives the conductor.
    int32_t* GetBombGatherFlag() { return &m_bombGather; }

    // The option turning, exposed for its known answers.
    // One easing step of current toward target, the shorter way round (an exact half turn
    // the negative way); a step below 1/1200 turn lands on the target.
    static float EaseAngle(float current, float target);
    // 0.5 while the angle's fraction lies strictly between 0.25 and 0.75, else 0.
    static float SnapAngle(float angle);
    // One frame of the radius toward 50.
    static float RelaxRadius(float radius);

    // The effect cancel of her bomb and option flashes.
    static void CancelEffects();

private:
    friend class POspelProbe;
    void ReadDirection();
    void UpdateOptions();
    void PrepareOptions();
    void ResetOptions();
    void PlaceOptions(float facing);
    void SetOptionModes(int32_t mode);
    void HideOptions();
    void EaseSettling();
    void FireTimeStopShot();
    void StepStopShots();
    // The select screen's demonstrations 1 to 4: shots, the familiar with the options
    // turned up and down or round the four directions, rest. She stays in place.
    void EnterDemoMode(int32_t mode) override;
    void StepFamiliarDemo(int32_t lastSegment);
    // Undoes what the bomb has applied so far: music and loop volumes back, the loop
    // sound stopped, time running, its objects gone. Safe in every phase.
    void UndoBomb();

    int32_t m_variant = 0;
    bool m_resetPending = false;
    float m_optionRadius = kRestRadius;
    float m_targetAngle = 0.0f;
    float m_currentAngle = 0.0f;
    float m_optionFacing = 0.0f;
    SVec4 m_optionPos[2] = {};
    bool m_settled = false;
    bool m_velnoAttackOn = false;
    int32_t m_bombCounter = 0;
    int32_t m_bombPhase = 0;
    bool m_timeStopApplied = false;
    // Set once the bomb has silenced the loops and paused the music, so the undo pairs
    // every call.
    bool m_soundsSilenced = false;
    int32_t m_stopShotsLeft = 0;
    int32_t m_stopShotCadence = 0;
    int32_t m_velnoCadence = 0;
    int32_t m_directionCode = 0;
    bool m_moving = false;
    OspelOption* m_optionA = nullptr;
    OspelOption* m_optionB = nullptr;
    ChildSet64 m_setA;
    ChildSet64 m_setB;
    int32_t m_voiceChoice = 0;
    int32_t m_bombGather = 0;
};

Player* CreatePOspel();

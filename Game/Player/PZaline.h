#pragma once
// ZALINE's player class: pairs of bolts aimed at the enemies above her, spinning homing
// shots at multiplier level 8, a held shot that hands her steering to her familiar, and
// her beam bomb. While the familiar attacks it moves her and turns her model; her own
// step only records the speed.
#include "Game/Player/PlayerBase.h"
#include "Game/Stage/EnemyGen.h"

#include <cstdint>
#include <initializer_list>

class PZaline : public PlayerBase {
public:
    static constexpr int32_t kShotType = 25, kShotTypeX8 = 26;
    static constexpr int32_t kVelnoHoldFrames = 20;
    static constexpr int32_t kBombBarrierFrames = 280;
    static constexpr int32_t kRingOwner = 4;
    static constexpr int32_t kMotionVelnoStart = 15, kMotionVelnoLoop = 16;
    static constexpr int32_t kMotionBombStart = 17, kMotionBombLoop = 18;
    static const MotionTableRow kMotions[19];

    PZaline() = default;
    ~PZaline() override = default;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t event, SEventArg arg) override;
    void HandleEnd(int32_t) override {}
    void SetState(int32_t state, int32_t arg) override;
    void FireShot(int32_t side) override;
    void FireShotX8(int32_t side) override;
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

    // Ends the first "ZalineEnemy" of the zako layer without an explosion; remembered as
    // the demonstration target (null when there is none).
    void RemoveDemoTarget();
    // The rings the familiar's impacts leave.
    void CancelRingEffects();

    // Used in place of the base's Move in every attack mode.
    virtual void MoveAndFace(int32_t = 0);
    float GetMoveSpeed() const { return m_moveSpeed; }
    void SetVelnoFacing(float angle) { m_velnoFacing = angle; }
    // The model's orientation with a turn of angle about Z; the position is kept.
    void SetFacing(float angle);

private:
    friend class PZalineProbe;
    bool VelnoAttacks() const;
    int32_t VelnoState() const;
    void Restore(int32_t motionMode);
    // The select screen's demonstrations 1 to 4: aimed shots at a target, the familiar on
    // a square flight (without and with its intro motion), rest.
    void EnterDemoMode(int32_t mode) override;
    void StepFamiliarDemo(bool withIntro);

    float m_moveSpeed = 0.0f;
    float m_velnoFacing = 0.0f;
    float m_facing = 0.0f;
    SProc* m_demoTarget = nullptr;
    // Only the demonstration target is made through it.
    EnemyGen m_enemyGen;
};

Player* MakePZaline();

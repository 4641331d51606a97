#pragma once
// VARO, character 0: four bolts a shot (five at x8), his familiar while shot is held and
// his bomb. Attack modes: 0 shooting, 1 familiar attack, 2 bomb. The familiar and the bomb
// come from the factory tables as children; VARO drives them through their commands and
// modes and reads them back.
#include "Game/Player/PlayerBase.h"
#include "Game/Stage/EnemyGen.h"

#include <cstdint>
#include <initializer_list>

class PVaro : public PlayerBase {
public:
    // The familiar's commands and the bomb's modes as VARO uses them.
    enum VelnoCommand : int32_t {
        kVelnoRest = 0,
        kVelnoStart = 1,
        kVelnoRelease = 3,
        kVelnoCancel = 4
    };
    enum BombMode : int32_t { kBombIdle = 0, kBombStart = 1, kBombSecond = 2, kBombCancel = 4 };
    // The shot counter at which a held shot calls the familiar.
    static constexpr int32_t kVelnoHoldFrames = 18;
    static constexpr int32_t kVelnoIntroMotion = 15;
    static constexpr int32_t kVelnoPoseMotion = 16;

    PVaro() = default;
    ~PVaro() override = default;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override { RunMain(arg); }
    void HandleDraw(int32_t arg) override;
    void HandleEnd(int32_t arg) override { SendToChildren(EVENT_END, arg); }
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t) override {}
    void HandleUser(int32_t event, SEventArg arg) override;

    void FireShot(int32_t side) override;
    void FireShotX8(int32_t side) override;
    void SetAttackMode(int32_t mode) override;
    void UpdateShotMode() override;
    void UpdateVelnoMode() override;
    void UpdateBombMode() override;
    void Hold() override;
    void EndVelnoMode() override;
    void EndBombMode() override;
    void SelectMotion() override;
    void StartBomb() override;
    void EnterPlay(int32_t arg) override;
    void UpdatePlay(int32_t arg) override;
    void EnterSelectDemo(int32_t arg) override;
    void UpdateSelectDemo(int32_t arg) override;
    void EnterTutorial(int32_t arg) override;
    void UpdateTutorial(int32_t arg) override;

    // --- The how-to-play lessons (player state 10). The screen picks a lesson 0..7; a
    // value outside that range is kept but leaves him idle.
    void SetTutorialState(int32_t state);
    // The shot (0) or bomb (1) button icon the screen lights; 0 for any other index.
    uint8_t GetButtonShown(int32_t i) const { return i == 0 || i == 1 ? m_buttonShown[i] : 0; }
    // Which of the two guide panels the screen shows (0 or not 0).
    int32_t GetGuideVariant() const { return m_guideVariant; }

    // Removes VARO's pending 2D effects and the effects of owner 0.
    void KillEffects();
    // Ends the first "VaroEnemy" of the zako layer without an explosion; remembered as the
    // demonstration target (null when there is none). At most one exists: every
    // demonstration's entry removes it first.
    void RemoveDemoTarget();

private:
    friend class PVaroProbe;
    // StartBomb without the play record's count: the tutorial's bomb is not the player's.
    void LaunchBomb();
    void CommandVelno(int32_t command);
    void SetBombMode(int32_t mode);
    int32_t VelnoState();
    int32_t BombState();

    // The select screen's demonstrations 1 to 4: shots, the familiar, the familiar on the
    // move, rest.
    void EnterDemoMode(int32_t mode) override;
    void StepDemoMode(int32_t mode);
    void EnterFamiliarDemo(std::initializer_list<float> keys);
    void StepFamiliarDemo();
    void StepMovingFamiliarDemo();

    // The lessons' writes into the input block; it is cleared every frame in state 10, so
    // each lasts the frame it is made on.
    void TutorialPress(bool on);
    void TutorialHold();
    void TutorialRecall();
    void ShotAndFamiliarLesson();
    void BombLesson();
    void FamiliarLesson();
    void HiTensionLesson();
    void ReviewLesson();

    int32_t m_tutorialState = 0;
    int32_t m_tutorialStep = 0;
    int32_t m_tutorialFrame = 0;
    int32_t m_tutorialRepeats = 0;
    int32_t m_guideVariant = 0;
    uint8_t m_buttonShown[2] = {0, 0};
    int32_t m_velnoIntro = 0;
    int32_t m_bombFrame = 0;
    SProc* m_demoTarget = nullptr;
    // Only the demonstration target is made through it.
    EnemyGen m_enemyGen;
};

// VARO's motions by index: first frame and length on the model's track (frames 0 to 337).
inline constexpr MotionTableRow kVaroMotions[18] = {
    {0, 0, 30},    {1, 46, 15},   {2, 94, 15},   {3, 186, 15},  {4, 138, 15},  {5, 234, 16},
    {6, 30, 16},   {7, 78, 16},   {8, 170, 16},  {9, 126, 12},  {10, 61, 17},  {11, 109, 17},
    {12, 201, 17}, {13, 153, 17}, {14, 218, 16}, {15, 268, 38}, {16, 306, 16}, {17, 322, 16},
};

Player* MakePVaro();

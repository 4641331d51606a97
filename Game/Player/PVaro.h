#pragma once
// VARO, character 0: four bolts a shot (five at x8), his familiar while shot is held and
// his bomb. Attack modes: 0 shooting, 1 familiar attack, 2 bomb. The familiar and the bomb
// come from the factory tables as children; VARO drives them through their commands and
// modes and reads them back.
#include "Game/Core/Player.h"

#include <cstdint>

class PVaro : public Player {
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

    // Removes VARO's pending 2D effects and the effects of owner 0.
    void KillEffects();
    // Ends the first "VaroEnemy" of the zako layer without an explosion; remembered as the
    // demonstration target (null when there is none).
    void RemoveDemoTarget();

    int32_t GetBombFrame() const { return m_bombFrame; }
    uint8_t GetVelnoIntro() const { return m_velnoIntro != 0; }
    SProc* GetDemoTarget() const { return m_demoTarget; }

private:
    void CommandVelno(int32_t command);
    void SetBombMode(int32_t mode);
    int32_t VelnoState();
    int32_t BombState();

    int32_t m_velnoIntro = 0;
    int32_t m_bombFrame = 0;
    SProc* m_demoTarget = nullptr;
};

// VARO's motions by index: first frame and length on the model's track (frames 0 to 337).
inline constexpr MotionTableRow kVaroMotions[18] = {
    {0, 0, 30},    {1, 46, 15},   {2, 94, 15},   {3, 186, 15},  {4, 138, 15},  {5, 234, 16},
    {6, 30, 16},   {7, 78, 16},   {8, 170, 16},  {9, 126, 12},  {10, 61, 17},  {11, 109, 17},
    {12, 201, 17}, {13, 153, 17}, {14, 218, 16}, {15, 268, 38}, {16, 306, 16}, {17, 322, 16},
};

Player* MakePVaro();

#pragma once
// Shows one character in a fixed pose and lets the tester tilt its model (UP, DOWN) and
// scale it (LEFT, RIGHT) on its own transform; SHOT switches the player into play, C back.
// START removes the player and goes back to the debug menu from any step.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Player;
class SPad;

class RotateTest : public SProc {
public:
    enum Step : int32_t { kChoosing = 0, kPosing = 1, kPosingInPlay = 2 };
    static constexpr float kTiltStep = 0.01f;
    static constexpr int32_t kScaleStep = 3276; // 0.05 in 16.16

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t) override {}
    void HandleDispose(int32_t) override {}

private:
    friend class RotateTestProbe;

    // Steps 1 and 2 on the first player; false when BOMB ended the pose this frame.
    bool StepPose(Player& player, const SPad& pad);
    void ApplyPose(Player& player) const;
    void Print(const Player* player) const;

    int32_t m_step = kChoosing;
    int32_t m_entry = 1;
    int32_t m_scale = 0;
    const char* m_name = "";
};

#pragma once
// Picks a boss and up to two players with their familiar types, then creates the players
// and the boss viewer stage with the boss's index on the Game's layer 6 and ends itself.
// Only the stage-1 bosses exist: every index runs one of those two. C goes back to the
// debug menu until "OK?".
#include "Game/Debug/PlayerPairRows.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class BossTest : public SProc {
public:
    enum Step : int32_t {
        kBoss = 0,
        kP1Char = 1,
        kP1Type = 2,
        kP2Char = 3,
        kP2Type = 4,
        kConfirm = 5,
        kStarted = 6,
    };
    static constexpr int32_t kBosses = 9;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t) override {}
    void HandleDispose(int32_t) override {}

private:
    friend class BossTestProbe;

    void StepMenu(const SPad& pad);

    LeadRow m_boss;
    PlayerPairRows m_players;
    int32_t m_step = kBoss;
};

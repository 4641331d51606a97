#pragma once
// The continue countdown as the HUD sees it: the HUD makes one through
// HudLinks::newContinue, then sets, moves and restarts it through these; the countdown
// itself is the front end's (ContinueScreen in Game/Screen).
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Continue : public SProc {
public:
    static constexpr int32_t kFrames = 1200;
    // The display side beside 0 (1P column) and 1 (2P column); the player beside 0 and 1.
    static constexpr int32_t kFullScreen = 2;
    static constexpr int32_t kBothPlayers = 2;

    ~Continue() override;

    virtual void SetFrames(int32_t frames) = 0;
    virtual void SetPlayer(int32_t player) = 0;
    virtual void SetSide(int32_t side) = 0;
    virtual int32_t GetFrames() const = 0;
    virtual int32_t GetPlayer() const = 0;
    virtual int32_t GetSide() const = 0;
    // The intro again and the game phase as it stands now, which an accept restores.
    virtual void Reset() = 0;
};

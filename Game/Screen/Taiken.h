#pragma once
// The trial notice after the stage result. It has no timed end: it waits for one of the
// five game buttons of an assigned controller, plays the confirm sound and leaves for the
// game result.
#include "Game/Screen/StillImageScreen.h"

class Taiken : public StillImageScreen {
public:
    Taiken();

protected:
    bool LongTimeline(Game&) const override { return false; }
    bool SkipPressed(Game& game) const override;
    void OnSkip(Game& game) override;
};

SProc* CreateTaiken();

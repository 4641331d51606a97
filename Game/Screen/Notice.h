#pragma once
// The boot notice: shown at once after the loading screen, for the long hold, then the
// publisher logo. START skips to the title and marks the play state as left with START.
#include "Game/Screen/StillImageScreen.h"

class Notice : public StillImageScreen {
public:
    Notice();

protected:
    bool LongTimeline(Game&) const override { return true; }
    void OnInit(Game& game) override;
    void OnShown(Game&) override {}
    void OnSkip(Game& game) override;
};

SProc* CreateNotice();

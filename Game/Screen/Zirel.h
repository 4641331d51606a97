#pragma once
// The publisher logo between the boot notice and the signature; the long hold on the first
// boot pass, the short one afterwards. START skips to the title.
#include "Game/Screen/StillImageScreen.h"

class Zirel : public StillImageScreen {
public:
    Zirel();
};

SProc* CreateZirel();

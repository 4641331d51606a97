#pragma once
// The company signature, the last boot screen before the title; the long hold on the first
// boot pass, the short one afterwards. START skips to the title as well.
#include "Game/Screen/StillImageScreen.h"

class Signature : public StillImageScreen {
public:
    Signature();
};

SProc* CreateSignature();

#pragma once
// The effects' operations that the core rules call, filled by InstallEffect.
#include "Game/Core/LinkSlot.h"

struct EffectLinks {
    // Every effect record ends (a stage clear).
    LinkSlot<void()> killEffects{"killEffects"};
};

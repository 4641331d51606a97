#pragma once
// The front end's continue countdown and game-over caption, which the HUD creates for a
// side whose lives are out. Filled by the front end's install; while a slot is empty the
// HUD creates none and nothing shows.
#include "Game/Core/LinkSlot.h"

class Continue;
class SProc;

struct HudLinks {
    // New and not yet added; null when there is none.
    LinkSlot<Continue*()> newContinue{"newContinue"};
    LinkSlot<SProc*()> newGameOverDisplay{"newGameOverDisplay"};
};

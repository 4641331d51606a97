#pragma once
// The core rules the Game root calls at fixed points: the key settings of its INIT, the
// game mode and the cache of the common load, the stage clear of an abandoned play, and
// the fade's step. InstallCore fills the rules, so a Game built alone (tests) runs without
// them; the fade's step starts filled. Tests replace a slot to watch the Game reach it.
#include "Game/Core/LinkSlot.h"

#include <cstdint>

class Game;

// The fade's step, as the Game's END takes it.
void StepGameFade(Game& game);

struct CoreLinks {
    LinkSlot<void(Game&)> applyKeySettings{"applyKeySettings"};
    LinkSlot<void(Game&, int32_t mode)> applyGameMode{"applyGameMode"};
    LinkSlot<void(Game&, const char* name, bool wait)> loadCache{"loadCache"};
    LinkSlot<void(Game&)> clearStage{"clearStage"};
    LinkSlot<void(Game&)> stepFade{"stepFade", &StepGameFade};
};

// Puts the core's rules into CoreLinks (key settings, game mode, cache loading, stage
// clear). The composition root calls it before any subsystem's install.
void InstallCore();

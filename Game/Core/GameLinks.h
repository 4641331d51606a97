#pragma once
// Every table through which the game core reaches the modules built after it: the link
// tables, one per providing module, the factory tables of scenes, players and game
// resource types, and the state digest's sources.
#include "Game/Core/BossLinks.h"
#include "Game/Core/EffectLinks.h"
#include "Game/Core/HudLinks.h"
#include "Game/Core/PlayerLinks.h"
#include "Game/Core/RootLinks.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Core/StageLinks.h"

// Every link table to its start values, every factory table to empty, every test seam to
// its body and the state digest without the subsystems' sources (tests, and the
// program's shutdown).
void ResetGameLinks();

/*
 * Fills the Game's rule slots with the core's functions, then installs the HUD; stepFade is not
 * set here because it starts filled.
 */
#include "Game/Core/CoreLinks.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameCache.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/HudInstall.h"

void StepGameFade(Game& game) {
    game.GetFade()->Step();
}

void InstallCore() {
    CoreLinks& l = Links<CoreLinks>();
    l.applyKeySettings = &ApplyKeySettings;
    l.applyGameMode = &ApplyGameMode;
    l.loadCache = &LoadCache;
    l.clearStage = &ClearStage;
    InstallHud();
}

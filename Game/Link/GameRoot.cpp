#include "Game/Link/GameRoot.h"

#include "Game/Boss/BossInstall.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Debug/DebugInstall.h"
#include "Game/Effect/EffectInstall.h"
#include "Game/Link/Residents.h"
#include "Game/Player/PlayerInstall.h"
#include "Game/Screen/ScreenInstall.h"
#include "Game/Stage/StageInstall.h"

namespace {

// In subsystem order: a later install may replace what an earlier one filled.
constexpr void (*kInstalls[])() = {
    &InstallEffect, &InstallStage, &InstallPlayer, &InstallBoss, &InstallScreen, &InstallDebug,
};

} // namespace

void InstallSubsystems() {
    // The core's own start-up data first: the play screen's sprite tables and fonts.
    BuildPlayScreenSprites();
    for (void (*install)() : kInstalls)
        install();
}

Game* GameRootCreate() {
    InstallSubsystems();
    // The persistent managers come first: the Game's INIT and its scenes use them.
    if (!ResidentsCreate()) {
        ResidentsDestroy();
        return nullptr;
    }
    Game* game = GameCreate();
    if (!game) ResidentsDestroy();
    return game;
}

void GameRootDestroy() {
    // The Game first, then the managers in reverse order.
    ResidentsDestroy();
    ResetGameLinks();
}

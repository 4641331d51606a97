#include "Game/Link/GameRoot.h"

#include "Game/Boss/BossInstall.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/SceneTable.h"
#include "Game/Debug/DebugInstall.h"
#include "Game/Effect/EffectInstall.h"
#include "Game/Link/Residents.h"
#include "Game/Player/PlayerInstall.h"
#include "Game/Screen/ScreenInstall.h"
#include "Game/Stage/StageInstall.h"
#include "Vrek/Kernel/SDebug.h"

namespace {

// In subsystem order: a later install may replace what an earlier one filled.
constexpr void (*kInstalls[])() = {
    &InstallEffect, &InstallStage, &InstallPlayer, &InstallBoss, &InstallScreen, &InstallDebug,
};

} // namespace

bool InstallSubsystems() {
    // The core's own start-up data first: the play screen's sprite tables and fonts.
    BuildPlayScreenSprites();
    const int32_t refusedBefore = RefusedSceneClasses();
    for (void (*install)() : kInstalls)
        install();
    // A class number two subsystems claim keeps its first owner: the other's requests
    // would start the wrong module.
    if (RefusedSceneClasses() == refusedBefore) return true;
    DebugTrace("%s(%d) : the installs claim a scene class number twice: no game is built\n",
               __FILE__, __LINE__);
    return false;
}

Game* GameRootCreate() {
    if (!InstallSubsystems()) {
        ResetGameLinks();
        return nullptr;
    }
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

/*
 * Connects the play screen to the shared services: InstallPlayScreen builds the sprites, then
 * fills in the resource lists, the debug font and the mode links. SetupGameText is only registered
 * there as a callback, so the game's text object is first needed when that callback runs.
 */
#include "Game/Player/PlayScreenLink.h"

#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GameServices.h"
#include "Game/Player/PlayScreenRsc.h"
#include "Game/Player/PlayScreenSprites.h"

void SetupGameText(Game& game) {
    SGpText& text = *game.GetText();
    text.Init(&GameFont32[1], 256);
    text.SetSpacing(2.0f, 2.0f);
    text.SetColor(0.85f, 0.85f, 0.85f, 1.0f);
}

void InstallPlayScreen() {
    BuildPlayScreenSprites();
    GameServices& sv = GetGameServices();
    sv.commonResources = CommonRscList;
    sv.commonParamsAndSounds = GameDataRscList;
    sv.setupTextObject = &SetupGameText;
    SetDebugStringFont(&DebugFont16[1]);
    GameModeLinks& mode = GetGameModeLinks();
    mode.active[kModeStage3Wall] = &ZakoTexture[kZakoWall1];
    mode.selectShotKind2 = &SelectEShotKind2;
}

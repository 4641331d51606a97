#include "Game/Player/PlayerInstall.h"

#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/PlayerLinks.h"
#include "Game/Core/StateDigest.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerResidents.h"

namespace {

void DigestPlayerShots(StateDigest& d) {
    PShotMan* shots = GetPShotMan();
    d.TallyLive("pshots", shots ? &shots->ShotPool() : nullptr);
}

// The Game's text object as scene request 2 sets it up: the 32 x 32 font for 256
// characters, two pixels between characters, light grey.
void SetupGameText(Game& game) {
    SGpText& text = *game.GetText();
    text.Init(&GameFont32[1], 256);
    text.SetSpacing(2.0f, 2.0f);
    text.SetColor(0.85f, 0.85f, 0.85f, 1.0f);
}

} // namespace

void InstallPlayer() {
    // No character class is built yet: the state changes keep the status-block part
    // PlayerLinks starts with, and every player factory stays empty.
    GetStateDigest().AddSource("players", &DigestPlayerShots);

    // The play screen's definitions: the sprite tables, the lists request 1 loads, the
    // fonts, and what the mode switch changes of them.
    BuildPlayScreenSprites();
    PlayerLinks& links = Links<PlayerLinks>();
    links.commonResources = CommonRscList;
    links.commonParamsAndSounds = GameDataRscList;
    links.setupTextObject = &SetupGameText;
    links.debugFont = &DebugFont16[1];
    links.activeWallTexture = &ZakoTexture[kZakoWall1];
    links.selectEnemyShotKind2 = &SelectEShotKind2;
}

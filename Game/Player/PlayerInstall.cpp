#include "Game/Player/PlayerInstall.h"

#include "Game/Core/StateDigest.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerResidents.h"

namespace {

void DigestPlayerShots(StateDigest& d) {
    PShotMan* shots = GetPShotMan();
    d.TallyLive("pshots", shots ? &shots->ShotPool() : nullptr);
}

} // namespace

void InstallPlayer() {
    // No character class is built yet: the state changes keep the status-block part
    // PlayerLinks starts with, and every player factory stays empty.
    GetStateDigest().AddSource("players", &DigestPlayerShots);
}

#include "Game/Player/PlayerInstall.h"

void InstallPlayer() {
    // No character class is built yet: the state changes keep the status-block part
    // PlayerLinks starts with, and every player factory stays empty.
}

#include "Game/Boss/BossInstall.h"

void InstallBoss() {
    // No boss class is built yet: BossLinks keeps its empty slots.
}

#include "Game/Boss/BossInstall.h"

void InstallBoss() {
    // No boss class is built yet: BossLinks keeps its empty slots and the digest has no
    // boss records to fold.
}

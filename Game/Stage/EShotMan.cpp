#include "Game/Stage/EShotMan.h"

void EShotMan::HandleInit(int32_t) {
    SetName("EShotMan");
    m_shots.Resize(kShotCapacity);
    m_sparks.Resize(kSparkCapacity);
    SetResult(0);
}

#include "Game/Stage/EShotMan.h"

void EShotMan::HandleInit(int32_t) {
    SetName("EShotMan");
    m_shots.Pool().Resize(kShotCapacity);
    m_sparks.Pool().Resize(kSparkCapacity);
    SetResult(0);
}

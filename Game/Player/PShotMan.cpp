#include "Game/Player/PShotMan.h"

void PShotMan::HandleInit(int32_t) {
    SetName("PShotMan");
    m_shots.Resize(kShotCapacity);
    SetResult(0);
}

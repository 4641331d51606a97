#pragma once
// The player-shot manager, a persistent process on the Game's layer 7: the pool of every
// player shot in flight.
#include "Game/Player/PShot.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class PShotMan : public SProc {
public:
    static constexpr int32_t kShotCapacity = 128;

    void HandleInit(int32_t arg) override;

    ObjPool<PShot>& ShotPool() { return m_shots; }

private:
    ObjPool<PShot> m_shots;
};

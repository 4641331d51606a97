#pragma once
// The oni spawner, a persistent process on the Game's layer 7: the pool of every oni.
#include "Game/Stage/Oni.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class OniMan : public SProc {
public:
    static constexpr int32_t kOniCapacity = 128;

    void HandleInit(int32_t arg) override;

    ObjPool<Oni>& OniPool() { return m_onis; }

private:
    ObjPool<Oni> m_onis;
};

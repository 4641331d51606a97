#pragma once
// The enemy-shot manager, a persistent process on the Game's layer 4: the pools of enemy
// shots and of their sparks, each beside the list of its live elements.
#include "Game/Stage/EShot.h"
#include "Game/Stage/EShotSpark.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class EShotMan : public SProc {
public:
    static constexpr int32_t kShotCapacity = 2048;
    static constexpr int32_t kSparkCapacity = 256;

    void HandleInit(int32_t arg) override;

    LivePool<EShot>& Shots() { return m_shots; }
    ObjPool<EShot>& ShotPool() { return m_shots.Pool(); }
    LivePool<EShotSpark>& Sparks() { return m_sparks; }
    ObjPool<EShotSpark>& SparkPool() { return m_sparks.Pool(); }

private:
    LivePool<EShot> m_shots;
    LivePool<EShotSpark> m_sparks;
};

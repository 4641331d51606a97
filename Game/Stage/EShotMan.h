#pragma once
// The enemy-shot manager, a persistent process on the Game's layer 4: the pools of enemy
// shots and of their sparks, each beside the list of its live elements.
#include "Game/Stage/EShot.h"
#include "Game/Stage/EShotSpark.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class EShotMan : public SProc {
public:
    static constexpr int32_t kShotCapacity = 2048;
    static constexpr int32_t kSparkCapacity = 256;

    void HandleInit(int32_t arg) override;

    ObjPool<EShot>& ShotPool() { return m_shots; }
    SList& Shots() { return m_shotList; }
    ObjPool<EShotSpark>& SparkPool() { return m_sparks; }
    SList& Sparks() { return m_sparkList; }

private:
    ObjPool<EShot> m_shots;
    SList m_shotList;
    ObjPool<EShotSpark> m_sparks;
    SList m_sparkList;
};

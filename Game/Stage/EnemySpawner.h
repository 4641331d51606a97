#pragma once
// A wave spawner of the enemy generator, an element of the global spawner pool.
#include "Vrek/Kernel/SNode.h"

class EnemySpawner : public SNode {
public:
    EnemySpawner() = default;
    ~EnemySpawner() override = default;
};

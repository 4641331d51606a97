#include "Game/Stage/EnemyGen.h"

#include "Game/Core/GlobalPools.h"

void EnemyGen::ReservePools() {
    if (auto* pool = EnemySpawnerPool()) pool->Resize(EnemySpawnerCapacity);
}

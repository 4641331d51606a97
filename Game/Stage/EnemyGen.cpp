#include "Game/Stage/EnemyGen.h"

#include "Game/Stage/StageResidents.h"

void EnemyGen::ReservePools() {
    if (auto* pool = EnemySpawnerPool()) pool->Resize(EnemySpawnerCapacity);
}

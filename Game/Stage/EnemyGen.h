#pragma once
// The enemy generator's share of the global pools.
class EnemyGen {
public:
    static constexpr int EnemySpawnerCapacity = 64;
    // Sizes the spawner pool; the Game's INIT calls it once.
    static void ReservePools();
};

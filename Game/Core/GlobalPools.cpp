/*
 * Keeps the four pools in one heap object, so a single pointer decides whether the accessors give
 * a pool or null.
 */
#include "Game/Core/GlobalPools.h"

#include <new>

namespace {

// The member order is the build order, and destruction runs it backwards.
struct GlobalPoolSet {
    ObjPool<TrailNode> trail{kTrailPoolCapacity};
    ObjPool<EnemySpawner> spawners;
    ObjPool<Zako> zako;
    ObjPool<EShotGen> emitters;
};

GlobalPoolSet* g_pools = nullptr;

} // namespace

ObjPool<TrailNode>* TrailPool() {
    return g_pools ? &g_pools->trail : nullptr;
}

ObjPool<EnemySpawner>* EnemySpawnerPool() {
    return g_pools ? &g_pools->spawners : nullptr;
}

ObjPool<Zako>* ZakoPool() {
    return g_pools ? &g_pools->zako : nullptr;
}

ObjPool<EShotGen>* EShotGenPool() {
    return g_pools ? &g_pools->emitters : nullptr;
}

bool GlobalPoolsCreate() {
    if (!g_pools) g_pools = new (std::nothrow) GlobalPoolSet;
    return g_pools != nullptr;
}

void GlobalPoolsDestroy() {
    delete g_pools;
    // Clearing the pointer makes the accessors null again and lets a later create build a new set.
    g_pools = nullptr;
}

void SizeEmitterAndZakoPools() {
    if (!g_pools) return;
    g_pools->zako.Resize(kZakoPoolCapacity);
    g_pools->emitters.Resize(kEShotGenPoolCapacity);
}

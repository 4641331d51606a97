#pragma once
// The stage's persistent globals: the collision, item, enemy-shot, map and oni managers,
// the enemy-query word, the map reader's vertex tallies, and the pools of wave spawners,
// small enemies and bullet emitters. The composition root builds them in its fixed order
// (Game/Link/Residents.h); each accessor is null while its object is not built.
#include "Game/Core/Resident.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/EnemySpawner.h"
#include "Game/Stage/Zako.h"
#include "Vrek/Kernel/ObjPool.h"

#include <cstdint>
#include <vector>

class EShotMan;
class HitMan;
class ItemMan;
class MapMng;
class OniMan;
struct EnemyQueryTag;
struct TnlVertexCountsTag;

inline constexpr int32_t kZakoPoolCapacity = 256; // by the Game's INIT
inline constexpr int32_t kEShotGenPoolCapacity = 256;

inline HitMan* GetHitMan() {
    return Resident<HitMan>().Get();
}
inline ItemMan* GetItemMan() {
    return Resident<ItemMan>().Get();
}
inline EShotMan* GetEShotMan() {
    return Resident<EShotMan>().Get();
}
inline MapMng* GetMapMng() {
    return Resident<MapMng>().Get();
}
inline OniMan* GetOniMan() {
    return Resident<OniMan>().Get();
}
// The receiver of the zako kill-all and nearest-target searches; its word is 0.
inline int32_t* GetEnemyQuery() {
    return Resident<int32_t, EnemyQueryTag>().Get();
}
// Per-texture vertex tallies of the map-geometry reader; empty until it runs.
inline std::vector<int32_t>* GetTnlVertexCounts() {
    return Resident<std::vector<int32_t>, TnlVertexCountsTag>().Get();
}
inline ObjPool<EnemySpawner>* EnemySpawnerPool() {
    return Resident<ObjPool<EnemySpawner>>().Get();
}
inline ObjPool<Zako>* ZakoPool() {
    return Resident<ObjPool<Zako>>().Get();
}
inline ObjPool<EShotGen>* EShotGenPool() {
    return Resident<ObjPool<EShotGen>>().Get();
}

// The Game's INIT: 256 small enemies and 256 bullet emitters.
void SizeEmitterAndZakoPools();

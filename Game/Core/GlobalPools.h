#pragma once
// The global pools of the game that are not members of a manager: trail nodes, wave
// spawners, small enemies and bullet emitters. They are built explicitly at program start
// (GlobalPoolsCreate, before the Game) and destroyed after the Game, so every pooled
// process has been disposed by then. Each accessor is null while its pool is not built.
#include "Game/Effect/TrailNode.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/EnemySpawner.h"
#include "Game/Stage/Zako.h"
#include "Vrek/Kernel/ObjPool.h"

#include <cstdint>

inline constexpr int32_t kTrailPoolCapacity = 1024; // at construction
inline constexpr int32_t kZakoPoolCapacity = 256;   // by the Game's INIT
inline constexpr int32_t kEShotGenPoolCapacity = 256;

ObjPool<TrailNode>* TrailPool();
ObjPool<EnemySpawner>* EnemySpawnerPool();
ObjPool<Zako>* ZakoPool();
ObjPool<EShotGen>* EShotGenPool();

// Builds the four pools in that order (the trail pool with its capacity, the others
// empty); false when memory runs out. Building twice keeps the pools there are.
bool GlobalPoolsCreate();
// Destroys them in reverse order; every live element is released first.
void GlobalPoolsDestroy();
// The Game's INIT: 256 small enemies and 256 bullet emitters.
void SizeEmitterAndZakoPools();

#pragma once
// The persistent managers and the other long-lived globals of the game. They are built by
// ResidentsCreate, in this fixed order, before the Game:
//   the collision group lists, the global pools (trail nodes, wave spawners, small enemies, bullet
//   emitters), DebugString, then HitMan, PShotMan, ItemMan, EShotMan, EfxMan, MapMng, BgmMan, the
//   enemy-query word, GameInterface, Ranking, EventMan, OniMan, S2PMan, then
//   VelnoZalineScale and TnlVertexCounts;
// ResidentsDestroy takes them down in the reverse order, after the Game (it destroys a
// Game still there first, so no manager is linked into a layer that goes away after it).
// Each global belongs to its subsystem, which declares its accessor (CoreResidents.h,
// EffectResidents.h, StageResidents.h, PlayerResidents.h); only this table builds them.
// Scene request 2 hangs the processes among them into the Game's layers as static
// children (AddResidents), which runs their INIT handlers and sizes their pools.
#include <cstdint>

class Game;

// Builds every global that does not exist yet, in order, and fills the dispatcher's
// resident slot. False when memory runs out (what was built stays).
bool ResidentsCreate();
// Destroys the Game when there is one, then every resident global in reverse order.
void ResidentsDestroy();

// The steps of the two sequences, in construction order ("HitMan", "enemy query", ...).
int32_t ResidentStepCount();
const char* ResidentStepName(int32_t i);
// Called with each step's name as it is built (true) or destroyed (false); tests watch the
// order through it. Null turns it off.
void SetResidentsObserver(void (*observer)(const char* step, bool built));

// Request 2: adds the managers to the Game's layers, in their order, as static children.
void AddResidents(Game& game);

#pragma once
// The persistent managers and the other long-lived globals of the game. They are built by
// ResidentsCreate, in this fixed order, before the Game:
//   the global pools (GlobalPools.h), DebugString, then HitMan, PShotMan, ItemMan,
//   EShotMan, EfxMan, MapMng, BgmMan, the enemy-query word, GameInterface, Ranking,
//   EventMan, OniMan, S2PMan, then VelnoZalineScale and TnlVertexCounts;
// ResidentsDestroy takes them down in the reverse order, after the Game (it destroys a
// Game still there first, so no manager is linked into a layer that goes away after it).
// Scene request 2 hangs the processes among them into the Game's layers as static
// children (AddResidents), which runs their INIT handlers and sizes their pools.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>
#include <vector>

class BgmMan;
class EShotMan;
class EfxMan;
class EventMan;
class Game;
class GameInterface;
class HitMan;
class ItemMan;
class MapMng;
class OniMan;
class PShotMan;
class Ranking;
class S2PMan;

// Builds every global that does not exist yet, in order, and installs the resident and
// pool entries of the Game's service table. False when memory runs out (what was built
// stays).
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

// The globals; null while not built.
HitMan* GetHitMan();
PShotMan* GetPShotMan();
ItemMan* GetItemMan();
EShotMan* GetEShotMan();
EfxMan* GetEfxMan();
MapMng* GetMapMng();
BgmMan* GetBgmMan();
GameInterface* GetGameInterface();
Ranking* GetRanking();
EventMan* GetEventMan();
OniMan* GetOniMan();
S2PMan* GetS2PMan();
// The receiver of the zako kill-all and nearest-target searches; its word is 0.
int32_t* GetEnemyQuery();
// ZALINE's familiar scale (0, 1, 10, 0): its first three components scale the familiar's
// model frame.
SVec4* GetVelnoZalineScale();
// Per-texture vertex tallies of the map-geometry reader; empty until it runs.
std::vector<int32_t>* GetTnlVertexCounts();

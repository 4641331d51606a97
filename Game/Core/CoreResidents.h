#pragma once
// The core's persistent managers: the music controller, the HUD, the ranking and the talk
// player. The composition root builds them in its fixed order (Game/Link/Residents.h);
// each accessor is null while its object is not built.
#include "Game/Core/Resident.h"

class BgmMan;
class EventMan;
class GameInterface;
class Ranking;

inline BgmMan* GetBgmMan() {
    return Resident<BgmMan>().Get();
}
inline GameInterface* GetGameInterface() {
    return Resident<GameInterface>().Get();
}
inline Ranking* GetRanking() {
    return Resident<Ranking>().Get();
}
inline EventMan* GetEventMan() {
    return Resident<EventMan>().Get();
}

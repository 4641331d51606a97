#pragma once
// The table of the players in play: one object per side, null when the side has none.
// Only the Game's player service writes it; a player leaves it when it is destroyed, so
// a player process that ended by itself is seen as gone.
#include <cstdint>

class Player;

Player* PlayerTableGet(int32_t side); // null for a side outside 0..1
void PlayerTableSet(int32_t side, Player* player);
void PlayerTableForget(const Player* player);
void PlayerTableClear();

/*
 * Keeps one player pointer per side without owning it; a side outside 0..1 reads as null and a
 * write to it is dropped.
 */
#include "Game/Core/PlayerTable.h"

namespace {
Player* g_table[2] = {nullptr, nullptr};
}

Player* PlayerTableGet(int32_t side) {
    return side == 0 || side == 1 ? g_table[side] : nullptr;
}

void PlayerTableSet(int32_t side, Player* player) {
    if (side == 0 || side == 1) g_table[side] = player;
}

void PlayerTableForget(const Player* player) {
    for (Player*& entry : g_table)
        if (entry == player) entry = nullptr;
}

void PlayerTableClear() {
    g_table[0] = g_table[1] = nullptr;
}

#pragma once
// What a boss's break pays the player whose attack made it, by the group of the attacking
// node: a player shot (1; type 109 pays unscaled and drops nothing, type 114 drops small
// items), a special attack (2: unscaled, nothing dropped), a familiar or its satellites
// (9, 12 to 14: small items, scaled). Phase breaks and part breaks share the rule.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class HitCircle;
class Player;

// Item kinds a break drops.
inline constexpr int32_t kBreakItemSmall = 1;
inline constexpr int32_t kBreakItemCoin = 4;

struct BreakCredit {
    Player* player = nullptr;
    int32_t itemKind = 0; // 0: nothing dropped
    bool popup = false;
    bool scaled = false; // the score is multiplied by the player's level
};

// The credit of an attacker node of the player-side groups; false (and no player) for a
// node of any other group, which no player attacks through.
bool AttackerCredit(const HitCircle* attacker, BreakCredit* out);
// Drops count items of the credit's kind at position, then shows the multiplier popup
// when the credit says so.
void GiveBreakDrops(const BreakCredit& credit, const SVec4& position, int32_t count);

#pragma once
// A process that attacks on a player's behalf (a familiar, its satellites, a special
// attack): the collision pass and an enemy's death credit reach the player through it.
class Player;
class SProc;

class PlayerAttacker {
public:
    virtual ~PlayerAttacker() = default;
    virtual Player* GetAttackingPlayer() const = 0;
};

// The player a process attacks for; null for a process that is no attacker.
Player* AttackingPlayer(const SProc* proc);

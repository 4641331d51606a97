/*
 * Casts a process across to its attacker interface; a null process gives null.
 */
#include "Game/Core/PlayerAttacker.h"

#include "Vrek/Kernel/SProc.h"

Player* AttackingPlayer(const SProc* proc) {
    const auto* attacker = dynamic_cast<const PlayerAttacker*>(proc);
    return attacker ? attacker->GetAttackingPlayer() : nullptr;
}

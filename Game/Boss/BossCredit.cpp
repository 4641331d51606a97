/*
 * Turns the collision node behind a break into a credit, then pays the items and popup that credit
 * calls for. The two steps are separate so that a caller can add its own rule in between, as a
 * boss's phase break does for contact with a player's body. The score is left to the caller, which
 * picks scaled or plain from the credit.
 */
#include "Game/Boss/BossCredit.h"

#include "Game/Core/HudCalls.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerAttacker.h"
#include "Game/Stage/HitCircle.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Game/Stage/StageResidents.h"

bool AttackerCredit(const HitCircle* attacker, BreakCredit* out) {
    *out = BreakCredit{};
    // The credit is already reset here, so after a false return the player reads as null.
    if (!attacker) return false;
    switch (attacker->GetGroup()) {
    case 1: {
        out->player = PlayerShotOwner(attacker);
        const int32_t type = PlayerShotType(attacker);
        if (type != PlayerShotNode::kTypeTimeStop) {
            out->itemKind =
                type == PlayerShotNode::kTypeSelfReport ? kBreakItemSmall : kBreakItemCoin;
            out->popup = out->scaled = true;
        }
        // True speaks for the group alone; callers still test the player before paying.
        return true;
    }
    case 2:
        out->player = AttackingPlayer(attacker->GetOwner());
        return true;
    case 9:
    case 12:
    case 13:
    case 14:
        out->player = AttackingPlayer(attacker->GetOwner());
        out->itemKind = kBreakItemSmall;
        out->popup = out->scaled = true;
        return true;
    default:
        return false;
    }
}

void GiveBreakDrops(const BreakCredit& credit, const SVec4& position, int32_t count) {
    if (!credit.player) return;
    if (credit.itemKind != 0)
        GetItemMan()->DropItems(position, credit.player, credit.itemKind, count);
    if (credit.popup) {
        const PlayerStatus* status = credit.player->GetStatus();
        Seams<HudCalls>().spawnPopup(status->side, &position, status->multiplier, 1);
    }
}

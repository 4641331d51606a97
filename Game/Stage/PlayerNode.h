#pragma once
// A player's collision node (group 0): it knows its player, so the collision pass reaches
// the player through the node instead of asking the owner process what it is.
#include "Game/Stage/HitCircle.h"

class Player;

class PlayerNode : public HitCircle {
public:
    explicit PlayerNode(Player* player) : m_player(player) {}
    Player* GetPlayer() const { return m_player; }

private:
    Player* m_player;
};

// The player of a node; null for a node that is no player's.
inline Player* PlayerOfNode(const HitCircle* node) {
    const auto* n = dynamic_cast<const PlayerNode*>(node);
    return n ? n->GetPlayer() : nullptr;
}

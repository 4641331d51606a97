#pragma once
// A player shot as the collision pass and the enemies see it: a node of group 1 whose shot
// type decides two special routings, and the player it credits. The player-shot classes
// derive from it.
#include "Game/Stage/HitCircle.h"

#include <cstdint>

class Player;

class PlayerShotNode : public HitCircle {
public:
    // Cancels enemy shots while the game's time is stopped.
    static constexpr int32_t kTypeTimeStop = 109;
    // Its contacts with boss bodies and shootable shots are told to the shot only.
    static constexpr int32_t kTypeSelfReport = 114;

    int32_t GetShotType() const { return m_shotType; }
    void SetShotType(int32_t type) { m_shotType = type; }
    // The player that fired the shot: the enemy it hits credits score and drops to him.
    Player* GetShooter() const { return m_shooter; }
    void SetShooter(Player* player) { m_shooter = player; }

private:
    int32_t m_shotType = 0;
    Player* m_shooter = nullptr;
};

// The shot type of a node; 0 for a node that is no player shot.
inline int32_t PlayerShotType(const HitCircle* node) {
    const auto* shot = dynamic_cast<const PlayerShotNode*>(node);
    return shot ? shot->GetShotType() : 0;
}
// The player a node's shot credits; null for a node that is no player shot.
inline Player* PlayerShotOwner(const HitCircle* node) {
    const auto* shot = dynamic_cast<const PlayerShotNode*>(node);
    return shot ? shot->GetShooter() : nullptr;
}

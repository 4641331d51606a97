// The parts of the player the core holds: its status and input at construction, the gauge
// the collision pass drives and the target selection of enemies and bosses.
#include "Game/Core/Player.h"

#include "Game/Core/Game.h"
#include "Game/Core/PlayerTable.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/SideOrder.h"

Player::Player() {
    // A zeroed status would read as character 0 on side 0, so both ids start at -1.
    m_status.factoryIndex = -1;
    m_status.characterId = -1;
    m_matrices[0].LoadPreset(1);
    m_matrices[1].LoadPreset(1);
    ClearInput();
}

Player::~Player() {
    PlayerTableForget(this);
}

void Player::ClearInput() {
    m_input = PlayerInput{};
    // Zero would mean pressed this frame, so both counters start as released.
    m_input.shot = m_input.bomb = -1;
}

void Player::UpdateMultiplier(int32_t target) {
    int32_t& gauge = m_status.multiplierGauge;
    if (target < gauge) {
        const float step = 32.0f * (m_status.tension ? 0.2f : 1.0f);
        // The cast drops the fraction: in hi-tension a gauge of 1000 falls to 993.6 and is stored
        // as 993, which is level 3.
        gauge = static_cast<int32_t>(static_cast<float>(gauge) - step);
        if (gauge < target) gauge = target;
    } else {
        gauge = target;
    }
    m_status.multiplier = gauge / 256;
}

bool IsPlayerObjTargetable(const Player* player) {
    if (!player) return false;
    const int32_t state = player->GetStatus()->state;
    // Held and frozen players lie inside this range, so they can still be aimed at.
    return state >= PlayerStatus::kInPlay && state <= PlayerStatus::kLosingLife;
}

bool IsPlayerTargetable(int32_t side) {
    Game* game = Game::Instance();
    // The side is checked before the Game is asked about it, so a bad side is simply not
    // targetable.
    if (!game || (side != 0 && side != 1) || !game->IsPlayerActive(side)) return false;
    return IsPlayerObjTargetable(game->GetPlayer(side));
}

int32_t SelectTargetPlayer() {
    return FirstSideInDrawOrder(RandSigned(),
                                [](int32_t side) { return IsPlayerTargetable(side); });
}

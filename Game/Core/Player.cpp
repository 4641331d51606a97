#include "Game/Core/Player.h"

#include "Game/Core/PlayerTable.h"

Player::Player() : m_status{}, m_position(0.0f, 0.0f, 0.0f, 1.0f) {
    m_status.factoryIndex = -1;
    m_status.characterId = -1;
    m_status.multiplier = 1;
}

Player::~Player() {
    PlayerTableForget(this);
}

void Player::UpdateMultiplier(int32_t target) {
    int32_t& gauge = m_status.multiplierGauge;
    if (target < gauge) {
        const float step = 32.0f * (m_status.tension ? 0.2f : 1.0f);
        gauge = static_cast<int32_t>(static_cast<float>(gauge) - step);
        if (gauge < target) gauge = target;
    } else {
        gauge = target;
    }
    m_status.multiplier = gauge / 256;
}

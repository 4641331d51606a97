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

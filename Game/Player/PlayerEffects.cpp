// The effects of the miss and the death, spawned through the effect manager.
#include "Game/Core/Player.h"

void Player::DebrisBurst() {}
void Player::ShardBurst() {}
void Player::SparkPixels() {}
void Player::SquashFlash() {}
void Player::SquashSparks(int32_t) {}

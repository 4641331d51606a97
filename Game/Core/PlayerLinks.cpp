/*
 * Writes a player's state field directly, so the entry action of SetState does not run. Hold and
 * release mirror each other: only a player in play becomes held, and only a held one returns.
 */
#include "Game/Core/PlayerLinks.h"

#include "Game/Core/Player.h"

void HoldByStatus(Player& player) {
    PlayerStatus& s = *player.GetStatus();
    if (s.state != PlayerStatus::kInPlay) return;
    player.StopLoopSounds();
    s.state = PlayerStatus::kHeld;
}

void ReleaseByStatus(Player& player) {
    PlayerStatus& s = *player.GetStatus();
    if (s.state == PlayerStatus::kHeld) s.state = PlayerStatus::kInPlay;
}

void CommandByStatus(Player& player, int32_t state, int32_t) {
    PlayerStatus& s = *player.GetStatus();
    // Entering starts only from out of play.
    if (state == 1 && s.state != 0) return;
    s.state = state;
}

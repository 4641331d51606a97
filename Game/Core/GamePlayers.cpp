// The players in play: creation by factory index, removal, the active, present and
// in-view tests and the target pick.
#include "Game/Core/Game.h"
#include "Game/Core/GameRscTypes.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerLinks.h"
#include "Game/Core/PlayerTable.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/SideOrder.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Kernel/SDebug.h"

// The factory and side are checked before KillPlayer, so a bad request leaves the current player
// in place. From there on the old player is gone, and any failure leaves the side empty. The new
// player is entered in the table and counted before CreateChild runs, which is why the failure
// paths have to undo both.
void Game::CreatePlayer(int32_t side, int32_t factoryIndex, int32_t characterId,
                        int32_t character) {
    const PlayerCreateFn create = GetPlayerFactory(factoryIndex);
    if (!create || (side != 0 && side != 1)) return; // an empty entry changes nothing
    KillPlayer(side);
    Player* player = create();
    if (!player) {
        VREK_TRACE("player could not be allocated");
        return;
    }
    PlayerTableSet(side, player);
    player->SetFactoryIndex(factoryIndex);
    player->SetCharacterId(characterId);
    player->SetCharacter(character);
    m_playState.factoryIndex[side] = factoryIndex;
    m_playState.joined[side] = 0;
    ++m_playState.playersInPlay;
    const int32_t result = CreateChild(GAME_LAYER_PLAYER, player, 0);
    if (player->GetParent() != this) {
        // Never linked (the Game has not run its INIT): nothing would ever dispose it.
        VREK_TRACE("player could not be added to the Game");
        delete player;
    } else if (result < 0) {
        // A player without its familiar or bomb would run on null pointers: it goes. The
        // player the slot held was removed above, so the slot is left empty.
        VREK_TRACE("player could not be set up");
        player->Kill(0);
    } else {
        return;
    }
    // Reached only by the two failure branches. Table, factory index and count go back together,
    // otherwise IsSideActive would find an index without a player and lower the count again.
    PlayerTableSet(side, nullptr);
    m_playState.factoryIndex[side] = -1;
    --m_playState.playersInPlay;
}

void Game::KillPlayer(int32_t side) {
    // Done before the lookup, so a side's shots go even when its player is already gone.
    Links<PlayerLinks>().killPlayerShots(side);
    Player* player = PlayerTableGet(side);
    if (!player) return;
    player->StopLoopSounds();
    player->Kill(0);
    PlayerTableSet(side, nullptr);
    // With the index at -1, IsSideActive returns early and does not count this removal a second
    // time.
    m_playState.factoryIndex[side] = -1;
    m_playState.lastRemovedSide = side;
    if (--m_playState.playersInPlay < 0) m_playState.playersInPlay = 0;
}

Player* Game::GetPlayer1() const {
    return PlayerTableGet(0);
}
Player* Game::GetPlayer2() const {
    return PlayerTableGet(1);
}
Player* Game::GetPlayer(int32_t side) const {
    return PlayerTableGet(side);
}

// IsSideActive indexes the play state without a range check, so the side is checked here.
bool Game::IsPlayerActive(int32_t side) {
    return side == 0 || side == 1 ? IsSideActive(side) : false;
}

bool Game::IsSideActive(int32_t side) {
    // A reference, so that the repair below writes to the play state itself. The -1 it leaves
    // makes sure an ended player is subtracted once, however often this is asked.
    int32_t& factory = m_playState.factoryIndex[side];
    if (factory == -1) return false;
    if (PlayerTableGet(side)) return true;
    // The player process ended by itself: repair the play state.
    factory = -1;
    --m_playState.playersInPlay;
    return false;
}

// Unlike IsSideActive, this changes nothing when the player has ended by itself; it only answers
// false. States such as 5 and 7 to 9 count as not present although the player exists.
bool Game::IsPlayerPresent(int32_t side) const {
    if ((side != 0 && side != 1) || m_playState.factoryIndex[side] == -1) return false;
    const Player* player = PlayerTableGet(side);
    if (!player) return false;
    switch (player->GetStatus()->state) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 10:
        return true;
    default:
        return false;
    }
}

bool Game::IsPlayerInView(int32_t side) const {
    if (!PlayerTableGet(side)) return false;
    const SVec4& p = m_sidePoints[side];
    // The mode's margin applies only to left and right: 32 units in arcade mode, 8 in director's
    // mode. The top and bottom limits are fixed at 64 and 32 units inside the screen.
    const float m = m_playState.playerMargin;
    return kScreenLeft + m <= p.x && p.x <= kScreenRight - m && ScreenTop() + 64.0f <= p.y &&
           p.y <= kScreenBottom - 32.0f;
}

float Game::AngleToPlayer(int32_t side, float x, float y) const {
    // Measured from the given point towards the side's stored point, so no player needs to exist.
    // Only the side's lowest bit counts.
    const SVec4& p = m_sidePoints[side & 1];
    return AngleTurns(p.y - y, p.x - x);
}

int32_t Game::PickTargetFor(float r) const {
    // The number r settles which side is tried first; a side qualifies only if it is both present
    // and in view.
    return FirstSideInDrawOrder(
        r, [this](int32_t side) { return IsPlayerPresent(side) && IsPlayerInView(side); });
}

int32_t Game::PickTargetInView() const {
    // Draws a new random number on each call, so two calls in a row may choose different sides.
    return PickTargetFor(RandSigned());
}

Player* Game::PickPlayerInView() const {
    return GetPlayer(PickTargetInView());
}

void Game::KillAllPlayerShots() {
    Links<PlayerLinks>().killPlayerShots(2);
}

float Game::GetPlayerStatusFloat(int32_t side) const {
    const Player* player = PlayerTableGet(side);
    // The value is the player's shot interval; an empty side gives 0.
    return player ? static_cast<float>(player->GetStatus()->shotInterval) : 0.0f;
}

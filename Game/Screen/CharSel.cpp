/*
 * Hosts the mode select or the character select as a child process and starts the music for both.
 * The argument of HandleInit picks the screen, and from then on the draw, main, end and kill
 * events are simply passed down to the child.
 */
#include "Game/Screen/CharSel.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Screen/CharSelect.h"
#include "Game/Screen/ModeSelect.h"
#include "Sound/BgmMan.h"

#include <new>

SProc* CreateCharSel() {
    return new (std::nothrow) CharSel;
}

void CreateOwnedChild(SProc& parent, uint32_t layer, SProc* child, int32_t arg) {
    // Absorbs a failed nothrow allocation. Callers hand the child over for good and must not touch
    // the pointer afterwards, since a child that was not linked is deleted here.
    if (!child) return;
    parent.CreateChild(layer, child, arg);
    if (child->GetParent() != &parent) delete child; // never linked: nothing else owns it
}

int32_t JoinedPlayers(const uint8_t joined[2]) {
    if (joined[0] && joined[1]) return CharSel::kBoth;
    if (joined[0]) return CharSel::kPlayer1;
    if (joined[1]) return CharSel::kPlayer2;
    return -1;
}

void StartSelectMusic() {
    BgmMan* bgm = GetBgmMan();
    if (!bgm) return;
    bgm->OpenTrack(0, CharSel::kSelectTrack, 1);
    bgm->Play(0, bgm->GetTrackVolume(CharSel::kSelectTrack), 1);
}

void CharSel::HandleInit(int32_t p) {
    SetName("CharSel");
    Game* game = Game::Instance();
    if (p == kCharSelModeSelect) {
        OpenModeSelect();
    } else if (p == kCharSelCharacters) {
        // Nobody joined would leave an empty screen with no way out: the players are
        // chosen on the mode select first.
        const int32_t who = JoinedPlayers(game->GetPlayState()->joined);
        if (who < 0)
            OpenModeSelect();
        else
            OpenCharSelect(who);
    }
    PlayState& play = *game->GetPlayState();
    // The flag is used up here, so it holds back the music for one entry only.
    if (play.leftWithStart)
        play.leftWithStart = 0; // the select music is still playing
    else
        StartSelectMusic();
    RefreshSlotStates(*game);
    SetResult(0);
}

void CharSel::OpenModeSelect() {
    CreateOwnedChild(*this, 0, new (std::nothrow) ModeSelect, 0);
}

void CharSel::OpenCharSelect(int32_t p) {
    // Any p other than 0 and 1 means both players, so the -1 of JoinedPlayers must be caught
    // before the call.
    const int32_t who = p == 0 ? kPlayer1 : p == 1 ? kPlayer2 : kBoth;
    CreateOwnedChild(*this, 0, new (std::nothrow) CharSelect, who);
}

void CharSel::HandleDraw(int32_t) {
    SendToChildren(EVENT_DRAW, 0);
}
void CharSel::HandleMain(int32_t) {
    SendToChildren(EVENT_MAIN, 0);
}
void CharSel::HandleEnd(int32_t) {
    SendToChildren(EVENT_END, 0);
}
void CharSel::HandleKill(int32_t) {
    SendToChildren(EVENT_KILL, 0);
}

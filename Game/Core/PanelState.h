#pragma once
// What one side of the HUD shows: nothing, the player's panel, a prompt, the join-in
// selector, or the wait text. The Game services, the screens, the players and the continue
// countdown set a side's state; the HUD draws it and runs the join-in from it.
#include <cstdint>

enum PanelState : int32_t {
    kPanelNone = 0,
    kPanelPlayer = 1,          // a player in play
    kPanelCoinToStart = 2,     // "INSERT 1 COIN(S)": nothing sets it, the HUD makes it 4
    kPanelCoinToContinue = 3,  // and this one 5
    kPanelPressToStart = 4,    // "PRESS START BUTTON": START opens the join-in
    kPanelPressToContinue = 5, // a continue countdown runs for the side
    kPanelJoinCharacter = 6,   // join-in: the character, on the countdown
    kPanelJoinType = 7,        // join-in: the type
    kPanelHeldStart = 8,       // "WAIT A MOMENT" while play is held: a start prompt held,
    kPanelHeldContinue = 9,    // a continue prompt held,
    kPanelHeldJoin = 10,       // the join-in held
    kPanelWaitNoContinue = 11, // "WAIT A MOMENT" for a side without continues
    kPanelWaitPractice = 12,   // the same in stage practice
};

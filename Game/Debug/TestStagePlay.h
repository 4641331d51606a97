#pragma once
// What the test stages share: an empty resource list handed to the debug group, so the
// stage waits only for what others are loading, and the start of stage play for the
// players created before the stage.
#include <cstdint>

class Game;

// Sets up resource group 3 and hands it a list of the end row alone (nothing is loaded).
void LoadNothing();
// True while the resource manager has loads pending.
bool LoadsPending();
// Game::StartStagePlay, then player state 2 (play begins) for each player in play.
void StartTestPlay(Game& game);
// Player state 2 for each player in play (the boss viewer starts play itself).
void EnterPlayersInPlay(Game& game);

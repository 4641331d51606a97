#pragma once
// Joins the play screen's definitions to the game: builds the sprite tables, hands scene
// requests 1 and 2 the resource lists and the text object's font, gives the debug text its
// font and the mode switch the active wall texture and the enemy-shot kind-2 choice.
class Game;

void InstallPlayScreen();
// The Game's text object as scene request 2 sets it up: the 32 x 32 font, 256 characters.
void SetupGameText(Game& game);

#pragma once
// How the player characters join the game: the composition root calls InstallPlayer once,
// after the stage's install and before the persistent managers and the Game are built. It
// fills the players' slots: PlayerLinks (a character's full state changes, the shot
// clear, the start-up data: the play screen's resource lists, sprite tables and fonts),
// the player factories (SetPlayerFactory), the resource types of character data, and the
// players' source of the state digest.
void InstallPlayer();

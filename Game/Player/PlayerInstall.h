#pragma once
// How the player characters join the game: the composition root calls InstallPlayer once,
// after the stage's install and before the persistent managers and the Game are built. It
// fills the players' slots: PlayerLinks (the shot clear), the player factories
// (SetPlayerFactory, with the familiars' and bombs'), and the players' source of the state
// digest.
void InstallPlayer();

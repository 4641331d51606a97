#pragma once
// Puts the HUD's operations into HudLinks: the panel states, the draw mode and panels
// flag, the popups and the boss display, all on the resident HUD (nothing while it is not
// built). The continue, game-over and pause rules are not among them.
void InstallHud();

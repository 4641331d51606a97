#pragma once
// Puts the HUD's operations into HudLinks: the panel states, the draw mode and panels
// flag, the popups, the boss display, the pause test and the game over, all on the
// resident HUD (nothing while it is not built). The front end adds the countdown and
// caption factories.
void InstallHud();

#pragma once
// Where the game and the sound system meet the shell: the root game process is made and
// destroyed here, and the shell's link tables are filled from the game and sound modules.
class GameApp;
class SProc;

// The root game process; built once after the engine's managers.
SProc* CreateGameRoot();
void DestroyGameRoot();
// Fills AppGameLink and AppSoundLink, and tells the game and sound modules about the
// application.
void InstallGameLinks(GameApp& app);
// The first title of the run opens the debug menu instead (VREK_DEBUG_MENU=1).
void SetDebugMenuEntry(bool on);

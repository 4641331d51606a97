#pragma once
// Where the game and the sound system meet the shell: the root game process is made and
// destroyed here, the shell's plain calls on the Game are here, and the game's link table
// of the shell (ShellLinks) is filled from the application.
#include <cstdint>

class GameApp;
class SProc;

// The root game process; built once after the engine's managers.
SProc* CreateGameRoot();
void DestroyGameRoot();
// Fills ShellLinks, and tells the game and sound modules about the application.
void InstallGameLinks(GameApp& app);
// The first title of the run opens the debug menu instead (VREK_DEBUG_MENU=1).
void SetDebugMenuEntry(bool on);

// What the shell asks of the Game; each does nothing (answers no, or null) while no Game is
// built.
// The settings file into the Game's settings.
void LoadGameSettings();
// The WINDOW SIZE field of the Game's settings (0 full screen, 1 to 4 windows).
int32_t* GameWindowSizeSetting();
bool GameIsPaused();
bool GameIsTimeStopped();
// The Game's view for the presentation: 0 portrait window, 1 full screen, 2 and 3 rotated
// full screen.
void SetGameViewMode(int32_t mode);
void AbortGamePlay();
// Print Screen was released: the play state's Print Screen flag.
void SetGamePrintScreenFlag();
// The graphic manager's call after Present: the music channels learn the main window, and
// the Game counts its play frames.
void CountGamePlayFrames();
// The framework raised its timing-reset flag (focus gained, size changed).
void RaiseGameRefocus();

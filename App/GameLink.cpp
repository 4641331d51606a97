#include "App/GameLink.h"

#include "App/GameApp.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/DebugMenuEntry.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Link/GameRoot.h"
#include "Sound/BgmChannel.h"
#include "Sound/BgmMan.h"
#include "Sound/playsound.h"
#include "Vrek/Graphic/SGpMan.h"

namespace {

// The shell's link table of the game. The entries look the application
// and the graphic manager up at each call, so a call after either has gone does nothing.
void GameSetWindowSize(int32_t index, int32_t windowed, int32_t rotation) {
    if (GameApp* app = GetGameApp()) app->SetWindowSize(index, windowed, rotation);
}
void GamePauseSound(bool pause) {
    if (GameApp* app = GetGameApp()) app->PauseSound(pause);
}
void GameSetFrameSkip(bool skip) {
    if (SGpMan* gp = GetGpMan()) gp->SetSkipRequest(skip ? 1 : 0);
}
void GameSetFrameWait(float wait) {
    if (SGpMan* gp = GetGpMan()) gp->SetFrameWait(wait);
}
float GameGetFrameWait() {
    SGpMan* gp = GetGpMan();
    return gp ? gp->GetFrameWait() : 0.0f;
}
void GameRequestQuit() {
    if (CD3DAppFrame* app = GetAppFrame()) app->RequestQuit();
}

// What the music controller reads of the Game; without one it plays as it would alone.
BgmGameView MusicView() {
    BgmGameView v;
    if (Game* game = Game::Instance()) {
        const GameSettings& s = *game->GetSettings();
        v.bgmVolume = s.bgmVolume;
        v.soundBalance = s.soundBalance;
        v.demoSound = s.demoSound;
        v.playMode = game->GetPlayState()->playMode;
        v.paused = game->IsPaused();
        v.timeStopped = game->IsTimeStopped();
    }
    return v;
}

// Damaged game data ends the program with the application's data-error box.
void PostDataError() {
    if (CD3DAppFrame* app = GetAppFrame()) app->SetPendingError(D3DAPPERR_DATAERROR);
}
bool QuitRequested() {
    CD3DAppFrame* app = GetAppFrame();
    return app && app->IsQuitRequested();
}

// The music channels want the main window for their message boxes and for closing it
// after a failed play; it exists from the first frame on, before the music controller
// starts its channels.
void TellMusicTheWindow() {
    static void* told = nullptr;
    GameApp* app = GetGameApp();
    void* window = app ? static_cast<void*>(app->GetWindow()) : nullptr;
    if (window != told) {
        SoundSetMainWindow(window);
        told = window;
    }
}

} // namespace

void SetDebugMenuEntry(bool on) {
    ArmDebugMenuEntry(on);
}

SProc* CreateGameRoot() {
    return GameRootCreate();
}

void DestroyGameRoot() {
    // The Game, the managers and every link table of the game go, the shell's too.
    GameRootDestroy();
    BgmSetGameView(nullptr);
    SoundSetMainWindow(nullptr);
}

void InstallGameLinks(GameApp&) {
    ShellLinks& shell = Links<ShellLinks>();
    shell.setWindowSize = &GameSetWindowSize;
    shell.pauseSound = &GamePauseSound;
    shell.setFrameSkip = &GameSetFrameSkip;
    shell.setFrameWait = &GameSetFrameWait;
    shell.getFrameWait = &GameGetFrameWait;
    shell.setTitleScreen = &GameApp::SetTitleScreen;
    shell.requestQuit = &GameRequestQuit;
    shell.quitRequested = &QuitRequested;
    shell.maxFittingWindowSize = &MaxFittingWindowSize;
    shell.silenceSounds = [] {
        if (GameApp* app = GetGameApp()) app->SilenceSounds();
    };
    shell.postDataError = &PostDataError;
    BgmSetGameView(&MusicView);
    // The sound threads end their passes once the application asks to quit.
    SSoundSetQuitFlag(&QuitRequested);
}

void LoadGameSettings() {
    if (Game* game = Game::Instance()) LoadSettings(*game->GetSettings());
}

int32_t* GameWindowSizeSetting() {
    Game* game = Game::Instance();
    return game ? &game->GetSettings()->windowSize : nullptr;
}

bool GameIsPaused() {
    Game* game = Game::Instance();
    return game && game->IsPaused();
}

bool GameIsTimeStopped() {
    Game* game = Game::Instance();
    return game && game->IsTimeStopped();
}

void SetGameViewMode(int32_t mode) {
    if (Game* game = Game::Instance()) game->SetViewMode(mode);
}

void AbortGamePlay() {
    if (Game* game = Game::Instance()) game->AbortPlay();
}

void SetGamePrintScreenFlag() {
    if (Game* game = Game::Instance()) game->GetPlayState()->printScreenFlag = 1;
}

void CountGamePlayFrames() {
    TellMusicTheWindow();
    if (Game* game = Game::Instance()) game->CountPlayFrames();
}

void RaiseGameRefocus() {
    RefocusFlag = 1;
}

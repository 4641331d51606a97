#pragma once
// The operations of other game modules that the Game root calls: draw priorities, fade and
// camera, the application shell, controllers and cache loading, stage clear, the HUD, the
// talk-script player, the practice end, pools, resident managers and sound. Each module
// installs its entries when it is built into the program; a null entry is skipped, and a
// query without its module answers as if the module had nothing to report (no HUD side
// may pause, no talk script runs).
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

class Game;
struct PracticeSettings;

struct GameServices {
    // Draw priorities and fade: the 45 render-state sets; fade and overlay set-up, view
    // matrices, fade and overlay drawing, the fade's step.
    void (*buildDrawStates)(Game& game) = nullptr;
    void (*initFadeAndOverlay)(Game& game) = nullptr;
    void (*updateViewMatrices)(Game& game) = nullptr;
    void (*drawFadeAndOverlay)(Game& game) = nullptr;
    void (*stepFade)(Game& game) = nullptr;
    // Camera: reset and per-frame update of the look-at camera; a fresh scene frame.
    void (*resetCamera)(Game& game) = nullptr;
    void (*updateCamera)(Game& game) = nullptr;
    void (*resetSceneFrame)(Game& game) = nullptr;

    // Application shell.
    void (*setWindowSize)(int32_t index, int32_t windowed, int32_t rotation) = nullptr;
    void (*pauseSound)(bool pause) = nullptr;
    // Graphic manager: the frame-skip byte and the frame wait.
    void (*setFrameSkip)(bool skip) = nullptr;
    void (*setFrameWait)(float wait) = nullptr;

    // Controllers, game mode and cache loading.
    void (*applyKeySettings)(Game& game) = nullptr;
    void (*applyGameMode)(Game& game, int32_t mode) = nullptr;
    void (*loadCache)(Game& game, const char* name, int32_t flag) = nullptr;

    // Stage: ends the stage's objects and resets the HUD maps.
    void (*clearStage)(Game& game) = nullptr;

    // HUD.
    bool (*sideMayPause)(int32_t side) = nullptr; // panel state 1, 6 or 7
    void (*setPanelState)(int32_t side, int32_t state) = nullptr;
    void (*resetSide)(int32_t side) = nullptr;
    void (*clearPopups)() = nullptr;
    void (*killContinue)() = nullptr;

    // Talk-script player: its run state (0 idle).
    int32_t (*talkRunState)() = nullptr;

    // Practice end countdown of the practice record.
    void (*updatePracticeEnd)(PracticeSettings& practice) = nullptr;

    // Pools of the enemy generator, bullet emitters and small enemies.
    void (*reserveEnemyPools)() = nullptr;       // 64 wave spawners
    void (*sizeEmitterAndZakoPools)() = nullptr; // 256 bullet emitters, 256 small enemies

    // Scene request 1: the common resource list and the list of parameter files and
    // sound banks (each ended by its end row).
    const SRscEntry* commonResources = nullptr;
    const SRscEntry* commonParamsAndSounds = nullptr;
    // Scene request 2: adds the resident managers to the Game's layers in their order.
    void (*addResidents)(Game& game) = nullptr;
    // Scene request 2: the Game's text object with the second start-up font.
    void (*setupTextObject)(Game& game) = nullptr;

    // The sound-effect bank (volume and pan 16.16 fixed point).
    void (*playSe)(int32_t voice, int32_t volume, int32_t pan) = nullptr;
    void (*stopSe)(int32_t voice, int32_t deferred) = nullptr;

    // Player shots of one side, or every shot for 2.
    void (*killPlayerShots)(int32_t side) = nullptr;
};

// The installed table; entries are read at each call.
GameServices& GetGameServices();
// Every entry back to null (tests, and the program's shutdown).
void ResetGameServices();

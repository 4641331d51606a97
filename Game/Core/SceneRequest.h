#pragma once
// A scene request: what a screen, stage or test module asks the Game to create next, and
// the request ids the dispatcher knows. Ids outside this list, and 6 and 14, only take
// their frame.
#include <cstdint>

struct SceneRequest {
    int32_t id;
    int32_t p1, p2, p3, p4; // p3 and p4 are carried but no request reads them
};

enum SceneRequestId : int32_t {
    kRequestEmpty = 0,        // takes one frame's turn; a dying screen is gone after two
    kRequestCommonLoad = 1,   // the common resources, parameters and sound banks
    kRequestResidents = 2,    // the persistent managers join the Game's layers
    kRequestBoot = 3,         // p1 a BootScreen
    kRequestTitle = 4,        // p1 a TitleChoice; the title takes p2 (a TitleEntry)
    kRequestCharSel = 5,      // p1 a CharSelChoice
    kRequestTutorial = 7,     //
    kRequestProlog = 8,       // the prologue reads the stage code from the play state
    kRequestStage = 9,        // p1 a stage or test code (StageCode.h), p2 its variant
    kRequestDemo = 10,        // p1 a demo code
    kRequestStageResult = 11, //
    kRequestGameEnd = 12,     // p1 a GameEndChoice
    kRequestHighScore = 13,   //
    kRequestEpilog = 15,      //
    kRequestStaffRoll = 16,   //
};

// The p1 of a boot request.
enum BootScreen : int32_t {
    kBootNotice = 0,
    kBootSignature = 1,
    kBootNowLoading = 3,
    kBootZirel = 4,
};

// The p1 of a title request.
enum TitleChoice : int32_t { kTitleScreen = 0, kTitleDebugMenu = 1 };
// The p2 of a title request, the title's INIT argument: how play came back to it. The
// retry restarts the practice run at once.
enum TitleEntry : int32_t {
    kTitleEntryMenu = 0,            // the boot chain, the attract demo, the pause's main menu
    kTitleEntryPracticeMenu = 1,    // the pause's practice menu
    kTitleEntryPracticeRetry = 2,   // the pause's retry
    kTitleEntryPracticeCleared = 3, // the practice section cleared
    kTitleEntryPracticeDown = 4,    // the practice player down
};
// The p1 of a select request.
enum CharSelChoice : int32_t { kCharSelModeSelect = 0, kCharSelCharacters = 1 };
// The p1 of a game-end request.
enum GameEndChoice : int32_t { kGameEndResult = 0, kGameEndResultHeld = 1, kGameEndTaiken = 2 };

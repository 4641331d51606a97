#pragma once
// What the application shell calls of the game and of the sound system. The shell sits
// below neither, so the program fills these tables once at start-up (App/GameLink.cpp);
// a null entry is skipped and a query without its entry answers "no" (not paused, time
// running, no settings).
#include <cstdint>

class SProc;

struct AppGameLink {
    // The root game process (added to the kernel's game layer) and the settings loader.
    SProc* (*root)() = nullptr;
    void (*loadSettings)() = nullptr;
    // The WINDOW SIZE field of the game's settings (0 full screen, 1 to 4 windows).
    int32_t* (*windowSizeSetting)() = nullptr;
    bool (*isPaused)() = nullptr;
    bool (*isTimeStopped)() = nullptr;
    // The game's view for the presentation: 0 portrait window, 1 full screen, 2 and 3
    // rotated full screen.
    void (*setViewMode)(int32_t mode) = nullptr;
    void (*abortPlay)() = nullptr;
    // Print Screen was released: the play state's flag.
    void (*setPrintScreenFlag)() = nullptr;
    // The graphic manager's call after Present.
    void (*countPlayFrames)() = nullptr;
    // The framework raised its timing-reset flag (focus gained, size changed).
    void (*timingReset)() = nullptr;
};

// The two sound banks whose voices the application silences, pauses and resumes.
enum AppSoundBank : int32_t { APP_VOICE_BANK = 0, APP_SE_BANK = 1 };

struct AppSoundLink {
    // The music controller: transient silence, pause, resume, stop of all 8 channels, and
    // its per-frame fade step.
    void (*bgmSilenceAll)() = nullptr;
    void (*bgmPauseAll)() = nullptr;
    void (*bgmResumeAll)() = nullptr;
    void (*bgmStopAll)() = nullptr;
    void (*bgmHandleMain)(int32_t arg) = nullptr;
    // Voices of a bank: a volume (16.16 fixed point) not remembered, and pause, resume and
    // stop of every voice.
    void (*setVolumeTemp)(AppSoundBank bank, int32_t voice, int32_t volume) = nullptr;
    void (*pauseAll)(AppSoundBank bank) = nullptr;
    void (*resumeAll)(AppSoundBank bank) = nullptr;
    void (*stopAll)(AppSoundBank bank) = nullptr;
    // The wait that lets the sound system apply a silence (15 ms); tests replace it.
    void (*wait)(uint32_t ms) = nullptr;
};

AppGameLink& GetAppGameLink();
AppSoundLink& GetAppSoundLink();
// Both tables back to empty (tests).
void ResetAppLinks();

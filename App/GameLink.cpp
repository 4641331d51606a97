#include "App/GameLink.h"

#include "App/AppLinks.h"
#include "App/GameApp.h"
#include "Game/Core/GameSettings.h"
#include "Sound/playsound.h"
#include "Vrek/Kernel/SProc.h"

#include <new>

namespace {

// Until the game's root process is part of the build, the game layer holds this stand-in
// root: it takes the settings record and otherwise lets the engine run its frames.
class GameRootStandIn : public SProc {
public:
    void HandleInit(int32_t) override {
        SetName("Game");
        SetResult(0);
    }
    GameSettings settings{};
};

GameRootStandIn* g_root = nullptr;

SRsc* BankOf(AppSoundBank bank) {
    return bank == APP_VOICE_BANK ? VoiceBank : SeBank;
}

} // namespace

SProc* CreateGameRoot() {
    if (!g_root) g_root = new (std::nothrow) GameRootStandIn;
    if (g_root) g_root->settings = DefaultSettings();
    return g_root;
}

void DestroyGameRoot() {
    delete g_root;
    g_root = nullptr;
}

void InstallGameLinks(GameApp&) {
    AppGameLink& g = GetAppGameLink();
    g.root = [] { return static_cast<SProc*>(g_root); };
    g.loadSettings = [] {
        if (g_root) LoadSettings(g_root->settings);
    };
    g.windowSizeSetting = []() -> int32_t* {
        return g_root ? &g_root->settings.windowSize : nullptr;
    };

    AppSoundLink& s = GetAppSoundLink();
    s.setVolumeTemp = [](AppSoundBank bank, int32_t voice, int32_t volume) {
        SoundSetVolumeTemp(BankOf(bank), voice, volume);
    };
    s.pauseAll = [](AppSoundBank bank) { SoundPauseAll(BankOf(bank)); };
    s.resumeAll = [](AppSoundBank bank) { SoundResumeAll(BankOf(bank)); };
    s.stopAll = [](AppSoundBank bank) { SoundStopAll(BankOf(bank)); };
    // The sound threads end their passes once the application asks to quit.
    SSoundSetQuitFlag([] {
        CD3DAppFrame* app = GetAppFrame();
        return app && app->IsQuitRequested();
    });
}

#pragma once
// The title screen under the real dispatcher with the kit's title art, its common images
// loaded, the two player pads bound (pad 0 the keyboard, pad 1 joystick 0) and the pads
// driven frame by frame as the controller manager would.
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Screen/Title.h"
#include "Vrek/Input/SCtrlMan.h"
#include "tests/Game/Screen/ScreenFixture.h"
#include "tests/Game/Screen/TitleProbe.h"
#include "tools/datakit/lib/StandInTitleArt.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace screentest {

inline const SRscEntry kTitleCommonRows[] = {{&ImgK3I02, kRscTagImage, "\\common\\k3_i02"},
                                             {&ImgK3I03, kRscTagImage, "\\common\\k3_i03"},
                                             {}};

// Pad input words.
enum PadWord : int32_t { kUp = 0, kDown = 1, kShot = 4, kBomb = 5 };
// The menu pad's last devices: the keyboard, joystick 0.
inline constexpr int32_t kKeyboardDevice = 1, kJoystick0Device = 2;

class TitleFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_EQ(WriteStandInTitleArt(dir.Path() + "/Data"), 0);
        for (const char* name : {"common/s_result", "Module/StaffRoll/s_roll_particle"})
            WriteKitPicture(name);
        man = std::make_unique<SCtrlMan>();
        WithoutLoadingScreen();
        UseTestPlayers();
        StartGame();
        DrawFrame();
        Game::GetPadRaw(0)->BindDevice(0);
        Game::GetPadRaw(1)->BindDevice(1);
        GameSettings& s = *game->GetSettings();
        s.device[0] = 0;
        s.device[1] = -1;
        rsc.CreateFromTable(0, kTitleCommonRows, -1);
        Links<ShellLinks>().requestQuit = [] { ++quits; };
        quits = 0;
        Log().taken.clear();
    }
    void TearDown() override {
        ScreenFixture::TearDown(); // the pads unbind while the manager still exists
        man.reset();
    }

    Title* T() { return Find<Title>("Title"); }
    // One frame with these pad words held ({slot, word}) and the menu pad's last device.
    void PadFrame(std::initializer_list<std::pair<int32_t, int32_t>> held = {},
                  int32_t lastDevice = kKeyboardDevice) {
        for (int32_t slot = 0; slot <= kSystemPad; ++slot) {
            SPad* pad = Game::GetPadRaw(slot);
            for (int32_t w = 0; w < 16; ++w)
                pad->InputWords()[w] = 0;
            for (auto [s, w] : held)
                if (s == slot) pad->InputWords()[w] = 0x80;
            if (slot == kSystemPad) pad->SetLastIn(held.size() ? 1 : -1, lastDevice);
            pad->Update();
        }
        DrawFrame();
    }
    void Idle(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            PadFrame();
    }
    // A press on one frame and its release on the next.
    void Press(int32_t slot, int32_t word, int32_t lastDevice = kKeyboardDevice) {
        PadFrame({{slot, word}}, lastDevice);
        PadFrame();
    }
    // Asks for the title and runs it to its running state; the frame it got there.
    int32_t OpenTitle(int32_t arg = kTitleEntryMenu) {
        game->PostRequest(kRequestTitle, kTitleScreen, arg, 0, 0);
        for (int32_t i = 0; i < 120; ++i) {
            PadFrame();
            if (T() && TitleProbe(*T()).GetMainState() == Title::kRunning) return Now();
        }
        ADD_FAILURE() << "the title never ran";
        return -1;
    }
    // A button on player pad 0, then the frames until the menu takes buttons.
    void OpenMenu() {
        Press(0, kShot);
        for (int32_t i = 0; i < 60 && !MenuReady(); ++i)
            PadFrame();
        ASSERT_TRUE(MenuReady());
    }
    bool MenuReady() {
        return T() && TitleProbe(*T()).GetMenuState() == Title::kMenuActive &&
               TitleProbe(*T()).GetMainWindow() &&
               TitleProbe(*T()).GetMainWindow()->GetBorderProgress() >= 1.0f;
    }
    // The title gone, its last requests taken.
    void EndTitle() {
        if (T()) T()->Kill(0);
        PadFrame();
        PadFrame();
    }
    static std::vector<int32_t>& Se() { return Log().se; }

    std::unique_ptr<SCtrlMan> man;
    static inline int32_t quits = 0;
};

} // namespace screentest

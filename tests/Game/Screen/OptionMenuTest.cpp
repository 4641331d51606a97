// The title's option menu under the real dispatcher with scripted pads: its list and
// values, the display calls of SCREEN MODE, WINDOW SIZE and DEFAULT SETTINGS, the volume
// sliders with their previews on a recording sound layer, and the saving on leaving.
#include "Game/Core/GameSettings.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Screen/OptionDefs.h"
#include "Game/Screen/OptionPreview.h"
#include "Game/Screen/TitleDefs.h"
#include "tests/Game/Screen/KeySettingProbe.h"
#include "tests/Game/Screen/TitleFixture.h"
#include "tests/Game/Screen/TitleProbe.h"
#include "tests/Game/Screen/VolumeSliderProbe.h"
#include "tests/Game/Toolkit/TextWindowProbe.h"
#include "tests/Game/Toolkit/WindowFrameProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using screentest::kBomb;
using screentest::kDown;
using screentest::kShot;
using screentest::kUp;
using screentest::TitleFixture;

// Input word indexes of the pad, like the fixture's kUp and kDown.
constexpr int32_t kRight = 3, kLeft = 2;

// One log for every recorder below. The hooks are lambdas without captures, so they can reach only
// state with static lifetime such as this.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
void Call(const std::string& s) {
    Calls().push_back(s);
}
// Puts single spaces between the numbers: {4, 1, 0} gives "4 1 0", the form the expected strings
// are written in.
std::string Join(std::initializer_list<int32_t> v) {
    std::string s;
    for (int32_t x : v)
        s += (s.empty() ? "" : " ") + std::to_string(x);
    return s;
}

// The music controller and streaming channels, recorded; channel 5 plays for 40 frames.
int32_t g_streamFrames = 0;
// Replaces the music and stream hooks with recorders that answer 0 where a result is wanted. Tests
// compare the logged strings exactly, so a changed format here breaks them.
void RecordMusicAndStreams() {
    SoundCalls& s = Seams<SoundCalls>();
    s.silenceAndStopAllMusic = [] { Call("silenceAndStopAll"); };
    s.openTrack = [](int32_t c, int32_t t, int32_t l) {
        Call("openTrack " + Join({c, t, l}));
        return 0;
    };
    s.fadeInPlayMusic = [](int32_t c, int32_t f, int32_t from, int32_t to, int32_t l) {
        Call("fadeInPlay " + Join({c, f, from, to, l}));
    };
    s.fadeMusicTo = [](int32_t c, int32_t f, int32_t to) {
        Call("fadeTo " + Join({c, f, to}));
        return 0;
    };
    s.stopMusic = [](int32_t c) { Call("stop " + Join({c})); };
    // Track 32 answers differently from the others, so a test can tell from a logged volume which
    // track it was taken from.
    s.trackVolume = [](int32_t track) { return track == 32 ? -300 : -100; };
    s.openStream = [](int32_t c, const char* file) {
        Call("streamOpen " + Join({c}) + " " + file);
        return 0;
    };
    // The fourth argument is left out of the log. Playing also starts the pretend stream, which
    // Frame() then counts down.
    s.playStream = [](int32_t c, int32_t l, int32_t v, int32_t) {
        Call("streamPlay " + Join({c, l, v}));
        g_streamFrames = 40;
        return 0;
    };
    s.isStreamPlaying = [](int32_t) { return g_streamFrames > 0 ? 1 : 0; };
}

class OptionMenu : public TitleFixture {
protected:
    // The base runs first, so the recorders replace any hooks it sets. The log is emptied after
    // that and starts with the test's own calls.
    void SetUp() override {
        TitleFixture::SetUp();
        RecordMusicAndStreams();
        Calls().clear();
        g_streamFrames = 0;
        *game->GetSettings() = DefaultSettings();
        // Controller 1 on the keyboard and controller 2 unbound, in place of the devices
        // DefaultSettings() gives.
        game->GetSettings()->device[0] = 0;
        game->GetSettings()->device[1] = -1;
        ShellLinks& shell = Links<ShellLinks>();
        shell.setWindowSize = [](int32_t i, int32_t w, int32_t r) {
            Call("setWindowSize " + Join({i, w, r}));
        };
        // Reads the static fits when it is called, so a test may change the limit after SetUp.
        shell.maxFittingWindowSize = [] { return fits; };
        shell.silenceSounds = [] { Call("silenceSounds"); };
        Seams<SoundCalls>().sleepMs = [](uint32_t ms) { Call("sleep " + std::to_string(ms)); };
        Seams<SoundCalls>().stopAllEffects = [] { Call("stopAllEffects"); };
        // Static, so it outlives a test: without this reset the 2 set by the window size test
        // would carry over to later ones.
        fits = 4;
    }
    // A frame with the stream's time running.
    void Frame(std::initializer_list<std::pair<int32_t, int32_t>> held = {}) {
        // Counts before the pads are drawn. A stream started in one frame therefore reports its
        // end on the fortieth frame after it, well before the preview's next start at 70.
        if (g_streamFrames > 0) --g_streamFrames;
        PadFrame(held);
    }
    // Two frames, one held and one released, so that two taps in a row are two presses and not one
    // long hold. Tests that count frames must count both.
    void Tap(int32_t word) {
        Frame({{2, word}});
        Frame();
    }
    void Settle() {
        for (int32_t i = 0; i < 40; ++i)
            Frame();
    }
    // The title's menu open on the option list.
    void OpenOptions() {
        // The taps are bounded, so a cursor that never reaches OPTION fails the assertion below
        // and doesn't hang the test. A failed ASSERT leaves just this helper; the calling test
        // goes on.
        OpenTitle();
        OpenMenu();
        for (int32_t i = 0; i < 8 && TitleProbe(*T()).GetCursor().Row() != kRowOption; ++i)
            Tap(kDown);
        ASSERT_EQ(TitleProbe(*T()).GetCursor().Row(), kRowOption);
        Tap(kShot);
        ASSERT_EQ(TitleProbe(*T()).GetCursor().MainRow(), kScreenOption);
        ASSERT_EQ(TitleProbe(*T()).GetCursor().level, 1);
        Settle();
    }
    // Moves down only, and stops as soon as the row matches, so it makes no move when the cursor
    // is already there.
    void ToRow(int32_t row) {
        for (int32_t i = 0; i < 14 && TitleProbe(*T()).GetCursor().Row() != row; ++i)
            Tap(kDown);
        ASSERT_EQ(TitleProbe(*T()).GetCursor().Row(), row);
    }
    // The value text the option list shows on a row (right-aligned at x 620).
    std::string ValueOf(int32_t row) {
        // Rows lie 60 apart from y 130, so row 2 is looked up at y 250. EXIT has its own place at
        // 850.
        const int32_t y = row == kOptExit ? 850 : 130 + 60 * row;
        // The list has no count: a record without kMore is the last one, and reaching it without a
        // match gives an empty string.
        for (const TextRecord* r = TitleProbe(*T()).GetOptionRows();; ++r) {
            if (r->x == 620 && r->y == y) return r->text;
            if (!(r->flags & TextRecord::kMore)) return "";
        }
    }
    // One record comes first, then a pair for each row with the label leading, so row 3's label is
    // record 7. A new record ahead of the rows would shift them all.
    uint32_t LabelFlags(int32_t row) { return TitleProbe(*T()).GetOptionRows()[1 + 2 * row].flags; }
    GameSettings& S() { return *game->GetSettings(); }
    bool Called(const std::string& c) {
        return std::find(Calls().begin(), Calls().end(), c) != Calls().end();
    }
    // Static because the shell hook captures nothing and can't reach a member of the fixture.
    static inline int32_t fits = 4;

public:
    // Opens the inherited DrawFrame() to KeyFrame, which is a free function.
    void DrawOnce() { DrawFrame(); }
};

TEST_F(OptionMenu, TheListShowsTheDefaultsAndGreysTheScreenModeOfAWindow) {
    OpenOptions();
    EXPECT_EQ(Se().back(), kSeConfirm);
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), 0);
    EXPECT_EQ(ValueOf(kOptGameMode), "DIRECTOR'S MODE");
    EXPECT_EQ(ValueOf(kOptDifficulty), "3(NORMAL)");
    EXPECT_EQ(ValueOf(kOptLifeCharge), "3(NORMAL)");
    EXPECT_EQ(ValueOf(kOptWindowSize), "x1.0(640x480)");
    EXPECT_EQ(ValueOf(kOptVibration), "OFF");
    for (int32_t row : {kOptBgmVolume, kOptSeVolume, kOptVoiceVolume})
        EXPECT_EQ(ValueOf(row), "10");
    EXPECT_EQ(LabelFlags(kOptScreenMode) & TextRecord::kSchemeMask, TextRecord::kSchemeHalf);
    EXPECT_EQ(LabelFlags(kOptWindowSize) & TextRecord::kSchemeMask, 0u);
    // The cursor passes SCREEN MODE while a window is chosen; EXIT wraps to GAME MODE.
    ToRow(kOptLifeCharge);
    // One press goes from LIFE CHARGE to WINDOW SIZE, over the greyed row between them.
    Tap(kDown);
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), kOptWindowSize);
    EXPECT_EQ(TitleProbe(*T()).GetHelpRows(), GetOptionTexts().help[kOptWindowSize]);
}

TEST_F(OptionMenu, WindowSizesStopAtTheLargestThatFitsAndEachValueMakesItsCall) {
    fits = 2; // what the shell answers for a work area 900 pixels high
    OpenOptions();
    // The value window opens on the stored size, 2, which is also the largest allowed here.
    ToRow(kOptWindowSize);
    Tap(kShot);
    ASSERT_EQ(TitleProbe(*T()).GetCursor().level, 2);
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), 2);
    // Exactly the sizes above the limit are grey, here 3 and 4.
    for (int32_t v = 0; v < 5; ++v)
        EXPECT_EQ((TitleProbe(*T()).GetValueRows()[v].flags & TextRecord::kSchemeMask) != 0, v > 2)
            << v;
    Tap(kUp);
    Tap(kUp);
    Tap(kUp); // 2 -> 1 -> 0 -> wraps to 2, never 3 or 4
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), 2);
    // From 2 up to 1. A window size is passed to the shell as size + 3 with the window flag set,
    // so size 1 logs "4 1 0".
    Tap(kUp);
    Tap(kShot); // x0.7
    EXPECT_EQ(Calls(), std::vector<std::string>{"setWindowSize 4 1 0"});
    EXPECT_EQ(S().windowSize, 1);
    Settle();
    // Full screen, then SCREEN MODE (no longer greyed) VERTICAL-R2.
    Tap(kShot);
    // The window reopens on the stored 1, so one step up reaches 0, full screen.
    Tap(kUp);
    Calls().clear();
    Tap(kShot); // in the stored screen mode, NORMAL 1
    EXPECT_EQ(Calls(), std::vector<std::string>{"setWindowSize 0 0 0"});
    Settle();
    EXPECT_EQ(LabelFlags(kOptScreenMode) & TextRecord::kSchemeMask, 0u);
    // The step up now stops on SCREEN MODE, where it would have been passed while a window was
    // chosen.
    Tap(kUp);
    ASSERT_EQ(TitleProbe(*T()).GetCursor().Row(), kOptScreenMode);
    Tap(kShot);
    // Seven steps from the stored mode 0 reach mode 7, whose call is size 1, no window, rotation
    // 2.
    for (int32_t i = 0; i < 7; ++i)
        Tap(kDown);
    Calls().clear();
    Tap(kShot);
    EXPECT_EQ(Calls(), std::vector<std::string>{"setWindowSize 1 0 2"});
    EXPECT_EQ(S().screenMode, 7);
    // The same value again makes no call.
    Settle();
    // Opens the values again, on the stored 7. The log is cleared between the two presses, so it
    // covers the confirm alone.
    Tap(kShot);
    Calls().clear();
    Tap(kShot);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(OptionMenu, DefaultSettingsReturnToTheDefaultWindowOnlyWhenTheSizeChanged) {
    // 2 is the default size. From 4 the reset must call for size 2, logged as "5 1 0"; from 2 the
    // window is already right and no call may come.
    for (int32_t size : {4, 2}) {
        SCOPED_TRACE(size);
        S().windowSize = size;
        // Differs from the default, so the check after the confirm proves that the settings were
        // really replaced.
        S().difficulty = 0;
        S().device[0] = 0; // the defaults leave the binding to ApplyKeySettings
        OpenOptions();
        ToRow(kOptDefaults);
        Tap(kShot);
        EXPECT_EQ(TitleProbe(*T()).GetCursor().MainRow(), kScreenDefaults);
        EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), 1) << "opens on NO";
        Settle();
        // From NO on row 1 up to the row that accepts.
        Tap(kUp);
        Calls().clear();
        Tap(kShot);
        EXPECT_EQ(S().difficulty, DefaultSettings().difficulty);
        std::vector<std::string> expected;
        // Only the expected list depends on the size; everything else must hold in both passes.
        if (size != 2) expected.push_back("setWindowSize 5 1 0");
        EXPECT_EQ(Calls(), expected);
        // The keys applied: with no controller left the defaults take the keyboard.
        EXPECT_EQ(DefaultSettings().device[0], -1);
        EXPECT_EQ(S().device[0], 0);
        EXPECT_EQ(TitleProbe(*T()).GetCursor().MainRow(), kScreenOption);
        EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), kOptDefaults);
        // Closes this title so that the second pass opens a new one with the other size.
        EndTitle();
    }
}

TEST_F(OptionMenu, TheSeSliderPlaysItsSoundEvery70FramesAndCancelRestoresTheVolume) {
    OpenOptions();
    ToRow(kOptSeVolume);
    Se().clear();
    Tap(kShot);
    ASSERT_TRUE(TitleProbe(*T()).GetSlider().IsShown());
    // The knob moves 6 units a level along a bar of 120. The default 75 percent is level 0, in the
    // middle at 60; two steps right give 72.
    EXPECT_FLOAT_EQ(VolumeSliderProbe(TitleProbe(*T()).GetSlider()).GetKnobOffset(), 60.0f);
    Tap(kRight);
    Tap(kRight);
    EXPECT_EQ(S().seVolume, 80);
    EXPECT_FLOAT_EQ(VolumeSliderProbe(TitleProbe(*T()).GetSlider()).GetKnobOffset(), 72.0f);
    // The text counts from the bottom of the scale, so level 2 of -10 to 10 reads "12".
    EXPECT_STREQ(TitleProbe(*T()).GetValueRows()[0].text, "12");
    // The opening press is frame 0, and its release and the two steps take it to frame 5. These
    // frames run on to 145, past 140 but short of 210, hence exactly three sounds.
    for (int32_t i = 0; i < 140; ++i)
        Frame();
    std::vector<int32_t> se(Se().begin(), Se().end());
    // SE 4 for opening, then SE 9 on the slider's frames 0, 70, 140; steps make no SE 3.
    EXPECT_EQ(std::count(se.begin(), se.end(), kSeExtend), 3);
    EXPECT_EQ(std::count(se.begin(), se.end(), kSeMove), 0);
    // Cleared so that the log holds just what closing does. Its order is checked as well: silence,
    // a 15 ms wait, then the stop.
    Calls().clear();
    Tap(kBomb);
    EXPECT_EQ(S().seVolume, 75);
    EXPECT_FALSE(TitleProbe(*T()).GetSlider().IsShown());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"silenceSounds", "sleep 15", "stopAllEffects"}));
    EXPECT_EQ(ValueOf(kOptSeVolume), "10");
}

TEST_F(OptionMenu, TheBgmSliderFadesTheTitleMusicInAndTheVoiceRepeatsEvery70Frames) {
    OpenOptions();
    ToRow(kOptBgmVolume);
    // Cleared before the press because the music calls start with it.
    Calls().clear();
    Tap(kShot); // the slider's frame 0 runs with the press
    for (int32_t i = 0; i < 20; ++i)
        Frame();
    ASSERT_GE(Calls().size(), 3u);
    EXPECT_EQ(Calls()[0], "silenceAndStopAll");
    EXPECT_EQ(Calls()[1], "openTrack 1 0 1");
    // The fade rises from silence, -10000, to the -100 that the recorder gives for track 0.
    EXPECT_EQ(Calls()[2], "fadeInPlay 1 1 -10000 -100 1");
    Calls().clear();
    Tap(kLeft);
    // The fade still aims at the track's own -100 although the step lowered bgmVolume to 72, so
    // the setting isn't part of this number.
    EXPECT_EQ(Calls(), std::vector<std::string>{"fadeTo 1 10 -100"});
    EXPECT_EQ(S().bgmVolume, 72);
    Tap(kShot);
    EXPECT_EQ(S().bgmVolume, 72) << "confirm keeps the volume set";
    Settle();

    // Two rows down, over SE VOLUME.
    Tap(kDown);
    Tap(kDown);
    ASSERT_EQ(TitleProbe(*T()).GetCursor().Row(), kOptVoiceVolume);
    Calls().clear();
    Tap(kShot);
    // With the two frames of the tap this reaches slider frame 161, so the voice starts on frames
    // 0, 70 and 140.
    for (int32_t i = 0; i < 160; ++i)
        Frame();
    std::vector<std::string> opens;
    // rfind from position 0 tests for the prefix "stream" and leaves the music calls out.
    for (const std::string& c : Calls())
        if (c.rfind("stream", 0) == 0) opens.push_back(c);
    const std::string open = "streamOpen 5 Data\\Root\\voice\\vago1201.ogg";
    // A volume of 75 gives -750, and track 32 adds its -300, so -1050 is logged.
    const std::string play = "streamPlay 5 0 " + std::to_string(-750 - 300);
    EXPECT_EQ(opens, (std::vector<std::string>{open, play, open, play, open, play}));
    // Written straight into the settings with the slider open: the next start must read the
    // current value. Seventy more frames take in frame 210, and zero gives -10000 with no track
    // volume added.
    S().voiceVolume = 0;
    Calls().clear();
    for (int32_t i = 0; i < 70; ++i)
        Frame();
    EXPECT_TRUE(Called("streamPlay 5 0 -10000"));
}

TEST_F(OptionMenu, LeavingSavesTheSettingsWithSe10ByCancelAndSe4ByExit) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        // Set before the menu opens and changed after, so the file can hold the later value only
        // if leaving saved it. The two passes use different values, 4 and 3, so the second can't
        // succeed on the first one's file.
        S().difficulty = 1;
        OpenOptions();
        S().difficulty = cancel ? 4 : 3;
        if (!cancel) ToRow(kOptExit);
        Se().clear();
        // Cancel works from whichever row the cursor is on, while confirm leaves only from EXIT,
        // hence the ToRow above.
        Tap(cancel ? kBomb : kShot);
        EXPECT_EQ(Se(), std::vector<int32_t>{cancel ? kSeCancel : kSeConfirm});
        EXPECT_EQ(TitleProbe(*T()).GetCursor().level, 0);
        EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), kRowOption);
        GameSettings loaded{};
        LoadSettings(loaded);
        EXPECT_EQ(loaded.difficulty, cancel ? 4 : 3);
        EndTitle();
    }
}

TEST_F(OptionMenu, TheUnsavedReturnGoesBackToTheMainWindowAndWritesNothing) {
    S().difficulty = 1;
    // Gives the file a known difficulty of 1 to compare with after the return.
    ASSERT_EQ(SaveSettings(S()), 0);
    OpenOptions();
    S().difficulty = 3;
    // Cleared after the menu's opening sounds, because this way back must make none.
    Se().clear();
    T()->LeaveOptionsUnsaved();
    Settle();
    EXPECT_TRUE(Se().empty());
    EXPECT_EQ(TitleProbe(*T()).GetCursor().level, 0);
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), kRowOption);
    EXPECT_EQ(TitleProbe(*T()).GetHelpRows(), GetTitleMenuTexts().mainHelp[kRowOption]);
    const WindowFrame& frame = TextWindowProbe(*TitleProbe(*T()).GetMainWindow()).GetBorder();
    // Targets are checked and not the present place. The main window is to be centred, from x -120
    // with a width of 240.
    EXPECT_EQ(WindowFrameProbe(frame).GetTargetX(), -120.0f);
    EXPECT_EQ(WindowFrameProbe(frame).GetTargetY(), -218.0f);
    EXPECT_EQ(WindowFrameProbe(frame).GetTargetW(), 240.0f);
    EXPECT_EQ(WindowFrameProbe(frame).GetTargetH(), 260.0f);
    EXPECT_EQ(S().difficulty, 3) << "the change stays in memory";
    GameSettings loaded{};
    LoadSettings(loaded);
    EXPECT_EQ(loaded.difficulty, 1) << "and the file keeps what it had";
}

// One frame of the menu pad with its last input: device 1 the keyboard with a key's code,
// 0 nothing.
void KeyFrame(OptionMenu& t, int32_t device, int32_t code, int32_t word = -1);

TEST_F(OptionMenu, EnterNamesTheKeyboardAndOptionMenuSavesAndBindsOnce) {
    OpenOptions();
    ToRow(kOptKeySetting);
    Tap(kShot);
    ASSERT_EQ(TitleProbe(*T()).GetCursor().level, 2);
    // The second help row names the device that controller 1 has now, the keyboard set in SetUp.
    EXPECT_NE(std::string(TitleProbe(*T()).GetHelpRows()[1].text).find("KEYBOARD"),
              std::string::npos);
    Settle();
    Tap(kShot); // CONTROLLER 1
    ASSERT_TRUE(TitleProbe(*T()).GetKeySetting().Active());
    EXPECT_EQ(TitleProbe(*T()).GetHelpRows(), GetOptionTexts().keyPrompt[0]);
    Settle();
    Calls().clear();
    Se().clear();
    KeyFrame(*this, 0, 0); // all released: the device prompt takes input
    // Sent as the last input with no pad word held: the prompt takes the device from that, and the
    // first three values then show the keyboard's keys.
    KeyFrame(*this, 1, 0x1C);
    ASSERT_EQ(KeySettingProbe(TitleProbe(*T()).GetKeySetting()).GetState(), KeySetting::kChoose);
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), kKeyFirstRow);
    EXPECT_STREQ(KeySettingProbe(TitleProbe(*T()).GetKeySetting()).ValueText(0), "Z");
    EXPECT_STREQ(KeySettingProbe(TitleProbe(*T()).GetKeySetting()).ValueText(1), "X");
    EXPECT_STREQ(KeySettingProbe(TitleProbe(*T()).GetKeySetting()).ValueText(2), "C");
    // Cancel jumps to OPTION MENU; confirming there saves, binds once and returns.
    KeyFrame(*this, 1, 0x01, kBomb);
    KeyFrame(*this, 0, 0);
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), kKeyDoneRow);
    S().device[1] = 5; // a joystick that is gone: applying the keys drops it
    KeyFrame(*this, 1, 0x1C, kShot);
    KeyFrame(*this, 0, 0);
    // A second idle frame before the checks, so that the return to the list is complete.
    KeyFrame(*this, 0, 0);
    EXPECT_FALSE(TitleProbe(*T()).GetKeySetting().Active());
    // Binding the keys touches neither the window nor the sound hooks.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(S().device[1], -1);
    // In order: the device was accepted, cancel moved the cursor to the last row, and confirm
    // there ended the setting.
    EXPECT_EQ(Se(), (std::vector<int32_t>{kSeConfirm, kSeMove, kSeConfirm}));
    EXPECT_EQ(TitleProbe(*T()).GetCursor().level, 1);
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), kOptKeySetting);
    EXPECT_EQ(S().device[0], 0);
    EXPECT_EQ(S().device[1], -1);
}

// Drives the pads directly because PadFrame sets no last input. It also bypasses Frame(), so the
// pretend stream's time stands still meanwhile.
void KeyFrame(OptionMenu& t, int32_t device, int32_t code, int32_t word) {
    // Every slot is cleared and updated, so nothing held earlier stays down. Only the system pad
    // gets the word, and the default -1 matches none.
    for (int32_t slot = 0; slot <= kSystemPad; ++slot) {
        SPad* pad = Game::GetPadRaw(slot);
        for (int32_t w = 0; w < 16; ++w)
            pad->InputWords()[w] = slot == kSystemPad && w == word ? 0x80 : 0;
        // Must come before Update() and the draw, so the frame sees the key together with the
        // words. Device 0 wipes the key of the frame before.
        if (slot == kSystemPad) pad->SetLastIn(code, device);
        pad->Update();
    }
    t.DrawOnce();
}

} // namespace

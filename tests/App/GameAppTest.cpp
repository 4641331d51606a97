/*
 * Runs the application object on a recording device, a made-up work area and logged sound calls,
 * and checks what it does to the window, the device and the sound. The window tests share globals:
 * the client size, the windowSize setting and the work area are set before each call and read back
 * after it. The sound tests compare the order of calls, since silencing has to come before pausing
 * or stopping. The last test checks what is left once the device is released.
 */
#include "App/GameApp.h"

#include "Game/Core/SoundCalls.h"
#include "tests/App/AppTestFixture.h"
#include "tests/App/CD3DAppFrameProbe.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

// A client height fits when it is at most the work area's height less 30. At 700 that leaves 670,
// so 640 fits and the setting becomes 2; at 600 it leaves 570, and the 448 window is taken.
TEST_F(AppFixture, TheFitCheckShrinksAWindowThatDoesNotFitTheWorkArea) {
    struct Case {
        int32_t workHeight;
        int32_t settingBefore;
        uint32_t width, height; // the window client size after the check
        int32_t settingAfter;
    } cases[] = {
        {1310, 4, 960, 1280, 4}, // fits: nothing changes
        {1024, 4, 720, 960, 3},  // 994 reaches 960
        {700, 4, 480, 640, 2},   {600, 4, 336, 448, 1},
        {300, 4, 336, 448, 1},  // the smallest window whatever the height
        {1024, 0, 720, 960, 0}, // full screen keeps its setting
    };
    uint8_t optionValues[4] = {9, 9, 9, 9};
    SProc title;
    // The check also writes the size to the title's option values, so they start at 9, which no
    // case expects, to make a write visible.
    GameApp::SetTitleScreen(&title, optionValues);
    int32_t& windowSize = UseGame().GetSettings()->windowSize;
    for (const Case& c : cases) {
        m_workArea = {0, 0, 1920, c.workHeight};
        // The previous case may have shrunk these globals, so each one starts again from the
        // largest window.
        WindowClientWidth = 960;
        WindowClientHeight = 1280;
        windowSize = c.settingBefore;
        plat::WindowRect rect{0, 0, 960, 1280};
        m_app->AdjustWindowRect(&rect);
        EXPECT_EQ(WindowClientWidth, c.width) << c.workHeight;
        EXPECT_EQ(WindowClientHeight, c.height) << c.workHeight;
        EXPECT_EQ(rect.Width(), int32_t(c.width)) << c.workHeight;
        EXPECT_EQ(windowSize, c.settingAfter) << c.workHeight;
        if (c.workHeight < 1280) {
            // Full screen keeps its setting of 0, yet the option value still gets the size that
            // fits, which is 3 at a height of 1024.
            EXPECT_EQ(optionValues[2], uint8_t(c.settingAfter ? c.settingAfter : 3));
            const int32_t top =
                c.workHeight > int32_t(c.height) ? (c.workHeight - int32_t(c.height)) / 2 : 0;
            // A shrunk window is centred vertically: at 1024 with 960 the top is 64 / 2 = 32. At
            // 300 the 448 window is taller than the work area, so the top stays at 0 and not above
            // the screen.
            EXPECT_EQ(rect.top, top) << c.workHeight;
        }
    }
    // Both pointers lead to locals of this test and must be cleared before it returns.
    GameApp::SetTitleScreen(nullptr, nullptr);
}

// Each pair of heights sits on either side of a limit. The limits lie 320 apart, at 1310, 990, 670
// and 350, and below the last the answer is 0.
TEST_F(AppFixture, TheLargestFittingWindowSizeFollowsTheWorkAreaHeight) {
    struct Case {
        int32_t workHeight, expected;
    } cases[] = {{1310, 4}, {1309, 3}, {990, 3}, {989, 2}, {670, 2}, {669, 1}, {350, 1}, {349, 0}};
    m_app->AttachDevice(true);
    UseGame().GetSettings()->windowSize = 0; // full screen: nothing to shrink
    for (const Case& c : cases) {
        m_workArea = {0, 0, 1920, c.workHeight};
        m_app->RestoreDeviceObjects();
        EXPECT_EQ(m_app->GetWorkAreaHeight(), uint32_t(c.workHeight));
        EXPECT_EQ(MaxFittingWindowSize(), c.expected) << c.workHeight;
    }
}

TEST_F(AppFixture, ARestoreShrinksAWindowSettingThatNoLongerFits) {
    WindowClientWidth = 960;
    WindowClientHeight = 1280;
    plat::RecordingDevice* device = m_app->AttachDevice(true);
    m_workArea = {0, 0, 1920, 1024};
    int32_t& windowSize = UseGame().GetSettings()->windowSize;
    windowSize = 4;
    // 1024 less 30 is 994, which holds 960 but not 1280, so size 4 drops to 3 and the back buffer
    // follows the window.
    EXPECT_EQ(m_app->RestoreDeviceObjects(), 0);
    EXPECT_EQ(windowSize, 3);
    EXPECT_EQ(WindowClientWidth, 720u);
    EXPECT_EQ(WindowClientHeight, 960u);
    uint32_t w = 0, h = 0;
    device->GetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 720u);
    EXPECT_EQ(h, 960u);

    // Too low for any window: the setting becomes 0 and the window keeps its size.
    m_workArea = {0, 0, 1920, 300};
    m_app->RestoreDeviceObjects();
    EXPECT_EQ(windowSize, 0);
    EXPECT_EQ(WindowClientWidth, 720u);
}

TEST_F(AppFixture, SetWindowSizeWithTheSizeInForceOnlySetsTheViewMode) {
    plat::RecordingDevice* device = m_app->AttachDevice(true);
    Game& game = UseGame();
    // Clears a timing reset left from the set-up, so the flag read below can only come from
    // SetWindowSize.
    CD3DAppFrameProbe(*m_app).TakeTimingReset();
    game.SetViewMode(2);
    m_app->SetWindowSize(5, 1, 0); // 480 x 640, already the size
    EXPECT_EQ(game.GetViewMode(), 0);
    EXPECT_EQ(device->Count(plat::Op::Reset), 0u);
    EXPECT_FALSE(CD3DAppFrameProbe(*m_app).GetTimingReset());

    // The mode is moved off 0 again, so the 0 expected below proves that this call set it too.
    game.SetViewMode(2);
    m_app->SetWindowSize(6, 1, 0); // 720 x 960 in a window: the device is reset
    EXPECT_EQ(game.GetViewMode(), 0);
    ASSERT_EQ(device->Count(plat::Op::Reset), 1u);
    EXPECT_EQ(device->CallsOf(plat::Op::Reset)[0].a, 720u);
    EXPECT_EQ(device->CallsOf(plat::Op::Reset)[0].b, 960u);
    EXPECT_TRUE(CD3DAppFrameProbe(*m_app).GetTimingReset());
    EXPECT_TRUE(CD3DAppFrameProbe(*m_app).IsReady());

    m_app->SetWindowSize(9, 0, 2); // an index outside the table keeps the size
    // The view mode is set even when the index is refused, and here a last argument of 2 gives
    // mode 3.
    EXPECT_EQ(game.GetViewMode(), 3);
}

TEST_F(AppFixture, PausingSilencesFirstAndLeavesTheMusicAloneWhileTimeIsStopped) {
    // The volumes go to zero and a wait of 15 follows before anything is paused. Resuming needs no
    // such wait.
    m_app->PauseSound(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"bgmSilence", "silence voice", "silence se",
                                               "wait 15", "bgmPause", "pause voice", "pause se"}));
    Log().clear();
    m_app->PauseSound(false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"bgmResume", "resume voice", "resume se"}));

    // While time is stopped, both bgm calls drop out of pausing and bgmResume out of resuming; the
    // voice and effect banks are handled as before.
    UseGame().SetTimeStop(true);
    Log().clear();
    m_app->PauseSound(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"silence voice", "silence se", "wait 15",
                                               "pause voice", "pause se"}));
    Log().clear();
    m_app->PauseSound(false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"resume voice", "resume se"}));

    Log().clear();
    // Time is still stopped here, yet the music is silenced and stopped: only pausing and resuming
    // leave it alone.
    m_app->StopAllSound();
    EXPECT_EQ(Log(), (std::vector<std::string>{"bgmSilence", "silence voice", "silence se",
                                               "wait 15", "bgmStop", "stop se", "stop voice"}));
}

TEST_F(AppFixture, SilencingCoversEveryVoiceOfBothBanks) {
    // (bank, voice): 0 the voice bank, 1 the effect bank.
    static std::vector<std::pair<int32_t, int32_t>> s_calls;
    // The list is static so that the lambdas can reach it without a capture, and it therefore
    // keeps its contents if the test is repeated in one process.
    s_calls.clear();
    Seams<SoundCalls>().setVoiceVolumeTemp = [](int32_t voice, int32_t volume) {
        EXPECT_EQ(volume, 0);
        s_calls.push_back({0, voice});
    };
    Seams<SoundCalls>().setEffectVolumeTemp = [](int32_t voice, int32_t volume) {
        EXPECT_EQ(volume, 0);
        s_calls.push_back({1, voice});
    };
    m_app->SilenceSounds();
    // 28 voices and then 120 effects make 148 calls, so entry 28 is the first effect and entry 147
    // the last, number 119.
    ASSERT_EQ(s_calls.size(), 148u);
    EXPECT_EQ(s_calls[27], std::make_pair(0, 27));
    EXPECT_EQ(s_calls[28], std::make_pair(1, 0));
    EXPECT_EQ(s_calls[147], std::make_pair(1, 119));
}

TEST_F(AppFixture, TheFinalCleanUpAbandonsThePlayBeforeTheTreeGoes) {
    Game& game = UseGame();
    m_app->AttachDevice(true);
    m_app->ReleaseDevice();
    // Abandoning the play leaves its two empty requests behind.
    ASSERT_EQ(game.GetRequests().size(), 2u);
    EXPECT_EQ(game.GetRequests().back().id, 0);
    EXPECT_EQ(m_app->GetDevice(), nullptr);
    // Both routes to the device must answer null, the application's own and the global one.
    EXPECT_EQ(GpGetDevice(), nullptr); // the tree's DISPOSE handlers find no device
    EXPECT_FALSE(CD3DAppFrameProbe(*m_app).IsVisible());
}

} // namespace
} // namespace apptest

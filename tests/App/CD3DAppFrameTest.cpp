/*
 * Drives the application framework through enumeration, window messages and its loop, and checks
 * the flags, sound calls, boxes and frames that result. Enumeration tests give the application a
 * described display and read back its mode list. Window tests call WindowProc directly, so no real
 * window is needed. Loop tests end RunLoop themselves by posting a quit message from a rendered
 * frame or a music step; without that post the loop would go on.
 */
#include "App/CD3DAppFrame.h"

#include "Game/Core/HudCalls.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/SoundCalls.h"
#include "Platform/PlatTime.h"
#include "Vrek/Graphic/GpTicks.h"
#include "tests/App/AppTestFixture.h"
#include "tests/App/CD3DAppFrameProbe.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

using plat::D3DDISPLAYMODE;

class EnumerationTest : public AppFixture {
protected:
    // Replaces the application's Direct3D object on each call, so one test can try several
    // displays on the same application. The resulting modes are read through CurrentDevice.
    plat::HRESULT Enumerate(std::unique_ptr<FakeD3D> d3d) {
        m_app->m_d3d = std::move(d3d);
        return m_app->EnumerateDevices();
    }
    static std::unique_ptr<FakeD3D> Display(std::vector<D3DDISPLAYMODE> modes) {
        auto d3d = std::make_unique<FakeD3D>();
        d3d->modes = std::move(modes);
        return d3d;
    }
};

constexpr uint32_t X8 = plat::D3DFMT_X8R8G8B8;
constexpr uint32_t R565 = plat::D3DFMT_R5G6B5;

TEST_F(EnumerationTest, DesktopsWithoutAUsableFormatOrWindowedRenderingAreRefused) {
    // Two different refusals are told apart: a desktop format or missing capability gives
    // NOWINDOWABLEDEVICES, while a good desktop whose modes are all too small gives
    // NOCOMPATIBLEDEVICES. The 640 x 399 mode is wide enough and fails by a single line of height.
    // The accepted case has the same mode list as the first three, so only the desktop differs.
    struct Case {
        const char* what;
        uint32_t desktopFormat;
        uint32_t caps2;
        std::vector<D3DDISPLAYMODE> modes;
        uint32_t expected;
    } cases[] = {
        {"24-bit desktop",
         plat::D3DFMT_R8G8B8,
         plat::D3DCAPS2_CANRENDERWINDOWED,
         {{640, 480, 60, X8}},
         D3DAPPERR_NOWINDOWABLEDEVICES},
        {"256 colours",
         plat::D3DFMT_P8,
         plat::D3DCAPS2_CANRENDERWINDOWED,
         {{640, 480, 60, X8}},
         D3DAPPERR_NOWINDOWABLEDEVICES},
        {"no windowed rendering", X8, 0, {{640, 480, 60, X8}}, D3DAPPERR_NOWINDOWABLEDEVICES},
        {"only modes below 640 x 400",
         X8,
         plat::D3DCAPS2_CANRENDERWINDOWED,
         {{320, 240, 60, X8}, {640, 399, 60, X8}},
         D3DAPPERR_NOCOMPATIBLEDEVICES},
        {"a usable desktop", X8, plat::D3DCAPS2_CANRENDERWINDOWED, {{640, 480, 60, X8}}, 0},
    };
    // The accepted display comes last on the same application, so earlier refusals must not carry
    // over into it, and the windowed check after the loop reads the state it left.
    for (const Case& c : cases) {
        auto d3d = Display(c.modes);
        d3d->desktop.Format = c.desktopFormat;
        d3d->caps2 = c.caps2;
        EXPECT_EQ(uint32_t(Enumerate(std::move(d3d))), c.expected) << c.what;
    }
    EXPECT_TRUE(CD3DAppFrameProbe(*m_app).IsWindowed());
}

TEST_F(EnumerationTest, ModesAreDistinctSortedAndTheDefaultIs640x480WithDeepDepth) {
    ASSERT_EQ(Enumerate(Display({{800, 600, 60, X8},
                                 {640, 480, 75, X8},
                                 {640, 480, 60, X8}, // refresh rates do not count
                                 {640, 480, 60, R565},
                                 {1024, 768, 60, X8}})),
              0);
    D3DDeviceInfo* device = m_app->CurrentDevice();
    // Five modes go in and four come out: the 75 Hz and 60 Hz entries of 640 x 480 in X8 merge,
    // leaving three X8 sizes and one R565.
    ASSERT_EQ(device->numModes, 4u);
    // By format, the desktop's first, each in the sorted order: width, then height.
    EXPECT_EQ(device->modes[0].width, 640u);
    EXPECT_EQ(device->modes[1].width, 800u);
    EXPECT_EQ(device->modes[2].width, 1024u);
    EXPECT_EQ(device->modes[3].format, R565);
    // The default is looked up through currentMode, an index into the sorted list and not into the
    // order the display reported.
    const D3DModeInfo& current = device->modes[device->currentMode];
    EXPECT_EQ(current.width, 640u);
    EXPECT_EQ(current.format, X8);
    EXPECT_EQ(current.depthStencilFormat, plat::D3DFMT_D24S8); // first deep format accepted
    // FakeD3D reports hardware transform and lighting unless a test clears devCaps, as the next
    // test does.
    EXPECT_EQ(current.behavior, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING);
    EXPECT_STREQ(device->desc, "HAL");
}

TEST_F(EnumerationTest, WithoutDeepDepthThe16BitModeWith16BitDepthIsTheDefault) {
    // Both modes have the same size and the desktop stays X8, so neither size nor desktop format
    // can explain the choice of R565. FakeD3D accepts D16 for either colour format, which leaves
    // the match of 16-bit colour with 16-bit depth to decide.
    auto d3d = Display({{640, 480, 60, X8}, {640, 480, 60, R565}});
    d3d->depthFormats = {plat::D3DFMT_D16};
    d3d->devCaps = 0; // no hardware transform: software vertex processing
    ASSERT_EQ(Enumerate(std::move(d3d)), 0);
    D3DDeviceInfo* device = m_app->CurrentDevice();
    const D3DModeInfo& current = device->modes[device->currentMode];
    EXPECT_EQ(current.format, R565);
    EXPECT_EQ(current.depthStencilFormat, plat::D3DFMT_D16);
    EXPECT_EQ(current.behavior, plat::D3DCREATE_SOFTWARE_VERTEXPROCESSING);
}

TEST_F(AppFixture, ErrorBoxesShowTheirTextOnceAndCloseTheProgram) {
    // Set beforehand so that the zero read after the box shows that the box cleared it.
    m_app->SetPendingError(D3DAPPERR_DATAERROR);
    EXPECT_EQ(m_app->ShowErrorBox(D3DAPPERR_DATAERROR, 1), uint32_t(D3DAPPERR_DATAERROR));
    EXPECT_EQ(CD3DAppFrameProbe(*m_app).GetPendingError(), 0u);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, std::string("データが正常でないので\n正常動作ができません。") +
                                   "\nOKを押すと終了します。");
    EXPECT_EQ(m_boxes[0].caption, GameApp::kTitle);
    EXPECT_EQ(m_boxes[0].type, plat::MB_ICONERROR);
    EXPECT_FALSE(m_app->IsQuitRequested()); // no window yet: nothing to close

    // Other kinds only choose the text.
    m_app->ShowErrorBox(0x12345678u, 0);
    EXPECT_EQ(m_boxes.size(), 1u);
    // A code without a text of its own falls back to the generic message.
    EXPECT_STREQ(D3DAppErrorText(0x12345678u),
                 "アプリケーションエラーが発生しました.\n(Generic application error)");
    EXPECT_STREQ(D3DAppErrorText(D3DAPPERR_NOHALTHISMODE),
                 D3DAppErrorText(D3DAPPERR_NOWINDOWABLEDEVICES));
}

TEST_F(AppFixture, FocusChangesPauseTheSoundUnlessTheQuestionIsOpen) {
    struct Case {
        bool dialogOpen;
        bool expectSound;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        m_app->m_dialogOpen = c.dialogOpen;
        // Focus is forced on because only a change from focused to unfocused touches the sound.
        m_app->m_hasFocus = true;
        Log().clear();
        m_app->WindowProc(nullptr, plat::WM_KILLFOCUS, 0, 0);
        EXPECT_FALSE(CD3DAppFrameProbe(*m_app).HasFocus());
        // The equality checks both directions: with no question open the last line must be the
        // effects' pause, and with one open it must not be.
        EXPECT_EQ(!Log().empty() && Log().back() == "pause se", c.expectSound);
        // A second loss while unfocused does nothing more.
        Log().clear();
        m_app->WindowProc(nullptr, plat::WM_KILLFOCUS, 0, 0);
        EXPECT_TRUE(Log().empty());

        // Cleared first, so that the flag found set afterwards can only come from the regained
        // focus.
        m_app->m_timingReset = false;
        m_app->WindowProc(nullptr, plat::WM_SETFOCUS, 0, 0);
        EXPECT_TRUE(CD3DAppFrameProbe(*m_app).HasFocus());
        EXPECT_TRUE(CD3DAppFrameProbe(*m_app).GetTimingReset());
        EXPECT_EQ(!Log().empty() && Log().back() == "resume se", c.expectSound);
    }
}

// A Game its pause menu has paused: the menu holds the sound, so focus changes leave it.
class PausedGameFocus : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        game->GetPlayState()->playMode = kPlayModeNormal;
        game->SetSceneId(9);
        // Only side 0 may pause, which is the side whose pad is pressed below.
        Seams<HudCalls>().sideMayPause = [](int32_t side) { return side == 0; };
        SPad* pad = Game::GetPadRaw(0);
        // The press lasts for one pad update and one frame, which is what pauses the game. It is
        // released right after, so the button is not still held when the test begins.
        pad->InputWords()[kStart] = 1;
        pad->Update();
        Frame();
        pad->InputWords()[kStart] = 0;
        pad->Update();
        // Installed last: this replaces the sound seams and empties the log, so calls made while
        // the game started and paused are not counted against the focus changes.
        SoundLog::Install();
    }
    static constexpr int32_t kStart = 15;
};

TEST_F(PausedGameFocus, FocusChangesLeaveThePausedGamesSoundAlone) {
    ASSERT_TRUE(game->IsPaused());
    // This fixture derives from the game's and not from AppFixture, so the test makes its own
    // application.
    TestApp app;
    app.m_hasFocus = true;
    app.WindowProc(nullptr, plat::WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(CD3DAppFrameProbe(app).HasFocus());
    app.WindowProc(nullptr, plat::WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(CD3DAppFrameProbe(app).HasFocus());
    EXPECT_TRUE(SoundLog::Lines().empty());
}

TEST_F(AppFixture, TheCloseButtonAsksAndCancelResumesTheSound) {
    m_app->AttachDevice(true);
    m_boxAnswer = plat::IDCANCEL;
    // The last argument is the click position. It must be nonzero for the question to appear; the
    // test after this one sends the same command with 0 and gets 1 back.
    EXPECT_EQ(m_app->WindowProc(nullptr, plat::WM_SYSCOMMAND, plat::SC_CLOSE, 1), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "「VEL3 Trial」を終了しますか？");
    EXPECT_EQ(m_boxes[0].caption, "VEL3 Trial終了");
    EXPECT_EQ(m_boxes[0].type,
              plat::MB_OKCANCEL | plat::MB_ICONEXCLAMATION | plat::MB_SETFOREGROUND);
    EXPECT_FALSE(m_app->IsQuitRequested());
    EXPECT_FALSE(CD3DAppFrameProbe(*m_app).IsDialogOpen());
    EXPECT_EQ(Log().back(), "resume se");

    Log().clear();
    m_boxAnswer = plat::IDOK;
    m_app->WindowProc(nullptr, plat::WM_SYSCOMMAND, plat::SC_CLOSE, 1);
    EXPECT_TRUE(m_app->IsQuitRequested());
    // The dialog flag stays set after OK, unlike after Cancel. As the focus test shows, an open
    // dialog keeps focus changes from resuming the sound, so it stays quiet while the program
    // closes.
    EXPECT_TRUE(CD3DAppFrameProbe(*m_app).IsDialogOpen());
    EXPECT_EQ(Log().back(), "pause se"); // stays paused until the end
}

TEST_F(AppFixture, CloseCommandsWithoutAPositionOrInFullScreenDoNothing) {
    // The two close commands below each differ from the accepted one in a single respect: first
    // the position is missing, then the window is full screen.
    m_app->AttachDevice(true);
    EXPECT_EQ(m_app->WindowProc(nullptr, plat::WM_SYSCOMMAND, plat::SC_CLOSE, 0), 1);
    m_app->m_windowed = false;
    EXPECT_EQ(m_app->WindowProc(nullptr, plat::WM_SYSCOMMAND, plat::SC_CLOSE, 1), 1);
    // These run in full screen with no position. The values with 3 added set some of the low four
    // bits, which Windows keeps for its own use in system commands, so the command has to be
    // recognised in spite of them.
    for (uintptr_t command : {plat::SC_KEYMENU, plat::SC_MOVE, plat::SC_CLOSE | 3,
                              plat::SC_MOUSEMENU | 3, plat::SC_MAXIMIZE, plat::SC_SIZE})
        EXPECT_EQ(m_app->WindowProc(nullptr, plat::WM_SYSCOMMAND, command, 0), 1) << command;
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_FALSE(m_app->IsQuitRequested());
}

// Every key release sets the key-released flag; Print Screen's sets the play state's Print
// Screen flag too, which stays until a play record's reset.
TEST_F(AppFixture, KeyReleasesSetTheFlagAndPrintScreenAlsoThePlayStatesFlag) {
    Game& game = UseGame();
    // A reference, so the later checks read the live flag and not a copy.
    const uint8_t& printScreen = game.GetPlayState()->printScreenFlag;
    CD3DAppFrameProbe probe(*m_app);
    // Pressing the key sets neither flag; only its release counts.
    EXPECT_EQ(m_app->WindowProc(nullptr, plat::WM_KEYDOWN, plat::VK_SNAPSHOT, 0), 1);
    EXPECT_FALSE(probe.TakeKeyReleased());
    EXPECT_EQ(printScreen, 0);
    EXPECT_EQ(m_app->WindowProc(nullptr, plat::WM_KEYUP, 30, 0), 1);
    EXPECT_TRUE(probe.TakeKeyReleased());
    EXPECT_EQ(printScreen, 0);
    EXPECT_EQ(m_app->WindowProc(nullptr, plat::WM_KEYUP, plat::VK_SNAPSHOT, 0), 1);
    EXPECT_TRUE(probe.TakeKeyReleased());
    EXPECT_EQ(printScreen, 1);
    // An ordinary release leaves the Print Screen flag as it was, so it does not act as a reset.
    EXPECT_EQ(m_app->WindowProc(nullptr, plat::WM_KEYUP, 30, 0), 1);
    EXPECT_EQ(printScreen, 1);
    game.ResetPlayRecord(0);
    EXPECT_EQ(printScreen, 0);
}

TEST_F(AppFixture, AReleasedKeyIsSeenByExactlyOneRenderedFrame) {
    m_app->AttachDevice(true);
    m_app->SetFrameMoving(false);
    plat::Window* window = plat::CreateMessageOnlyWindow(
        [](plat::Window* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
            // The window procedure captures nothing and finds the application through GetAppFrame,
            // so the posted key release takes the normal path into WindowProc.
            return GetAppFrame()->WindowProc(w, message, wParam, lParam);
        });
    m_app->onFrame = [window](uint32_t frame) {
        // A key comes up between frames 2 and 3.
        if (frame == 2) plat::PostMessage(window, plat::WM_KEYUP, 30, 0);
        if (frame == 5) plat::PostQuitMessage(7);
    };
    EXPECT_EQ(m_app->RunLoop(), 7);
    plat::DestroyWindow(window);
    // The frame number counts from 1. The release posted during frame 2 is dispatched before frame
    // 3, which sees it; frame 4 sees the flag cleared again. The quit posted in frame 5 ends the
    // loop with its code 7, so there is no sixth entry.
    EXPECT_EQ(m_app->keyReleasedSeen, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(AppFixture, UnfocusedIdleTurnsStepTheMusicAndRenderNothing) {
    m_app->AttachDevice(true);
    m_app->m_hasFocus = false;
    // Three idle turns, then the quit message ends the loop.
    Seams<SoundCalls>().stepMusic = [] {
        SoundLog::Lines().push_back("bgmMain");
        // Counts the line just added, so the third step posts the quit message and a fourth would
        // make the log comparison fail.
        if (SoundLog::Lines().size() == 3) plat::PostQuitMessage(0);
    };
    m_app->RunLoop();
    EXPECT_EQ(Log(), (std::vector<std::string>{"bgmMain", "bgmMain", "bgmMain"}));
    EXPECT_TRUE(m_app->keyReleasedSeen.empty());
}

// A clock that moves only by the sleeps, each sleep logged: the loop's waits for a message
// end by their bound, except the one a message ends after 5 ms.
struct WaitClock {
    // In nanoseconds, as the time source reports it. The members are static because the seams and
    // window procedures that use them capture nothing.
    static inline int64_t now = 0;
    static inline std::vector<uint32_t> waits;
    static inline std::vector<int64_t> steps; // clock at each unfocused step
    static inline plat::Window* window = nullptr;
    static void Sleep(uint32_t ms) {
        waits.push_back(ms);
        // The current wait is already in the list, so this is the second one. It ends after 5 ms,
        // whatever was asked for, with a message in the queue.
        if (waits.size() == 2) {
            now += 5000000;
            plat::PostMessage(window, plat::WM_KEYDOWN, 30, 0);
        } else {
            now += int64_t(ms) * 1000000;
        }
    }
};

TEST_F(AppFixture, UnfocusedTurnsStepOnceAFrameAndWaitForAMessageBetween) {
    m_app->AttachDevice(true);
    m_app->m_hasFocus = false;
    int32_t dispatched = 0;
    static int32_t* s_dispatched;
    // The window procedure cannot capture the local counter, so it counts through this static
    // pointer. It is set anew on each run because the counter lives on the stack.
    s_dispatched = &dispatched;
    WaitClock::window = plat::CreateMessageOnlyWindow(
        [](plat::Window*, uint32_t, uintptr_t, intptr_t) { return intptr_t(++*s_dispatched); });
    WaitClock::now = 1000000000;
    WaitClock::waits.clear();
    WaitClock::steps.clear();
    const plat::TimeSource previous = plat::SetTimeSource(
        {[] { return WaitClock::now; }, {}, [](uint32_t ms) { WaitClock::Sleep(ms); }});
    // The tick state is reset after each change of time source, here and once the previous source
    // is back, so that times from one clock are not measured against the other.
    GpTicksReset();
    Seams<SoundCalls>().stepMusic = [] {
        WaitClock::steps.push_back(WaitClock::now);
        if (WaitClock::steps.size() == 4) plat::PostQuitMessage(0);
    };
    // With the start as 0, the steps fall at 0, 17, 34 and 51 ms. The second wait stops at 22 ms
    // for the message, which is dispatched without an extra step, and the remaining 12 ms are then
    // waited out. The fourth step posts the quit message.
    m_app->RunLoop();
    plat::SetTimeSource(previous);
    GpTicksReset();
    plat::DestroyWindow(WaitClock::window);

    // One bounded wait between steps, and the rest of the frame after the message.
    EXPECT_EQ(WaitClock::waits, (std::vector<uint32_t>{17, 17, 12, 17}));
    EXPECT_EQ(dispatched, 1);
    ASSERT_EQ(WaitClock::steps.size(), 4u);
    // The exact frame length is the lower limit: the waits are whole milliseconds, so a gap may
    // run slightly long but must not fall short.
    const double frameNs = 1e9 / kGpFramesPerSecond;
    for (size_t i = 1; i < WaitClock::steps.size(); ++i)
        EXPECT_GE(double(WaitClock::steps[i] - WaitClock::steps[i - 1]), frameNs) << i;
    EXPECT_TRUE(m_app->keyReleasedSeen.empty()); // nothing rendered
}

TEST_F(AppFixture, MinimisedWindowsAreNotVisibleAndNestedPausesKeepTheFrameworkNotReady) {
    m_app->AttachDevice(true);
    m_app->WindowProc(nullptr, plat::WM_SIZE, plat::SIZE_MINIMIZED, 0);
    EXPECT_FALSE(CD3DAppFrameProbe(*m_app).IsVisible());
    m_app->WindowProc(nullptr, plat::WM_SIZE, plat::SIZE_RESTORED, 0);
    EXPECT_TRUE(CD3DAppFrameProbe(*m_app).IsVisible());

    m_app->SetPaused(true);
    m_app->SetPaused(true);
    // Pauses are counted: two were made and one is taken back, so one is still in force.
    m_app->SetPaused(false);
    EXPECT_FALSE(CD3DAppFrameProbe(*m_app).IsReady());
    m_app->SetPaused(false);
    EXPECT_TRUE(CD3DAppFrameProbe(*m_app).IsReady());
    m_app->SetPaused(false); // one resume too many stays ready
    EXPECT_TRUE(CD3DAppFrameProbe(*m_app).IsReady());
}

TEST_F(AppFixture, ALostDeviceSkipsFramesAndADeviceNotResetIsResetWithTheDesktopFormat) {
    plat::RecordingDevice* device = m_app->AttachDevice(true);
    m_app->SetFrameMoving(false);
    // The display is needed for the reset, which takes its back buffer format from the desktop
    // mode. FakeD3D's desktop is X8R8G8B8, the format checked below.
    m_app->m_d3d = std::make_unique<FakeD3D>();
    m_app->EnumerateDevices();
    device->SetDeviceLost(); // answers "not reset" until Reset
    EXPECT_EQ(m_app->RenderFrame(), 0);
    EXPECT_EQ(device->Count(plat::Op::Reset), 1u);
    EXPECT_EQ(CD3DAppFrameProbe(*m_app).PresentParams()->BackBufferFormat, plat::D3DFMT_X8R8G8B8);
    EXPECT_TRUE(m_app->keyReleasedSeen.empty()); // nothing rendered on that turn
    // The device was reset on the previous turn, so this turn renders; the reset and the first
    // frame do not share a turn.
    EXPECT_EQ(m_app->RenderFrame(), 0);
    EXPECT_EQ(m_app->keyReleasedSeen.size(), 1u); // a frame with no time passed still renders
}

// The framework ends its device before its window, whose context and swap thread the
// device binds to the window. The window's end shows in the queue: a message posted to it
// goes nowhere from then on.
TEST_F(AppFixture, TheDeviceEndsBeforeItsWindow) {
    struct WindowWatchingDevice : plat::RecordingDevice {
        WindowWatchingDevice(bool* alive) : RecordingDevice(64, 48), windowAlive(alive) {}
        ~WindowWatchingDevice() override {
            // Peeks without removing the message. Finding it with its window still set means the
            // window had not been destroyed when the device went.
            plat::Msg m;
            *windowAlive = plat::PeekMessage(&m, false) && m.window != nullptr;
        }
        // Points at a local of the test, because the device itself no longer exists when the
        // result is checked.
        bool* windowAlive;
    };
    // A window of the message queue alone: a shown one would start the video system, whose
    // waits for a message then run on the real clock rather than the tests' time source.
    plat::Window* window = plat::CreateMessageOnlyWindow(nullptr);
    ASSERT_NE(window, nullptr);
    plat::PostMessage(window, plat::WM_PAINT, 0, 0);
    // Starts false, so the test also fails if the device's destructor does not run.
    bool windowAlive = false;
    m_app->m_window = window;
    // Assigned directly and not through AttachDevice, so the application holds the only pointer to
    // the device and resetting it below ends both device and window.
    m_app->m_device = std::make_unique<WindowWatchingDevice>(&windowAlive);
    m_app.reset();
    EXPECT_TRUE(windowAlive);
}

} // namespace
} // namespace apptest

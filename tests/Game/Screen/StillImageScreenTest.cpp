// The still-image screens under the real dispatcher: their timelines by screen and boot
// pass, the START skip and what it sets, the trial notice's wait for a button, and a
// missing picture.
#include "Game/Core/Game.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Screen/ScreenFixture.h"
#include "tests/Game/Screen/StillImageScreenProbe.h"

#include <gtest/gtest.h>

namespace {

using screentest::ScreenFixture;

class StillHost : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        WithoutLoadingScreen();
        StartGame();
        DrawFrame(); // the stand-in loading screen takes request 3/3
        Log().taken.clear();
    }
    // Sets the START input of the raw pads for the next frame.
    void HoldStart(int32_t slot, bool down) { gametest::SetStart(Game::GetPadRaw(slot), down); }
    static screentest::ScreenLog& Log() { return screentest::Log(); }
};

struct Request {
    int32_t id, p1;
};

TEST_F(StillHost, TimelinesFadeAndLeaveOnTheirFramesByScreenAndBootPass) {
    struct Case {
        Request ask;
        const char* screen;
        int32_t demoCounter;
        int32_t fadeOutLength, fadeOutFrame, requestFrame; // frames of the shown state
        const char* next;
    };
    const Case cases[] = {
        {{kRequestBoot, kBootNotice}, "Notice", 0, 30, 359, 450, "3/4"},
        {{kRequestBoot, kBootNotice}, "Notice", 3, 30, 359, 450, "3/4"},
        {{kRequestBoot, kBootZirel}, "Zirel", 0, 60, 359, 450, "3/1"},
        {{kRequestBoot, kBootZirel}, "Zirel", 1, 60, 239, 330, "3/1"},
        {{kRequestBoot, kBootSignature}, "Signature", 0, 60, 359, 450, "4/0"},
        {{kRequestBoot, kBootSignature}, "Signature", 2, 60, 239, 330, "4/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " demo " + std::to_string(c.demoCounter));
        Log().taken.clear();
        game->GetPlayState()->demoCounter = c.demoCounter;
        game->PostRequest(c.ask.id, c.ask.p1, 0, 0, 0);
        const int32_t shown = RunToShown(c.screen);
        // The fade in: a frame at INIT for the notice, 30 frames on showing for the others.
        const FadeRecordProbe fade = GameProbe(*game).Fade();
        EXPECT_EQ(fade.GetTarget(), 1.0f);
        EXPECT_EQ(fade.GetFrames(), std::string(c.screen) == "Notice" ? 1 : 30);
        int32_t fadeOut = -1;
        for (int32_t i = 0; i < 500 && TakenOn(c.next) < 0; ++i) {
            DrawFrame();
            if (fadeOut < 0 && fade.GetTarget() == 0.0f) {
                fadeOut = Now() - shown;
                EXPECT_EQ(fade.GetFrames(), c.fadeOutLength);
            }
        }
        EXPECT_EQ(fadeOut, c.fadeOutFrame);
        EXPECT_EQ(TakenOn(c.next) - shown, c.requestFrame);
        EXPECT_EQ(Still(c.screen), nullptr) << "killed itself";
        EXPECT_EQ(game->GetPlayState()->leftWithStart, 0);
        // Straight on from the signature would be the title, which ends nothing here.
        for (StillImageScreen* s : {Still("Notice"), Still("Zirel"), Still("Signature")})
            if (s) s->Kill(0);
        Frame();
        game->Fade(0, 1.0f, 0);
    }
}

TEST_F(StillHost, StartSkipsToTheTitle31FramesLaterAndOnlyTheNoticeMarksIt) {
    struct Case {
        Request ask;
        const char* screen;
        int32_t pad;
        bool heldBefore; // START already down before the picture showed
        const char* request;
        int32_t frames; // from the press (or the picture) to the request
        int32_t leftWithStart;
    };
    const Case cases[] = {
        {{kRequestBoot, kBootNotice}, "Notice", 0, false, "4/0", 31, 1},
        {{kRequestBoot, kBootNotice}, "Notice", 2, false, "4/0", 31, 1},
        {{kRequestBoot, kBootZirel}, "Zirel", 1, false, "4/0", 31, 0},
        {{kRequestBoot, kBootSignature}, "Signature", 2, false, "4/0", 31, 0},
        {{kRequestBoot, kBootNotice}, "Notice", 0, true, "3/4", 450 - 100, 0},
    };
    constexpr int32_t kPressAt = 100; // frames into the shown state
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " pad " + std::to_string(c.pad));
        Log().taken.clear();
        game->GetPlayState()->leftWithStart = 0;
        game->GetPlayState()->demoCounter = 0;
        game->PostRequest(c.ask.id, c.ask.p1, 0, 0, 0);
        RunToShown(c.screen, [&] {
            if (c.heldBefore) HoldStart(c.pad, true);
        });
        for (int32_t i = 1; i < kPressAt; ++i) {
            if (c.heldBefore) HoldStart(c.pad, true);
            DrawFrame();
        }
        HoldStart(c.pad, true); // pressed on this frame, unless held before
        DrawFrame();
        const int32_t pressed = Now();
        if (!c.heldBefore) {
            EXPECT_EQ(StillImageScreenProbe(*Still(c.screen)).GetScreenState(),
                      StillImageScreen::kSkipped);
            EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
            EXPECT_EQ(GameProbe(*game).Fade().GetFrames(), 30);
        }
        for (int32_t i = 0; i < 400 && TakenOn(c.request) < 0; ++i) {
            HoldStart(c.pad, c.heldBefore);
            DrawFrame();
        }
        HoldStart(c.pad, false);
        EXPECT_EQ(TakenOn(c.request) - pressed, c.frames);
        const std::string asked = std::to_string(c.ask.id) + "/" + std::to_string(c.ask.p1);
        EXPECT_EQ(Requests(), (std::vector<std::string>{asked, c.request}));
        EXPECT_EQ(game->GetPlayState()->leftWithStart, c.leftWithStart);
        for (StillImageScreen* s : {Still("Notice"), Still("Zirel"), Still("Signature")})
            if (s) s->Kill(0);
        Frame();
        game->Fade(0, 1.0f, 0);
    }
}

TEST_F(StillHost, TheTrialNoticeWaitsForAnyOfTheFiveButtonsOfAnAssignedPad) {
    struct Case {
        int32_t pad, word; // input words 4..7 buttons 1..4, 15 START
        bool leaves;
    };
    const Case cases[] = {
        {0, 4, true},  {0, 5, true},  {1, 6, true},
        {0, 7, true},  {1, 15, true}, {0, 8, false}, // button 5 is not one of them
        {2, 4, false},                               // the keyboard's system pad is not a player's
    };
    GameSettings& s = *game->GetSettings();
    s.device[0] = 0;
    s.device[1] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pad) + ":" + std::to_string(c.word));
        Log() = screentest::ScreenLog{};
        game->PostRequest(kRequestGameEnd, kGameEndTaiken, 0, 0, 0);
        const int32_t shown = RunToShown("Taiken");
        ASSERT_GT(shown, 0);
        // No timed end: well past the other screens' 330 frames it still shows.
        DrawFrames(600);
        ASSERT_NE(Still("Taiken"), nullptr);
        EXPECT_EQ(StillImageScreenProbe(*Still("Taiken")).GetScreenState(),
                  StillImageScreen::kShown);
        EXPECT_EQ(Requests(), (std::vector<std::string>{"12/2", "0/0", "0/0"}));

        SPad* pad = Game::GetPadRaw(c.pad);
        pad->InputWords()[c.word] = 1;
        pad->Update();
        DrawFrame();
        const int32_t pressed = Now();
        pad->InputWords()[c.word] = 0;
        pad->Update();
        DrawFrames(40);
        if (c.leaves) {
            EXPECT_EQ(TakenOn("12/1") - pressed, 31);
            EXPECT_EQ(Log().se, std::vector<int32_t>{3});
        } else {
            EXPECT_EQ(TakenOn("12/1"), -1);
            EXPECT_TRUE(Log().se.empty());
            Still("Taiken")->Kill(0);
            Frame();
        }
        game->Fade(0, 1.0f, 0);
    }
}

TEST_F(StillHost, AMissingPictureDrawsNothingAndStillRunsTheTimeline) {
    RemovePicture("Module/Notice");
    game->PostRequest(kRequestBoot, kBootNotice, 0, 0, 0);
    const int32_t shown = RunToShown("Notice");
    for (int32_t i = 0; i < 500 && TakenOn("3/4") < 0; ++i) {
        DrawFrame();
        if (StillImageScreen* s = Still("Notice")) {
            EXPECT_FALSE(Entered(&StillImageScreenProbe(*s).GetImageQuad()));
        }
    }
    EXPECT_EQ(TakenOn("3/4") - shown, 450);
}

} // namespace

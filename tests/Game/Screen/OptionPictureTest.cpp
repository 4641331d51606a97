// The option menu drawn by the OpenGL device on the kit's art: the twelve rows with their
// values, SCREEN MODE greyed, and the SE VOLUME slider two levels up in its value window,
// probed on its pixels and kept as OptionSlider.png beside the test program.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Screen/OptionDefs.h"
#include "Game/Screen/OptionPreview.h"
#include "tests/Game/Screen/MenuPictureFixture.h"
#include "tests/Game/Screen/TitleProbe.h"

#include <gtest/gtest.h>

namespace {

using screentest::kDown;
using screentest::kShot;

const SRscEntry kResultRows[] = {{&ImgSResult, kRscTagImage, "\\common\\s_result"}, {}};

class OptionPicture : public screentest::MenuPicture {
protected:
    void SetUp() override {
        MenuPicture::SetUp();
        if (IsSkipped()) return;
        rsc.CreateFromTable(0, kResultRows, -1);
        *game->GetSettings() = DefaultSettings();
        game->GetSettings()->device[0] = 0;
        game->GetSettings()->device[1] = -1;
        SilentMusicAndStreams();
    }
    void Tap(int32_t word) { Press(2, word); }
    int32_t Count(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool (*test)(uint32_t)) const {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                n += test(Pixel(x, y));
        return n;
    }
    // No sound at all: the previews' music and voice go nowhere.
    static void SilentMusicAndStreams() {
        SoundCalls& s = Seams<SoundCalls>();
        s.stopAllEffects = [] {};
        s.silenceAndStopAllMusic = [] {};
        s.openTrack = [](int32_t, int32_t, int32_t) { return 0; };
        s.fadeInPlayMusic = [](int32_t, int32_t, int32_t, int32_t, int32_t) {};
        s.fadeMusicTo = [](int32_t, int32_t, int32_t) { return 0; };
        s.stopMusic = [](int32_t) {};
        s.trackVolume = [](int32_t) { return 0; };
        s.openStream = [](int32_t, const char*) { return 0; };
        s.playStream = [](int32_t, int32_t, int32_t, int32_t) { return 0; };
        s.isStreamPlaying = [](int32_t) { return 0; };
    }
};

// The bar runs from dark green (0, 128, 0) on its left to bright green on its right.
bool Green(uint32_t p) {
    const int32_t g = int32_t((p >> 8) & 0xFF);
    return g > 0x60 && g > int32_t((p >> 16) & 0xFF) + 60 && g > int32_t(p & 0xFF) + 60;
}
bool White(uint32_t p) {
    return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
}
bool Grey(uint32_t p) {
    const int32_t b = int32_t(p & 0xFF), r = int32_t((p >> 16) & 0xFF);
    return r > 90 && r < 170 && b > 100 && b < 190;
}

TEST_F(OptionPicture, TheListShowsItsRowsAndTheSeSliderItsBarUpToTheKnob) {
    OpenTitle();
    OpenMenu();
    Tap(screentest::kUp);
    Tap(screentest::kUp); // EXIT GAME, then OPTION
    Tap(kShot);
    Idle(30);
    for (int32_t i = 0; i < 12 && TitleProbe(*T()).GetCursor().Row() != kOptSeVolume; ++i)
        Tap(kDown); // SCREEN MODE is passed
    ASSERT_EQ(TitleProbe(*T()).GetCursor().Row(), kOptSeVolume);
    Tap(kShot);
    Idle(20);
    Press(2, 3); // right, twice
    Press(2, 3);
    Idle(20);
    Render("OptionSlider.png", false);
    // The labels in white at the left, SCREEN MODE's at half brightness.
    EXPECT_GT(Count(96, 105, 190, 125, &White), 80) << "GAME MODE";
    EXPECT_EQ(Count(96, 190, 200, 208, &White), 0) << "SCREEN MODE greyed";
    EXPECT_GT(Count(96, 190, 200, 208, &Grey), 40);
    // The slider's bar from its left end to the knob, 72 of 120 units: green up to about
    // x 366 and none beyond the knob.
    const float x = 240 + 53, y = 320 + 79.375f;
    EXPECT_GT(Count(int32_t(x) + 4, int32_t(y) - 7, int32_t(x) + 66, int32_t(y), &Green), 200);
    EXPECT_EQ(Count(int32_t(x) + 80, int32_t(y) - 7, int32_t(x) + 118, int32_t(y), &Green), 0);
    // The value window shows the level as "12".
    EXPECT_STREQ(TitleProbe(*T()).GetValueRows()[0].text, "12");
}

} // namespace

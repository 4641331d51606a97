// The title menu's rules on their own: cursor steps with their skips, wraps and clamps,
// the side of a confirm press, the swap of each start row, the play mode of a start and
// the attract demo's codes.
#include "Game/Screen/TitleMenu.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/PlayState.h"
#include "Game/Toolkit/KeyCurve.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

uint32_t Mask(std::initializer_list<int32_t> rows) {
    uint32_t m = 0;
    for (int32_t r : rows)
        m |= 1u << r;
    return m;
}

TEST(TitleMenu, CursorStepsSkipWrapAndClamp) {
    const uint32_t one = MainMenuSkipMask(false), both = MainMenuSkipMask(true);
    EXPECT_EQ(one, Mask({2, 3}));
    EXPECT_EQ(both, Mask({3}));
    struct Case {
        int32_t from, dir, min, max;
        uint32_t skip;
        int32_t to;
    } cases[] = {
        {1, -1, 0, 5, one, 4},  // down past DUAL and PRACTICE
        {4, 1, 0, 5, one, 1},   // and back up
        {0, 1, 0, 5, one, 5},   // 1P up wraps to EXIT GAME
        {5, -1, 0, 5, one, 0},  // EXIT GAME down wraps to 1P
        {1, -1, 0, 5, both, 2}, // DUAL is a row with both controllers
        {2, -1, 0, 5, both, 4}, // PRACTICE never is
        {4, 1, 0, 5, both, 2},
        {3, 0, 0, 5, both, 3}, // no direction leaves the row, skipped or not
        {5, 0, 0, 1, 0, 1},    // and clamps it to the range
        {0, 1, 0, 1, 0, 1},    // the exit dialog wraps both ways
        {1, -1, 0, 1, 0, 0},
        {1, -1, 0, 2, 0, 2},
        {2, -1, 0, 2, 0, 0},
        {2, 1, 0, 5, Mask({0, 1, 2, 3, 4, 5}), 2}, // every row skipped: one lap, no hang
    };
    for (const Case& c : cases) {
        TitleCursor cursor;
        cursor.level = 1;
        cursor.bytes[1] = static_cast<int8_t>(c.from);
        cursor.Step(c.dir, c.min, c.max, c.skip);
        EXPECT_EQ(cursor.Row(), c.to) << c.from << " dir " << c.dir << " max " << c.max;
        EXPECT_EQ(cursor.bytes[0], 0) << "only the current level's byte moves";
    }
}

TEST(TitleMenu, TheConfirmSideIsTheFirstPlayerPadBoundToTheLastDevice) {
    auto flags = [](std::initializer_list<int32_t> bits) {
        SBitFlags f;
        for (int32_t b : bits)
            f.Set(b);
        return f;
    };
    struct Case {
        int32_t lastDevice;
        SBitFlags pad0, pad1;
        int32_t side;
    } cases[] = {
        {1, flags({0}), flags({1}), 0},    // the keyboard on pad 0
        {2, flags({0}), flags({1}), 1},    // joystick 0 (device 1) on pad 1
        {1, flags({1}), flags({0}), 1},    // swapped bindings
        {3, flags({0, 2}), flags({2}), 0}, // joystick 1 on both: pad 0 first
        {4, flags({0}), flags({1}), -1},   // a device no player pad holds
        {0, flags({31}), flags({31}), -1}, // no device: no bit to test at all
        {-1, flags({30}), flags({}), -1},  // after a reset
        {40, flags({7}), flags({7}), -1},  // past the mask: no aliasing onto bit 7
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfirmSide(c.lastDevice, c.pad0, c.pad1), c.side) << c.lastDevice;
}

TEST(TitleMenu, StartRowsSwapTheControllersOfTheOtherSide) {
    struct Case {
        int32_t row, side, swap;
    } cases[] = {
        {kRow1PStart, 0, 0}, {kRow1PStart, 1, 1},   {kRow2PStart, 0, 1},
        {kRow2PStart, 1, 0}, {kRowDualStart, 0, 0}, {kRowDualStart, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartSwap(c.row, c.side), c.swap) << c.row << "/" << c.side;
}

TEST(TitleMenu, AStartJoinsItsSidesAndSetsThePlayMode) {
    struct Case {
        int32_t choice;
        int32_t freePlayStage;
        TitlePracticeOptions options;
        int32_t mode;
        uint8_t joined0, joined1, talk;
    } cases[] = {
        {kStart1P, 0, {}, kPlayModeNormal, 1, 0, 0},
        {kStart2P, 0, {}, kPlayModeNormal, 0, 1, 0},
        {kStartDual, 0, {}, kPlayModeNormal, 1, 1, 0},
        {kStart1P, 2, {}, kPlayModePractice, 1, 0, 1},
        {kStart1P, 0, {{0, 0, 1, 0}, 2}, kPlayModeExtra2, 1, 0, 0},
        {kStart1P, 0, {{0, 0, 1, 0}, 7}, kPlayModeDemo, 1, 0, 0}, // no such word: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice * 10 + c.mode);
        GameSettings settings = DefaultSettings();
        settings.practiceStage = c.freePlayStage;
        PlayState play{};
        play.playMode = kPlayModeDemo;
        play.arrangedMusicOn = 1;
        ApplyTitleStart(c.choice, c.options, settings, play);
        EXPECT_EQ(play.playMode, c.mode);
        EXPECT_EQ(play.joined[0], c.joined0);
        EXPECT_EQ(play.joined[1], c.joined1);
        EXPECT_EQ(play.talkScriptsOn, c.talk);
        EXPECT_EQ(play.characterVoicesOn, c.talk);
        EXPECT_EQ(play.arrangedMusicOn, 0);
    }
}

TEST(TitleMenu, TheAttractCurveHoldsForItsWaitThenFadesAndTheDemosTakeTurns) {
    KeyCurve curve;
    SetAttractCurve(curve, 420);
    int32_t frames = 0;
    float v = 0;
    int32_t state = 0;
    for (curve.Evaluate(&v, &state); !(curve.GetSegment() == 1 && state == 0); ++frames) {
        curve.Step();
        curve.Evaluate(&v, &state);
    }
    EXPECT_EQ(frames, 420);
    EXPECT_EQ(v, 1.0f);
    const int32_t codes[] = {11, 21, 31, 11, 21, 31};
    for (int32_t n = 0; n < 6; ++n)
        EXPECT_EQ(AttractDemoCode(n), codes[n]);
}

} // namespace

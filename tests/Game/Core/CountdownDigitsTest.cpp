// The countdown widget's texts, their placement on the colon and the ring's turning
// brightness and colour.
#include "Game/Core/CountdownDigits.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "tests/Game/Core/CountdownDigitsProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Cells without pivots, so a quad's left edge is its pen position; each its own width.
struct Cells {
    SGpCell cells[21];
    Cells() {
        for (int32_t i = 0; i < 21; ++i) {
            cells[i].texture = {nullptr, 0};
            cells[i].offset = SVec2(0, 0);
            cells[i].size = SVec2(float(i + 1), 10);
        }
    }
};

class CountdownDigitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GpSetDevice(&dev);
        SetCountdownDigitTables(cells.cells, 21, styles, 7);
        digits.Init(6);
    }
    void TearDown() override {
        SetCountdownDigitTables(nullptr, 0, nullptr, 0);
        GpSetDevice(nullptr);
    }
    // The left edges and widths of the quads drawn at x 100.
    std::vector<std::pair<float, float>> Quads(int32_t frames) {
        const float at[2] = {100.0f, 50.0f};
        digits.Draw(2, at, frames, 1.0f, true);
        std::vector<std::pair<float, float>> out;
        const auto& v =
            SGpObj_PrimIndexedProbe(CountdownDigitsProbe(digits).DigitQuads()).GetVertices();
        for (int32_t q = 0; q < CountdownDigitsProbe(digits).DigitQuads().GetDrawCount(); ++q)
            out.push_back({v[size_t(q * 4)].x, v[size_t(q * 4 + 1)].x - v[size_t(q * 4)].x});
        return out;
    }
    int32_t Brightest(int32_t frames) {
        int32_t best = 0;
        for (int32_t i = 1; i < 24; ++i)
            if (CountdownDigits::BarBrightness(frames, i) >
                CountdownDigits::BarBrightness(frames, best))
                best = i;
        return best;
    }

    plat::RecordingDevice dev;
    Cells cells;
    const SVec4 styles[7] = {{-0.111111f, 0, 0, 0},         {-0.111111f, 0, 0, 0},
                             {-0.161111f, 0.027778f, 0, 0}, {-0.275f, 0.27499f, 0, 0},
                             {-0.233334f, 0.222222f, 0, 0}, {0.111111f, 0.027778f, 0, 0},
                             {-0.111111f, 0, 0, 0}};
    CountdownDigits digits;
};

TEST_F(CountdownDigitsTest, FramesShowAsSecondsAndHundredthsAlignedOnTheColon) {
    struct Case {
        int32_t frames;
        const char *seconds, *hundredths;
    } cases[] = {{1200, "20:", "00"}, {1199, "19:", "98"}, {59, "0:", "98"},
                 {0, "0:", "00"},     {-5, "0:", "00"},    {70000, "999:", "98"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CountdownDigits::SecondsText(c.frames), c.seconds) << c.frames;
        EXPECT_EQ(CountdownDigits::HundredthsText(c.frames), c.hundredths) << c.frames;
        const auto quads = Quads(c.frames);
        const std::string text = std::string(c.seconds) + c.hundredths;
        ASSERT_EQ(quads.size(), text.size()) << c.frames;
        const size_t colon = text.find(':');
        // Which cell each character took: the large digit, the colon, the small digit.
        for (size_t i = 0; i < text.size(); ++i) {
            const int32_t cell = i < colon ? text[i] - '0' : i == colon ? 10 : 11 + text[i] - '0';
            EXPECT_EQ(quads[i].second, float(cell + 1)) << c.frames << " " << i;
        }
        EXPECT_FLOAT_EQ(quads[colon].first, 114.0f) << c.frames;
        EXPECT_FLOAT_EQ(quads[colon + 1].first, 123.0f) << c.frames;
        EXPECT_FLOAT_EQ(quads[colon + 2].first, 134.0f) << c.frames;
        if (colon > 0) {
            EXPECT_FLOAT_EQ(quads[colon - 1].first, 97.0f) << c.frames;
        }
    }
}

TEST_F(CountdownDigitsTest, TheBrightestBarTurnsOnceASecondAndThePinkStartsAtNineteen) {
    // Hundredths 98, 50 and 4 .. 0 within a second.
    EXPECT_EQ(Brightest(59), 1);
    EXPECT_EQ(Brightest(30), 13);
    for (int32_t frames : {0, 1, 2})
        EXPECT_EQ(Brightest(frames), 0) << frames;
    EXPECT_EQ(Brightest(1200), 0);
    EXPECT_FLOAT_EQ(CountdownDigits::BarBrightness(1200, 0), 1.0f);

    const float at[2] = {0.0f, 0.0f};
    const auto colourOf = [&](int32_t frames, bool highlight) {
        digits.Draw(2, at, frames, 0.25f, highlight);
        return SGpObj_PrimIndexedProbe(CountdownDigitsProbe(digits).Ring()).GetVertices()[0].colour;
    };
    // Bar 0 at full brightness: the base colour itself; the ring keeps opacity 1.
    EXPECT_EQ(colourOf(1200, true), 0xFFB5FFC6u);  // green at 20 s
    EXPECT_EQ(colourOf(1140, true), 0xFFFFA5CEu);  // pink from 19 s
    EXPECT_EQ(colourOf(1140, false), 0xFFB5FFC6u); // not without the highlight
    EXPECT_EQ(CountdownDigitsProbe(digits).Ring().GetDrawCount(), 24);
    // The digits take the opacity.
    EXPECT_EQ(SGpObj_PrimIndexedProbe(CountdownDigitsProbe(digits).DigitQuads())
                      .GetVertices()[0]
                      .colour >>
                  24,
              64u);
}

TEST_F(CountdownDigitsTest, TheRingStandsAroundTheCentreTiltedByItsStyle) {
    const float at[2] = {10.0f, -20.0f};
    digits.Draw(2, at, 600, 1.0f, false);
    // Style 6 tilts about x only: bar 0 (straight up) keeps x and shortens in y.
    const auto& v = SGpObj_PrimIndexedProbe(CountdownDigitsProbe(digits).Ring()).GetVertices();
    EXPECT_NEAR(v[0].x, 10.0f - 2.5f, 1e-4f);
    EXPECT_NEAR(v[1].x, 10.0f + 2.5f, 1e-4f);
    EXPECT_GT(v[0].y, -20.0f - 45.0f);
    EXPECT_LT(v[0].y, -20.0f - 30.0f);
    // Bar 6 is a quarter turn on: to one side of the centre.
    EXPECT_GT(std::abs(v[6 * 4].x - 10.0f), 29.0f);
}

} // namespace

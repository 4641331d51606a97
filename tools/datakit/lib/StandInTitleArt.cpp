/*
 * Paints the title screen's pictures, its band and its captions, and writes each as a texture list
 * of one image. The band and captions are placed by the game's own cell tables, so they move with
 * the cells the title screen cuts out; the scenes are varied by arithmetic on the picture's index
 * alone, so each run paints the same ones. The name check tells the rest of the kit which lists
 * are replaced here and must name the same lists as the writer.
 */
#include "tools/datakit/lib/StandInTitleArt.h"

#include "Game/Screen/TitleDefs.h"
#include "tools/datakit/lib/Canvas.h"
#include "tools/datakit/lib/KitTextureList.h"
#include "tools/datakit/lib/StandInFrontEndStyle.h"

#include <cmath>
#include <cstdio>
#include <strings.h>
#include <vector>

namespace {

// A saturated colour for picture i of n around the colour wheel.
uint32_t HueOf(int32_t i, int32_t n, uint32_t alpha) {
    // The wheel has six sectors: the whole part of h picks the sector, and x rises or falls
    // between 0 and 1 within it. For i = 1 of 12, h is 0.5 and x is 0.5 in sector 0, giving red
    // 255, green 127, blue 0. i must not be negative, as part could then index in front of the
    // arrays.
    const float h = float(i) / float(n) * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    float rgb[3] = {0, 0, 0};
    const int32_t part = int32_t(h) % 6;
    const int32_t big[6] = {0, 1, 1, 2, 2, 0}, small[6] = {1, 0, 2, 1, 0, 2};
    rgb[big[part]] = 1.0f;
    rgb[small[part]] = x;
    return KitArgb(alpha, uint32_t(rgb[0] * 255), uint32_t(rgb[1] * 255), uint32_t(rgb[2] * 255));
}

KitRect RectOf(const TitleCaptionCell& c) {
    // The conversion drops fractions, so a cell that does not lie on whole texels would be drawn
    // slightly off.
    return {int32_t(c.u), int32_t(c.v), int32_t(c.w), int32_t(c.h)};
}

// A caption box: a dark translucent plate with a light rim.
void Plate(Canvas& canvas, const KitRect& r, uint32_t fill) {
    canvas.SetClip(r);
    canvas.LinearGradient({0, float(r.y)}, {0, float(r.y + r.h)}, fill, KitScale(fill, 0.55f));
    // Half a pixel inwards puts the line on pixel centres, so a stroke one pixel wide fills the
    // border pixels instead of straddling the edge and losing half to the clip.
    const float x0 = float(r.x) + 0.5f, y0 = float(r.y) + 0.5f;
    const float x1 = float(r.x + r.w) - 0.5f, y1 = float(r.y + r.h) - 0.5f;
    canvas.StrokePolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 1.0f, 0xFFE8F0FFu);
    canvas.ResetClip();
}

// Text centred in a rectangle, with a one-pixel shadow.
void Label(Canvas& canvas, const KitRect& r, float cx, const std::string& text, int32_t height,
           uint32_t argb) {
    // Text too wide for its cell is cut here; otherwise it would run into the neighbouring cell
    // and show up in another caption.
    canvas.SetClip(r);
    const float y = float(r.y) + (float(r.h) - float(height)) * 0.5f - 1.0f;
    // The shadow goes down first so that the text covers it.
    canvas.Text(cx + 1.0f, y + 1.0f, height, text, 0xC0000000u, true);
    canvas.Text(cx, y, height, text, argb, true);
    canvas.ResetClip();
}

float CentreX(const KitRect& r) {
    return float(r.x) + float(r.w) * 0.5f;
}

} // namespace

plat::Image StandInTitlePicture(int32_t index) {
    plat::Image img = KitBlankImage(512, 1024, 0u);
    Canvas canvas(&img);
    // Only the top-left 480 x 640 is seen: a scene of the stage, its sky in the picture's
    // hue over the ground, one of the three craft climbing over it, a wingman or two.
    const uint32_t hue = HueOf(index, kTitlePictures, 255);
    // The grounds and the craft below are picked by index % 3, so both arrays need three entries.
    const uint32_t grounds[3] = {0xFF4A7A3Au, 0xFF8A7A50u, 0xFF3A6A8Au};
    const uint32_t craft[3][2] = {
        {0xFF2CAAB8u, 0xFFE8FFF0u}, {0xFF9A52DCu, 0xFFE8E0FFu}, {0xFFD8502Cu, 0xFFF0D060u}};
    const float horizon = 250.0f + float(index % 3) * 40.0f;
    StyleScene(canvas, {0, 0, 480, 640}, horizon, KitMix(hue, 0xFF4070D0u, 0.6f),
               grounds[index % 3], 977u + uint32_t(index));
    const uint32_t* c = craft[index % 3];
    // These steps repeat after 4 and 2 pictures and the ground after 3, so a whole layout returns
    // only after 12, and then with another hue and seed. Index 5 puts the large craft at x 270, y
    // 460.
    const float x = 300.0f - float(index % 4) * 30.0f, y = 420.0f + float(index % 2) * 40.0f;
    StyleCraft(canvas, x, y, 120.0f, c[0], c[1]);
    StyleCraft(canvas, x - 110.0f, y + 90.0f, 60.0f, KitScale(c[0], 0.8f), c[1]);
    // Even pictures get a second wingman on the other side, odd ones have just the first.
    if (index % 2 == 0)
        StyleCraft(canvas, x + 100.0f, y + 110.0f, 55.0f, KitScale(c[0], 0.8f), c[1]);
    return img;
}

plat::Image StandInTitleBandPicture() {
    plat::Image img = KitBlankImage(kTitleBandTexture.width, kTitleBandTexture.height, 0u);
    Canvas canvas(&img);
    const KitRect r = RectOf(kTitleBandCell);
    Plate(canvas, r, 0xC0203C78u);
    Label(canvas, r, CentreX(r), "VEL3  TRIAL EDITION", 13, 0xFFFFFFFFu);
    return img;
}

plat::Image StandInTitleCaptionPicture() {
    plat::Image img = KitBlankImage(kTitleCaptionTexture.width, kTitleCaptionTexture.height, 0u);
    Canvas canvas(&img);
    const TitleCaptionCell* cells = kTitleCaptionCells;
    const KitRect press = RectOf(cells[kCaptionPressStart]);
    Plate(canvas, press, 0xB0602010u);
    Label(canvas, press, CentreX(press), "PRESS START", 16, 0xFFFFF0A0u);
    const KitRect trial = RectOf(cells[kCaptionTrial]);
    Plate(canvas, trial, 0xA0303030u);
    Label(canvas, trial, CentreX(trial), "TRIAL VERSION", 13, 0xFFFFFFFFu);
    // The level cells: the label caption covers their left part, the number shows right.
    for (int32_t level = 0; level < kTitleLevels; ++level) {
        // The hue runs from green to red as the level rises: level 0 takes i = 4 of 12, pure
        // green, and level 4 takes i = 0, red. A level above 4 would pass a negative i to HueOf.
        const KitRect r = RectOf(TitleLevelCaption(kCaptionLifeChargeValue, level));
        Plate(canvas, r, KitAlpha(HueOf(4 - level, 12, 255), 0xB0));
        Label(canvas, r, float(r.x + r.w - 16), std::to_string(level + 1), 15, 0xFFFFFFFFu);
    }
    // These two get no plate, so the texture stays blank around their letters.
    for (TitleCaption c : {kCaptionLifeChargeLabel, kCaptionDifficultyLabel}) {
        const KitRect r = RectOf(cells[c]);
        Label(canvas, r, CentreX(r), c == kCaptionLifeChargeLabel ? "LIFE CHARGE" : "DIFFICULTY",
              13, 0xFFFFFFFFu);
    }
    const KitRect version = RectOf(cells[kCaptionVersion]);
    Plate(canvas, version, 0xA0304060u);
    Label(canvas, version, CentreX(version), "VER 1.00", 12, 0xFFFFFFFFu);
    return img;
}

bool StandInTitleArtWrites(const std::string& listName) {
    for (int32_t i = 0; i < kTitlePictures; ++i) {
        char name[32];
        // Has to build the same names as WriteStandInTitleArt, or a replaced list would be
        // reported as still labelled. The number is padded to two digits, so 2 gives
        // "Title/k3_i_t02".
        std::snprintf(name, sizeof name, "Title/k3_i_t%02d", i + kTitlePictureFirstNumber);
        if (::strcasecmp(listName.c_str(), name) == 0) return true;
    }
    return ::strcasecmp(listName.c_str(), "common/k3_i02") == 0 ||
           ::strcasecmp(listName.c_str(), "common/k3_i03") == 0;
}

// The first failure ends the run with -1, leaving the lists already written in place.
int32_t WriteStandInTitleArt(const std::string& dataRoot) {
    for (int32_t i = 0; i < kTitlePictures; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Title/k3_i_t%02d", i + kTitlePictureFirstNumber);
        if (WriteTextureListImages(dataRoot, name, {StandInTitlePicture(i)}, true) < 0) return -1;
    }
    if (WriteTextureListImages(dataRoot, "common/k3_i02", {StandInTitleBandPicture()}) < 0)
        return -1;
    return WriteTextureListImages(dataRoot, "common/k3_i03", {StandInTitleCaptionPicture()});
}

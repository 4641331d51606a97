#pragma once
// The game's sprite fonts: seven glyph tables on four font images and the four character
// maps that index them, for the text labels of the head-up display, the result, ranking
// and name-entry screens and the prompts. BuildSpriteFonts builds the tables once at
// start-up (the effects' install calls it); nothing writes them afterwards.
//
// Every glyph rectangle and offset is constant data below. The data kit draws the font
// images from the same rows, each glyph's ink filling its tight rectangle, so the boxed
// and the tight tables both line up with the pictures.
#include "Game/Toolkit/SpriteFont.h"
#include "Vrek/Graphic/SGpCell.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A glyph's pixel rectangle and its offset (the point the text label puts at the pen).
struct GlyphBox {
    int16_t x, y, w, h, ox, oy;
};
// One glyph of a font image: its character, its boxed rectangle (the ink with a pixel of
// margin) and offset, and its ink box (the tight tables' rectangle) and tight offset.
struct GlyphSpec {
    char code;
    GlyphBox boxed, tight;
};
// The code of the glyph every character without one of its own shows.
inline constexpr char kGlyphFallback = '\x7F';

// "\common\k3_font16", 128 x 128. Entry 0 is the space slot (boxed as FontSmallSp has it,
// tight as FontSmallTight has it; never drawn), entries 1 to 46 are FontSmall's glyphs
// with FontSmall's offsets. FontSmallSp anchors them at ((w - 1) / 2, (h - 1) / 2).
inline constexpr int32_t kSmallGlyphCount = 47;
inline constexpr GlyphSpec kSmallGlyphs[kSmallGlyphCount] = {
    {' ', {0, 0, 8, 13, 4, 7}, {73, 97, 6, 14, 0, -2}},
    {'0', {0, 0, 13, 15, 6, 7}, {1, 1, 11, 13, 0, -3}},
    {'1', {13, 0, 13, 15, 6, 7}, {14, 1, 11, 13, 0, -3}},
    {'2', {26, 0, 13, 15, 6, 7}, {27, 1, 11, 13, 0, -3}},
    {'3', {39, 0, 13, 15, 6, 7}, {40, 1, 11, 13, 0, -3}},
    {'4', {52, 0, 13, 15, 6, 7}, {53, 1, 11, 13, 0, -3}},
    {'5', {65, 0, 13, 15, 6, 7}, {66, 1, 11, 13, 0, -3}},
    {'6', {78, 0, 13, 15, 6, 7}, {79, 1, 11, 13, 0, -3}},
    {'7', {91, 0, 13, 15, 6, 7}, {92, 1, 11, 13, 0, -3}},
    {'8', {104, 0, 13, 15, 6, 7}, {105, 1, 11, 13, 0, -3}},
    {'9', {0, 24, 13, 15, 6, 7}, {1, 25, 11, 13, 0, -3}},
    {'(', {13, 24, 9, 16, 4, 8}, {14, 25, 7, 14, 0, -2}},
    {')', {22, 24, 9, 16, 4, 8}, {23, 25, 7, 14, 0, -2}},
    {':', {31, 28, 7, 11, 3, 5}, {32, 29, 5, 9, 0, -7}},
    {'.', {39, 32, 7, 7, 3, 3}, {40, 33, 5, 5, 0, -12}},
    {',', {46, 32, 7, 7, 3, 3}, {47, 33, 5, 5, 0, -12}},
    {'-', {53, 30, 9, 6, 4, 2}, {54, 31, 7, 4, 0, -8}},
    {'&', {72, 24, 15, 15, 7, 7}, {73, 25, 11, 13, 0, -3}},
    {kGlyphFallback, {85, 24, 12, 15, 6, 7}, {86, 25, 10, 13, 0, -3}},
    {'/', {98, 24, 10, 15, 4, 7}, {99, 25, 8, 13, 0, -3}},
    {'!', {109, 24, 8, 15, 3, 7}, {110, 25, 6, 13, 0, -3}},
    {'A', {0, 48, 13, 15, 6, 7}, {1, 49, 11, 13, 0, -3}},
    {'B', {13, 48, 12, 15, 5, 7}, {14, 49, 10, 13, 0, -3}},
    {'C', {25, 48, 12, 15, 5, 7}, {26, 49, 10, 13, 0, -3}},
    {'D', {37, 48, 13, 15, 6, 7}, {38, 49, 11, 13, 0, -3}},
    {'E', {50, 48, 11, 15, 5, 7}, {51, 49, 9, 13, 0, -3}},
    {'F', {61, 48, 11, 15, 5, 7}, {62, 49, 9, 13, 0, -3}},
    {'G', {72, 48, 13, 15, 6, 7}, {73, 49, 11, 13, 0, -3}},
    {'H', {85, 48, 13, 15, 6, 7}, {86, 49, 11, 13, 0, -3}},
    {'I', {98, 48, 8, 15, 3, 7}, {99, 49, 6, 13, 0, -3}},
    {'J', {106, 48, 10, 15, 4, 7}, {107, 49, 8, 13, 0, -3}},
    {'K', {0, 72, 13, 15, 6, 7}, {1, 73, 11, 13, 0, -3}},
    {'L', {13, 72, 11, 15, 5, 7}, {14, 73, 9, 13, 0, -3}},
    {'M', {24, 72, 15, 15, 7, 7}, {25, 73, 13, 13, 0, -3}},
    {'N', {39, 72, 13, 15, 6, 7}, {40, 73, 11, 13, 0, -3}},
    {'O', {52, 72, 13, 15, 6, 7}, {53, 73, 11, 13, 0, -3}},
    {'P', {65, 72, 12, 15, 5, 7}, {66, 73, 10, 13, 0, -3}},
    {'Q', {77, 72, 13, 16, 6, 8}, {78, 73, 11, 14, 0, -3}},
    {'R', {90, 72, 12, 15, 5, 7}, {91, 73, 10, 13, 0, -3}},
    {'S', {102, 72, 12, 15, 5, 7}, {103, 73, 10, 13, 0, -3}},
    {'T', {114, 72, 12, 15, 5, 7}, {115, 73, 10, 13, 0, -3}},
    {'U', {0, 96, 12, 15, 5, 7}, {1, 97, 10, 13, 0, -3}},
    {'V', {12, 96, 12, 15, 5, 7}, {13, 97, 10, 13, 0, -3}},
    {'W', {24, 96, 14, 15, 6, 7}, {25, 97, 12, 13, 0, -3}},
    {'X', {38, 96, 12, 15, 5, 7}, {39, 97, 10, 13, 0, -3}},
    {'Y', {50, 96, 12, 15, 5, 7}, {51, 97, 10, 13, 0, -3}},
    {'Z', {62, 96, 11, 15, 5, 7}, {63, 97, 9, 13, 0, -3}},
};
// "\common\k3_name30" and "\common\font_30_w", 256 x 256: FontLarge's glyphs, and the
// tight offsets FontLargeTight and FontLargeWhite share.
inline constexpr int32_t kLargeGlyphCount = 48;
inline constexpr GlyphSpec kLargeGlyphs[kLargeGlyphCount] = {
    {'0', {0, 0, 20, 22, 10, 11}, {1, 1, 18, 20, 0, -4}},
    {'1', {20, 0, 20, 22, 10, 11}, {21, 1, 18, 20, 0, -4}},
    {'2', {40, 0, 20, 22, 10, 11}, {41, 1, 18, 20, 0, -4}},
    {'3', {60, 0, 20, 22, 10, 11}, {61, 1, 18, 20, 0, -4}},
    {'4', {80, 0, 20, 22, 10, 11}, {81, 1, 18, 20, 0, -4}},
    {'5', {100, 0, 20, 22, 10, 11}, {101, 1, 18, 20, -1, -4}},
    {'6', {120, 0, 20, 22, 10, 11}, {121, 1, 18, 20, -1, -4}},
    {'7', {140, 0, 20, 22, 10, 11}, {141, 1, 18, 20, -1, -4}},
    {'8', {160, 0, 20, 22, 10, 11}, {161, 1, 18, 20, 0, -4}},
    {'9', {180, 0, 20, 22, 10, 11}, {181, 1, 18, 20, -1, -4}},
    {'?', {0, 28, 18, 22, 9, 11}, {1, 29, 16, 20, 0, -4}},
    {'@', {21, 28, 21, 22, 10, 11}, {22, 29, 19, 20, 0, -4}},
    {'!', {45, 28, 11, 22, 5, 11}, {46, 29, 9, 20, -1, -4}},
    {'#', {59, 28, 21, 22, 10, 11}, {60, 29, 19, 20, 0, -4}},
    {'$', {83, 28, 18, 22, 9, 11}, {84, 29, 16, 20, 0, -4}},
    {'&', {104, 28, 21, 22, 10, 11}, {105, 29, 19, 20, 0, -4}},
    {',', {128, 28, 8, 22, 4, 11}, {129, 43, 6, 7, 0, -12}},
    {'.', {139, 28, 8, 22, 4, 11}, {140, 44, 6, 5, 0, -12}},
    {'/', {150, 28, 14, 22, 7, 11}, {151, 29, 12, 20, 0, -4}},
    {'-', {167, 28, 12, 22, 6, 11}, {168, 37, 10, 5, 0, -12}},
    {'A', {0, 56, 20, 22, 10, 11}, {1, 57, 18, 20, 0, -4}},
    {'B', {22, 56, 18, 22, 9, 11}, {23, 57, 16, 20, 0, -4}},
    {'C', {42, 56, 18, 22, 9, 11}, {43, 57, 16, 20, 0, -4}},
    {'D', {62, 56, 19, 22, 9, 11}, {63, 57, 17, 20, 0, -4}},
    {'E', {83, 56, 16, 22, 8, 11}, {84, 57, 14, 20, 0, -4}},
    {'F', {101, 56, 16, 22, 8, 11}, {102, 57, 14, 20, 0, -4}},
    {'G', {119, 56, 19, 22, 9, 11}, {120, 57, 17, 20, 0, -4}},
    {'H', {140, 56, 19, 22, 9, 11}, {141, 57, 17, 20, 0, -4}},
    {'I', {161, 56, 9, 22, 4, 11}, {162, 57, 7, 20, 0, -4}},
    {'J', {172, 56, 12, 22, 6, 11}, {173, 57, 10, 20, 0, -4}},
    {'K', {186, 56, 19, 22, 9, 11}, {187, 57, 17, 20, 0, -4}},
    {'L', {207, 56, 16, 22, 8, 11}, {208, 57, 14, 20, 0, -4}},
    {'M', {225, 56, 21, 22, 10, 11}, {226, 57, 19, 20, 0, -4}},
    {'N', {0, 84, 19, 22, 9, 11}, {1, 85, 17, 20, 0, -4}},
    {'O', {21, 84, 20, 22, 10, 11}, {22, 85, 18, 20, 0, -4}},
    {'P', {43, 84, 17, 22, 8, 11}, {44, 85, 15, 20, 0, -4}},
    {'Q', {62, 84, 20, 22, 10, 11}, {63, 85, 18, 21, 0, -4}},
    {'R', {84, 84, 18, 22, 9, 11}, {85, 85, 16, 20, 0, -4}},
    {'S', {104, 84, 17, 22, 8, 11}, {105, 85, 15, 20, 0, -4}},
    {'T', {123, 84, 17, 22, 8, 11}, {124, 85, 15, 20, 0, -4}},
    {'U', {142, 84, 19, 22, 9, 11}, {143, 85, 17, 20, 0, -4}},
    {'V', {11, 112, 19, 22, 9, 11}, {12, 113, 17, 20, 0, -4}},
    {'W', {32, 112, 21, 22, 10, 11}, {33, 113, 19, 20, 0, -4}},
    {'X', {55, 112, 19, 22, 9, 11}, {56, 113, 17, 20, 0, -4}},
    {'Y', {76, 112, 19, 22, 9, 11}, {77, 113, 17, 20, 0, -4}},
    {'Z', {97, 112, 17, 22, 8, 11}, {98, 113, 15, 20, 0, -4}},
    {'x', {116, 118, 17, 16, 8, 8}, {117, 119, 15, 14, 0, -10}},
    {kGlyphFallback, {135, 118, 16, 16, 8, 8}, {136, 119, 14, 14, 0, -10}},
};
// "\common\k3_num30b", 256 x 32: FontDigits' glyphs. Nothing cuts their ink boxes; they
// are narrow because the digits are printed at a fixed pitch of 12.
inline constexpr int32_t kDigitGlyphCount = 11;
inline constexpr GlyphSpec kDigitGlyphs[kDigitGlyphCount] = {
    {'0', {0, 0, 20, 22, 10, 11}, {5, 1, 11, 20, 0, 0}},
    {'1', {19, 0, 20, 22, 10, 11}, {24, 1, 11, 20, 0, 0}},
    {'2', {38, 0, 20, 22, 10, 11}, {43, 1, 11, 20, 0, 0}},
    {'3', {57, 0, 20, 22, 10, 11}, {62, 1, 11, 20, 0, 0}},
    {'4', {76, 0, 20, 22, 10, 11}, {81, 1, 11, 20, 0, 0}},
    {'5', {95, 0, 20, 22, 10, 11}, {100, 1, 11, 20, 0, 0}},
    {'6', {114, 0, 20, 22, 10, 11}, {119, 1, 11, 20, 0, 0}},
    {'7', {133, 0, 20, 22, 10, 11}, {138, 1, 11, 20, 0, 0}},
    {'8', {152, 0, 20, 22, 10, 11}, {157, 1, 11, 20, 0, 0}},
    {'9', {171, 0, 20, 22, 10, 11}, {176, 1, 11, 20, 0, 0}},
    {'.', {196, 14, 8, 8, 4, 4}, {198, 16, 4, 4, 0, 0}},

};

// The size of each font image.
inline constexpr int32_t kSmallFontImageW = 128, kSmallFontImageH = 128;
inline constexpr int32_t kLargeFontImageW = 256, kLargeFontImageH = 256;
inline constexpr int32_t kDigitFontImageW = 256, kDigitFontImageH = 32;

// The glyph index of a code in a run of rows; -1 when none has it.
constexpr int32_t FindGlyph(const GlyphSpec* glyphs, int32_t count, char code) {
    for (int32_t i = 0; i < count; ++i)
        if (glyphs[i].code == code) return i;
    return -1;
}
// A character map over the rows: entry k is the glyph of code first + k, or the fallback.
template <size_t N>
constexpr std::array<uint8_t, N> MakeCharMap(const GlyphSpec* glyphs, int32_t count, char first,
                                             int32_t fallback) {
    std::array<uint8_t, N> map{};
    for (size_t k = 0; k < N; ++k) {
        const int32_t i = FindGlyph(glyphs, count, char(uint8_t(first) + k));
        map[k] = uint8_t(i >= 0 ? i : fallback);
    }
    return map;
}

// The glyph shown for a character without its own, in each map's glyph order.
inline constexpr int32_t kFallbackSmall = 17, kFallbackSmallSp = 18, kFallbackLarge = 47;
inline constexpr int32_t kFallbackDigits = 10; // the dot, which also stands for "/"

// The character maps: "!" to DEL, " " to DEL, " " to "x", "." to "9".
inline constexpr std::array<uint8_t, 95> CharMapSmall =
    MakeCharMap<95>(kSmallGlyphs + 1, kSmallGlyphCount - 1, '!', kFallbackSmall);
inline constexpr std::array<uint8_t, 96> CharMapSmallSp =
    MakeCharMap<96>(kSmallGlyphs, kSmallGlyphCount, ' ', kFallbackSmallSp);
inline constexpr std::array<uint8_t, 89> CharMapLarge =
    MakeCharMap<89>(kLargeGlyphs, kLargeGlyphCount, ' ', kFallbackLarge);
inline constexpr std::array<uint8_t, 12> CharMapDigits =
    MakeCharMap<12>(kDigitGlyphs, kDigitGlyphCount, '.', kFallbackDigits);

// The glyph tables, on texture 0 of their images' handle slots.
extern SGpCell FontSmall[46];      // "\common\k3_font16", boxed, CharMapSmall
extern SGpCell FontSmallTight[47]; // "\common\k3_font16", tight, CharMapSmallSp
extern SGpCell FontSmallSp[47];    // "\common\k3_font16", boxed, CharMapSmallSp
extern SGpCell FontLarge[48];      // "\common\k3_name30", boxed, CharMapLarge
extern SGpCell FontLargeTight[48]; // "\common\k3_name30", tight, CharMapLarge
extern SGpCell FontLargeWhite[48]; // "\common\font_30_w", FontLargeTight's rectangles
extern SGpCell FontDigits[11];     // "\common\k3_num30b", boxed, CharMapDigits

// Each table with its map, as a text label is set up with it.
inline constexpr SpriteFont SpriteFontSmall{FontSmall, CharMapSmall.data(), '!', 95,
                                            kFallbackSmall};
inline constexpr SpriteFont SpriteFontSmallTight{FontSmallTight, CharMapSmallSp.data(), ' ', 96,
                                                 kFallbackSmallSp};
inline constexpr SpriteFont SpriteFontSmallSp{FontSmallSp, CharMapSmallSp.data(), ' ', 96,
                                              kFallbackSmallSp};
inline constexpr SpriteFont SpriteFontLarge{FontLarge, CharMapLarge.data(), ' ', 89,
                                            kFallbackLarge};
inline constexpr SpriteFont SpriteFontLargeTight{FontLargeTight, CharMapLarge.data(), ' ', 89,
                                                 kFallbackLarge};
inline constexpr SpriteFont SpriteFontLargeWhite{FontLargeWhite, CharMapLarge.data(), ' ', 89,
                                                 kFallbackLarge};
inline constexpr SpriteFont SpriteFontDigits{FontDigits, CharMapDigits.data(), '.', 12,
                                             kFallbackDigits};

// Builds the seven tables in their order (again: idempotent). Called once at start-up.
void BuildSpriteFonts();

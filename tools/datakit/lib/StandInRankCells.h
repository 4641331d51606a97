#pragma once
// Where the ranking browser's stand-in pictures lie on "module/srank" (512 x 1024), shared
// by the painted texture and the two packs that cut it: "srank02" the row background
// (items 0, 1) and the portraits (2 to 41), "srank01" the emblem (0), the two-player
// caption (1), the side badges (2, 3), two spare marks (4, 5), the difficulty captions
// (6, 8, 9), the banner (7) and the character captions (10 to 19). The caption panel's
// frame strip reads texels 0 to 22 across, 4 to 72 down, directly.
#include "tools/datakit/lib/Canvas.h"

#include <cstdint>

inline constexpr int32_t kRankPackItems1 = 20, kRankPackItems2 = 42;
inline constexpr KitRect kRankFrameStrip{0, 0, 24, 80};
inline constexpr KitRect kRankBackgroundCell{32, 6, 448, 44};

// The portrait index (0-9 first side, 10-19 second side) an item of "srank02" shows and
// whether it is the narrower two-player version; -1 for the background items.
inline constexpr int32_t kRankPortraitOfItem[kRankPackItems2] = {
    -1, -1, 1, 1,  11, 11, 2, 2,  12, 12, 3, 3,  13, 13, 5, 5,  15, 15, 6, 6,  16,
    16, 0,  0, 10, 10, 9,  9, 19, 19, 7,  7, 17, 17, 8,  8, 18, 18, 4,  4, 14, 14};

constexpr KitRect RankPack2Cell(int32_t item) {
    if (item < 2) return kRankBackgroundCell;
    const int32_t k = item - 2;
    return {16 + 48 * (k % 10), 96 + 52 * (k / 10), 44, 48};
}

constexpr KitRect RankPack1Cell(int32_t item) {
    constexpr KitRect kFixed[10] = {
        {16, 320, 48, 48},  {80, 320, 160, 24}, {256, 320, 32, 32}, {296, 320, 32, 32},
        {336, 320, 32, 32}, {376, 320, 32, 32}, {16, 384, 40, 20},  {16, 416, 480, 40},
        {64, 384, 56, 20},  {128, 384, 64, 20},
    };
    if (item < 10) return kFixed[item];
    const int32_t k = item - 10;
    return {16 + 124 * (k % 4), 464 + 24 * (k / 4), 112, 20};
}

#pragma once
// The HUD's atlas cells: the panels' digits, plates, captions and marks, the join
// portraits, the tension frames and the popup badges, then the boss gauge's caps and
// banners. One table of rectangles by cell index says where each lies and what it shows;
// the cells and the data kit's stand-in pictures are both cut from it.
#include "Game/Core/PlayScreenSprites.h"
#include "Vrek/Graphic/SGpCell.h"

#include <cstdint>

// The images the cells lie on.
enum HudImage : uint8_t {
    kHudAtlas = 0,   // "\common\game01" texture 0, 512 x 256
    kHudTension = 1, // "\common\game01" texture 3, 256 x 32
    kHudBadges = 2,  // "\common\baritu" texture 0, 256 x 256
};
inline constexpr int32_t kHudImageCount = 3;
extern const AtlasTexture HudImages[kHudImageCount];
// The list name of each image as the data kit writes it.
extern const char* const HudImageLists[kHudImageCount];

// What a run of cells shows, for the stand-in pictures.
enum HudCellRole : uint8_t {
    kHudRoleDigit,   // a glyph: the run's characters in order
    kHudRolePlate,   // the side's plate
    kHudRoleCaption, // a word
    kHudRoleSlot,    // an empty mark slot
    kHudRoleBomb,    // a stock mark
    kHudRoleShip,    // a life mark
    kHudRolePortrait,
    kHudRoleFrame, // a tension gauge frame
    kHudRoleBadge, // a multiplier badge
    kHudRoleCap,   // a gauge frame's end
    kHudRoleBanner,
};

// First cell of each run; every run is contiguous.
enum HudCell : int32_t {
    kHudLargeDigit = 0,    // 10, score
    kHudSmallDigit = 10,   // 10, x8 counter
    kHudPlate = 20,        // 1P, 2P
    kHudStockCaption = 22, // 1
    kHudLifeCaption = 23,  // 1
    kHudX8Caption = 24,    // 1
    kHudStockSlot = 25,    // 1P, 2P
    kHudStockMark = 27,    // 1P, 2P
    kHudLifeSlot = 29,     // 1P, 2P
    kHudLifeMark = 31,     // 1P, 2P
    kHudPortrait = 33,     // 20: side + 2 x character
    kHudTensionOuter = 53,
    kHudTensionInner = 54,
    kHudBadge = 55,      // 7: kinds 2 to 8
    kHudLargeBadge = 62, // 7: kinds 2 to 8
    kHudGaugeCapA = 69,
    kHudGaugeCapB = 70,
    kHudBanner = 71, // 5
    kHudCellCount = 76,
};

struct HudCellRun {
    int32_t first, count;
    HudImage image;
    HudCellRole role;
    // The glyphs of a digit run or the badges' numbers, one a cell; the word of a caption;
    // the plates' and banners' words, split by '|'.
    const char* text;
};
extern const CellRect HudCellRects[kHudCellCount];
inline constexpr int32_t kHudCellRunCount = 16;
extern const HudCellRun HudCellRuns[kHudCellRunCount];

// The run that holds cell i; null outside the table.
const HudCellRun* HudCellRunOf(int32_t i);

// The cells, cut from the table (zero until built).
extern SGpCell HudCells[kHudCellCount];
// Cuts every cell (again: idempotent).
void BuildHudCells();

// The gauge's banner centres, in field units.
extern const SVec2 HudBannerCentres[5];

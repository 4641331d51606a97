/*
 * Holds the tables that describe the HUD's atlas cells and cuts the cells from them. A run names a
 * stretch of cell indices and the image they lie on, the rectangle table gives each cell's place
 * on that image, and BuildHudCells joins the two into HudCells. The tables are tied together only
 * by position, so the enums in the header, the rectangles and the runs must change together.
 */
#include "Game/Core/HudCells.h"

#include "Game/Core/PlayScreenRsc.h"

// Indexed by HudImage, so the order must follow that enum. The first two entries share one image
// slot and differ in the texture number within it, 0 and 3.
const AtlasTexture HudImages[kHudImageCount] = {
    {&ImgGame01, 0, 512, 256},
    {&ImgGame01, 3, 256, 32},
    {&ImgBaritu, 0, 256, 256},
};
const char* const HudImageLists[kHudImageCount] = {"common/game01", "common/game01",
                                                   "common/baritu"};

// Each row is x, y, width, height and then the pivot inside the cell, in pixels of the run's
// image. The row number is the HudCell index, so a row inserted in the middle shifts the cells
// after it. For example, side 1 of character 2 is cell 33 + 1 + 2 x 2 = 38, the sixth portrait
// row, at (83, 51).
const CellRect HudCellRects[kHudCellCount] = {
    // Large digits 0-9.
    {328, 84, 15, 17, 7, 8},
    {345, 84, 9, 17, 4, 8},
    {358, 85, 13, 16, 5, 7},
    {371, 84, 13, 17, 6, 8},
    {385, 84, 13, 17, 6, 8},
    {399, 84, 13, 17, 6, 8},
    {413, 84, 13, 17, 6, 8},
    {427, 84, 14, 17, 6, 8},
    {441, 84, 13, 17, 6, 8},
    {456, 84, 13, 17, 6, 8},
    // Small digits 0-9: the same columns one row lower.
    {328, 100, 16, 17, 7, 8},
    {345, 100, 9, 17, 4, 8},
    {358, 101, 13, 16, 5, 7},
    {371, 100, 13, 17, 6, 8},
    {385, 100, 13, 17, 6, 8},
    {399, 100, 13, 17, 6, 8},
    {413, 100, 13, 17, 6, 8},
    {427, 100, 14, 17, 6, 8},
    {441, 100, 13, 17, 6, 8},
    {456, 100, 13, 17, 6, 8},
    // Plates, captions, slots and marks.
    {328, 0, 180, 42, 90, 21},
    {328, 42, 180, 42, 90, 21},
    {472, 84, 37, 16, 18, 8},
    {472, 102, 32, 18, 16, 9},
    {437, 174, 54, 12, 26, 5},
    {436, 188, 25, 12, 12, 5},
    {436, 204, 25, 12, 12, 5},
    {482, 129, 28, 12, 13, 5},
    {482, 144, 28, 12, 13, 5},
    {460, 188, 44, 12, 21, 5},
    {460, 204, 44, 12, 21, 5},
    {459, 217, 46, 12, 22, 5},
    {459, 230, 46, 12, 22, 5},
    // Join portraits 0-19.
    {0, 204, 81, 52, 40, 26},
    {83, 204, 81, 52, 40, 26},
    {164, 153, 81, 52, 40, 26},
    {247, 153, 81, 52, 40, 26},
    {0, 51, 81, 52, 40, 26},
    {83, 51, 81, 52, 40, 26},
    {164, 51, 81, 52, 40, 26},
    {247, 51, 81, 52, 40, 26},
    {0, 102, 81, 52, 40, 26},
    {83, 102, 81, 52, 40, 26},
    {164, 204, 81, 52, 40, 26},
    {247, 204, 81, 52, 40, 26},
    {164, 0, 81, 52, 40, 26},
    {247, 0, 81, 52, 40, 26},
    {164, 102, 81, 52, 40, 26},
    {247, 102, 81, 52, 40, 26},
    {0, 153, 81, 52, 40, 26},
    {83, 153, 81, 52, 40, 26},
    {0, 0, 81, 52, 40, 26},
    {83, 0, 81, 52, 40, 26},
    // Tension frames, centred.
    {2, 2, 195, 17, 97.5f, 8.5f},
    {6, 22, 138, 10, 69, 5},
    // Badges for kinds 2-8, then the large set.
    {3, 7, 36, 34, 18, 17},
    {43, 7, 37, 33, 18, 16},
    {86, 6, 35, 34, 17, 17},
    {128, 6, 35, 34, 17, 17},
    {169, 7, 37, 33, 18, 16},
    {213, 6, 39, 34, 19, 17},
    {3, 57, 35, 32, 17, 16},
    {49, 47, 71, 67, 35, 33},
    {125, 45, 75, 67, 37, 33},
    {7, 119, 73, 68, 36, 34},
    {91, 120, 73, 67, 36, 33},
    {6, 187, 73, 69, 36, 34},
    {91, 186, 79, 69, 39, 34},
    {180, 187, 79, 67, 39, 33},
    // Gauge caps and banners (centred).
    {488, 159, 8, 12, 3, 5},
    {501, 159, 8, 12, 3, 5},
    {328, 128, 153, 25, 76.5f, 12.5f},
    {328, 151, 106, 25, 53, 12.5f},
    {328, 175, 108, 20, 54, 10},
    {328, 196, 60, 25, 30, 12.5f},
    {328, 220, 124, 22, 62, 11},
};

// The runs cover cells 0 to 75 with no gap or overlap. This matters because BuildHudCells cuts
// only cells that belong to a run: one left out would stay uncut, and HudCellRunOf would return
// null for it.
const HudCellRun HudCellRuns[kHudCellRunCount] = {
    {kHudLargeDigit, 10, kHudAtlas, kHudRoleDigit, "0123456789"},
    {kHudSmallDigit, 10, kHudAtlas, kHudRoleDigit, "0123456789"},
    {kHudPlate, 2, kHudAtlas, kHudRolePlate, "1P|2P"},
    {kHudStockCaption, 1, kHudAtlas, kHudRoleCaption, "BOMB"},
    {kHudLifeCaption, 1, kHudAtlas, kHudRoleCaption, "LIFE"},
    {kHudX8Caption, 1, kHudAtlas, kHudRoleCaption, "x8"},
    {kHudStockSlot, 2, kHudAtlas, kHudRoleSlot, nullptr},
    {kHudStockMark, 2, kHudAtlas, kHudRoleBomb, nullptr},
    {kHudLifeSlot, 2, kHudAtlas, kHudRoleSlot, nullptr},
    {kHudLifeMark, 2, kHudAtlas, kHudRoleShip, nullptr},
    {kHudPortrait, 20, kHudAtlas, kHudRolePortrait, nullptr},
    {kHudTensionOuter, 2, kHudTension, kHudRoleFrame, nullptr},
    {kHudBadge, 7, kHudBadges, kHudRoleBadge, "2345678"},
    {kHudLargeBadge, 7, kHudBadges, kHudRoleBadge, "2345678"},
    {kHudGaugeCapA, 2, kHudAtlas, kHudRoleCap, nullptr},
    {kHudBanner, 5, kHudAtlas, kHudRoleBanner, "BOSS|WARNING|ALERT|MID|FINAL"},
};

// Taking half of each banner's width from its centre puts the left edges at -214.5, -220, -220,
// -215 and -215, so at scale 1 the words start at nearly the same column.
const SVec2 HudBannerCentres[5] = {
    {-138, -256}, {-167, -256}, {-166, -256}, {-185, -256}, {-153, -256},
};

SGpCell HudCells[kHudCellCount];

const HudCellRun* HudCellRunOf(int32_t i) {
    // The upper bound is exclusive: cell 26 falls in the run of 2 that starts at 25, and cell 27
    // in the next. Negative indices and 76 or more match no run.
    for (const HudCellRun& run : HudCellRuns)
        if (i >= run.first && i < run.first + run.count) return &run;
    return nullptr;
}

void BuildHudCells() {
    for (const HudCellRun& run : HudCellRuns) {
        const AtlasTexture& t = HudImages[run.image];
        // The sheet size comes from HudImages and not from a loaded texture, so those numbers must
        // match the real image.
        const SVec2 size(t.w, t.h);
        for (int32_t i = run.first; i < run.first + run.count; ++i) {
            const CellRect& r = HudCellRects[i];
            const SVec2 pos(r.x, r.y), extent(r.w, r.h), pivot(r.px, r.py);
            HudCells[i] = SGpCell(t.slot, t.image, &size, &pos, &extent, &pivot, 0, 0);
        }
    }
}

#pragma once
// The layout of the front-end atlases: every texel rectangle and pivot the front-end cells
// are cut with, the image each run of cells lies on and the size its UVs are computed
// against. The cells (FrontEndSelect, FrontEndAfterPlay) and the data kit's stand-in
// pictures both read it, so a sprite always shows its own picture.
//
// Rows the screens' art fixes are kept as given; the others are ours, fitted to the roles
// and counts. Every rectangle lies inside its image as far as its UVs reach (x + w - 1 <= W,
// y + h - 1 <= H), and no two sampled areas (x .. x + w - 1 by y .. y + h - 1, half-open)
// overlap, so neighbours may share an edge texel as the given rows do. Texture sizes the
// screens leave open (the game result's images 1 to 4, the face pictures) are ours too.
#include "Game/Core/PlayScreenSprites.h"

#include <cstdint>

// One image of a texture list that cells are cut from.
struct FrontEndImage {
    SRsc** slot;      // the handle slot the cells draw from
    const char* list; // the list's name as the data kit writes it ('/' separated)
    uint32_t image;   // texture index in the list
    float w, h;       // the size the UVs are computed against
};

// A run of cells of one table on one image, with one role.
struct FrontEndBlock {
    int32_t first, count;
    const FrontEndImage* image;
    const char* role;   // what the cells show, as the kit labels them
    int32_t number;     // the number the kit gives the first cell (the others count on); -1 none
    const char* glyphs; // glyph cells: their characters in cell order; null for pictures
    uint8_t mirrorX;    // horizontal mirror images of rectangles other cells show unmirrored
};

// A cell table: its rectangles by cell index and the blocks that cover them in order.
struct FrontEndTable {
    const char* name;
    const CellRect* rects;
    int32_t count;
    const FrontEndBlock* blocks;
    int32_t blockCount;
};

// The block that holds cell i; null outside the table.
const FrontEndBlock* FrontEndBlockOf(const FrontEndTable& table, int32_t i);

// The tables in the order the screens define them.
extern const FrontEndTable ModeSelectLayout;
extern const FrontEndTable CharSelectLayout;
extern const FrontEndTable ContinueCaptionLayout;
extern const FrontEndTable GameOverLetterLayout;
extern const FrontEndTable GameResultGradeLayout;
extern const FrontEndTable GameResultRowLabelLayout;
extern const FrontEndTable GameResultClassLayout;
extern const FrontEndTable GameResultTitleLayout;
extern const FrontEndTable CountdownDigitLayout;
extern const FrontEndTable NameEntryFontLayout;
// All of them, for the kit and the tests.
const FrontEndTable* const* FrontEndTables(int32_t* count);

// The cell of a rectangle of an image, its pivot explicit.
SGpCell CutFrontEndCell(const FrontEndImage& image, const CellRect& r, uint8_t mirrorX);
// Every cell of the table into out (table.count cells).
void CutFrontEndCells(const FrontEndTable& table, SGpCell* out);

// The face pictures, which carry no table of cells. A character-select face (256 x 1024)
// shows its portrait from a 240 x 640 area at its top-left corner. A game-result face
// (512 x 512) shows two halves of 204.8 x 256 texels, at x 0 for every character id but
// 12 to 15, ids 14 and 15 at x 32.
inline constexpr float kCharSelectFaceW = 256, kCharSelectFaceH = 1024;
inline constexpr CellRect kCharSelectFaceArea = {0, 0, 240, 640, 120, 320};
inline constexpr float kGameResultFaceSize = 512;
inline constexpr float kGameResultFaceHalfW = 204.8f, kGameResultFaceHalfH = 256;
inline constexpr float kGameResultFaceHalfXB = 32;

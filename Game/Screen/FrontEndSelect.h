#pragma once
// The mode select's, the character select's and its face panel's static data: resource
// lists, atlas cells, the tables that tie selection slots to cells and characters, and the
// positions and colours they draw with. Indices are plain integers: menu slot 0-30, cell,
// selection slot 0-9, tile 0-9, side 0-1, type 0-1. The cells are built by
// BuildFrontEndDefs (FrontEndDefs.h); everything else is constant.
#include "Game/Core/PlayScreenRsc.h" // CharSelectTex, a row of the common list
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

// --- Mode select (group 1).

extern SRsc* ModeSelectTex;
extern const SRscEntry ModeSelectRscList[2];
// 0-3 row headings, 4 the bar below the menu, 5-8 the rows' choice frames, 9-13, 14-15,
// 16-18 and 19-20 the choice labels of rows 0-3 on ModeSelectTex image 0; 21 the left
// arrow (the right arrow mirrored) and 22 the right arrow on CharSelectTex image 1.
inline constexpr int32_t kModeSelectCellCount = 23;
extern SGpCell ModeSelectCells[kModeSelectCellCount];
// The cell of each of the 31 sprite slots. Choice j of row r is drawn by slot
// ModeSelectRowFirstSlot[r] + 2j (its frame) and the slot after it (its label); slots 0-3
// are the headings, 28 the bar, 29 and 30 the arrows.
inline constexpr int32_t kModeSelectSlotCount = 31;
extern const uint8_t ModeSelectSlotCell[kModeSelectSlotCount];
extern const int32_t ModeSelectRowChoices[4];
extern const int32_t ModeSelectRowFirstSlot[4];
// Pivot position of each slot, centre units; all choices of a row share one.
extern const SVec2 ModeSelectSlotPos[kModeSelectSlotCount];

// --- Character select: CharSelectTex (image 0 512 x 1024, images 1 and 2 512 x 512).

// 0-1 side bars, 2-11 tall name banners (2 + tile), 12-21 narrow strips (12 + tile) on
// image 0; 22-23 type tabs, 24 an arrow and 25 its mirror image, 26 the centre prompt,
// 27 a small mark, 28-29 type panels, 30 the bottom panel, 31-40 portrait tiles
// (31 + tile), 41-42 the players' cursor markers, 43 the bottom bar, 44-75 small glyphs
// on image 1; 76-85 and 86-95 the type 0 and type 1 descriptions (+ tile) on image 2.
inline constexpr int32_t kCharSelectCellCount = 96;
extern SGpCell CharSelectCells[kCharSelectCellCount];
// By selection slot; value 9 uses tile 9 in slot 7's place.
inline constexpr int32_t kCharSelectSlots = 10;
extern const int32_t CharSelectSlotTile[kCharSelectSlots];
extern const int32_t CharSelectSlotCell[kCharSelectSlots]; // 31 + tile
extern const int32_t CharSelectSlotChar[kCharSelectSlots];

// Positions in screen units (top-left origin).
extern const SVec2 CharSelectSideBarPos1P, CharSelectSideBarPos2P;
extern const SVec2 CharSelectPanelPos, CharSelectBarPos, CharSelectPromptPos;
extern const SVec2 CharSelectMarkPos1P, CharSelectMarkPos2P;
extern const SVec2 CharSelectTilePos[kCharSelectSlots];                  // by slot
extern const SVec2 CharSelectCursorPos[kCharSelectSlots];                // by slot
extern const SVec2 CharSelectBannerPos1P[10], CharSelectBannerPos2P[10]; // by tile
extern const SVec2 CharSelectStripPos1P[10], CharSelectStripPos2P[10];   // by tile
extern const SVec2 CharSelectTypePanelPos1P, CharSelectTypePanelPos2P;
extern const SVec2 CharSelectTabPos1P[2], CharSelectTabPos2P[2]; // by type
extern const SVec2 CharSelectArrowPos[2], CharSelectInfoPos[2];  // by player
extern const SVec4 CharSelectDimColor;
// Centre units: the left and right player objects' places, and the face panels'.
extern const SVec2 CharSelectPlayerX[2];
extern const SVec2 SelectInfoFacePos1P, SelectInfoFacePos2P;

// --- Face panel (group 2).

// Entry side + 2 x slot; only slots 0, 1 and 5 have faces, the other entries stay null.
inline constexpr int32_t kCharSelectFaceEntries = 20;
extern SRsc* CharSelectFaceTex[kCharSelectFaceEntries];
extern const SRscEntry CharSelectFaceRscList[7];

// Builds the cells (again: idempotent).
void BuildFrontEndSelect();

#pragma once
// Static tables built at start-up that no code of this program reads: one more 16 x 16
// font and the four row tables of a menu.
#include "Game/Core/LayoutRow.h"
#include "Vrek/Graphic/SGpText.h"

#include <cstdint>

// 122 characters from code 32 on the 16 x 16 font atlas.
extern const BitmapFontDesc Font16Wide;

// The menu's row tables: two of two rows placing its cells (which menu and cells is not
// known here, so the rows point to none) and two of three {x, y, id} rows.
struct MenuSlotRow {
    float x, y;
    int32_t id;
};
extern const LayoutRow MenuCellRows[2][2];
extern const MenuSlotRow MenuSlotRows[2][3];

/*
 * Defines a font descriptor and menu row tables, all constinit, so they hold their values before
 * any dynamic initialiser runs and do not depend on its order.
 */
#include "Game/Core/MenuRowTables.h"

#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenSprites.h"

constinit const BitmapFontDesc Font16Wide = {&FontCells[0], SVec2(16, 16), 32, 122};

constinit const LayoutRow MenuCellRows[2][2] = {{{0, kScreenTop + 24, nullptr}, {0, -48, nullptr}},
                                                {{0, kScreenTop + 24, nullptr}, {0, -48, nullptr}}};

constinit const MenuSlotRow MenuSlotRows[2][3] = {{{-50, 0, 4}, {50, 0, 5}, {50, 0, 6}},
                                                  {{-50, 0, 4}, {50, 0, 5}, {50, 0, 6}}};

#pragma once
// A record of numbers that places a text window, its text picture and its cursor on the
// screen and opens the window. Layouts are static, built at start-up by the screens.
#include "Game/Toolkit/CursorFrame.h"
#include "Game/Toolkit/TextRecord.h"
#include "Game/Toolkit/TextWindow.h"

#include <cstdint>

struct WindowLayout {
    // The open window's rectangle and its animation speed, the text picture's offset in
    // the window, the first cursor position relative to the picture, the cursor's size,
    // then the texture size the picture's coordinates refer to (240 wide when narrow,
    // else 480; 480 high).
    constexpr WindowLayout(float x_, float y_, float w_, float h_, float speed_, float marginX_,
                           float marginY_, float cursorX_, float cursorY_, float cursorW_,
                           float cursorH_, int32_t narrow)
        : x(x_), y(y_), w(w_), h(h_), speed(speed_), marginX(marginX_), marginY(marginY_),
          cursorX(cursorX_), cursorY(cursorY_), cursorW(cursorW_), cursorH(cursorH_),
          textureW(narrow ? 240.0f : 480.0f), textureH(480.0f) {}

    // Positions the window, grows it from 10 x 10 to the rectangle, sizes the cursor,
    // builds the body's gradient, renders the records and places the picture.
    void Open(TextWindow* window, CursorFrame* cursor, const TextRecord* records,
              int32_t style) const;
    // The picture from the margin to the window's right and bottom edges, showing the
    // texture's top-left part at a fixed number of texels per unit.
    void PlaceText(TextWindow* window) const;
    // Moves or resizes an open window to this layout.
    void AnimateWindow(TextWindow* window) const;
    // The head of the cursor on the selected row, (dx, dy) from the first.
    void PlaceCursor(CursorFrame* cursor, float dx, float dy, int32_t all) const;
    void SizeCursor(CursorFrame* cursor) const;

    float x, y, w, h;
    float speed;
    float marginX, marginY;
    float cursorX, cursorY;
    float cursorW, cursorH;
    float textureW, textureH;
};

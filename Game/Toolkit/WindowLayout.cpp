/*
 * Turns the record's numbers into calls on a window and a cursor. Open runs the whole opening and
 * accepts a null cursor; placing the cursor stays a separate call.
 */
#include "Game/Toolkit/WindowLayout.h"

void WindowLayout::Open(TextWindow* window, CursorFrame* cursor, const TextRecord* records,
                        int32_t style) const {
    window->SetPos(x, y);
    window->OpenFrom(10, 10, w, h, speed);
    if (cursor) SizeCursor(cursor);
    window->BuildGradient();
    window->ApplyGradient();
    window->RenderText(records, style);
    PlaceText(window);
}

void WindowLayout::PlaceText(TextWindow* window) const {
    // With w 260, marginX 20 and a 480 texture, the picture is 240 wide and spans 240 / 480 = 0.5
    // of the texture.
    SetTexturedQuad(window->GetTextQuad(), x + marginX, y + marginY, w - marginX, h - marginY,
                    (w - marginX) / textureW, (h - marginY) / textureH);
}

void WindowLayout::AnimateWindow(TextWindow* window) const {
    window->AnimateTo(x, y, w, h, speed);
}

void WindowLayout::PlaceCursor(CursorFrame* cursor, float dx, float dy, int32_t all) const {
    cursor->SetPos(x + marginX + cursorX + dx, y + marginY + cursorY + dy, all);
}

void WindowLayout::SizeCursor(CursorFrame* cursor) const {
    cursor->SetSize(cursorW, cursorH);
}

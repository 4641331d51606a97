#include "Game/Toolkit/WindowLayout.h"

WindowLayout::WindowLayout(float x_, float y_, float w_, float h_, float speed_, float marginX_,
                           float marginY_, float cursorX_, float cursorY_, float cursorW_,
                           float cursorH_, int32_t narrow)
    : x(x_), y(y_), w(w_), h(h_), speed(speed_), marginX(marginX_), marginY(marginY_),
      cursorX(cursorX_), cursorY(cursorY_), cursorW(cursorW_), cursorH(cursorH_),
      textureW(narrow ? 240.0f : 480.0f), textureH(480.0f) {}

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

/*
 * Lays out and draws a text menu and supplies the pad, table and blink helpers its owner needs.
 * Init must come first, as it sets up the background quad and the three texts; BuildRows then
 * fills the row text, and Draw places the cursor and enters everything for drawing. The owner
 * keeps the cursor index and passes it in with the blink's alpha.
 */
#include "Game/Debug/DebugTextMenu.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Vrek/Graphic/SGpMan.h"

// A query returns 0 only on the frame of the press, so a held button does not repeat. Slots
// without a pad are skipped.
bool AnyPadPressed(int32_t pads, int32_t (SPad::*input)() const) {
    for (int32_t slot = 0; slot < pads; ++slot)
        if (const SPad* pad = Game::GetPadRaw(slot); pad && (pad->*input)() == 0) return true;
    return false;
}

const DebugMenuRow* FindDebugMenuRow(const DebugMenuRow* table, int32_t menu, int32_t row) {
    for (const DebugMenuRow* r = table; r->menu != -1; ++r)
        if (r->menu == menu && r->row == row) return r;
    return nullptr;
}

void CursorBlink::Step() {
    ++m_counter;
    const float t = static_cast<float>(m_counter) / static_cast<float>(m_length);
    // Computed before the state changes, so a fade reaches its end value: halfway through fading
    // out, 15 / 30 gives 0.5, and step 30 gives 0.
    m_alpha = m_state == 0 ? 1.0f : m_state == 1 ? 1.0f - t : t;
    if (m_counter < m_length) return;
    m_state = (m_state + 1) % 3;
    m_length = m_state == 0 ? 60 : 30;
    m_counter = 0;
}

void DebugTextMenu::Init(const char* title, float r, float g, float b) {
    m_menuText.clear();
    m_menuText.reserve(256);
    m_world.GetMatrix()->LoadPreset(1);
    m_background.Alloc(1);
    m_background.SetCursor(0, 0);
    const float xs[4] = {ScreenLeft(), ScreenRight(), ScreenLeft(), ScreenRight()};
    const float ys[4] = {ScreenTop(), ScreenTop(), ScreenBottom(), ScreenBottom()};
    for (int32_t i = 0; i < 4; ++i) {
        m_background.SetPosition(xs[i], ys[i], 0.0f);
        m_background.SetColor(r, g, b, 1.0f);
        m_background.NextVertex();
    }
    const BitmapFontDesc* font = &DebugFont16[1];
    struct Setup {
        SGpText& text;
        int32_t capacity;
        float x, y;
    };
    for (const Setup& s :
         {Setup{m_title, 20, -100.0f, -230.0f}, Setup{m_rows, 256, -200.0f, -190.0f},
          Setup{m_cursor, 4, -216.0f, -190.0f}}) {
        s.text.Init(font, s.capacity);
        s.text.SetScale(1.0f, 1.0f);
        s.text.SetOrigin(s.x, s.y, 0.0f);
        s.text.Reset();
    }
    m_title.Print(title);
    m_cursor.Print(">");
}

int32_t DebugTextMenu::BuildRows(const DebugMenuRow* table, int32_t menu) {
    m_menuText.clear();
    int32_t count = 0;
    for (const DebugMenuRow* r = table; r->menu != -1; ++r) {
        if (r->menu != menu) continue;
        m_menuText += r->label;
        // Two lines of the 16-high font make 32, which must equal kRowStep for the cursor to stay
        // beside its label.
        m_menuText += "\n\n";
        ++count;
    }
    // Printed as it stands: a label is never read as a format.
    m_rows.Reset();
    m_rows.Print(m_menuText.c_str());
    return count;
}

void DebugTextMenu::Draw(int32_t cursor, float alpha, bool withRows) {
    if (SGpMan* gp = GetGpMan()) gp->SetDefaultPriority(kPrioScreen);
    GetTransformPacket(1)->EntryPrio(kPrioScreen);
    m_world.EntryPrio(kPrioScreen);
    m_background.EntryPrio(kPrioScreen);
    // Row 0 sits at -190, level with the row text's origin, and row 3 at 3 * 32 - 190 = -94.
    m_cursor.SetOrigin(-216.0f, static_cast<float>(cursor * kRowStep - 190), 0.0f);
    m_cursor.SetColor(1.0f, 0.0f, 0.0f, alpha);
    m_cursor.Reset();
    m_cursor.Print(">");
    m_title.EntryPrio(kPrioScreen);
    if (withRows) m_rows.EntryPrio(kPrioScreen);
    m_cursor.EntryPrio(kPrioScreen);
}

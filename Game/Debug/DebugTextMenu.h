#pragma once
// The look the debug menu and the QR test share: a full-screen quad, a title, the labels
// of one menu two lines apart and a red blinking ">" left of the current row, all in the
// 16 x 16 debug font at draw priority 2.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SGpText.h"

#include <cstdint>
#include <string>

// One row of a menu table; a row whose menu is -1 ends the table. A row opens a menu only
// when its command is -1 and its submenu is not -1.
struct DebugMenuRow {
    int32_t menu;
    int32_t row;
    const char* label;
    int32_t command;
    int32_t submenu;
};

class SPad;

// Whether an input of any of the raw pads 0..pads-1 was pressed on this frame.
bool AnyPadPressed(int32_t pads, int32_t (SPad::*input)() const);

// The first row of a menu at a position; null when the menu has none there.
const DebugMenuRow* FindDebugMenuRow(const DebugMenuRow* table, int32_t menu, int32_t row);

// The cursor's opacity: solid for 60 frames, fading out over 30 and in over 30.
class CursorBlink {
public:
    void Step();
    float Alpha() const { return m_alpha; }

private:
    int32_t m_state = 0; // 0 solid, 1 fading out, 2 fading in
    int32_t m_counter = 0;
    int32_t m_length = 60;
    float m_alpha = 1.0f;
};

class DebugTextMenu {
public:
    static constexpr int32_t kRowStep = 32;

    void Init(const char* title, float r, float g, float b);
    // The labels of a menu, each followed by a blank line; the number of its rows.
    int32_t BuildRows(const DebugMenuRow* table, int32_t menu);
    void Draw(int32_t cursor, float alpha, bool withRows);

private:
    friend class DebugTextMenuProbe;

    std::string m_menuText;
    SGpObj_World m_world;
    SGpObj_PrimDQuadV m_background;
    SGpText m_title, m_rows, m_cursor;
};

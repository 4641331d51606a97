#pragma once
// On-screen debug text: up to 32 lines a frame for the debug and test modules. A line
// printed in MAIN or END is drawn at the next DRAW and forgotten at the next BEGIN.
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>

// One line slot: what the debug font's text object is given (text of at most 64
// characters, origin in play-field coordinates, colour, scale). Entered into the draw
// list at the debug text's priority; the glyphs themselves are the bitmap-font text's
// work, which this slot hands its text to once that drawable is part of the program.
class DebugTextLine : public SGpObj {
public:
    static constexpr int32_t kMaxChars = 64;

    void Setup();
    void Reset() { m_text.clear(); }
    void SetOrigin(float x, float y, float z) { m_origin = SVec4(x, y, z); }
    void SetColor(float r, float g, float b, float a) { m_color = SVec4(r, g, b, a); }
    // Keeps the first kMaxChars characters.
    void SetText(const char* text);
    void Draw() override { ++m_drawCount; }

    const std::string& GetText() const { return m_text; }
    const SVec4& GetOrigin() const { return m_origin; }
    const SVec4& GetColor() const { return m_color; }
    // How often the list has drawn this slot.
    uint32_t GetDrawCount() const { return m_drawCount; }

private:
    std::string m_text;
    SVec4 m_origin{0.0f, 0.0f, 0.0f};
    SVec4 m_color{1.0f, 1.0f, 1.0f, 1.0f};
    SVec2 m_scale{1.0f, 1.0f};
    uint32_t m_drawCount = 0;
};

class DebugString : public SProc {
public:
    static constexpr int32_t kLines = 32;
    static constexpr int32_t kDrawPriority = 2;

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleBegin(int32_t arg) override;
    void HandleMain(int32_t) override {}
    void HandleDispose(int32_t) override {}

    // Fills the next slot while fewer than 32 lines were printed since the last BEGIN
    // (and the INIT has run); otherwise nothing.
    void Print(int32_t x, int32_t y, const char* text, float r, float g, float b, float a);
    // Forgets the lines of this frame (not before the INIT).
    void Clear();

    void SetShow(uint8_t show) { m_show = show; }
    uint8_t GetShow() const { return m_show; }
    // -1 before the INIT.
    int32_t GetLineCount() const { return m_lineCount; }
    const DebugTextLine& GetLine(int32_t i) const { return m_lines[i & (kLines - 1)]; }

private:
    DebugTextLine m_lines[kLines];
    int32_t m_lineCount = -1;
    uint8_t m_show = 1;
};

// The program's one debug text process, built and torn down explicitly (start-up and
// tests); DebugStringCreate returns the existing one when there is one.
DebugString* DebugStringCreate();
void DebugStringDestroy();
DebugString* GetDebugString();

#pragma once
// On-screen debug text: up to 32 lines a frame for the debug and test modules. A line
// printed in MAIN or END is drawn at the next DRAW and forgotten at the next BEGIN.
#include "Vrek/Graphic/SGpText.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class DebugString : public SProc {
public:
    static constexpr int32_t kLines = 32;
    static constexpr int32_t kMaxChars = 64; // a line's glyphs; later ones are dropped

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

private:
    friend class DebugStringProbe;

    SGpText m_lines[kLines];
    int32_t m_lineCount = -1;
    uint8_t m_show = 1;
};

// The program's one debug text process, built and torn down explicitly (start-up and
// tests); DebugStringCreate returns the existing one when there is one.
DebugString* DebugStringCreate();
void DebugStringDestroy();
DebugString* GetDebugString();

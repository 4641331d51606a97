/*
 * Keeps a fixed array of text lines that Print fills from the front, DRAW enters up to m_lineCount
 * and BEGIN empties by setting the count to 0. The count is -1 until INIT has prepared the lines,
 * and Print and Clear leave it alone while it is negative.
 */
#include "Game/Core/DebugString.h"

#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"

#include <new>

namespace {
DebugString* g_debugString = nullptr;
}

void DebugString::HandleInit(int32_t) {
    SetName("DebugString");
    for (SGpText& line : m_lines) {
        line.Init(&DebugFont16[1], kMaxChars);
        line.SetScale(1.0f, 1.0f);
        line.SetOrigin(0.0f, 0.0f, 0.0f);
        line.Reset();
    }
    m_lineCount = 0;
    SetResult(0);
}

void DebugString::HandleDraw(int32_t) {
    // Hiding stops just the drawing; Print goes on taking slots.
    if (!m_show) return;
    for (int32_t i = 0; i < m_lineCount; ++i)
        m_lines[i].EntryPrio(kPrioScreen);
}

void DebugString::HandleBegin(int32_t) {
    m_lineCount = 0;
}

void DebugString::Print(int32_t x, int32_t y, const char* text, float r, float g, float b,
                        float a) {
    if (m_lineCount < 0 || m_lineCount >= kLines) return;
    SGpText& line = m_lines[m_lineCount];
    line.Reset();
    line.SetOrigin(static_cast<float>(x), static_cast<float>(y), 0.0f);
    line.SetColor(r, g, b, a);
    // The text is printed as it stands, never read as a format.
    line.Print(text);
    ++m_lineCount;
}

void DebugString::Clear() {
    if (m_lineCount >= 0) m_lineCount = 0;
}

DebugString* DebugStringCreate() {
    // The result is null when the allocation fails, so callers have to check it.
    if (!g_debugString) g_debugString = new (std::nothrow) DebugString;
    return g_debugString;
}

void DebugStringDestroy() {
    delete g_debugString;
    g_debugString = nullptr;
}

DebugString* GetDebugString() {
    return g_debugString;
}

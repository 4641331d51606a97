/*
 * Lays out a frame count, at 60 frames a second, as textured digit quads and rebuilds a ring of
 * coloured bars around them on every Draw. The cell and style tables are shared by all instances
 * and kept by pointer, so they must outlive the last Draw. Init allocates both quad sets and has
 * to precede Draw. Digits and ring work from the same clamped count, so they agree.
 */
#include "Game/Core/CountdownDigits.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/HudQuads.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <algorithm>
#include <cstdio>

namespace {

const SGpCell* g_cells = nullptr;
int32_t g_cellCount = 0;
const SVec4* g_styles = nullptr;
int32_t g_styleCount = 0;

constexpr int32_t kColonCell = 10;
constexpr int32_t kSmallDigitCell = 11;
constexpr float kLargeAdvance = 17.0f, kSmallAdvance = 11.0f;

// Frames clamped to what the six quads can show.
int32_t Clamped(int32_t frames) {
    // The upper end is 999 * 60 + 59 = 59999 frames, so the seconds never need a fourth digit
    // quad.
    return std::clamp(frames, 0, CountdownDigits::kMaxSeconds * 60 + 59);
}
int32_t Hundredths(int32_t frames) {
    // Truncates: 59 frames give 98.33, so 98, and the result stays within two digits.
    return int32_t(float(frames % 60) * 100.0f / 60.0f);
}

const SGpCell* CellAt(int32_t i) {
    return g_cells && i >= 0 && i < g_cellCount ? &g_cells[i] : nullptr;
}

} // namespace

void SetCountdownDigitTables(const SGpCell* cells, int32_t cellCount, const SVec4* styles,
                             int32_t styleCount) {
    g_cells = cells;
    g_cellCount = cells ? cellCount : 0;
    g_styles = styles;
    g_styleCount = styles ? styleCount : 0;
}

void CountdownDigits::Init(int32_t style) {
    m_style = style;
    m_digitQuads.Alloc(kDigitQuads);
    m_ring.Alloc(kRingBars);
    m_digitQuads.SetDrawCount(0);
    m_ring.SetDrawCount(0);
}

std::string CountdownDigits::SecondsText(int32_t frames) {
    char text[16];
    // 3725 frames give "62:" here and "08" from HundredthsText.
    std::snprintf(text, sizeof(text), "%d%c", Clamped(frames) / 60, ':');
    return text;
}

std::string CountdownDigits::HundredthsText(int32_t frames) {
    char text[8];
    std::snprintf(text, sizeof(text), "%02d", Hundredths(Clamped(frames)));
    return text;
}

float CountdownDigits::BarBrightness(int32_t frames, int32_t bar) {
    float f = 1.0f - float(Hundredths(Clamped(frames))) / 100.0f;
    // Steps back 1/24 a bar and wraps below 0, as Draw's own ring loop does, so the two must
    // change together. At 30 frames bar 0 has f = 0.5 and brightness 0.75, bar 6 has f = 0.25 and
    // brightness 0.625.
    for (int32_t i = 0; i < bar; ++i) {
        f -= 1.0f / 24.0f;
        if (f < 0.0f) f += 1.0f;
    }
    return 0.5f + 0.5f * f;
}

void CountdownDigits::Draw(int32_t priority, const float* position, int32_t frames, float opacity,
                           bool highlight) {
    frames = Clamped(frames);
    const int32_t seconds = frames / 60;
    // Two second digits start at 14 - 34 = -20 from the centre and three at -37; the colon starts
    // at +14 in both cases.
    const std::string large = SecondsText(frames), small = HundredthsText(frames);

    // The text is aligned on the colon.
    float x = position[0] - float(large.size() - 1) * kLargeAdvance + 14.0f;
    const float y = position[1];
    int32_t used = 0;
    const SGpCell* texture = nullptr;
    // Reads x by reference as the loops below move it. A missing cell is skipped, but the loop's
    // advance still leaves its gap. Only the last cell's texture is entered, so the cells must
    // share one.
    const auto put = [&](const SGpCell* c) {
        if (!c || used >= kDigitQuads) return;
        texture = c;
        const float x0 = x - c->offset.x, y0 = y - c->offset.y;
        PutCellRect(m_digitQuads, used, x0, y0, x0 + c->size.x, y0 + c->size.y, c->uv,
                    SVec4(1.0f, 1.0f, 1.0f, opacity));
        m_digitQuads.SetDrawCount(++used);
    };
    m_digitQuads.SetDrawCount(0);
    for (char ch : large) {
        put(CellAt(ch == ':' ? kColonCell : ch - '0'));
        x += kLargeAdvance;
    }
    // x stands at +31 after the colon; stepping back 8 puts the hundredths at +23 and +34.
    x -= 8.0f;
    for (char ch : small) {
        put(CellAt(kSmallDigitCell + (ch - '0')));
        x += kSmallAdvance;
    }

    // The ring: a bar 5 wide from 30 to 45 units above the centre, turned to each of 24
    // places and tilted by the style row.
    const SVec4 style = g_styles && m_style >= 0 && m_style < g_styleCount
                            ? g_styles[m_style]
                            : SVec4(-0.111111f, 0.0f, 0.0f, 0.0f);
    // The highlight colour starts below 20 seconds, at 1199 frames.
    const float r = highlight && seconds <= 19 ? 1.0f : 181.0f / 255.0f;
    const float g = highlight && seconds <= 19 ? 165.0f / 255.0f : 1.0f;
    const float b = highlight && seconds <= 19 ? 206.0f / 255.0f : 198.0f / 255.0f;
    const float bar[4][2] = {{-2.5f, -45.0f}, {2.5f, -45.0f}, {-2.5f, -30.0f}, {2.5f, -30.0f}};
    float f = 1.0f - float(Hundredths(frames)) / 100.0f;
    for (int32_t i = 0; i < kRingBars; ++i) {
        const float k = 0.5f + 0.5f * f;
        SMatrix m;
        m.LoadPreset(1).PreRotateZXY(style.x, style.y, float(i) / 24.0f + style.z);
        m_ring.SetCursor(i, 0);
        m_ring.SetColor(k * r, k * g, k * b, 1.0f);
        for (const auto& corner : bar) {
            SVec4 p(corner[0], corner[1], 0.0f, 1.0f);
            p.TransformPoint(m);
            m_ring.SetPosition(p.x + position[0], p.y + position[1], p.z);
            m_ring.NextVertex();
        }
        f -= 1.0f / 24.0f;
        if (f < 0.0f) f += 1.0f;
    }
    m_ring.SetDrawCount(kRingBars);
    // The corners are field positions: whatever world transform came before is replaced.
    GetTransformPacket(1)->EntryPrio(priority);
    m_ring.EntryPrio(priority);
    if (texture) {
        if (SGpObj* t = texture->texture.GetTexture()) t->EntryPrio(priority);
        m_digitQuads.EntryPrio(priority);
    }
}

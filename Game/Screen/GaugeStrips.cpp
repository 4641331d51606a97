/*
 * Lays out a bar and a frame as single strips of eight vertices each, and moves those vertices
 * later without allocating again. A build must come before the matching move, and it leaves the
 * draw count at zero, so the caller raises it to show the strip.
 */
#include "Game/Screen/GaugeStrips.h"

namespace {

constexpr float kBarAlpha[4] = {0.0f, 1.0f, 1.0f, 0.0f};
constexpr float kFrameU[4] = {205.0f, 212.0f, 221.0f, 228.0f};
constexpr float kFrameV0 = 1.0f, kFrameV1 = 13.0f;
constexpr float kAtlas = 256.0f;

} // namespace

void BuildGaugeBar(SGpObj_PrimD& bar, float x, const float (&rows)[4]) {
    if (bar.AllocStrips(1, 8) != 0) return;
    bar.SetCursor(0, 0);
    for (int32_t r = 0; r < 4; ++r) {
        bar.SetPosition(x, rows[r], 0.0f);
        bar.SetColor(0.0f, 128.0f / 255.0f, 0.0f, kBarAlpha[r]);
        bar.NextVertex();
        bar.SetPosition(x, rows[r], 0.0f);
        bar.SetColor(0.0f, 1.0f, 0.0f, kBarAlpha[r]);
        bar.NextVertex();
    }
    bar.SetDrawCount(0);
}

// The build writes each row's left vertex and then its right one, so row r's right vertex is 2 * r
// + 1: row 2 moves vertex 5. Colours and left vertices stay as built.
void SetGaugeBarEnd(SGpObj_PrimD& bar, float x, const float (&rows)[4]) {
    for (int32_t r = 0; r < 4; ++r) {
        bar.SetCursor(0, 2 * r + 1);
        bar.SetPosition(x, rows[r], 0.0f);
    }
}

void BuildGaugeFrame(SGpObj_PrimDT& frame, const float (&xs)[4], float top, float bottom) {
    if (frame.AllocStrips(1, 8) != 0) return;
    PlaceGaugeFrame(frame, xs, top, bottom);
    frame.SetDrawCount(0);
}

void PlaceGaugeFrame(SGpObj_PrimDT& frame, const float (&xs)[4], float top, float bottom) {
    frame.SetCursor(0, 0);
    for (int32_t c = 0; c < 4; ++c)
        for (float y : {top, bottom}) {
            frame.SetPosition(xs[c], y, 0.0f);
            frame.SetTexCoord(kFrameU[c] / kAtlas, (y == top ? kFrameV0 : kFrameV1) / kAtlas);
            frame.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
            frame.NextVertex();
        }
}

#pragma once
// A time in frames shown as seconds, a colon and two smaller hundredths digits, with a
// ring of 24 short bars round the centre whose brightest bar turns once a second. A plain
// member of its owner (the HUD, the continue countdown), which calls Init once and Draw
// in its DRAW every frame.
//
// The digit cells and the ring's style rows belong to the screens' definitions; they
// hand them in at install (SetCountdownDigitTables), and without them Draw enters only
// the ring in its default tilt.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>
#include <string>

struct SGpCell;

// cells: 0-9 the large digits, 10 the colon, 11-20 the small digits; styles: rows of
// {x tilt, y tilt, spin, unused} in turns.
void SetCountdownDigitTables(const SGpCell* cells, int32_t cellCount, const SVec4* styles,
                             int32_t styleCount);

class CountdownDigits {
public:
    static constexpr int32_t kDigitQuads = 6;
    static constexpr int32_t kRingBars = 24;
    // Six quads hold three second digits, the colon and two hundredths.
    static constexpr int32_t kMaxSeconds = 999;

    void Init(int32_t style);
    // position: the centre's x and y.
    void Draw(int32_t priority, const float* position, int32_t frames, float opacity,
              bool highlight);

    // The two texts Draw lays out for a frame count: seconds with the colon, hundredths.
    static std::string SecondsText(int32_t frames);
    static std::string HundredthsText(int32_t frames);
    // The brightness of ring bar i (0.5 to 1.0) at a frame count.
    static float BarBrightness(int32_t frames, int32_t bar);

private:
    friend class CountdownDigitsProbe;

    int32_t m_style = 0;
    SGpObj_PrimDTQuad m_digitQuads;
    SGpObj_PrimDQuad m_ring;
};

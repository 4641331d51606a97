#pragma once
// The menu selection cursor: a glowing rounded outline that pulses in brightness and
// drags a trail of six fading copies after its head when it moves between rows. The head
// is placed, sized and coloured but never built, so what shows is the trail chasing it.
#include "Game/Toolkit/WindowBorder.h"
#include "Game/Toolkit/WindowFrame.h"

#include <cstdint>

class CursorFrame {
public:
    static constexpr int32_t kBorders = 7; // the head, then the trail
    static constexpr int32_t kPulseFrames = 120;

    CursorFrame();
    virtual ~CursorFrame() = default;
    CursorFrame(const CursorFrame&) = delete;
    CursorFrame& operator=(const CursorFrame&) = delete;

    // The head alone, or every copy when all is nonzero.
    void SetPos(float x, float y, int32_t all);
    void SetSize(float w, float h);
    void SetRadius(float r);
    void SetColors(const SVec4* inner, const SVec4* outer);
    // Red in the low byte, then green, blue, alpha.
    void SetColorsRGBA(uint32_t inner, uint32_t outer);
    // The trail collapses onto the head.
    void SnapTrail();
    void Update();
    void Entry(int32_t priority);

    // 1 + 0.25 cos of the counter's place in the 120-frame cycle: 1.25 down to 0.75.
    float Pulse() const;

private:
    friend class CursorFrameProbe;

    WindowFrame m_frame;
    int32_t m_counter = 0;
    WindowBorder m_borders[kBorders];
};

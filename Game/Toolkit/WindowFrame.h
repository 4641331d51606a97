#pragma once
// The geometry every menu window part shares: an axis-aligned rectangle with rounded
// corners (2D draw-list units, y down, (x, y) its top-left corner) that moves and resizes
// smoothly from a start to a target, and the eight offsets of a glowing line's profile
// around its outline.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class WindowFrame {
public:
    // Points of a closed rounded outline: four corners of nine, then the first again.
    static constexpr int32_t kOutlinePoints = 37;
    static constexpr int32_t kBands = 8;

    WindowFrame();

    void SetPosition(float x, float y);
    // The current position alone; start and target stay.
    void SetCurrentPosition(float x, float y) {
        m_x = x;
        m_y = y;
    }
    // Size at once, with no animation pending.
    void SetSize(float w, float h);
    // Takes effect at the next UpdateCornerRadius.
    WindowFrame& SetCornerRadius(float r) {
        m_radius = r;
        return *this;
    }
    void UpdateCornerRadius();
    void SetLineWidth(float lineWidth, float glowWidth);
    void ResizeFrom(float w0, float h0, float w1, float h1, float speed);
    void AnimateTo(float x, float y, float w, float h, float speed);
    void AnimateFromTo(float x0, float y0, float w0, float h0, float x1, float y1, float w1,
                       float h1, float speed);
    // One frame of the animation; nothing once progress is 1.
    void Animate();
    float GetProgress() const { return m_progress; }
    // 1: no animation pending.
    void SetProgress(float p) { m_progress = p; }

    // Outline point i (0 to 36) at offset d outside the rounded rectangle.
    SVec2 OutlinePoint(int32_t i, float d) const;
    // One strip of 74 vertices between the outlines at bands k and k + 1, coloured a
    // and b, then closed.
    void BuildRingStrip(const SVec4* a, const SVec4* b, int32_t k, SGpObj_Prim* prim) const;
    // For a frame of height 0: a horizontal strip of 16 vertices centred on y, band k in
    // the border profile's colour of k, then closed.
    void BuildBars(const SVec4* inner, const SVec4* outer, SGpObj_Prim* prim) const;
    // One vertex at (x, y, 0) in colour c, and the cursor on to the next.
    static void PutVertex(SGpObj_Prim* prim, const SVec4* c, float x, float y);
    // The two vertices of a strip row from left to right at height y.
    static void PutRow(SGpObj_Prim* prim, float y, float left, float right, const SVec4* cl,
                       const SVec4* cr) {
        PutVertex(prim, cl, left, y);
        PutVertex(prim, cr, right, y);
    }
    // The border profile's colour of band k: 0 and 7 the glow with alpha 0, 1, 2, 5, 6 the
    // glow, 3 and 4 the core.
    static SVec4 BandColor(int32_t k, const SVec4& core, const SVec4& glow);

    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetStartW() const { return m_startW; }
    float GetStartH() const { return m_startH; }
    float GetSpeed() const { return m_speed; }

    // cos and sin of i/32 turn, i = 0 to 8: the quarter circle of a corner.
    static const float* CornerCos();
    static const float* CornerSin();

protected:
    friend class WindowFrameProbe;

    float m_x, m_y;
    float m_startX, m_startY, m_startW, m_startH;
    float m_targetX, m_targetY, m_targetW, m_targetH;
    float m_w, m_h;
    float m_progress;
    float m_speed;
    float m_radius;
    float m_effectiveRadius;
    float m_lineWidth;
    float m_glowWidth;
    float m_bands[kBands];
};

// A u32 colour with red in the low byte, then green, blue and alpha, as floats.
SVec4 WindowColorFromRGBA(uint32_t rgba);

#pragma once
// The glowing outline of a window: seven ring strips across the line's profile (core
// colour in the middle, glow around it, fading out at both sides), or one horizontal bar
// when the height is 0. Rebuilt every frame.
#include "Game/Toolkit/WindowFrame.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"

class WindowBorder : public WindowFrame {
public:
    static constexpr int32_t kVertices = 518; // seven strips of 74

    WindowBorder();
    virtual ~WindowBorder() = default;

    void SetColors(const SVec4* inner, const SVec4* outer);
    // Red in the low byte, then green, blue, alpha.
    void SetColorsRGBA(uint32_t inner, uint32_t outer);
    // 1 at most, with no lower bound; a value that is not a number counts as 1.
    void SetAlpha(float a) { m_alpha = a < 1 ? a : 1; }
    // Brightness: below 1 darkens, above 1 pushes the colours towards white.
    void SetScale(float s) { m_scale = s; }
    void Build();
    void Entry(int32_t priority) { m_prim.EntryPrio(priority); }

private:
    friend class WindowBorderProbe;

    float m_alpha;
    float m_scale;
    SVec4 m_inner;
    SVec4 m_outer;
    SGpObj_PrimD m_prim;
};

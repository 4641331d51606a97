#pragma once
// The body of a window: its rounded rectangle filled as one strip of 25 rows, coloured by
// a diagonal gradient from the bottom colour (bottom-left corner) to the top colour
// (top-right corner). The weights follow the target size; the geometry every frame.
#include "Game/Toolkit/WindowFrame.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"

class WindowGradient : public WindowFrame {
public:
    static constexpr int32_t kVertices = 50;

    WindowGradient();
    virtual ~WindowGradient() = default;

    void SetColors(const SVec4* top, const SVec4* bottom);
    void SetColorsRGBA(uint32_t top, uint32_t bottom);
    // Weights of the target size and requested radius, and the colours from them.
    void BuildWeights();
    void ApplyColors();
    void Build();
    void Entry(int32_t priority) { m_prim.EntryPrio(priority); }

    const SVec4& GetTopColor() const { return m_top; }
    const SVec4& GetBottomColor() const { return m_bottom; }

private:
    friend class WindowGradientProbe;

    SVec4 m_top;
    SVec4 m_bottom;
    SVec4 m_colors[kVertices];
    float m_weights[kVertices];
    SGpObj_PrimD m_prim;
};

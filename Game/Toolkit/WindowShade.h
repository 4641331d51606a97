#pragma once
// The dark plate behind a window: the rounded rectangle grown to the border's glow,
// shifted by an offset, with a soft edge that fades out over 0.8 units.
#include "Game/Toolkit/WindowFrame.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"

class WindowShade : public WindowFrame {
public:
    static constexpr int32_t kVertices = 110; // a plate of 36 and a ring strip of 74

    WindowShade();
    virtual ~WindowShade() = default;

    void SetColor(const SVec4* c) { m_color = *c; }
    void SetColorRGBA(uint32_t rgba) { m_color = WindowColorFromRGBA(rgba); }
    void SetOffset(float dx, float dy) {
        m_offsetX = dx;
        m_offsetY = dy;
    }
    void Update();
    void Entry(int32_t priority) { m_prim.EntryPrio(priority); }

private:
    friend class WindowShadeProbe;

    SVec4 m_color;
    SGpObj_PrimD m_prim;
    float m_offsetX;
    float m_offsetY;
};

#pragma once
// What tests read of the play field's gradient overlay: its mode and its quad.
#include "Game/Core/GradientOverlay.h"

class GradientOverlayProbe {
public:
    explicit GradientOverlayProbe(GradientOverlay& overlay) : m_overlay(overlay) {}
    int32_t GetMode() const { return m_overlay.mode; }
    SGpObj_PrimDQuadV* GetQuad() { return &m_overlay.quad; }

private:
    GradientOverlay& m_overlay;
};

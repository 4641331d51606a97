#pragma once
// What tests read of the character selection beyond what the game asks of it: its state,
// the guide and the faces' opacity.
#include "Game/Screen/CharSelect.h"

class CharSelectProbe {
public:
    explicit CharSelectProbe(CharSelect& select) : m_select(select) {}
    int32_t GetSelectState() const { return m_select.m_state; }
    bool IsStarted() const { return m_select.m_started != 0; }
    bool IsGuideOn() const { return m_select.m_guideOn != 0; }
    float GetFaceOpacity(int32_t side) const { return m_select.m_faceOpacity[side & 1].value; }
    const SGpObj_PrimLineFlat& GetGuideLines() const { return m_select.m_guideLines; }
    int32_t GetVariant(int32_t side) const { return m_select.m_variant[side & 1]; }

private:
    CharSelect& m_select;
};

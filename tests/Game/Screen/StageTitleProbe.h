#pragma once
// What tests read of the stage title caption beyond what the game asks of it: its sprite and
// its curve.
#include "Game/Screen/StageTitle.h"

class StageTitleProbe {
public:
    explicit StageTitleProbe(const StageTitle& c) : m_c(c) {}
    const PrimEntryA* GetSprite(int32_t i) const { return m_c.m_sprites[i]; }
    const KeyCurve& GetCurve(int32_t i) const { return m_c.m_curves[i]; }

private:
    const StageTitle& m_c;
};

#pragma once
// What tests read of the stage boss's chain beyond what the boss asks of it: its mode, step
// and frame, the impact flash, the links and the afterimages.
#include "Game/Boss/Boss12Fx.h"

class Boss12FxProbe {
public:
    explicit Boss12FxProbe(Boss12Fx& fx) : m_fx(fx) {}
    int32_t GetMode() const { return m_fx.m_mode; }
    int32_t GetSubStep() const { return m_fx.m_subStep; }
    int32_t GetFrame() const { return m_fx.m_frame; }
    int32_t GetFlashCountdown() const { return m_fx.m_flashCountdown; }
    const Boss12Link& GetLink(int32_t k) const { return m_fx.m_links[k]; }
    const SList& GetTrail() const { return m_fx.m_trail; }
    ObjPool<TrailSprite>& GetTrailPool() { return m_fx.m_trailPool; }

private:
    Boss12Fx& m_fx;
};

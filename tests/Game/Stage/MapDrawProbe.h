#pragma once
// What tests read of a map object beyond what the game asks of it: its visible flag, matrix,
// animation time, posed instance and motion clock.
#include "Game/Stage/MapDraw.h"

class MapDrawProbe {
public:
    explicit MapDrawProbe(MapDraw& draw) : m_draw(draw) {}
    bool IsVisible() const { return m_draw.m_visible != 0; }
    SMatrix& Matrix() { return m_draw.m_matrix; }
    float GetAnimationTime() const { return m_draw.m_animationTime; }
    const SGpObj_Model* GetInstance() const { return m_draw.m_instance.get(); }
    const SGpMotionTime& GetClock() const { return m_draw.m_clock; }

private:
    MapDraw& m_draw;
};

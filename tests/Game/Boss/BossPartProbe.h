#pragma once
// What tests read of a boss part beyond what the game asks of it: its hit points, circles
// and collision node, whether it takes hits, and the damage-over-time mark.
#include "Game/Boss/BossPart.h"

class BossPartProbe {
public:
    explicit BossPartProbe(BossPart& part) : m_part(part) {}
    int32_t GetHp() const { return m_part.m_hp; }
    int32_t GetCircleCount() const { return m_part.m_circleCount; }
    const float* GetCirclePos(int32_t i) const {
        return i >= 0 && i < m_part.m_circleCount ? m_part.m_circlePos[i] : nullptr;
    }
    float GetCircleRadius(int32_t i) const {
        return i >= 0 && i < m_part.m_circleCount ? m_part.m_circleRadius[i] : 0.0f;
    }
    HitCircleEx* GetNode() { return &m_part.m_node; }
    bool IsHitEnabled() const { return m_part.m_node.IsDisabled() == 0; }
    bool IsMarked() const { return m_part.m_marked != 0; }
    int32_t GetMarkSide() const { return m_part.m_markSide; }

private:
    BossPart& m_part;
};

#pragma once
// What tests read of a ranking row beyond what the game asks of it: its highlight, duet flag,
// portrait, place, opacity, label and sprites.
#include "Game/Screen/RankRow.h"

class RankRowProbe {
public:
    explicit RankRowProbe(const RankRow& c) : m_c(c) {}
    bool IsHighlighted() const { return m_c.m_highlight != 0; }
    bool IsDuet() const { return m_c.m_duet != 0; }
    int32_t GetPortraitIndex(int32_t n) const { return m_c.m_portraitIndex[n & 1]; }
    float GetX() const { return m_c.m_x; }
    float GetY() const { return m_c.m_y; }
    float GetOpacity() const { return m_c.m_opacity; }
    const TextLabel& GetLabel(int32_t label) const { return m_c.m_labels[label]; }
    const HgaSprite* GetSprite(int32_t sprite) const { return m_c.m_sprites[sprite]; }

private:
    const RankRow& m_c;
};

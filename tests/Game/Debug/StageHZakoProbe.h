#pragma once
// What tests read of the enemy viewer beyond what the game asks of it: its menus, flags, turns,
// size box, guides and waves.
#include "Game/Debug/StageHZako.h"

class StageHZakoProbe {
public:
    explicit StageHZakoProbe(StageHZako& t) : m_t(t) {}
    int32_t GetStep() const { return m_t.m_step; }
    int32_t GetCursor() const { return m_t.m_cursor; }
    int32_t GetMode() const { return m_t.m_mode; }
    uint8_t IsPlaying() const { return m_t.m_playing; }
    uint8_t IsLocal() const { return m_t.m_local; }
    uint8_t IsSizing() const { return m_t.m_sizing; }
    float GetScale(int32_t type) const { return m_t.m_scales[type]; }
    const SVec4& GetAngles(int32_t type) const { return m_t.m_angles[type]; }
    float GetBoxHalfWidth() const { return m_t.m_boxHalfW; }
    float GetBoxHalfHeight() const { return m_t.m_boxHalfH; }
    SGpFrame& TypeFrame(int32_t type) { return m_t.m_frames[type]; }
    const SGpObj_PrimLineFlat& Guides() const { return m_t.m_guides; }
    const SGpObj_PrimDQuad& SizeBox() const { return m_t.m_sizeBox; }
    const EnemyGen& Waves() const { return m_t.m_waves; }

private:
    StageHZako& m_t;
};

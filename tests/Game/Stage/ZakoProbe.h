#pragma once
// What tests read of a small enemy beyond what the game asks of it: its burn, movement, aim, bank,
// level, fire state, entry, body, root frame, ring and glow.
#include "Game/Stage/Zako.h"

class ZakoProbe {
public:
    explicit ZakoProbe(Zako& zako) : m_zako(zako) {}
    int32_t GetBurnFrames() const { return m_zako.m_burnFrames; }
    const ZakoMove& GetMove() const { return m_zako.m_move; }
    int32_t GetAim() const { return m_zako.m_aim; }
    float GetBank() const { return m_zako.m_bank; }
    int32_t GetLevel() const { return m_zako.m_level; }
    int32_t GetFireState() const { return m_zako.m_fireState; }
    bool HasEntered() const { return m_zako.m_entered != 0; }
    HitCircleEx* GetBody() { return &m_zako.m_body; }
    SGpFrame* GetRootFrame() { return &m_zako.m_root; }
    float GetRingRadius() const { return m_zako.m_ringRadius; }
    ZakoGlow* GetGlow() const { return m_zako.m_glow; }

private:
    Zako& m_zako;
};

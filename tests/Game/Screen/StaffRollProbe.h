#pragma once
// What tests read of the staff roll beyond what the game asks of it: its state, counter,
// credits, particles, light and credit batch.
#include "Game/Screen/StaffRoll.h"

class StaffRollProbe {
public:
    explicit StaffRollProbe(StaffRoll& c) : m_c(c) {}
    int32_t GetScreenState() const { return m_c.m_state; }
    int32_t GetCounter() const { return m_c.m_counter; }
    int32_t GetNextCredit() const { return m_c.m_nextCredit; }
    int32_t GetCreditCount() const { return m_c.m_credits.Count(); }
    const StaffRollCredit* GetFirstCredit() const { return m_c.m_credits.Head(); }
    StaffRollParticles& GetParticles() { return m_c.m_particles; }
    const HgaSprite* GetLight() const { return m_c.m_light; }
    SpriteBatchRenderer& GetCreditBatch() { return m_c.m_creditBatch; }

private:
    StaffRoll& m_c;
};

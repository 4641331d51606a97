/*
 * Keeps a set of rising lights and the gradient behind them, and queues the two for drawing at
 * separate priorities.
 */
#include "Game/Screen/RisingParticleField.h"

#include "Game/Core/DrawPriority.h"
#include "Game/Screen/StaffRoll.h"

RisingParticleField::RisingParticleField() {
    BuildStaffRollBackground(m_background);
}

void RisingParticleField::Setup(HgaAnim* anim, SRsc* image) {
    m_particles.Setup(anim, image);
}

void RisingParticleField::Step() {
    m_particles.SpawnRising(kChance);
    m_particles.Update();
}

void RisingParticleField::Update() {
    if (!m_prefilled) {
        m_prefilled = true;
        // The first update makes 601 steps, these 600 and the one below, so it costs far more than
        // later ones.
        for (int32_t i = 0; i < kPrefillFrames; ++i)
            Step();
    }
    Step();
}

void RisingParticleField::Draw() {
    m_background.EntryPrio(kPrioFieldDepth);
    m_particles.Batch().EntryPrio(kPrioFieldAddDepth);
}

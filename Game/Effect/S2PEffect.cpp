/*
 * Runs an effect's lifecycle callback, using a chain of watches so that Finish does not delete a
 * record the callback already destroyed.
 */
#include "Game/Effect/S2PEffect.h"

S2PEffect::Watch* S2PEffect::s_watches = nullptr;

S2PEffect::~S2PEffect() {
    for (Watch* w = s_watches; w; w = w->m_outer)
        if (w->m_effect == this) w->m_effect = nullptr;
}

void S2PEffect::Start() {
    if (lifecycle) lifecycle(this, kS2PStarted);
}

void S2PEffect::Finish() {
    Watch watch(this);
    if (lifecycle) lifecycle(this, kS2PFinishing);
    if (watch.Alive()) delete this;
}

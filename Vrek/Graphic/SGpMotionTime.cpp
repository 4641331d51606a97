/*
 * Keeps a motion's time within its length: Advance adds the step, then wraps or clamps at either
 * end, and SetTime only clamps.
 */
#include "Vrek/Graphic/SGpMotionTime.h"

#include "Vrek/Resource/SRsc_Model.h"

#include <cmath>

namespace {
// Whole frames of a time, as the wrap counts them; saturated so no huge value overflows.
int64_t WholeFrames(float t) {
    // Written as a negation so that a NaN takes this branch too.
    if (!(t < 1e15f)) return int64_t(1e15);
    return int64_t(std::trunc(t));
}
} // namespace

void SGpMotionTime::Init(SRsc_Model* model, uint32_t motion) {
    m_model = model;
    m_motion = motion;
    InitLength(model ? model->GetMotionLength() : 0.0f);
}

void SGpMotionTime::InitLength(float length) {
    m_length = length;
    m_time = 0.0f;
    m_loop = 1;
    m_loops = 0;
}

void SGpMotionTime::Advance(float dt) {
    m_time += dt;
    const int64_t whole = WholeFrames(m_length);
    const bool wraps = m_loop && whole >= 1;
    if (m_time > m_length) {
        if (!wraps) {
            m_time = m_length;
            m_loops = 1;
        } else {
            // With length 10, time 25.5 gives 25 / 10 = 2 and leaves 5.5; m_loops still rises by
            // one.
            m_time -= float(WholeFrames(m_time) / whole) * m_length;
            ++m_loops;
        }
    }
    // With length 10, time -3 gives 0 + 1 lengths and becomes 7.
    if (m_time < 0.0f) {
        if (!wraps)
            m_time = 0.0f;
        else
            m_time += float(WholeFrames(-m_time) / whole + 1) * m_length;
    }
}

void SGpMotionTime::SetTime(float t) {
    m_time = t < 0.0f ? 0.0f : (t > m_length ? m_length : t);
}

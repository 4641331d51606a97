/*
 * Keeps the latest point pairs in a ring and rewrites them as one textured strip on each Build.
 * Push adds at the head and Shrink drops the oldest pair just by lowering the count, so Build has
 * to run after either of them for the strip to change.
 */
#include "Game/Player/OspelTrail.h"

#include "Game/Player/ChildSet64.h"

#include <algorithm>

void OspelTrail::Init(const SGpCell* cell, int32_t capacity) {
    m_cell = cell;
    // At least two pairs make a ribbon, and more than the ring holds would read the same pairs
    // twice.
    m_capacity = std::clamp(capacity, 2, kRing);
    m_opacity = 1.0f;
    Reset();
    m_strip.AllocStrips(1, 2 * m_capacity);
    m_strip.SetDrawCount(0);
}

void OspelTrail::Push(const SVec3& a, const SVec3& b) {
    m_pairs[m_head][0] = a;
    m_pairs[m_head][1] = b;
    if (m_count < m_capacity) ++m_count;
    m_head = (m_head + 1) % kRing;
}

void OspelTrail::Build() {
    // Also keeps the division by m_count - 1 below from dividing by zero.
    if (m_count < 2) {
        m_strip.SetDrawCount(0);
        return;
    }
    m_strip.SetCursor(0, 0);
    const float du = 1.0f / static_cast<float>(m_count - 1);
    // The texture runs from 1 at the head to 0 at the tail: five pairs get 1, 0.75, 0.5, 0.25 and
    // 0.
    float u = 1.0f;
    int32_t index = m_head - 1;
    SVec3 last{0.0f, 0.0f, 0.0f};
    for (int32_t i = 0; i < m_count; ++i) {
        if (index < 0) index = kRing - 1;
        const SVec3* pair = m_pairs[index--];
        m_strip.SetColor(1.0f, 1.0f, 1.0f, m_opacity);
        m_strip.SetPosition(pair[0].x, pair[0].y, pair[0].z);
        m_strip.SetTexCoord(u, 1.0f);
        m_strip.NextVertex();
        m_strip.SetColor(1.0f, 1.0f, 1.0f, m_opacity);
        m_strip.SetPosition(pair[1].x, pair[1].y, pair[1].z);
        m_strip.SetTexCoord(u, 0.0f);
        m_strip.NextVertex();
        last = pair[1];
        u -= du;
    }
    // The unused rest collapses onto the last point, clear, so it draws nothing.
    for (int32_t i = 2 * m_count; i < 2 * m_capacity; ++i) {
        m_strip.SetColor(0.0f, 0.0f, 0.0f, 0.0f);
        m_strip.SetPosition(last.x, last.y, last.z);
        m_strip.SetTexCoord(0.0f, 0.0f);
        m_strip.NextVertex();
    }
    m_strip.SetDrawCount(1);
}

void OspelTrail::Entry(int32_t priority) {
    EntryCellPrim(&m_strip, m_cell, priority);
}

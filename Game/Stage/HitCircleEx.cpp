/*
 * Adds a capped array of extra circles to a node; Setup must come before AddSubCircle, because it
 * drops the entries already added.
 */
#include "Game/Stage/HitCircleEx.h"

void HitCircleEx::Setup(int32_t group, const float* position, float radius, SProc* owner,
                        uint32_t tag, uint16_t hitInterval) {
    HitCircle::Setup(group, position, radius, owner, tag, hitInterval);
    m_subCount = 0;
}

void HitCircleEx::AddSubCircle(const float* position, float radius) {
    if (m_subCount >= kMaxSubCircles) return;
    m_subCircles[m_subCount++] = {position, radius};
}

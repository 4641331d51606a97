#pragma once
// The collision node of every hittable object: a circle around a centre read live from
// its owner, linked into one of the collision manager's group lists. Destroying a node
// unlinks it from its group (the list-node base does that).
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class SProc;

class HitCircle : public SNode {
public:
    // Clears the user words; the other fields are set when the owner sets the node up.
    HitCircle() = default;
    ~HitCircle() override = default;

    bool IsDisabled() const { return m_disabled != 0; }
    int32_t GetGroup() const { return m_group; }
    uint32_t GetUserWord(int32_t i) const { return m_userWords[i & 3]; }

protected:
    int32_t m_group;
    const float* m_position;
    SProc* m_owner;
    float m_radius;
    float m_radiusSquared;
    uint8_t m_disabled;
    uint32_t m_tag;
    uint16_t m_hitInterval;
    uint16_t m_contactCount;
    int32_t m_hitFrame;
    uint32_t m_userWords[4] = {0, 0, 0, 0};
    HitCircle* m_partner;
};

#pragma once
// A collision node with up to 32 sub-circles beside its main circle (small enemies,
// mid-boss parts, the satellites of ZALINE's familiar). The entries live in the node, so
// setting one up allocates nothing.
#include "Game/Stage/HitCircle.h"

#include <cstdint>

class HitCircleEx : public HitCircle {
public:
    static constexpr int32_t kMaxSubCircles = 32;

    struct SubCircle {
        const float* position; // x, y, z as for the main circle
        float radius;
    };

    HitCircleEx() { m_hasSubCircles = 1; }
    ~HitCircleEx() override = default;

    // As the base, and the sub-circle list is emptied.
    void Setup(int32_t group, const float* position, float radius, SProc* owner, uint32_t tag,
               uint16_t hitInterval) override;

    // Entry i, or null outside the count.
    const SubCircle* GetSubCircle(int32_t i) const {
        return i >= 0 && i < m_subCount ? &m_subCircles[i] : nullptr;
    }
    int32_t SubCircleCount() const { return m_subCount; }
    // Appends an entry; a call beyond the 32 reserved is ignored.
    void AddSubCircle(const float* position, float radius);
    // The count goes to 0; the entries stay.
    void ClearSubCircles() { m_subCount = 0; }

private:
    int32_t m_subCount = 0;
    SubCircle m_subCircles[kMaxSubCircles] = {};
};

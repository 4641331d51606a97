#pragma once
// A ribbon of point pairs behind a moving head: a ring of 32 pairs of which at most
// `capacity` are drawn, newest first, as a textured strip fading along its length.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

struct SGpCell;

class OspelTrail {
public:
    static constexpr int32_t kRing = 32;

    void Init(const SGpCell* cell, int32_t capacity);
    void Reset() { m_head = m_count = 0; }
    void Push(const SVec3& a, const SVec3& b);
    void Shrink() {
        if (m_count > 0) --m_count;
    }
    int32_t Count() const { return m_count; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    // Writes the strip; nothing below two pairs.
    void Build();
    // The cell's texture, then the strip, at one priority.
    void Entry(int32_t priority);
    SGpObj_PrimDT& GetStrip() { return m_strip; }

private:
    const SGpCell* m_cell = nullptr;
    SGpObj_PrimDT m_strip;
    SVec3 m_pairs[kRing][2] = {};
    int32_t m_head = 0;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    float m_opacity = 1.0f;
};

#pragma once
// The grey field the player picture tests draw behind everything (priority 21, no depth
// writes), so what a player carries shows against a known colour.
#include "Game/Core/DrawPriority.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace playertest {

inline constexpr uint32_t kGrey = 0xFF606060u;

class GreyField {
public:
    void Build() {
        static constexpr float kCorners[4][2] = {
            {-400, -500}, {400, -500}, {-400, 500}, {400, 500}};
        ASSERT_EQ(m_quad.Alloc(1), 0);
        m_quad.SetCursor(0, 0);
        const float grey = float(kGrey & 0xFF) / 255.0f;
        m_quad.SetColor(grey, grey, grey, 1.0f);
        for (const float* xy : kCorners) {
            m_quad.SetPosition(xy[0], xy[1], 0.0f);
            m_quad.NextVertex();
        }
        m_quad.SetDrawCount(1);
    }
    void Enter() { m_quad.EntryPrio(kPrioNearOver); }

private:
    SGpObj_PrimDQuad m_quad;
};

} // namespace playertest

#pragma once
// The boss life gauge: a process embedded in the HUD, which adds it as a static child.
#include "Game/Core/BossGaugeSprite.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <vector>

// The layout of one phase's frame and bar.
struct GaugeSegment {
    float frameX, frameY, frameW, frameH;
    float barX, barY, barW, barH;
    float colourStart, colourEnd;
};

class BossInterface : public SProc {
public:
    static constexpr int32_t kFragmentCapacity = 128;

    void HandleInit(int32_t arg) override;

    LivePool<BossGaugeSprite>& Fragments() { return m_fragments; }
    ObjPool<BossGaugeSprite>& FragmentPool() { return m_fragments.Pool(); }
    int32_t GetState() const { return m_state; }

private:
    LivePool<BossGaugeSprite> m_fragments;
    int32_t m_state = 2;
    int32_t m_delay = -1;
    SGpObj_PrimDTQuad m_frameQuads;
    SGpObj_PrimD m_barStrips;
    SGpObj_PrimDTQuad m_fragmentQuads;
    SGpObj_PrimDTQuad m_bannerQuad;
    std::vector<GaugeSegment> m_segments;
    std::vector<int32_t> m_marks;
};

#pragma once
// The boss life gauge at the top of the field, a process embedded in the HUD, which adds
// it as a static child. One framed bar a phase, side by side in proportion to the phases'
// hit points and coloured along the whole gauge from purple to lilac: the bars fill up
// when a boss arrives, the current one shrinks with the boss's hit points, and a broken
// phase loses its frame while its bar bursts into fragments that drift and fade.
#include "Game/Core/BossGaugeSprite.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <vector>

class Boss;

// The layout of one phase's frame and bar; the colour ends are the segment's place along
// the whole gauge, 0..1.
struct GaugeSegment {
    float frameX, frameY, frameW, frameH;
    float barX, barY, barW, barH;
    float colourStart, colourEnd;
};

class BossInterface : public SProc {
public:
    enum State : int32_t { kFilling = 0, kLive = 1, kHidden = 2 };
    static constexpr int32_t kFragmentCapacity = 128;
    static constexpr int32_t kFrameQuads = 32;
    static constexpr int32_t kBarStrips = 8;
    static constexpr int32_t kMaxBurstColumns = 64;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t arg) override;

    // Binds the gauge to a boss's phase list and starts filling.
    void AttachBoss(Boss* boss);
    // The same from an explicit list ended by a negative entry.
    void AttachHpList(Boss* boss, const int32_t* list);
    // delay 0: at once; otherwise the state is taken when the delay has run below 0.
    void SetState(int32_t state, int32_t delay);
    // Banner 0..4; any other value hides it.
    void ShowBanner(int32_t index);
    void ReleaseEntries();
    // Forgets the boss, whose object is about to go: the gauge no longer reads it.
    void DropBoss() { m_boss = nullptr; }

    // The frames, bars, banner and fragments as this frame draws them.
    void BuildGauge();
    void BuildFragments();
    // Fragments on an n x 2 grid over a segment's frame.
    void Burst(const GaugeSegment& s);

    bool IsDrawn() const { return !(m_state == kHidden && m_delay < 0); }

private:
    friend class BossInterfaceProbe;

    void PutBar(int32_t strip, const GaugeSegment& s, float width, float colourEnd);

    LivePool<BossGaugeSprite> m_fragments;
    int32_t m_state = kHidden;
    int32_t m_delay = -1;
    Boss* m_boss = nullptr;
    int32_t m_phaseCount = 0;
    int32_t m_totalHp = 0;
    int32_t m_fill = 0;
    int32_t m_pendingState = -1;
    int32_t m_shownPhase = -1;
    SGpObj_PrimDTQuad m_frameQuads;
    SGpObj_PrimD m_barStrips;
    SGpObj_PrimDTQuad m_fragmentQuads;
    SGpObj_PrimDTQuad m_bannerQuad;
    std::vector<GaugeSegment> m_segments;
    std::vector<int32_t> m_marks;
};

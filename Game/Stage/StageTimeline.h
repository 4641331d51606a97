#pragma once
// The fog of the scenery along the map time: a child process of the stage that every MAIN
// finds the segment of its fog table holding the map time and sets the fog range and
// colour between the segment's two ends. The fog packet is the one of draw priority 44,
// which the Game shares with the scenery's priorities 31, 37, 38 and 40.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

// At map time t0 the fog runs from start0 to end0 (view-space distances) in colour
// (r0, g0, b0), components 0..1; at t1 as the second half gives.
struct FogSegment {
    float t0, start0, end0, r0, g0, b0;
    float t1, start1, end1, r1, g1, b1;
};

class StageTimeline : public SProc {
public:
    static constexpr int32_t kStageCount = 6;

    StageTimeline() = default;
    ~StageTimeline() override = default;

    // The stage index 0..5 picks the table; any other leaves none (the fog stays off).
    void HandleInit(int32_t stage) override;
    void HandleMain(int32_t) override { Update(); }
    void HandleDispose(int32_t) override { EnableFog(false); }

    static void EnableFog(bool on);
    void Update();
    // The first segment whose ends, truncated to whole frames, hold t; -1 when none does.
    int32_t FindSegment(float t) const;

    // The table of a stage index and its segment count; null (0) for a table this build
    // does not hold: only stage 1's.
    static const FogSegment* FogTable(int32_t stage, int32_t* count);

private:
    int32_t m_stage = 0;
    const FogSegment* m_table = nullptr;
    int32_t m_count = 0;
};

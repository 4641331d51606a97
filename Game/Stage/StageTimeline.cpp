/*
 * Drives the distance fog from the map clock. Key points are paired at compile time into segments
 * that share their ends, and each update blends the two ends of the segment holding the current
 * time into the fog packet. Where no segment holds the time, or the stage has no table, the fog is
 * switched off; a later update inside a segment switches it on again.
 */
#include "Game/Stage/StageTimeline.h"

#include "Game/Core/Game.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpObj_State.h"

#include <array>
#include <iterator>
#include <utility>

namespace {

// Stage 1's fog key points: the map time, fog start and end, the colour as bytes.
struct FogKey {
    float t, start, end;
    float r, g, b;
};
// Times must rise from key to key, because a segment's length is a divisor in Update. Two
// neighbours with equal values hold the fog still, as from 1 to 120.
constexpr FogKey kStage1Keys[] = {
    {1, 12000, 12500, 209, 193, 247},   {120, 12000, 12500, 209, 193, 247},
    {200, 1000, 2000, 209, 193, 247},   {538, 500, 2000, 209, 193, 247},
    {567, 500, 2000, 209, 193, 247},    {709, 700, 4000, 209, 193, 247},
    {1701, 2000, 5500, 114, 153, 190},  {2250, 5000, 10000, 114, 153, 190},
    {2354, 5000, 10000, 114, 153, 190}, {2401, 5000, 10000, 114, 153, 190},
    {2581, 8000, 13000, 114, 153, 190}, {3762, 9000, 13000, 114, 153, 190},
    {3791, 1000, 2900, 114, 153, 190},  {3999, 3000, 9800, 114, 153, 190},
    {4396, 4000, 9800, 114, 153, 190},  {4547, 1000, 2900, 114, 153, 190},
    {4746, 300, 1000, 114, 174, 244},   {4900, 300, 900, 114, 174, 244},
    {5000, 200, 800, 114, 174, 244},    {7800, 300, 1000, 114, 174, 244},
    {7886, 300, 1300, 114, 174, 244},   {8100, 300, 1500, 209, 193, 247},
    {8600, 1200, 2500, 233, 114, 212},  {10033, 600, 1500, 233, 114, 212},
    {18000, 600, 1500, 233, 114, 212},
};
// The 25 keys give 24 segments, the last running from 10033 to 18000.
constexpr int32_t kStage1Segments = int32_t(std::size(kStage1Keys)) - 1;

// Segment i runs from key i to key i + 1.
constexpr FogSegment Segment(int32_t i) {
    // Colour bytes become fractions here: 209 gives about 0.82.
    const FogKey& a = kStage1Keys[i];
    const FogKey& b = kStage1Keys[i + 1];
    return {a.t, a.start, a.end, a.r / 255.0f, a.g / 255.0f, a.b / 255.0f,
            b.t, b.start, b.end, b.r / 255.0f, b.g / 255.0f, b.b / 255.0f};
}
template <int32_t... I> constexpr auto BuildTable(std::integer_sequence<int32_t, I...>) {
    return std::array<FogSegment, sizeof...(I)>{Segment(I)...};
}
constexpr auto kStage1Fog = BuildTable(std::make_integer_sequence<int32_t, kStage1Segments>{});

// Looked up on each call; null when the state set is missing or its fog slot holds no fog packet.
// The Game must exist.
SGpObj_Fog* FogPacket() {
    Game* game = Game::Instance();
    SGpObj_StateSet* set = game->GetDrawState(kPrioFarBack);
    return set ? dynamic_cast<SGpObj_Fog*>(set->GetPacket(kGpSlotFog)) : nullptr;
}

} // namespace

const FogSegment* StageTimeline::FogTable(int32_t stage, int32_t* count) {
    // The other stages' tables are not part of the trial.
    *count = stage == 0 ? kStage1Segments : 0;
    return stage == 0 ? kStage1Fog.data() : nullptr;
}

// An index out of range leaves the members as they were, which on a fresh object means no table.
// Indices 1 to 5 pass the test but get a null table and a count of 0.
void StageTimeline::HandleInit(int32_t stage) {
    if (stage >= 0 && stage < kStageCount) {
        m_stage = stage;
        m_table = FogTable(stage, &m_count);
    }
    SetResult(0);
}

void StageTimeline::EnableFog(bool on) {
    if (SGpObj_Fog* fog = FogPacket()) fog->SetEnable(on ? 1 : 0);
}

int32_t StageTimeline::FindSegment(float t) const {
    for (int32_t i = 0; i < m_count; ++i) {
        const FogSegment& s = m_table[i];
        // Both ends count, so t = 120 fits the first two segments and the first wins. Its end
        // values are the second's start values, so the fog does not jump.
        if (static_cast<float>(static_cast<int32_t>(s.t0)) <= t &&
            t <= static_cast<float>(static_cast<int32_t>(s.t1)))
            return i;
    }
    return -1;
}

void StageTimeline::Update() {
    MapMng* map = GetMapMng();
    const float t = map->GetTime();
    const int32_t i = m_table ? FindSegment(t) : -1;
    if (i < 0) {
        EnableFog(false);
        return;
    }
    const FogSegment& s = m_table[i];
    // At t = 160, between the keys at 120 and 200, f is 0.5: the fog starts at 6500 and ends at
    // 7250.
    const float f = (t - s.t0) / (s.t1 - s.t0);
    SGpObj_Fog* fog = FogPacket();
    if (!fog) return;
    fog->SetEnable(1);
    fog->SetRange(Lerp(s.start0, s.start1, f), Lerp(s.end0, s.end1, f));
    fog->SetColor(Lerp(s.r0, s.r1, f), Lerp(s.g0, s.g1, f), Lerp(s.b0, s.b1, f));
}

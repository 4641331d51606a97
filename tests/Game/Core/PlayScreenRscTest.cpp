/*
 * Checks the contents of two resource lists and how a manager walks them. Both lists end at a row
 * whose slot is null, and the helpers here depend on that row to stop. RecordingRscMan replaces
 * creation with a log, so a walk's order and limit can be checked without loading a resource. The
 * other tests look rows up by tag and name, then compare their fixed-point scale or the address of
 * the slot they fill.
 */
#include "Game/Core/PlayScreenRsc.h"

#include "Game/Core/GameMode.h"
#include "Sound/playsound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

// Counts rows up to the first null slot; the end row itself is not counted.
int32_t RowCount(const SRscEntry* rows) {
    int32_t n = 0;
    while (rows[n].slot)
        ++n;
    return n;
}

// Matches tag and name together, because an image and a model can share a name:
// "\\Enemy\\light_stone\\st3_light_a" has a row of each kind with different slots. The comparison
// is case-sensitive, and the result is null when no row matches.
const SRscEntry* FindRow(uint32_t tag, const char* name) {
    for (const SRscEntry* r = CommonRscList; r->slot; ++r)
        if (r->tag == tag && std::strcmp(r->name, name) == 0) return r;
    return nullptr;
}

// A resource manager that only notes what a list walk asks it to create.
class RecordingRscMan : public SRscMan {
public:
    SRsc* Create(uint32_t group, uint32_t tag, const char* name, uint32_t p1, uint32_t, uint32_t,
                 uint32_t) override {
        created.push_back({group, tag, name, p1});
        // A null result must not end the walk: the tests expect a call for every row although each
        // one returns null.
        return nullptr;
    }
    // The name is copied into a string, so a record doesn't depend on the caller's pointer.
    struct Call {
        uint32_t group, tag;
        std::string name;
        uint32_t p1;
    };
    std::vector<Call> created;
};

TEST(PlayScreenRsc, BothListsHaveTheirRowsEndRowsAndTwelveGroups) {
    EXPECT_EQ(RowCount(CommonRscList), 212);
    EXPECT_EQ(RowCount(GameDataRscList), 4);
    // The group sizes must add up to the list's row count, so a row added to the list needs its
    // group's size raised too.
    EXPECT_EQ(std::accumulate(std::begin(kCommonRscGroups), std::end(kCommonRscGroups), 0), 212);
    // A tag packs its letters with the first one highest: 'I' 0x49, 'M' 0x4D, 'G' 0x47 give
    // 0x494D47.
    EXPECT_EQ(RscTag("IMG"), 0x494D47u);
    const std::set<uint32_t> tags = {RscTag("IMG"), RscTag("MDL"), RscTag("HGA"), RscTag("ZAK")};
    std::set<SRsc**> slots;
    for (const SRscEntry* r = CommonRscList; r->slot; ++r) {
        EXPECT_TRUE(tags.count(r->tag)) << r->name;
        EXPECT_EQ(r->name[0], '\\') << r->name;
        EXPECT_TRUE(r->p2 == 0 && r->p3 == 0 && r->p4 == 0) << r->name;
        slots.insert(r->slot);
    }
    // A set drops duplicates, so a slot used by two rows would bring the size below 212.
    EXPECT_EQ(slots.size(), 212u) << "every row has its own slot";
    // The two parameter files share one slot; the sound banks are the sound layer's.
    EXPECT_EQ(GameDataRscList[0].slot, GameDataRscList[1].slot);
    EXPECT_STREQ(GameDataRscList[1].name, "\\common\\game_new");
    EXPECT_EQ(GameDataRscList[2].slot, &SeBank);
    EXPECT_EQ(GameDataRscList[3].slot, &VoiceBank);
    EXPECT_EQ(GameDataRscList[3].tag, RscTag("SND"));
}

TEST(PlayScreenRsc, AWalkWithoutALimitStopsAtTheEndRowInListOrder) {
    RecordingRscMan rsc;
    // A limit of -1 leaves the end row as the stop; the limit of 3 further down cuts the same list
    // short.
    rsc.CreateFromTable(16 + 0, CommonRscList, -1);
    ASSERT_EQ(rsc.created.size(), 212u);
    EXPECT_EQ(rsc.created.front().name, "\\common\\if");
    EXPECT_EQ(rsc.created[19].name, "\\common\\varo_data\\k3_pva00"); // VARO from row 20
    EXPECT_EQ(rsc.created.back().name, "\\common\\s_result");
    EXPECT_EQ(rsc.created.back().group, 0u);
    rsc.created.clear();
    rsc.CreateFromTable(0, GameDataRscList, -1);
    ASSERT_EQ(rsc.created.size(), 4u);
    EXPECT_EQ(rsc.created[2].name, "\\sound\\velno3se");
    rsc.created.clear();
    rsc.CreateFromTable(0, CommonRscList, 3);
    EXPECT_EQ(rsc.created.size(), 3u);
}

// A scale is stored as its value times 65536 with the fraction dropped: 0.4 gives 26214.4, kept as
// 26214, and 0.1875 gives exactly 12288.
TEST(PlayScreenRsc, ScalesAreSixteenSixteenFixedPointTruncated) {
    struct Case {
        uint32_t tag;
        const char* name;
        uint32_t p1;
    } cases[] = {
        {RscTag("MDL"), "\\common\\varo_data\\k3_pva00", 26214},   // 0.4
        {RscTag("MDL"), "\\common\\ospel_data\\k3_pos00", 29491},  // 0.45
        {RscTag("MDL"), "\\common\\zaline_data\\k3_pza01", 13107}, // 0.2
        {RscTag("MDL"), "\\common\\zaline_data\\zaline_bom_feather", 262144},
        {RscTag("MDL"), "\\Enemy\\middle_1\\k3_z04", 8192}, // kind 4: 0.125
        {RscTag("MDL"), "\\Enemy\\big_2\\k3_z08", 4096},    // kind 8: 0.0625
        {RscTag("MDL"), "\\Enemy\\on_water_2\\k3_z11", 65536},
        {RscTag("MDL"), "\\Enemy\\st1_wall_2\\st3_wall_2", 12288}, // 0.1875
        {RscTag("MDL"), "\\Common\\k3_bx220", 65536},
        {RscTag("MDL"), "\\common\\eff_06", 0},
        {RscTag("IMG"), "\\common\\eff_07", 1966080}, // 30.0, not read
        {RscTag("IMG"), "\\common\\ospel_data\\ospel_option_2p_a", 98304},
        {RscTag("IMG"), "\\common\\if", 0},
    };
    for (const Case& c : cases) {
        const SRscEntry* row = FindRow(c.tag, c.name);
        // The assertion leaves the test at a missing row, before the null pointer would be read.
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->p1, c.p1) << c.name;
    }
}

TEST(PlayScreenRsc, VariantRowsFillTheModeSwitchsSlotsAndZakoKindsTheirArrays) {
    for (int32_t r = 0; r < kModeResourceCount; ++r)
        for (int32_t m = 0; m < 2; ++m) {
            // The stage 3 wall's variants are images, while the other mode resources are looked up
            // as ZAK rows.
            const uint32_t tag = r == kModeStage3Wall ? RscTag("IMG") : RscTag("ZAK");
            const SRscEntry* row = FindRow(tag, kModeResourceNames[r][m]);
            ASSERT_NE(row, nullptr) << kModeResourceNames[r][m];
            // Comparing addresses ties the name at [r][m] to the handle at the same indices, so
            // the two tables must keep the same order.
            EXPECT_EQ(row->slot, &ModeVariantHandles[r][m]);
        }
    struct Case {
        uint32_t tag;
        const char* name;
        SRsc** slot;
    } cases[] = {
        {RscTag("IMG"), "\\Enemy\\mini_1\\k3_z00", &ZakoTexture[0]},
        {RscTag("IMG"), "\\Enemy\\on_water_2\\k3_z11", &ZakoTexture[11]},
        {RscTag("IMG"), "\\Enemy\\st1_wall_2\\st3_wall_2", &ZakoTexture[12]},
        {RscTag("IMG"), "\\Enemy\\light_stone\\st3_light_a", &ZakoTexture[14]},
        {RscTag("MDL"), "\\Enemy\\st3_wall_1\\st3_wall_1", &ZakoModel[13]},
        {RscTag("MDL"), "\\Enemy\\light_stone\\st3_light_a", &ZakoModel[14]},
        {RscTag("MDL"), "\\Common\\k3_bx200", &BossBarrierModel[0]},
        {RscTag("MDL"), "\\Common\\k3_bx220", &BossBarrierModel[20]},
        {RscTag("ZAK"), "\\zr\\boss_reverse", &ZakBossReverse},
        {RscTag("HGA"), "\\common\\k3_eventdemo", &HgaEventDemo},
    };
    for (const Case& c : cases) {
        const SRscEntry* row = FindRow(c.tag, c.name);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->slot, c.slot) << c.name;
    }
    // The active wall texture is copied in by the mode switch, never created by a row.
    for (const SRscEntry* r = CommonRscList; r->slot; ++r)
        EXPECT_NE(r->slot, &ZakoTexture[kZakoWall1]) << r->name;
}

} // namespace

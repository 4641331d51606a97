/*
 * These tests feed three map-file readers byte images built in memory and check what they keep,
 * what they trace and how they fail. Good files come from hand-laid words or from the writers, and
 * the results are read through the readers' accessors or through the OPL and POS probes. Broken
 * files go through a table that pairs a reader with its bytes. The last test takes the disk route
 * instead, with a resource host and a missing file. The map scale and the trace text are shared
 * state, so the fixture resets the scale after a test, and the table loops clear the text before
 * the load they judge.
 */
#include "Game/Stage/ObjRsc.h"

#include "Game/Core/Quaternion.h"
#include "Game/Stage/MapScale.h"
#include "tests/Game/Stage/MapFileFixture.h"
#include "tests/Game/Stage/OplRscProbe.h"
#include "tests/Game/Stage/PosRscProbe.h"
#include "tools/datakit/lib/MapWriters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using maptest::TraceText;
using maptest::Words;

namespace {

// The map scale is global and outlives a test, so a test that sets 2 or 3 would otherwise change
// the positions expected by whichever test runs next.
class ObjRscTest : public ::testing::Test {
protected:
    void TearDown() override { SetMapScale(1.0f); }
    maptest::TraceCapture trace;
};

TEST_F(ObjRscTest, EventRecordsFollowEachOtherWithoutPadding) {
    Words w;
    // The words are the event count, a second header word, then frame, index count and indices per
    // record. The first record takes 4 + 4 + 3 * 4 = 20 bytes; the second has no indices and ends
    // the file at byte 36.
    w.I(2).U(0xDEADBEEFu).I(0).I(3).U(0).U(1).U(2).I(120).I(0);
    // The second record starts at 8 + 20.
    ASSERT_EQ(plat::LoadLe32(w.bytes.data() + 28), 120u);
    OvlRsc ovl;
    ASSERT_TRUE(ovl.Load(w.bytes.data(), w.bytes.size()));
    // An ASSERT rather than an EXPECT, because the lines below index the list and must not run
    // when it is short.
    ASSERT_EQ(ovl.GetEvents().size(), 2u);
    EXPECT_EQ(ovl.GetEvents()[0].frame, 0);
    EXPECT_EQ(ovl.GetEvents()[0].indices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(ovl.GetEvents()[1].frame, 120);
    EXPECT_TRUE(ovl.GetEvents()[1].indices.empty());
    EXPECT_NE(TraceText().find("Load Ok (2 Event) !!"), std::string::npos);
    std::vector<uint8_t> written = WriteOvlFile(ovl.GetEvents());
    // The writer is given only the events, so the second header word is patched in by hand before
    // whole files are compared.
    plat::StoreLe32(written.data() + 4, 0xDEADBEEFu);
    EXPECT_EQ(written, w.bytes);
}

TEST_F(ObjRscTest, PlacementsBecomeHiddenWorldMatricesAtTheMapScale) {
    const float s = 0.70710678f;
    const std::vector<uint8_t> file =
        WriteOplFile({{10, 20, 30, 0, 0, 0, 1}, {1, 2, 3, 0, 0, s, s}}, 77);
    // The scale is set before the load. At 2 the position (1, 2, 3) must come out as (2, 4, 6), so
    // the quarter turn does not rotate it.
    SetMapScale(2.0f);
    OplRsc opl;
    ASSERT_TRUE(opl.Load(file.data(), file.size()));
    EXPECT_EQ(OplRscProbe(opl).GetFileCount(), 2);
    EXPECT_EQ(OplRscProbe(opl).GetSecondWord(), 77u);
    ASSERT_EQ(opl.GetPlacements().size(), 2u);
    SMatrix identity;
    MatrixLoadIdentity(&identity);
    identity.SetTranslation(20, 40, 60);
    EXPECT_TRUE(maptest::NearMatrix(opl.GetPlacements()[0].world, identity, 0.0f));
    EXPECT_EQ(opl.GetPlacements()[0].visible, 0u);
    // A quarter turn about z: the rotation of the quaternion, the scaled position below.
    SMatrix turned;
    const SVec4 q(0, 0, s, s);
    QuatToMatrix(&turned, &q);
    turned.SetTranslation(2, 4, 6);
    EXPECT_TRUE(maptest::NearMatrix(opl.GetPlacements()[1].world, turned, 0.0f));
    EXPECT_NE(TraceText().find("Load Ok - (2 Obj) !!"), std::string::npos);
}

TEST_F(ObjRscTest, RecordListsAreKeptUnscaled) {
    // The last word is the bit pattern of 1.0f. Had the scale of 3 been applied to it, it would
    // read 0x40400000, the bits of 3.0f.
    const std::vector<uint8_t> file = WritePosFile({{{1, 2, 3, 4, 5, 6, 0x3F800000u}}});
    SetMapScale(3.0f);
    PosRsc pos;
    ASSERT_TRUE(pos.Load(file.data(), file.size()));
    ASSERT_EQ(PosRscProbe(pos).GetRecords().size(), 1u);
    EXPECT_EQ(PosRscProbe(pos).GetRecords()[0].words[0], 1u);
    EXPECT_EQ(PosRscProbe(pos).GetRecords()[0].words[6], 0x3F800000u);
}

// Counts that the bytes cannot hold, and negative ones, are refused whole and by name.
TEST_F(ObjRscTest, RefusesCountsBeyondTheBytesAndNegativeOnes) {
    OvlRsc ovl;
    OplRsc opl;
    PosRsc pos;
    struct Case {
        const char* what;
        MapFileRsc* reader;
        std::vector<uint8_t> bytes;
        bool loads;
        size_t expected;
        // Null means the row expects no particular message; the general checks on the trace still
        // apply.
        const char* refusal = nullptr;
    };
    // The short rows miss by little: two POS records need 56 bytes and get 55. The huge counts
    // catch size sums done in 32 bits: 0x7FFFFFFF * 4 wraps to 0xFFFFFFFC, which is -4 when signed
    // and would seem to fit.
    const Case cases[] = {
        {"ovl empty", &ovl, {}, false, 0},
        {"ovl no second word", &ovl, Words().I(0).bytes, false, 0},
        {"ovl records past the end", &ovl, Words().I(3).U(0).I(0).I(0).bytes, false, 0},
        {"ovl indices past the end", &ovl, Words().I(1).U(0).I(5).I(4).U(1).bytes, false, 0},
        {"ovl huge index count", &ovl, Words().I(1).U(0).I(5).I(0x7FFFFFFF).bytes, false, 0},
        {"ovl negative count", &ovl, Words().I(-1).U(0).bytes, false, 0, "Event Count Negative"},
        {"ovl negative index count", &ovl, Words().I(1).U(0).I(5).I(-3).bytes, false, 0,
         "Event Index Count Negative"},
        {"opl no second word", &opl, Words().I(1).bytes, false, 0},
        {"opl placement cut short", &opl, Words().I(1).U(0).Zeros(27).bytes, false, 0},
        {"opl huge count", &opl, Words().I(0x7FFFFFFF).U(0).Zeros(28).bytes, false, 0},
        {"opl negative count", &opl, Words().I(-13).U(0).Zeros(28).bytes, false, 0,
         "Game\\ObjRsc(355) : Placement Count Negative : "},
        {"pos empty", &pos, {}, false, 0},
        {"pos record cut short", &pos, Words().I(2).Zeros(28 + 27).bytes, false, 0},
        {"pos negative count", &pos, Words().I(-7).bytes, false, 0, "Record Count Negative"},
    };
    // Each case starts from a reader holding one record, which a refused file drops.
    const std::vector<uint8_t> one[] = {WriteOvlFile({{4, {1}}}), WriteOplFile({{}}),
                                        WritePosFile({{}})};
    for (const Case& c : cases) {
        ASSERT_TRUE(ovl.Load(one[0].data(), one[0].size()));
        ASSERT_TRUE(opl.Load(one[1].data(), one[1].size()));
        ASSERT_TRUE(pos.Load(one[2].data(), one[2].size()));
        // The good loads just above have traced their own "Load Ok" lines, which would fail the
        // check below that a refused file leaves none.
        TraceText().clear();
        // For the empty rows data() may be null, with a size of 0.
        EXPECT_EQ(c.reader->Load(c.bytes.data(), c.bytes.size()), c.loads) << c.what;
        // The reader is recognised by its address, and anything other than ovl or opl counts as
        // pos. A fourth reader would need its own branch here.
        const size_t records = c.reader == &ovl   ? ovl.GetEvents().size()
                               : c.reader == &opl ? opl.GetPlacements().size()
                                                  : PosRscProbe(pos).GetRecords().size();
        EXPECT_EQ(records, c.expected) << c.what;
        if (!c.loads) {
            EXPECT_NE(TraceText().find("Game\\ObjRsc("), std::string::npos) << c.what;
            EXPECT_EQ(TraceText().find("Load Ok"), std::string::npos) << c.what;
        }
        if (c.refusal) {
            EXPECT_NE(TraceText().find(c.refusal), std::string::npos) << c.what;
        }
    }
}

TEST_F(ObjRscTest, AFailedReadTracesItsLineAndEndsFailed) {
    testhost::RscHost host{"obj"};
    ASSERT_TRUE(host.Start());
    host.Rsc().RegisterType(RscTag("OVL"), CreateOvlRsc);
    host.Rsc().RegisterType(RscTag("OPL"), CreateOplRsc);
    host.Rsc().RegisterType(RscTag("POS"), CreatePosRsc);
    // The number in brackets is part of the expected text and tells the three readers' otherwise
    // equal messages apart.
    const struct {
        uint32_t tag;
        const char* line;
    } cases[] = {{RscTag("OVL"), "Game\\ObjRsc(268) : resource open error"},
                 {RscTag("OPL"), "Game\\ObjRsc(352) : resource open error"},
                 {RscTag("POS"), "Game\\ObjRsc(659) : resource open error"}};
    for (const auto& c : cases) {
        TraceText().clear();
        SRsc* r = maptest::LoadFromDisk(host, c.tag, "\\none", "", nullptr);
        ASSERT_NE(r, nullptr);
        // A failed read still hands back a resource object; the failure shows in its state, not in
        // a null pointer.
        EXPECT_EQ(r->GetState(), RSC_FAILED) << c.line;
        EXPECT_NE(TraceText().find(c.line), std::string::npos) << c.line;
    }
    // Failed loads must leave the queue too, or the host would go on counting them as pending.
    EXPECT_EQ(host.Rsc().PendingCount(), 0);
}

} // namespace

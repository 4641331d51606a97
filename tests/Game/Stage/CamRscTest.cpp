/*
 * Checks the camera track parser against images built word by word, then takes the same resource
 * type through the host's disk loading. An image opens either with a non-zero key count and its
 * keys, or with a zero word followed by an event count, two-word events, a key count and the keys.
 * The parsing tests reload one resource several times, so each load has to replace what the last
 * one left. The disk tests go by resource state, trace text and a counter of posted data errors.
 */
#include "Game/Stage/CamRsc.h"

#include "Game/Core/ShellLinks.h"
#include "Game/Stage/MapScale.h"
#include "tests/Game/Stage/MapFileFixture.h"
#include "tools/datakit/lib/MapWriters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using maptest::TraceText;
using maptest::Words;

namespace {

// The rotation has unit length (0.25 + 0.75 = 1), a 60 degree turn about y. The position values
// double exactly in float, so the scale test can compare with plain equality.
constexpr CamKey kKey = {1.5f, -2.0f, 300.0f, 0.0f, 0.5f, 0.0f, 0.8660254f};

// Seven floats, position before rotation: a key takes 28 bytes.
void PutKey(Words& w, const CamKey& k) {
    w.Fs({k.x, k.y, k.z, k.qx, k.qy, k.qz, k.qw});
}

// The map scale is global, so TearDown puts it back to 1; otherwise a scale set in one test would
// multiply the positions loaded by the next.
class CamRscTest : public ::testing::Test {
protected:
    void TearDown() override { SetMapScale(1.0f); }
    maptest::TraceCapture trace;
    CamRsc cam;
};

TEST_F(CamRscTest, ReadsKeysAloneOrAfterTheirEvents) {
    Words keysOnly;
    keysOnly.U(3);
    for (int i = 0; i < 3; ++i)
        PutKey(keysOnly, kKey);
    ASSERT_TRUE(cam.Load(keysOnly.bytes.data(), keysOnly.bytes.size()));
    EXPECT_EQ(cam.GetKeys().size(), 3u);
    EXPECT_TRUE(cam.GetEvents().empty());
    EXPECT_EQ(cam.GetKeys()[2].z, 300.0f);
    EXPECT_EQ(cam.GetKeys()[2].qw, kKey.qw);

    // Event words are kept bit for bit, a NaN too.
    Words withEvents;
    // The leading 0 cannot be a key count here; it announces the event section. Two events of two
    // words each follow, then the key count 1.
    withEvents.U(0).U(2).F(120.0f).F(50.2f).U(0x7FC00001u).U(0xFFFFFFFFu).I(1);
    PutKey(withEvents, kKey);
    ASSERT_TRUE(cam.Load(withEvents.bytes.data(), withEvents.bytes.size()));
    ASSERT_EQ(cam.GetEvents().size(), 2u);
    EXPECT_EQ(cam.GetEvents()[0].Time(), 120.0f);
    EXPECT_EQ(cam.GetEvents()[0].FovDegrees(), 50.2f);
    // Compared as raw words, because a NaN read as a float would not equal even itself.
    EXPECT_EQ(cam.GetEvents()[1].word0, 0x7FC00001u);
    EXPECT_EQ(cam.GetEvents()[1].word1, 0xFFFFFFFFu);
    EXPECT_EQ(cam.GetKeys().size(), 1u);

    // Both counts may be zero and the load still succeeds; the events and key of the load before
    // must be gone.
    Words empty;
    empty.U(0).U(0).U(0);
    ASSERT_TRUE(cam.Load(empty.bytes.data(), empty.bytes.size()));
    EXPECT_TRUE(cam.GetKeys().empty());
    EXPECT_TRUE(cam.GetEvents().empty());

    // The kit's writer gives the same bytes as the hand-made image.
    EXPECT_EQ(WriteCamFile({{0x42F00000u, 0x4248CCCDu}, {0x7FC00001u, 0xFFFFFFFFu}}, {kKey}),
              withEvents.bytes);
    EXPECT_EQ(WriteCamFile({}, {kKey, kKey, kKey}), keysOnly.bytes);
}

TEST_F(CamRscTest, PositionsTakeTheMapScaleOfTheirLoadAndRotationsDoNot) {
    Words w;
    w.U(1);
    PutKey(w, kKey);
    SetMapScale(2.0f);
    ASSERT_TRUE(cam.Load(w.bytes.data(), w.bytes.size()));
    // Changed after the load to show when scaling happens: x stays 1.5 x 2 = 3, where scaling on
    // access would give another value.
    SetMapScale(5.0f);
    const CamKey& k = cam.GetKeys()[0];
    EXPECT_EQ(k.x, 3.0f);
    EXPECT_EQ(k.y, -4.0f);
    EXPECT_EQ(k.z, 600.0f);
    EXPECT_EQ(k.qy, 0.5f);
    EXPECT_EQ(k.qw, kKey.qw);
}

TEST_F(CamRscTest, RefusesFilesShorterThanTheirCountsAndKeepsNothing) {
    Words key;
    PutKey(key, kKey);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool loads;
        size_t keys;
    };
    auto cat = [](std::vector<uint8_t> head, const std::vector<uint8_t>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // One key promised, but only 27 of its 28 bytes present.
    std::vector<uint8_t> shortKey = cat(Words().U(1).bytes, key.bytes);
    shortKey.pop_back();
    // The huge counts overflow 32 bits once multiplied by the record size: 0xFFFFFFFF events of 8
    // bytes would wrap to -8. Surplus bytes after the last key are accepted.
    const Case cases[] = {
        {"empty", {}, false, 0},
        {"no event count", Words().U(0).bytes, false, 0},
        {"events past the end", Words().U(0).U(3).U(1).U(2).bytes, false, 0},
        {"huge event count", Words().U(0).U(0xFFFFFFFFu).I(0).bytes, false, 0},
        {"no key count after events", Words().U(0).U(1).U(1).U(2).bytes, false, 0},
        {"key cut short", shortKey, false, 0},
        {"more keys than bytes", cat(Words().U(2).bytes, key.bytes), false, 0},
        {"huge key count", Words().U(0x7FFFFFFFu).bytes, false, 0},
        {"negative key count", cat(Words().U(0).U(0).I(-4).bytes, key.bytes), false, 0},
        {"negative key count, no events", cat(Words().I(-1).bytes, key.bytes), false, 0},
        {"bytes after the keys", cat(cat(Words().U(1).bytes, key.bytes), {9, 9}), true, 1},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the message found below comes from this load.
        TraceText().clear();
        EXPECT_EQ(cam.Load(c.bytes.data(), c.bytes.size()), c.loads) << c.what;
        EXPECT_EQ(cam.GetKeys().size(), c.keys) << c.what;
        if (!c.loads) {
            EXPECT_TRUE(cam.GetEvents().empty()) << c.what;
            EXPECT_NE(TraceText().find("Game\\CamRsc("), std::string::npos) << c.what;
        }
    }
}

class CamRscLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start());
        host.Rsc().RegisterType(RscTag("CAM"), CreateCamRsc);
    }
    maptest::TraceCapture trace;
    testhost::RscHost host{"cam"};
};

// At file scope because the hook that counts into it captures nothing.
int32_t g_postedErrors = 0;

// Loaded one frame after the parse; a missing or damaged file ends failed, so no load
// waits on it, and posts the data error with the file named: the stage cannot move
// without its track.
TEST_F(CamRscLoadTest, LoadsFromItsFileAndFailsRatherThanHangs) {
    Links<ShellLinks>().postDataError = [] { ++g_postedErrors; };
    g_postedErrors = 0;
    const std::vector<uint8_t> good = WriteCamFile({}, {kKey, kKey});
    int32_t frames = 0;
    auto* cam = static_cast<CamRsc*>(
        maptest::LoadFromDisk(host, RscTag("CAM"), "\\Stage\\t", "Stage/t.cam", &good, &frames));
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->GetState(), RSC_LOADED);
    EXPECT_EQ(cam->GetLoadStep(), MapFileRsc::kStepDone);
    EXPECT_EQ(cam->GetKeys().size(), 2u);
    EXPECT_EQ(g_postedErrors, 0);

    SRsc* missing = maptest::LoadFromDisk(host, RscTag("CAM"), "\\Stage\\none", "", nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetState(), RSC_FAILED);
    EXPECT_NE(TraceText().find("Game\\CamRsc(40) : resource open error"), std::string::npos);
    EXPECT_EQ(g_postedErrors, 1);
    EXPECT_NE(TraceText().find("damaged game data : "), std::string::npos) << TraceText();
    EXPECT_NE(TraceText().find("none.cam"), std::string::npos) << TraceText();
    // Reset so that the count of 1 below belongs to the damaged file alone.
    g_postedErrors = 0;

    // The count asks for 5 x 28 = 140 bytes and none follow, so this file opens but fails in the
    // parse.
    const std::vector<uint8_t> bad = Words().U(5).bytes;
    auto* damaged = static_cast<CamRsc*>(
        maptest::LoadFromDisk(host, RscTag("CAM"), "\\Stage\\bad", "Stage/bad.cam", &bad));
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->GetState(), RSC_FAILED);
    EXPECT_EQ(damaged->GetLoadStep(), MapFileRsc::kStepFailed);
    EXPECT_TRUE(damaged->GetKeys().empty());
    EXPECT_EQ(host.Rsc().PendingCount(), 0);
    EXPECT_EQ(g_postedErrors, 1);
    ResetLinks<ShellLinks>();
}

} // namespace

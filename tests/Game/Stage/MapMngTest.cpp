#include "Game/Stage/MapMng.h"

#include "Game/Core/MapCamera.h"
#include "Game/Stage/CamRsc.h"
#include "Game/Stage/ObjRsc.h"
#include "tests/Game/Stage/MapFileFixture.h"
#include "tools/datakit/lib/MapWriters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(MapMngTest, HoldsItsMapObjectsAndTheDefaultCameraFromConstruction) {
    MapMng map;
    for (int32_t i = 0; i < MapMng::kMapDrawCount; ++i)
        ASSERT_NE(map.GetMapDraw(i), nullptr);
    EXPECT_EQ(map.GetMapDraw(-1), nullptr);
    EXPECT_EQ(map.GetMapDraw(150), nullptr);
    EXPECT_EQ(map.GetObject(150), nullptr);
    EXPECT_EQ(map.GetMapDraw(149) - map.GetMapDraw(0), 149);
    EXPECT_NEAR(map.Camera().PositionRef()->z, 1000.0f, 1e-3f);
    EXPECT_EQ(map.Colour(0).w, 1.0f);
    EXPECT_EQ(map.Colour(1).w, 1.0f);

    // The default projection: 480 x 640 seen from 512, near 1, far 100000.
    SMatrix p;
    MatrixLoadIdentity(&p);
    p.m[0][0] = 1.6f / 0.75f;
    p.m[1][1] = 1.6f;
    p.m[2][2] = 100000.0f / (1.0f - 100000.0f);
    p.m[2][3] = -1.0f;
    p.m[3][2] = 100000.0f / (1.0f - 100000.0f);
    p.m[3][3] = 0.0f;
    EXPECT_TRUE(maptest::NearMatrix(map.Camera().Projection(), p));

    map.DispatchEvent(SProc::EVENT_INIT, 0);
    EXPECT_STREQ(map.GetName(), "MapMng");
    EXPECT_EQ(map.Colour(0), SVec4(1, 1, 1, 1));
    EXPECT_EQ(map.Colour(1), SVec4(1, 1, 1, 1));
    EXPECT_FALSE(map.IsActive());
}

// Key k stands at (k, 10k, -100k), unrotated.
std::vector<CamKey> Keys(int32_t n) {
    std::vector<CamKey> keys;
    for (int32_t k = 0; k < n; ++k)
        keys.push_back({float(k), 10.0f * k, -100.0f * k, 0, 0, 0, 1});
    return keys;
}

class MapMngTrackTest : public ::testing::Test {
protected:
    void SetUp() override { map.DispatchEvent(SProc::EVENT_INIT, 0); }
    void UseTrack(const std::vector<CamKey>& keys) {
        const std::vector<uint8_t> bytes = WriteCamFile({}, keys);
        ASSERT_TRUE(cam.Load(bytes.data(), bytes.size()));
        *map.TrackSlot(0) = &cam;
    }
    void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            map.HandleMain(0);
    }
    float CameraZ() { return map.Camera().PositionRef()->z; }

    maptest::TraceCapture trace;
    MapMng map;
    CamRsc cam;
};

TEST_F(MapMngTrackTest, TheTimeRunsUpToTwoKeysBeforeTheEndOnKeyFloorOfTimePlusOne) {
    UseTrack(Keys(6));
    map.SetActive(true);
    map.StartCameraTrack(0, 0.0f);
    EXPECT_EQ(map.GetCameraKey(), 1);
    for (int32_t k = 1; k <= 7; ++k) {
        Frames(1);
        const int32_t want = std::min(k, 4);
        EXPECT_EQ(map.GetTime(), float(want)) << k;
        EXPECT_EQ(map.GetCameraKey(), want + 1) << k;
        EXPECT_EQ(CameraZ(), -100.0f * (want + 1)) << k;
    }
    // A fractional restart uses key floor (t) + 1.
    map.StartCameraTrack(0, 2.75f);
    EXPECT_EQ(map.GetCameraKey(), 3);
    EXPECT_EQ(map.Camera().PositionRef()->y, 30.0f);

    // Stopped, the time holds; a restart still moves the camera at once.
    map.SetStopped(true);
    Frames(3);
    EXPECT_EQ(map.GetTime(), 2.75f);
    map.StartCameraTrack(0, 1.0f);
    EXPECT_EQ(CameraZ(), -200.0f);
    map.SetStopped(false);

    // A negative time (the debug scrub) restarts at 0 on the next frame.
    map.StartCameraTrack(0, -1.0f);
    EXPECT_EQ(map.GetCameraKey(), 0);
    Frames(1);
    EXPECT_EQ(map.GetTime(), 0.0f);
    EXPECT_EQ(map.GetCameraKey(), 1);

    // Inactive, nothing moves.
    map.SetActive(false);
    Frames(2);
    EXPECT_EQ(map.GetTime(), 0.0f);
}

TEST_F(MapMngTrackTest, ATrackOfOneKeyHoldsItsTimeAtTheDefaultPose) {
    UseTrack(Keys(1));
    map.SetActive(true);
    map.StartCameraTrack(0, 0.0f);
    Frames(5);
    EXPECT_EQ(map.GetTime(), 0.0f);
    EXPECT_EQ(map.GetCameraKey(), -1);
    // Origin, the half turn about y only.
    EXPECT_EQ(CameraZ(), 0.0f);
    EXPECT_NEAR(map.Camera().Transform().m[0][0], -1.0f, 1e-6f);
    EXPECT_NEAR(map.Camera().Transform().m[2][2], -1.0f, 1e-6f);

    // Without keys loaded the time holds too; without a track nothing happens at all.
    UseTrack({});
    Frames(3);
    EXPECT_EQ(map.GetTime(), 0.0f);
    *map.TrackSlot(0) = nullptr;
    map.StartCameraTrack(0, 9.0f);
    Frames(1);
    EXPECT_EQ(map.GetTime(), 9.0f);
}

// The view looks from the camera along its front axis with its up axis, right-handed.
TEST_F(MapMngTrackTest, TheViewIsTheRightHandedLookAtOfThePose) {
    map.ApplyCameraPose(SVec4(10, 20, 30, 1), SVec4(0, 0, 0, 1));
    SMatrix want;
    MatrixLoadIdentity(&want);
    want.SetTranslation(-10, -20, -30);
    EXPECT_TRUE(maptest::NearMatrix(map.Camera().SecondMatrix(), want, 1e-3f));

    // A quarter turn of yaw after the half turn: the camera looks along -x.
    const float s = std::sqrt(0.5f);
    map.ApplyCameraPose(SVec4(0, 0, 0, 1), SVec4(0, s, 0, s));
    SVec4 front, right, up;
    map.GetCameraAxes(&front, &right, &up);
    EXPECT_NEAR(front.x, -1.0f, 1e-6f);
    EXPECT_NEAR(right.z, 1.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    want.FromFloats(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_TRUE(maptest::NearMatrix(map.Camera().SecondMatrix(), want, 1e-5f));
}

// One object with four placements and its events, loaded from kit-written files.
class MapMngEventTest : public MapMngTrackTest {
protected:
    void UseObject(const std::vector<ObjEvent>& events) {
        const std::vector<uint8_t> opl =
            WriteOplFile(std::vector<CamKey>(4, {0, 0, 0, 0, 0, 0, 1}));
        const std::vector<uint8_t> ovl = WriteOvlFile(events);
        ASSERT_TRUE(placements.Load(opl.data(), opl.size()));
        ASSERT_TRUE(list.Load(ovl.data(), ovl.size()));
        MapDraw& d = *map.GetObject(7);
        *d.PlacementSlot() = &placements;
        *d.EventSlot(0) = &list;
    }
    std::string Visible() {
        std::string out;
        for (const ObjPlacement& p : placements.GetPlacements())
            out += p.visible ? '1' : '0';
        return out;
    }
    OplRsc placements;
    OvlRsc list;
};

TEST_F(MapMngEventTest, ARestartGivesTheVisibilityOfSteppingThere) {
    // Index 9 names no placement and is skipped.
    UseObject({{0, {0, 1}}, {3, {1, 2, 9}}, {5, {0, 3}}, {8, {2}}});
    UseTrack(Keys(20));
    map.SetActive(true);
    map.StartCameraTrack(0, 0.0f);
    std::vector<std::string> stepped = {Visible()};
    for (int32_t t = 1; t <= 10; ++t) {
        Frames(1);
        stepped.push_back(Visible());
    }
    EXPECT_EQ(stepped[0], "1100");
    EXPECT_EQ(stepped[4], "1010");
    EXPECT_EQ(stepped[10], "0001");
    for (int32_t t = 0; t <= 10; ++t) {
        map.StartCameraTrack(0, float(t) + 0.5f);
        EXPECT_EQ(Visible(), stepped[size_t(t)]) << t;
    }
    // The cursor carries on after a restart.
    map.StartCameraTrack(0, 4.0f);
    Frames(1);
    EXPECT_EQ(Visible(), stepped[5]);
}

TEST_F(MapMngEventTest, OfTwoEventsOnOneFrameSteppingAndARestartThereApplyOnlyTheFirst) {
    UseObject({{0, {0}}, {2, {1}}, {2, {2}}});
    UseTrack(Keys(20));
    map.SetActive(true);
    map.StartCameraTrack(0, 0.0f);
    Frames(3);
    EXPECT_EQ(Visible(), "1100");
    map.StartCameraTrack(0, 2.0f);
    EXPECT_EQ(Visible(), "1100");
    map.StartCameraTrack(0, 3.0f);
    EXPECT_EQ(Visible(), "1110");
}

TEST(MapDrawTest, DrawPriorityIsTheExplicitOneAboveZeroElseTheDefault) {
    MapDraw d;
    d.Reset();
    const struct {
        int32_t explicitPriority;
        bool alt;
        int32_t want;
    } cases[] = {{-1, false, 40}, {0, false, 40}, {-1, true, 34}, {0, true, 34},
                 {1, false, 1},   {44, true, 44}, {12, false, 12}};
    for (const auto& c : cases) {
        d.SetDrawPriority(c.explicitPriority);
        d.SetAltPriority(c.alt);
        EXPECT_EQ(d.GetDrawPriority(), c.want) << c.explicitPriority << " " << c.alt;
    }
}

} // namespace

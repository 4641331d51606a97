#include "Game/Stage/MapMng.h"

#include "Game/Core/MapCamera.h"
#include "Game/Stage/CamRsc.h"
#include "Game/Stage/ObjRsc.h"
#include "Game/Stage/WorldRefPacket.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Headers/SGpPacket.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Stage/MapDrawProbe.h"
#include "tests/Game/Stage/MapFileFixture.h"
#include "tests/Game/Stage/MapMngProbe.h"
#include "tests/Game/Stage/WorldRefPacketProbe.h"
#include "tests/Vrek/Resource/Win/SRsc_Model_ExProbe.h"
#include "tools/datakit/lib/MapWriters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(MapMngTest, HoldsItsMapObjectsAndTheDefaultCameraFromConstruction) {
    MapMng map;
    for (int32_t i = 0; i < MapMng::kMapDrawCount; ++i)
        ASSERT_NE(MapMngProbe(map).GetMapDraw(i), nullptr);
    EXPECT_EQ(MapMngProbe(map).GetMapDraw(-1), nullptr);
    EXPECT_EQ(MapMngProbe(map).GetMapDraw(150), nullptr);
    EXPECT_EQ(map.GetObject(150), nullptr);
    EXPECT_EQ(MapMngProbe(map).GetMapDraw(149) - MapMngProbe(map).GetMapDraw(0), 149);
    EXPECT_NEAR(MapMngProbe(map).Camera().PositionRef()->z, 1000.0f, 1e-3f);
    EXPECT_EQ(MapMngProbe(map).Colour(0).w, 1.0f);
    EXPECT_EQ(MapMngProbe(map).Colour(1).w, 1.0f);

    // The default projection: 480 x 640 seen from 512, near 1, far 100000.
    SMatrix p;
    MatrixLoadIdentity(&p);
    p.m[0][0] = 1.6f / 0.75f;
    p.m[1][1] = 1.6f;
    p.m[2][2] = 100000.0f / (1.0f - 100000.0f);
    p.m[2][3] = -1.0f;
    p.m[3][2] = 100000.0f / (1.0f - 100000.0f);
    p.m[3][3] = 0.0f;
    EXPECT_TRUE(maptest::NearMatrix(MapMngProbe(map).Camera().Projection(), p));

    map.DispatchEvent(SProc::EVENT_INIT, 0);
    EXPECT_STREQ(map.GetName(), "MapMng");
    EXPECT_EQ(MapMngProbe(map).Colour(0), SVec4(1, 1, 1, 1));
    EXPECT_EQ(MapMngProbe(map).Colour(1), SVec4(1, 1, 1, 1));
    EXPECT_FALSE(MapMngProbe(map).IsActive());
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
    float CameraZ() { return MapMngProbe(map).Camera().PositionRef()->z; }

    maptest::TraceCapture trace;
    MapMng map;
    CamRsc cam;
};

TEST_F(MapMngTrackTest, TheTimeRunsUpToTwoKeysBeforeTheEndOnKeyFloorOfTimePlusOne) {
    UseTrack(Keys(6));
    map.SetActive(true);
    map.StartCameraTrack(0, 0.0f);
    EXPECT_EQ(MapMngProbe(map).GetCameraKey(), 1);
    for (int32_t k = 1; k <= 7; ++k) {
        Frames(1);
        const int32_t want = std::min(k, 4);
        EXPECT_EQ(map.GetTime(), float(want)) << k;
        EXPECT_EQ(MapMngProbe(map).GetCameraKey(), want + 1) << k;
        EXPECT_EQ(CameraZ(), -100.0f * (want + 1)) << k;
    }
    // A fractional restart uses key floor (t) + 1.
    map.StartCameraTrack(0, 2.75f);
    EXPECT_EQ(MapMngProbe(map).GetCameraKey(), 3);
    EXPECT_EQ(MapMngProbe(map).Camera().PositionRef()->y, 30.0f);

    // Stopped, the time holds; a restart still moves the camera at once.
    map.SetStopped(true);
    Frames(3);
    EXPECT_EQ(map.GetTime(), 2.75f);
    map.StartCameraTrack(0, 1.0f);
    EXPECT_EQ(CameraZ(), -200.0f);
    map.SetStopped(false);

    // A negative time (the debug scrub) restarts at 0 on the next frame.
    map.StartCameraTrack(0, -1.0f);
    EXPECT_EQ(MapMngProbe(map).GetCameraKey(), 0);
    Frames(1);
    EXPECT_EQ(map.GetTime(), 0.0f);
    EXPECT_EQ(MapMngProbe(map).GetCameraKey(), 1);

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
    EXPECT_EQ(MapMngProbe(map).GetCameraKey(), -1);
    // Origin, the half turn about y only.
    EXPECT_EQ(CameraZ(), 0.0f);
    EXPECT_NEAR(MapMngProbe(map).Camera().Transform().m[0][0], -1.0f, 1e-6f);
    EXPECT_NEAR(MapMngProbe(map).Camera().Transform().m[2][2], -1.0f, 1e-6f);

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
    EXPECT_TRUE(maptest::NearMatrix(MapMngProbe(map).Camera().SecondMatrix(), want, 1e-3f));

    // A quarter turn of yaw after the half turn: the camera looks along -x.
    const float s = std::sqrt(0.5f);
    map.ApplyCameraPose(SVec4(0, 0, 0, 1), SVec4(0, s, 0, s));
    SVec4 front, right, up;
    map.GetCameraAxes(&front, &right, &up);
    EXPECT_NEAR(front.x, -1.0f, 1e-6f);
    EXPECT_NEAR(right.z, 1.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    want.FromFloats(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_TRUE(maptest::NearMatrix(MapMngProbe(map).Camera().SecondMatrix(), want, 1e-5f));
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

// A map object drawn once on its own matrix: a two-node model whose node 1 moves along x
// with its motion's time, entered at the object's priority into a recording list.
class MapDrawAtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(packets.Init(1 << 12, 16), 0);
        list.Init(6);
        list.Clear();
        target = {&list, &list, 0};
        GpSetDrawTarget(&target);
        SRsc_Model_ExProbe(model).Frames().resize(2);
        SRsc_Model_ExProbe(model).Frames()[1].SetParent(&SRsc_Model_ExProbe(model).Frames()[0]);
        SGpMotionTrack track;
        track.nodeIndex = 1;
        track.position.AddKey(SVec3(0, 0, 0), 0);
        track.position.AddKey(SVec3(100, 0, 0), 100);
        SRsc_Model_ExProbe(model).Tracks().push_back(track);
        model.motionLength = 100.0f;
        d.Reset();
        *d.ModelSlot() = &model;
    }
    void TearDown() override { GpSetDrawTarget(nullptr); }
    // The matrix the world packet of the object points at.
    const SMatrix* WorldOfEntry() const {
        for (const auto& [prio, obj] : list.entries)
            if (auto* w = dynamic_cast<const WorldRefPacket*>(obj))
                return WorldRefPacketProbe(*w).GetMatrix();
        return nullptr;
    }

    SGpPacketBuffer packets;
    gametest::LoggedList list;
    SGpDrawTarget target{};
    SRsc_Model_Ex model;
    MapDraw d;
};

TEST_F(MapDrawAtTest, PosesTheModelOnceMadeAndDrawsItOnTheObjectMatrix) {
    d.SetDrawPriority(12);
    const SVec4 at(10, 20, 30, 1), turn(0, 0, 0, 0), size(2, 3, 4, 1);
    d.DrawAt(25.0f, &at, &turn, &size);
    const SGpObj_Model* instance = MapDrawProbe(d).GetInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(MapDrawProbe(d).GetAnimationTime(), 25.0f);
    EXPECT_EQ(MapDrawProbe(d).GetClock().GetTime(), 25.0f);
    // The pose of node 1 went back into the model, whose frame 0 is what is drawn.
    EXPECT_NEAR(model.GetFrame(1)->GetMatrix()->m[3][0], 25.0f, 1e-4f);
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.Bucket(12).back(), model.GetFrame(0));
    ASSERT_NE(WorldOfEntry(), nullptr);
    EXPECT_EQ(WorldOfEntry(), &MapDrawProbe(d).Matrix());
    SMatrix want;
    MatrixLoadIdentity(&want);
    want.m[0][0] = 2;
    want.m[1][1] = 3;
    want.m[2][2] = 4;
    want.m[3][0] = 10;
    want.m[3][1] = 20;
    want.m[3][2] = 30;
    EXPECT_TRUE(maptest::NearMatrix(MapDrawProbe(d).Matrix(), want));

    // The same instance later; a negative time leaves the pose, nothing given the identity.
    d.DrawAt(50.0f, nullptr, nullptr, nullptr);
    EXPECT_EQ(MapDrawProbe(d).GetInstance(), instance);
    EXPECT_NEAR(model.GetFrame(1)->GetMatrix()->m[3][0], 50.0f, 1e-4f);
    d.DrawAt(-1.0f, nullptr, nullptr, nullptr);
    EXPECT_EQ(MapDrawProbe(d).GetAnimationTime(), 50.0f);
    EXPECT_NEAR(model.GetFrame(1)->GetMatrix()->m[3][0], 50.0f, 1e-4f);
    MatrixLoadIdentity(&want);
    EXPECT_TRUE(maptest::NearMatrix(MapDrawProbe(d).Matrix(), want));
    // The reset lets the instance go; without a model nothing is drawn.
    d.Reset();
    EXPECT_EQ(MapDrawProbe(d).GetInstance(), nullptr);
    list.Clear();
    d.DrawAt(10.0f, nullptr, nullptr, nullptr);
    EXPECT_TRUE(list.entries.empty());
    EXPECT_EQ(MapDrawProbe(d).GetInstance(), nullptr);
}

TEST_F(MapDrawAtTest, TheRotationTurnsThePointsBeforeTheyAreScaled) {
    // A quarter turn of yaw takes +x to -z (right-handed, y up); the scale of z then
    // stretches it.
    const SVec4 yaw(0, 1.5707964f, 0, 0), size(1, 1, 3, 1);
    SMatrix m;
    BuildObjectMatrix(&m, nullptr, &yaw, &size);
    const float x[4] = {1, 0, 0, 1};
    float out[3] = {};
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t r = 0; r < 4; ++r)
            out[c] += x[r] * m.m[r][c];
    EXPECT_NEAR(out[0], 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(out[2]), 3.0f, 1e-5f);
}

TEST(MapMngDrawTest, AnObjectRangeDrawsOnlyObjectsWithAModelAndStaysInsideTheList) {
    SGpPacketBuffer packets;
    ASSERT_EQ(packets.Init(1 << 12, 16), 0);
    gametest::LoggedList list;
    list.Init(6);
    list.Clear();
    SGpDrawTarget target{&list, &list, 0};
    GpSetDrawTarget(&target);
    SRsc_Model_Ex model;
    SRsc_Model_ExProbe(model).Frames().resize(1);
    MapMng map;
    map.DispatchEvent(SProc::EVENT_INIT, 0);
    for (int32_t i : {0, 3, 4, 149})
        *map.GetObject(i)->ModelSlot() = &model;
    map.DrawObjectRange(-5, 4, 0.0f); // objects 0 and 3 of 0..3
    EXPECT_EQ(list.Bucket(40).size(), 4u);
    list.Clear();
    map.DrawObjectRange(140, 400, 0.0f); // 149 only
    EXPECT_EQ(list.Bucket(40).size(), 2u);
    EXPECT_NE(MapDrawProbe(*map.GetObject(149)).GetInstance(), nullptr);
    EXPECT_EQ(MapDrawProbe(*map.GetObject(4)).GetInstance(), nullptr);
    GpSetDrawTarget(nullptr);
}

// The fade sets both of the Game's ambient colours inside its window, from the map time
// it was set at, and ends itself outside it.
class MapFadeTest : public gametest::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        UseDevice(&dev);
        StartGame();
        map.DispatchEvent(SProc::EVENT_INIT, 0);
        const std::vector<uint8_t> bytes = WriteCamFile({}, Keys(100));
        ASSERT_TRUE(cam.Load(bytes.data(), bytes.size()));
        *map.TrackSlot(0) = &cam;
        map.SetActive(true);
    }
    SVec4 Ambient(SGpObj_Ambient* a) {
        a->Draw();
        return *GpGetAmbient();
    }
    plat::RecordingDevice dev{640, 480, false};
    MapMng map;
    CamRsc cam;
};

TEST_F(MapFadeTest, BothAmbientColoursFollowTheLerpInsideTheWindow) {
    map.StartCameraTrack(0, 10.0f);
    map.SetAmbientFade(0.0f, 0.2f, 1.0f, 1.0f, 1.0f, 0.6f, 0.0f, 0.5f, 20.0f);
    EXPECT_EQ(MapMngProbe(map).GetFadeStart(), 10.0f);
    EXPECT_EQ(MapMngProbe(map).GetFadeDuration(), 20.0f);
    const struct {
        float t;
        bool inside;
        float r, g, b;
    } cases[] = {{10.0f, true, 0.0f, 0.2f, 1.0f},
                 {15.0f, true, 0.25f, 0.3f, 0.75f},
                 {29.0f, true, 0.95f, 0.58f, 0.05f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        map.StartCameraTrack(0, c.t);
        map.UpdateAmbientFade();
        EXPECT_EQ(MapMngProbe(map).GetFadeStart(), 10.0f);
        for (SGpObj_Ambient* a : {game->GetAmbientPacket(), game->GetAmbientPacket2()}) {
            const SVec4 got = Ambient(a);
            EXPECT_NEAR(got.x, c.r, 1e-5f);
            EXPECT_NEAR(got.y, c.g, 1e-5f);
            EXPECT_NEAR(got.z, c.b, 1e-5f);
        }
    }
    EXPECT_EQ(game->GetAmbientPacket(), GameProbe(*game).GetAmbient(0));
    EXPECT_EQ(game->GetAmbientPacket2(), GameProbe(*game).GetAmbient(1));
    // At the window's end the fade is over and the colours stay as they were.
    map.StartCameraTrack(0, 30.0f);
    map.UpdateAmbientFade();
    EXPECT_EQ(MapMngProbe(map).GetFadeStart(), -1.0f);
    EXPECT_NEAR(Ambient(game->GetAmbientPacket()).x, 0.95f, 1e-5f);
    // Before a fade's start it ends too.
    map.SetAmbientFade(0, 0, 0, 1, 1, 1, 1, 1, 20.0f);
    map.StartCameraTrack(0, 5.0f);
    map.UpdateAmbientFade();
    EXPECT_EQ(MapMngProbe(map).GetFadeStart(), -1.0f);
    // A fade of no length never opens.
    map.SetAmbientFade(0, 0, 0, 1, 1, 1, 1, 1, 0.0f);
    map.UpdateAmbientFade();
    EXPECT_EQ(MapMngProbe(map).GetFadeStart(), -1.0f);
}

} // namespace

/*
 * Exercises the look-at camera on its own, then a started Game's camera, view angles and stage
 * lights. The bare camera goes through Reset, Set and Update in that order: Set stores the goal
 * and the factor, and Update moves the current target and rebuilds the matrix. The Game tests run
 * on a recording device; light values are written by a preset, sent out by the objects' Draw and
 * then read back with the Gp getters. Probes read the private state.
 */
#include "Game/Core/GameCamera.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Core/GameCameraProbe.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Core/SGpObj_MaterialProbe.h"
#include "tests/Vrek/Graphic/SGpObj_LightProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using gametest::DrawFixture;

namespace {

// A full turn in radians. Dividing by it gives angles as fractions of a turn: atan2(512, 512) is
// an eighth, 0.125.
constexpr float kPi2 = 6.2831855f;

void ExpectIdentity(const SMatrix& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.m[r][c], r == c ? 1.0f : 0.0f, 1e-6f) << r << "," << c;
}

// The device is a member, so it outlives TearDown, and it is handed over before StartGame so that
// the Game starts on it.
class CameraGame : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        UseDevice(&dev);
        StartGame();
    }
    plat::RecordingDevice dev{640, 480, false};
};

} // namespace

// The eye stands at z -512, yet the matrix is the identity: the view is moved forward by the same
// 512, which cancels the distance while there is no turn.
TEST(GameCamera, ResetCameraIsTheIdentityAndStaysSoWhenUpdated) {
    GameCamera camera;
    camera.Reset();
    EXPECT_EQ(GameCameraProbe(camera).GetEye().z, -512.0f);
    EXPECT_EQ(GameCameraProbe(camera).GetFactor(), 1.0f);
    ExpectIdentity(*camera.GetMatrix());
    for (int i = 0; i < 3; ++i)
        camera.Update();
    ExpectIdentity(*camera.GetMatrix());
}

TEST(GameCamera, TargetClosesByTheFactorAndTheMatrixLooksAtIt) {
    GameCamera camera;
    camera.Reset();
    camera.Set(SVec4(0, 0, -512, 1), SVec4(100, 0, 0, 1), 0.0f, 0.25f);
    EXPECT_EQ(GameCameraProbe(camera).GetCurrentTarget().x, 0.0f); // only factor 1.0 jumps
    // Each update closes a quarter of the gap that is left: 0 + 100 * 0.25 = 25, 25 + 75 * 0.25 =
    // 43.75, 43.75 + 56.25 * 0.25 = 57.8125.
    const float want[] = {25.0f, 43.75f, 57.8125f};
    for (float x : want) {
        camera.Update();
        EXPECT_FLOAT_EQ(GameCameraProbe(camera).GetCurrentTarget().x, x);
    }
    // Looking from (0, 0, -512) at the current target: a turn about Y only, and the eye
    // turned with it, moved forward by 512.
    const SMatrix& m = *camera.GetMatrix();
    // About 0.1124 radians. acos gives no sign, so the comparison below is of magnitudes.
    const float yaw = std::atan2(57.8125f, 512.0f);
    EXPECT_NEAR(std::fabs(std::acos(m.m[0][0])), std::fabs(yaw), 1e-5f);
    EXPECT_NEAR(m.m[1][1], 1.0f, 1e-6f);
    EXPECT_NEAR(m.m[0][1], 0.0f, 1e-6f);
    // With no turn, m[2][0] is 0 and m[2][2] is 1, so this row becomes zero, as after a reset.
    EXPECT_NEAR(m.m[3][0], -512.0f * m.m[2][0], 1e-3f);
    EXPECT_NEAR(m.m[3][1], 0.0f, 1e-6f);
    EXPECT_NEAR(m.m[3][2], 512.0f - 512.0f * m.m[2][2], 1e-3f);

    // Factor 1.0 moves the current target at once; the eye's x is kept negated.
    camera.Set(SVec4(7, 0, -512, 1), SVec4(-30, 5, 0, 1), 0.0f, 1.0f);
    EXPECT_EQ(GameCameraProbe(camera).GetCurrentTarget().x, -30.0f);
    EXPECT_EQ(GameCameraProbe(camera).GetEye().x, -7.0f);
}

TEST_F(CameraGame, GameResetsItsCameraAndSceneFrame) {
    GameCamera* camera = GameProbe(*game).GetCamera();
    // Factor 1.0 makes the target jump, so a single frame is enough to turn the matrix away from
    // the identity and give the reset something to undo.
    camera->Set(SVec4(0, 0, -512, 1), SVec4(100, 50, 0, 1), 0.1f, 1.0f);
    Frame(); // the Game's END updates the camera
    EXPECT_NE(game->GetCameraMatrix()->m[0][0], 1.0f);
    game->ResetCamera();
    ExpectIdentity(*game->GetCameraMatrix());
    game->GetSceneFrame()->GetWorldMatrix()->SetTranslation(4, 5, 6);
    game->ResetSceneFrame();
    ExpectIdentity(*game->GetSceneFrame()->GetWorldMatrix());
    ExpectIdentity(*game->GetSceneFrame()->GetMatrix());
}

TEST_F(CameraGame, PointViewAnglesGiveElevationAndBearingWithTheirSigns) {
    struct Case {
        int32_t priority;
        float x, y, dz;
        float elevation, bearing;
    };
    // With dz 0 the last two columns are the expected values. Priority 5 with y -2560 gives an
    // eighth of a turn, so that layer lies 2560 deep, against 512 for priority 0.
    const Case cases[] = {
        {0, 0, 0, 0, 0.0f, 0.0f},        {0, 512, 0, 0, 0.0f, 0.125f},
        {0, -512, 0, 0, 0.0f, -0.125f},  {0, 0, 512, 0, -0.125f, 0.0f},
        {0, 0, -512, 0, 0.125f, 0.0f},   {5, 0, -2560, 0, 0.125f, 0.0f},
        {3, 300, 512, 1024, 0.0f, 0.0f}, // only the formula below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // Starting from 9, a component left unwritten fails the checks.
        SVec2 out{9, 9};
        EXPECT_EQ(game->PointViewAngles(&out, c.priority, c.x, c.y, c.dz), &out);
        const float depth = game->LayerDepth(c.priority) + c.dz;
        // Elevation is measured against the flat distance hypot(x, depth) and has the opposite
        // sign to y: y -512 at depth 512 gives +0.125. Bearing keeps the sign of x.
        const float elevation =
            c.y == 0
                ? 0.0f
                : -std::copysign(std::atan2(std::fabs(c.y), std::hypot(c.x, depth)), c.y) / kPi2;
        EXPECT_NEAR(out.x, elevation, 1e-5f);
        const float bearing = c.dz == 0 ? c.bearing : std::atan2(c.x, depth) / kPi2;
        EXPECT_NEAR(out.y, bearing, 1e-5f);
        if (c.dz == 0) {
            EXPECT_NEAR(out.x, c.elevation, 1e-5f);
        }
    }
    // The vector form must agree with the table's second row.
    SVec3 p(512, 0, 0);
    SVec2 out;
    game->ProjectVec3(&out, 0, &p);
    EXPECT_NEAR(out.y, 0.125f, 1e-5f);
}

TEST_F(CameraGame, StageLightPresets) {
    SGpObj_Light* lights = GameProbe(*game).GetLights(1);
    SGpObj_Ambient* ambient = GameProbe(*game).GetAmbient(1);
    SGpObj_Material* material = GameProbe(*game).GetMaterial(0);
    // Resetting the cache first means that the getters report what these three draws sent, not
    // values left by an earlier preset.
    auto applied = [&] {
        GpResetDeviceCache();
        lights->Draw();
        ambient->Draw();
        material->Draw();
    };

    game->SetStageLights(1);
    applied();
    EXPECT_EQ(GpGetLightEnables(), 3u);
    EXPECT_NEAR(GpGetLightDirection(0)->x, -2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(GpGetLightDirection(0)->z, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(GpGetLightColor(1)->y, 0.7f, 1e-6f);
    EXPECT_NEAR(GpGetAmbient()->z, 0.6f, 1e-6f);
    EXPECT_EQ(SGpObj_MaterialProbe(*material).GetDiffuse().z, 8.0f); // as the stage has it
    EXPECT_NEAR(SGpObj_MaterialProbe(*material).GetAmbient().x, 0.6f, 1e-6f);

    // Stages 3 and 4 switch every light off but still set them.
    game->SetStageLights(3);
    EXPECT_EQ(SGpObj_LightProbe(*lights).GetEnableMask(), 0u);
    EXPECT_EQ(SGpObj_LightProbe(*lights).GetDirectionSet(), 7u);
    // Switched on by hand so that the directions set while the lights were off reach the getters.
    lights->SetEnables(7);
    applied();
    EXPECT_NEAR(GpGetLightDirection(1)->x, 1.0f / std::sqrt(3.0f), 1e-6f);
    EXPECT_NEAR(GpGetAmbient()->x, 0.9f, 1e-6f);
    game->SetStageLights(5);
    // The mask was 7 just before, so 0 here shows that the preset clears it rather than leaving it
    // alone.
    EXPECT_EQ(SGpObj_LightProbe(*lights).GetEnableMask(), 0u);
    applied();
    EXPECT_NEAR(GpGetAmbient()->x, 0.8f, 1e-6f);

    // Stage 2 must come last: the negative stage below is checked against its diffuse of 0.9.
    for (int32_t stage : {0, 6, 2}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        game->SetStageLights(stage);
        EXPECT_EQ(SGpObj_LightProbe(*lights).GetEnableMask(), stage == 2 ? 3u : 7u);
        applied();
        EXPECT_NEAR(GpGetAmbient()->x, 0.5f, 1e-6f);
        EXPECT_NEAR(SGpObj_MaterialProbe(*material).GetDiffuse().y, stage == 2 ? 0.9f : 1.0f,
                    1e-6f);
    }
    // A negative stage changes nothing.
    const SVec4 before = SGpObj_LightProbe(*lights).GetDirectionOf(0);
    game->SetStageLights(-1);
    EXPECT_EQ(SGpObj_LightProbe(*lights).GetDirectionOf(0).x, before.x);
    EXPECT_NEAR(SGpObj_MaterialProbe(*material).GetDiffuse().y, 0.9f, 1e-6f);
}

/*
 * Checks the drawing state and the draw-list entries that the Game sets up for its draw
 * priorities. One hand-written table holds the expected row of each priority; the first test holds
 * the priorities' names against it without a Game, the next holds a started Game's state sets
 * against it packet by packet. The later tests change cameras, distances, view modes, fades or the
 * overlay, run a frame where one is needed, and read the outcome from view matrices, the device
 * layer's getters, the list's buckets or quad vertices. Drawing a state set by hand makes its
 * values current, so the getters that follow describe the set drawn last.
 */
#include "Game/Core/DrawPriority.h"
#include "Game/Core/DrawPackets.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Core/GradientOverlayProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using gametest::DrawFixture;

namespace {

// Compares element by element without stopping, so one run lists each element that differs. The
// tolerance is absolute: near 65535 neighbouring floats lie 1/256 apart, so with 1e-4 the far
// views' translation has to match exactly.
void ExpectMatrixNear(const SMatrix& got, const SMatrix& want, float eps = 1e-4f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(got.m[r][c], want.m[r][c], eps) << "element " << r << "," << c;
}

// (x, y, z, 1) x m.
SVec3 Transform(const SMatrix& m, float x, float y, float z) {
    // Points are row vectors, so the translation is taken from row 3 of the matrix. The fourth
    // component is not computed, which suits the views tested here but would give wrong points for
    // a perspective projection.
    return SVec3(x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0],
                 x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1],
                 x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2]);
}

// Expected views are built from a preset for the rotation part plus a translation. Preset 4 takes
// a play-field point with y down to view space with y up: (240, 320, 0) moved by -512 in z becomes
// (240, -320, -512).
SMatrix Translated(int preset, float x, float y, float z) {
    SMatrix m = SMatrix::FromPreset(preset);
    m.SetTranslation(x, y, z);
    return m;
}

// The fixture's list and draw target come first, then the device, then the Game. The device is a
// member, so it outlives the inherited TearDown, which detaches it.
class DrawPriorities : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        UseDevice(&dev);
        StartGame();
    }
    // The sprite batch and the frame-sprite batch of a priority.
    std::vector<SGpObj*> Batches(int32_t i) {
        // The order is the order in which the Game enters them. Either pointer may be null for a
        // priority, so callers test each one before expecting it in a bucket.
        return {game->GetSpriteBatch(i), game->GetFrameSpriteBatch(i)};
    }
    // The viewport edges expected by the view-mode test are pixels on this 640 x 480 grid.
    plat::RecordingDevice dev{640, 480, false};
};

// One row of the priorities' table: distance, view (s screen, p play field, f far, w
// world, r world rotation), blend mode, depth mode (-1 none), shared opacity test, light set,
// ambient, material, fog (-1 none; 0 A, 1 B, 2 C) and depth clear packet (-1 none).
struct Row {
    // Also the expected LayerDepth of the priority and, negated, the z translation of its view for
    // the kinds 's', 'p' and 'f'.
    float distance;
    // 's' and 'p' expect the same view matrix; the letter tells them apart only when the names are
    // checked.
    char view;
    GpBlendMode blend;
    // An int rather than a GpDepthMode so that -1 can stand for no packet; it is cast only after
    // that test.
    int depth;
    bool test;
    // Each number is an index into the Game's shared packets of that kind, and light set 2 is the
    // one with all lights off. For clear, only packet 1 clears the depth buffer: rows 18 and 21
    // carry packet 0 and cause no device clear.
    int lights, ambient, material, fog, clear;
};
// clang-format off
const Row kTable[45] = {
    /*  0 */ {512,   's', kGpBlendAlpha,    -1,                       0,  -1, -1, -1, -1, -1},
    /*  1 */ {512,   's', kGpBlendAlpha,    -1,                       0,  -1, -1, -1, -1, -1},
    /*  2 */ {512,   's', kGpBlendAlpha,    -1,                       0,  -1, -1, -1, -1, -1},
    /*  3 */ {512,   'p', kGpBlendAdditive, -1,                       0,  -1, -1, -1, -1, -1},
    /*  4 */ {512,   'p', kGpBlendAlpha,    -1,                       0,  -1, -1, -1, -1, -1},
    /*  5 */ {2560,  'p', kGpBlendAlpha,    -1,                       0,  -1, -1, -1, -1, -1},
    /*  6 */ {2560,  'p', kGpBlendAdditive, -1,                       0,  -1, -1, -1, -1, -1},
    /*  7 */ {2560,  'p', kGpBlendAlpha,    -1,                       0,  -1, -1, -1, -1, -1},
    /*  8 */ {512,   'p', kGpBlendAlpha,    -1,                       0,  -1, -1, -1, -1, -1},
    /*  9 */ {512,   's', kGpBlendAlpha,    -1,                       0,  -1, -1, -1, -1, -1},
    /* 10 */ {65535, 'f', kGpBlendOff,      kGpDepthAlways,           0,  -1, -1, -1, -1, -1},
    /* 11 */ {2560,  'p', kGpBlendAdditive, kGpDepthLessEqual,        0,  -1, -1, -1, -1, -1},
    /* 12 */ {2560,  'p', kGpBlendAlpha,    kGpDepthLessEqual,        0,  -1, -1, -1, -1, -1},
    /* 13 */ {512,   'r', kGpBlendAdditive, kGpDepthLessEqual,        0,  -1, -1, -1, -1, -1},
    /* 14 */ {512,   'r', kGpBlendAdditive, kGpDepthLessEqual,        0,  -1, -1, -1, -1, -1},
    /* 15 */ {2560,  'p', kGpBlendAdditive, kGpDepthLessEqual,        0,  0,  -1, -1, -1, -1},
    /* 16 */ {2560,  'p', kGpBlendAdditive, kGpDepthLessEqualNoWrite, 0,  2,  -1, -1, -1, -1},
    /* 17 */ {2560,  'p', kGpBlendOff,      kGpDepthLessEqual,        0,  -1, -1, -1, -1, -1},
    /* 18 */ {2560,  'p', kGpBlendAlpha,    kGpDepthLessEqualNoWrite, 0,  -1, -1, -1, -1, 0},
    /* 19 */ {2760,  'p', kGpBlendOff,      kGpDepthLessEqual,        0,  0,  0,  -1, -1, 1},
    /* 20 */ {2760,  'p', kGpBlendOff,      kGpDepthLessEqual,        0,  0,  0,  -1, -1, -1},
    /* 21 */ {512,   'p', kGpBlendAlpha,    kGpDepthAlwaysNoWrite,    0,  -1, -1, -1, -1, 0},
    /* 22 */ {512,   'p', kGpBlendAdditive, kGpDepthLessEqualNoWrite, 0,  -1, -1, -1, -1, -1},
    /* 23 */ {512,   'p', kGpBlendAlpha,    kGpDepthLessEqualNoWrite, 0,  -1, -1, -1, -1, -1},
    /* 24 */ {512,   'p', kGpBlendAdditive, kGpDepthLessEqualNoWrite, 0,  -1, -1, -1, -1, -1},
    /* 25 */ {512,   'p', kGpBlendAlpha,    kGpDepthLessEqualNoWrite, 0,  -1, -1, -1, -1, -1},
    /* 26 */ {512,   'p', kGpBlendAdditive, kGpDepthLessEqualNoWrite, 0,  -1, -1, -1, -1, -1},
    /* 27 */ {512,   'p', kGpBlendAlpha,    kGpDepthLessEqualNoWrite, 0,  -1, -1, -1, -1, -1},
    /* 28 */ {2760,  'p', kGpBlendOff,      kGpDepthLessEqual,        0,  0,  0,  -1, 1,  1},
    /* 29 */ {512,   'p', kGpBlendAlpha,    kGpDepthAlwaysNoWrite,    0,  2,  -1, -1, 1,  -1},
    /* 30 */ {512,   'w', kGpBlendOff,      -1,                       0,  -1, -1, -1, -1, -1},
    /* 31 */ {512,   'w', kGpBlendAlpha,    kGpDepthAlwaysNoWrite,    0,  -1, -1, -1, 0,  -1},
    /* 32 */ {512,   'w', kGpBlendAlpha,    kGpDepthAlwaysNoWrite,    0,  -1, -1, -1, 1,  -1},
    /* 33 */ {512,   'w', kGpBlendAdditive, -1,                       0,  2,  2,  1,  1,  -1},
    /* 34 */ {512,   'w', kGpBlendAlpha,    kGpDepthLessEqual,        0,  2,  2,  1,  -1, -1},
    /* 35 */ {512,   'w', kGpBlendAlpha,    kGpDepthLessEqual,        0,  1,  1,  0,  -1, -1},
    /* 36 */ {512,   'w', kGpBlendAlpha,    kGpDepthLessEqual,        0,  -1, -1, -1, -1, -1},
    /* 37 */ {512,   'w', kGpBlendAlpha,    kGpDepthLessEqual,        1,  2,  -1, -1, 0,  -1},
    /* 38 */ {512,   'w', kGpBlendAlpha,    kGpDepthLessEqual,        1,  -1, -1, -1, 0,  -1},
    /* 39 */ {512,   'w', kGpBlendAlpha,    kGpDepthAlwaysNoWrite,    0,  2,  2,  1,  1,  -1},
    /* 40 */ {512,   'w', kGpBlendAlpha,    kGpDepthLessEqual,        0,  1,  1,  0,  0,  -1},
    /* 41 */ {512,   'w', kGpBlendAlpha,    kGpDepthAlways,           0,  1,  1,  -1, -1, -1},
    /* 42 */ {512,   'w', kGpBlendOff,      kGpDepthLessEqual,        0,  -1, -1, -1, -1, -1},
    /* 43 */ {512,   'r', kGpBlendOff,      kGpDepthLessEqual,        0,  2,  2,  -1, -1, -1},
    /* 44 */ {65535, 'f', kGpBlendOff,      kGpDepthAlways,           0,  -1, -1, -1, 0,  -1},
};
// clang-format on

// Every priority's name, spelt out so its words can be checked against its row.
#define NAMED(name)                                                                                \
    { name, #name }
// The order of this list plays no part, because each constant's value picks its row. A constant
// that is renumbered is therefore checked against the row of its new number.
const std::pair<int32_t, const char*> kNames[] = {
    NAMED(kPrioTop),           NAMED(kPrioFade),
    NAMED(kPrioScreen),        NAMED(kPrioNearAdd),
    NAMED(kPrioNear),          NAMED(kPrioFieldFront),
    NAMED(kPrioFieldAdd),      NAMED(kPrioField),
    NAMED(kPrioNearBack),      NAMED(kPrioScreenBack),
    NAMED(kPrioFarFront),      NAMED(kPrioFieldAddDepth),
    NAMED(kPrioFieldDepth),    NAMED(kPrioSkyAdd1),
    NAMED(kPrioSkyAdd2),       NAMED(kPrioFieldAddLit),
    NAMED(kPrioFieldGlow),     NAMED(kPrioFieldSolid),
    NAMED(kPrioFieldBlend),    NAMED(kPrioModelClear),
    NAMED(kPrioModel),         NAMED(kPrioNearOver),
    NAMED(kPrioNearGlow1),     NAMED(kPrioNearBlend1),
    NAMED(kPrioNearGlow2),     NAMED(kPrioNearBlend2),
    NAMED(kPrioNearGlow3),     NAMED(kPrioNearBlend3),
    NAMED(kPrioModelFogClear), NAMED(kPrioNearBackdrop),
    NAMED(kPrioWorldBase),     NAMED(kPrioWorldOverFogA),
    NAMED(kPrioWorldOverFogB), NAMED(kPrioWorldAdd),
    NAMED(kPrioWorldUnlit),    NAMED(kPrioWorldLit),
    NAMED(kPrioWorldDepth),    NAMED(kPrioWorldCutoutUnlit),
    NAMED(kPrioWorldCutout),   NAMED(kPrioWorldOverUnlit),
    NAMED(kPrioWorldLitFog),   NAMED(kPrioWorldLitOver),
    NAMED(kPrioWorldSolid),    NAMED(kPrioSky),
    NAMED(kPrioFarBack),
};
#undef NAMED

// What each word of a name promises about its row.
const std::pair<const char*, bool (*)(const Row&)> kWords[] = {
    {"Screen", [](const Row& r) { return r.view == 's'; }},
    {"Top", [](const Row& r) { return r.view == 's'; }},
    {"Fade", [](const Row& r) { return r.view == 's'; }},
    {"Near", [](const Row& r) { return r.view == 'p' && r.distance == 512.0f; }},
    {"Field", [](const Row& r) { return r.view == 'p' && r.distance == 2560.0f; }},
    {"Model",
     [](const Row& r) {
         // All four conditions belong to the word: rows 19, 20 and 28 are the opaque ones at 2760
         // with light set 0.
         return r.view == 'p' && r.distance == 2760.0f && r.blend == kGpBlendOff && r.lights == 0;
     }},
    {"World", [](const Row& r) { return r.view == 'w'; }},
    {"Sky", [](const Row& r) { return r.view == 'r'; }},
    {"Far", [](const Row& r) { return r.view == 'f'; }},
    {"Add", [](const Row& r) { return r.blend == kGpBlendAdditive; }},
    {"Glow",
     [](const Row& r) {
         // Additive blending alone is not enough; depth must be tested but not written. Row 16
         // qualifies, while row 15, which writes depth, does not.
         return r.blend == kGpBlendAdditive && r.depth == kGpDepthLessEqualNoWrite;
     }},
    {"Blend",
     [](const Row& r) { return r.blend == kGpBlendAlpha && r.depth == kGpDepthLessEqualNoWrite; }},
    {"Solid", [](const Row& r) { return r.blend == kGpBlendOff; }},
    {"Depth", [](const Row& r) { return r.depth == kGpDepthLessEqual; }},
    {"Over",
     [](const Row& r) { return r.depth == kGpDepthAlways || r.depth == kGpDepthAlwaysNoWrite; }},
    {"Lit", [](const Row& r) { return r.lights == 0 || r.lights == 1; }},
    {"Unlit", [](const Row& r) { return r.lights == 2; }},
    {"Fog", [](const Row& r) { return r.fog != -1; }},
    {"FogA", [](const Row& r) { return r.fog == 0; }},
    {"FogB", [](const Row& r) { return r.fog == 1; }},
    {"Clear", [](const Row& r) { return r.clear == 1; }},
    {"Cutout", [](const Row& r) { return r.test; }},
};

} // namespace

// The names' words, as the header's legend gives them, hold for the rows they name, and
// each row has one name.
TEST(DrawPriorityNames, EachNameSaysItsRow) {
    // Collects the priorities already named, to catch both duplicates and gaps.
    std::set<int32_t> named;
    for (const auto& [priority, name] : kNames) {
        SCOPED_TRACE(name);
        // These two stop the test on failure, because the value is used as an index into the table
        // below.
        ASSERT_GE(priority, 0);
        ASSERT_LT(priority, kDrawPriorities);
        EXPECT_TRUE(named.insert(priority).second) << "named twice";
        const std::string n = name;
        const Row& row = kTable[priority];
        for (const auto& [word, holds] : kWords) {
            // The search is by substring and case-sensitive. A name with "FogA" must therefore
            // satisfy both "Fog" and "FogA", while "Unlit" does not trigger "Lit" because its l is
            // small. Words without a rule, such as "Back" or "Base", are not checked.
            if (n.find(word) != std::string::npos) {
                EXPECT_TRUE(holds(row)) << word;
            }
        }
    }
    // Distinct values within 0 .. kDrawPriorities - 1 that reach the full count must cover the
    // whole range, so a priority missing from the list of names fails here.
    EXPECT_EQ(named.size(), size_t(kDrawPriorities));
}

TEST_F(DrawPriorities, EachPriorityHasTheStateSetOfItsRow) {
    // The loop runs to kDrawPriorities while the table's length is written as 45, so a new
    // priority needs a new row at the same time.
    for (int32_t i = 0; i < kDrawPriorities; ++i) {
        SCOPED_TRACE("priority " + std::to_string(i));
        const Row& row = kTable[i];
        SGpObj_StateSet* set = game->GetDrawState(i);
        EXPECT_EQ(game->LayerDepth(i), row.distance);
        EXPECT_EQ(set->GetPacket(kGpSlotCull), nullptr);
        EXPECT_EQ(set->GetPacket(kGpSlotProjection), GameProbe(*game).GetProjection(i));
        EXPECT_EQ(set->GetPacket(kGpSlotViewport), GameProbe(*game).GetViewport());
        EXPECT_EQ(set->GetPacket(kGpSlotClipRange), game->GetClipRange(0));
        EXPECT_EQ(set->GetPacket(kGpSlotView), game->GetView(i));
        // Compares by pointer, since the sets are meant to refer to the Game's shared packets and
        // not to equal copies. An index of -1 selects none of the three and so expects an empty
        // slot; kinds with only two packets pass nullptr as the third.
        auto shared = [](SGpObj* packet, int which, SGpObj* a, SGpObj* b, SGpObj* c) {
            SGpObj* want = which == 0 ? a : which == 1 ? b : which == 2 ? c : nullptr;
            EXPECT_EQ(packet, want);
        };
        shared(set->GetPacket(kGpSlotLight), row.lights, GameProbe(*game).GetLights(0),
               GameProbe(*game).GetLights(1), GameProbe(*game).GetLights(2));
        shared(set->GetPacket(kGpSlotAmbient), row.ambient, GameProbe(*game).GetAmbient(0),
               GameProbe(*game).GetAmbient(1), GameProbe(*game).GetAmbient(2));
        shared(set->GetPacket(kGpSlotMaterial), row.material, GameProbe(*game).GetMaterial(0),
               GameProbe(*game).GetMaterial(1), nullptr);
        // Slots 8 and 14 are asked for by number and must be empty in every set, whatever the row.
        EXPECT_EQ(set->GetPacket(8), nullptr);
        shared(set->GetPacket(kGpSlotFog), row.fog, GameProbe(*game).GetFog(0),
               GameProbe(*game).GetFog(1), nullptr);
        // The test for a negative mode comes before the cast, so -1 becomes an expected null
        // instead of an invalid mode. The blend mode needs no such test, as each row has one.
        EXPECT_EQ(set->GetPacket(kGpSlotDepth),
                  row.depth < 0 ? nullptr : GetZModePacket(GpDepthMode(row.depth)));
        EXPECT_EQ(set->GetPacket(kGpSlotClear),
                  row.clear < 0 ? nullptr : GetClearPacket(row.clear));
        EXPECT_EQ(set->GetPacket(kGpSlotBlend), GetBlendPacket(row.blend));
        // This slot is filled for all priorities: rows without the shared test expect opacity-test
        // packet 0, not null. The cast gives both arms of the choice one pointer type.
        EXPECT_EQ(set->GetPacket(kGpSlotAlphaTest),
                  row.test ? static_cast<SGpObj*>(GameProbe(*game).GetAlphaTest())
                           : GetOpacityTestPacket(0));
        EXPECT_EQ(set->GetPacket(14), nullptr);
    }
}

TEST_F(DrawPriorities, ViewsFollowTheirKindEveryFrame) {
    // A map camera moved, and a scene frame whose world matrix is moved: the world views
    // follow both (the frame mirrored in y and z), the rotation-only views neither.
    *game->GetMatrix3() = Translated(1, 10.0f, 20.0f, 30.0f);
    *game->GetSceneFrame()->GetWorldMatrix() = Translated(1, 1.0f, 2.0f, 3.0f);
    // The matrices were changed through pointers, so a frame has to run before the views can show
    // it.
    DrawFrame();
    const SMatrix turnX = SMatrix::FromPreset(4);
    for (int32_t i = 0; i < kDrawPriorities; ++i) {
        SCOPED_TRACE("priority " + std::to_string(i));
        const SMatrix& view = *game->GetView(i)->GetMatrix();
        switch (kTable[i].view) {
        case 's':
        case 'p':
            // For row 5 this is preset 4 with z at -2560. The moved camera and scene frame must
            // leave no trace here.
            ExpectMatrixNear(view, Translated(4, 0.0f, 0.0f, -kTable[i].distance));
            break;
        case 'f':
            ExpectMatrixNear(view, Translated(4, 0.0f, 0.0f, -65535.0f));
            break;
        case 'w':
            // The camera (10, 20, 30) and the frame (1, 2, 3) combine with the frame's y and z
            // negated: 10 + 1 = 11, 20 - 2 = 18, 30 - 3 = 27.
            ExpectMatrixNear(view, Translated(1, 11.0f, 18.0f, 27.0f));
            break;
        case 'r':
            ExpectMatrixNear(view, SMatrix::FromPreset(1));
            break;
        }
    }
    // The play-field view itself carries no distance; that translation is added per priority.
    ExpectMatrixNear(*game->GetPlayFieldView(), turnX);
}

TEST_F(DrawPriorities, ThePlaneAtEachDistanceShowsThePlayField) {
    // A play-field point at z = 0 lies on the plane of its priority, which the projection
    // shows as 480 x 640 units.
    DrawFrame();
    // These stand for the plane distances 512, 2560 and 2760, with priority 0 adding a screen view
    // at 512.
    for (int32_t i : {3, 5, 19, 0}) {
        const SVec3 p = Transform(*game->GetView(i)->GetMatrix(), 240.0f, 320.0f, 0.0f);
        EXPECT_NEAR(p.x, 240.0f, 1e-3f);
        EXPECT_NEAR(p.y, -320.0f, 1e-3f);
        EXPECT_NEAR(p.z, -game->LayerDepth(i), 1e-3f);
    }
    // A moved distance reaches the view at once and the projection with the next view
    // mode.
    game->SetLayerDepth(35, 1000.0f);
    game->SetLayerDepth(5, 3000.0f);
    DrawFrame();
    // One frame is enough for the view, with no change of view mode.
    EXPECT_NEAR(game->GetView(5)->GetMatrix()->m[3][2], -3000.0f, 1e-3f);
    // Setting the mode that is already in force still carries the changed distances into the
    // projections. Drawing the set of priority 35 then makes its projection the current one, which
    // must report 1000.
    game->SetViewMode(game->GetViewMode());
    game->GetDrawState(35)->Draw();
    EXPECT_EQ(GpGetProjectionParams()->distance, 1000.0f);
}

TEST_F(DrawPriorities, ViewModesSetSizesBaseViewAndViewport) {
    struct Case {
        int32_t mode;
        float w, h;
        // Both edges are inclusive. In mode 1, 853.33 units span 640 pixels, 0.75 pixel per unit,
        // so the field's 480 units take 360 pixels; centred, that is (640 - 360) / 2 = 140 up to
        // 499.
        int32_t left, right; // pixel edges of the viewport on the 640 x 480 grid
        SVec3 fieldRight;    // where (100, 0, 0) of a screen or play-field priority goes
        // Zero for the two upright modes. In the turned ones it matches the sign of the y that a
        // point on the positive x axis gets.
        int32_t sign;
    };
    const Case cases[] = {
        {0, 480.0f, 640.0f, 0, 639, {100, 0, -512}, 0},
        {1, 853.33f, 640.0f, 140, 499, {100, 0, -512}, 0},
        {2, 640.0f, 480.0f, 0, 639, {0, -100, -512}, -1},
        {3, 640.0f, 480.0f, 0, 639, {0, 100, -512}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        game->SetViewMode(c.mode);
        DrawFrame();
        EXPECT_EQ(game->GetViewMode(), c.mode);
        EXPECT_EQ(game->GetScreenRotationSign(), c.sign);
        // Distances 512, 2560 and 65535: the size follows the view mode alike for all three, while
        // the distance stays that of the priority.
        for (int32_t i : {0, 17, 44}) {
            game->GetDrawState(i)->Draw();
            const GpProjParams* proj = GpGetProjectionParams();
            EXPECT_EQ(proj->width, c.w);
            EXPECT_EQ(proj->height, c.h);
            EXPECT_EQ(proj->distance, game->LayerDepth(i));
        }
        game->GetDrawState(0)->Draw(); // the viewport after the projection
        EXPECT_EQ(GpGetViewportEdges()[0], c.left);
        EXPECT_EQ(GpGetViewportEdges()[2], c.right);
        // One screen and one play-field priority, both at distance 512, which is why the expected
        // z is -512 in each case.
        for (int32_t i : {1, 4}) {
            const SVec3 p = Transform(*game->GetView(i)->GetMatrix(), 100.0f, 0.0f, 0.0f);
            EXPECT_NEAR(p.x, c.fieldRight.x, 1e-3f);
            EXPECT_NEAR(p.y, c.fieldRight.y, 1e-3f);
            EXPECT_NEAR(p.z, c.fieldRight.z, 1e-3f);
        }
    }
}

TEST_F(DrawPriorities, SharedPacketsCarryTheirValues) {
    // Starts from an empty cache, so that the values read below come from the sets drawn here. The
    // draws build on each other and their order matters.
    GpResetDeviceCache();
    game->GetDrawState(19)->Draw(); // lights and ambient A, depth clear
    // Bits 0 to 2 set: the three lights of set A are on.
    EXPECT_EQ(GpGetLightEnables(), 7u);
    const float r = 1.0f / std::sqrt(3.0f);
    EXPECT_NEAR(GpGetLightDirection(0)->x, -r, 1e-6f);
    // Directions are expected at unit length: here a y of -0.5 divided by the vector's length of
    // 1.5, about -0.333.
    EXPECT_NEAR(GpGetLightDirection(1)->y, -0.5f / 1.5f, 1e-6f);
    EXPECT_NEAR(GpGetLightColor(0)->x, 0.9f, 1e-6f);
    EXPECT_NEAR(GpGetLightColor(2)->z, 0.3f, 1e-6f);
    EXPECT_EQ(GpGetAmbient()->x, 0.5f);
    EXPECT_EQ(GpGetClipRange()->x, 8.0f);
    EXPECT_EQ(GpGetClipRange()->y, 65535.0f);
    EXPECT_EQ(GpGetDepthMode(), kGpDepthLessEqual);
    EXPECT_EQ(GpGetBlendMode(), kGpBlendOff);

    game->GetDrawState(16)->Draw(); // lights C: all off, nothing else of them applied
    EXPECT_EQ(GpGetLightEnables(), 0u);
    // Still the colour left by set 19, which shows that a set with its lights off does not
    // overwrite light colours.
    EXPECT_NEAR(GpGetLightColor(0)->x, 0.9f, 1e-6f);

    game->GetDrawState(37)->Draw(); // the shared opacity test and fog A
    EXPECT_EQ(GpGetAlphaFunction(), 6);
    EXPECT_EQ(GpGetAlphaReference(), 0.5f);
    // Fog A sets its range and colour although it leaves fog switched off.
    EXPECT_EQ(GpGetFogEnable(), 0);
    EXPECT_EQ(GpGetFogRange()->y, 7000.0f);
    EXPECT_NEAR(GpGetFogColor()->z, 0.25f, 1e-6f);

    game->GetDrawState(33)->Draw(); // ambient C and material B
    EXPECT_EQ(GpGetAmbient()->x, 1.0f);
    EXPECT_EQ(GpGetMaterialRecord()->Diffuse.r, 1.0f);
    EXPECT_EQ(GpGetBlendMode(), kGpBlendAdditive);

    // No state set uses clip range 1, so its values are read from the packet itself and not
    // through a draw.
    EXPECT_EQ(game->GetClipRange(1)->Get()->x, 512.0f);
    EXPECT_EQ(game->GetClipRange(1)->Get()->y, 65535.0f);
}

TEST_F(DrawPriorities, DepthIsClearedAtPriorities19And28Only) {
    DrawFrame();
    dev.ClearCalls();
    plat::RecordingDevice logged; // a logging twin for the executed list
    // Only the execution runs on the local device. The fixture's own is put back at once, because
    // the local one is destroyed at the end of the test, before TearDown runs.
    GpSetDevice(&logged);
    list.Execute();
    GpSetDevice(&dev);
    int32_t clears = 0;
    for (const plat::DeviceCall& call : logged.CallsOf(plat::Op::Clear)) {
        // Equality with the single flag also rules out a clear that touches the colour target.
        EXPECT_EQ(call.b, plat::D3DCLEAR_ZBUFFER);
        ++clears;
    }
    // One for each row with clear packet 1. The count alone does not say which priorities cleared;
    // the state-set test ties the packets to rows 19 and 28.
    EXPECT_EQ(clears, 2);
}

TEST_F(DrawPriorities, DrawEntersEachPrioritysSetFirstThenChildrenThenBatches) {
    // A child that enters a drawable at priorities 3 and 44.
    struct Marker : SGpObj {};
    // Static because a local class may not use automatic variables of the function around it.
    static Marker m3, m44;
    class Child : public SProc {
    public:
        void HandleInit(int32_t) override { SetName("Child"); }
        void HandleDraw(int32_t) override {
            m3.EntryPrio(3);
            m44.EntryPrio(44);
        }
    };
    game->CreateChild(GAME_LAYER_STAGE, new Child, 0);
    Frame(); // the child runs from the next frame
    SGpObj* identity = GetTransformPacket(1);
    // Two frames, so that entries left over from the first or entered only once would show up.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        DrawFrame();
        for (int32_t i = 0; i < kDrawPriorities; ++i) {
            SCOPED_TRACE("priority " + std::to_string(i));
            // The expected bucket is built in drawing order. For priority 3 it is the state set,
            // the child's marker, then identity and sprite batch, then identity and frame-sprite
            // batch, leaving out a batch that is null.
            std::vector<SGpObj*> want = {game->GetDrawState(i)};
            if (i == 44) want.insert(want.end(), {identity, GameProbe(*game).GetFieldQuad(), &m44});
            if (i == 3) want.push_back(&m3);
            // The sprite batch and the frame-sprite batch, each after the identity world.
            for (SGpObj* batch : Batches(i)) {
                // The identity transform is expected even when the batch after it is null.
                want.push_back(identity);
                if (batch) want.push_back(batch);
            }
            if (i == 1) want.insert(want.end(), {identity, GameProbe(*game).GetBorderMask()});
            EXPECT_EQ(list.Bucket(i), want);
        }
        // The field quad is the first drawable after the far set; nothing but the default
        // priority's change touches other buckets.
        const auto order = list.DrawOrder();
        // Entry 1, not checked here, is the identity transform between the far state set and the
        // field quad; the bucket comparison covers it.
        ASSERT_GE(order.size(), 3u);
        EXPECT_EQ(order[0].second, game->GetDrawState(44));
        EXPECT_EQ(order[2].second, GameProbe(*game).GetFieldQuad());
        for (const auto& [prio, obj] : list.entries)
            EXPECT_LT(prio, kDrawPriorities);
    }
    EXPECT_EQ(target.defaultPriority, 10); // the overlay's priority, set every frame
}

TEST_F(DrawPriorities, FadeStepsLinearlyAndDrawsAtItsPriority) {
    FadeRecord* fade = GameProbe(*game).GetFade();
    FadeRecordProbe fadeState(*fade);
    EXPECT_EQ(fadeState.GetCurrent(), 1.0f);
    DrawFrame();
    // Bucket 2 serves as the baseline of a screen priority with nothing extra. The two more in
    // bucket 1 are the identity transform and the border mask; a fade quad would add further
    // entries.
    EXPECT_TRUE(list.Bucket(1).size() == list.Bucket(2).size() + 2); // mask, no fade quad

    // The first argument is one less than the priority drawn at, so 4 gives 5 and 0 gives 1.
    game->Fade(4, 0.0f, 30); // at priority 5
    DrawFrame();             // drawn at 1.0, then one step
    EXPECT_FLOAT_EQ(fadeState.GetCurrent(), 1.0f - 1.0f / 30.0f);
    DrawFrame();
    const std::vector<SGpObj*> at5 = list.Bucket(5);
    ASSERT_GE(at5.size(), 2u);
    EXPECT_EQ(at5[at5.size() - 2], GetTransformPacket(1));
    EXPECT_EQ(at5.back(), fadeState.GetQuad());
    const auto& v = SGpObj_PrimIndexedProbe(*fadeState.GetQuad()).GetVertices();
    // The second frame draws the value 29/30. Below 1 the quad is black with an opacity of 1 minus
    // the value, here 1/30.
    const SVec4 faint(0, 0, 0, 1.0f / 30.0f);
    EXPECT_EQ(v[0].colour, ColorToD3D(&faint));
    // Two frames have run, and these 28 complete the 30 steps; the end value must then be exactly
    // 0.
    for (int f = 2; f < 30; ++f)
        Frame();
    EXPECT_EQ(fadeState.GetCurrent(), 0.0f);
    EXPECT_EQ(fadeState.GetCounter(), 30);

    // Zero frames: the target at once; values beyond 2 are clamped when drawn.
    game->Fade(0, 2.5f, 0);
    EXPECT_EQ(fadeState.GetCurrent(), 2.5f);
    // Draw clamps the stored value itself, not just the colour made from it: 2.5 reads back as 2.
    // The scale runs from 0, opaque black, through 1, nothing drawn, to 2, opaque white. The
    // reference to the vertices taken earlier shows each new colour.
    fade->Draw();
    EXPECT_EQ(fadeState.GetCurrent(), 2.0f);
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu); // white, opaque
    fadeState.SetCurrent(-0.5f);
    fade->Draw();
    EXPECT_EQ(fadeState.GetCurrent(), 0.0f);
    EXPECT_EQ(v[3].colour, 0xFF000000u);

    // A target of 1.0 draws nothing once reached.
    game->Fade(0, 1.0f, 0);
    DrawFrame();
    EXPECT_EQ(list.Bucket(1).size(), list.Bucket(2).size() + 2);
}

TEST_F(DrawPriorities, OverlayIsOffButDrawsItsCornersWhenAModeIsSet) {
    GradientOverlay* overlay = GameProbe(*game).GetOverlay();
    EXPECT_EQ(GradientOverlayProbe(*overlay).GetMode(), 0);
    EXPECT_EQ(overlay->ColorAt(1)->y, 0.05f);
    EXPECT_EQ(overlay->ColorAt(3)->z, 0.05f);
    DrawFrame();
    // Bucket 11 is the baseline here: with mode 0 the overlay adds nothing to bucket 10.
    EXPECT_EQ(list.Bucket(10).size(), list.Bucket(11).size());
    game->SetOverlayMode(1);
    game->SetOverlayColor(2, SVec4(0, 0, 1, 1));
    DrawFrame();
    const std::vector<SGpObj*> at10 = list.Bucket(10);
    ASSERT_EQ(at10.size(), list.Bucket(11).size() + 3);
    const size_t n = at10.size();
    // The overlay brings its own blend packet because the state set of priority 10 has blending
    // off, which would ignore the corners' opacity.
    EXPECT_EQ(at10[n - 3], GetBlendPacket(kGpBlendAlpha));
    EXPECT_EQ(at10[n - 2], GetTransformPacket(1));
    EXPECT_EQ(at10[n - 1], GradientOverlayProbe(*overlay).GetQuad());
    EXPECT_EQ(
        SGpObj_PrimIndexedProbe(*GradientOverlayProbe(*overlay).GetQuad()).GetVertices()[2].colour,
        0xFF0000FFu);
    // Corner 0 was not set and must keep its own colour, so setting corner 2 did not spill over to
    // it.
    EXPECT_EQ(
        SGpObj_PrimIndexedProbe(*GradientOverlayProbe(*overlay).GetQuad()).GetVertices()[0].colour,
        ColorToD3D(overlay->ColorAt(0)));
}

TEST_F(DrawPriorities, FieldQuadAndBorderMaskCoverTheirRectangles) {
    const auto& field = SGpObj_PrimIndexedProbe(*GameProbe(*game).GetFieldQuad()).GetVertices();
    ASSERT_EQ(field.size(), 4u);
    // Vertex order is top left, top right, bottom left, bottom right, with y growing downwards.
    const float corners[4][2] = {{-240, -320}, {240, -320}, {-240, 320}, {240, 320}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(field[k].x, corners[k][0]);
        EXPECT_EQ(field[k].y, corners[k][1]);
        EXPECT_EQ(field[k].colour, 0xFF000000u);
    }
    const auto& mask = SGpObj_PrimIndexedProbe(*GameProbe(*game).GetBorderMask()).GetVertices();
    ASSERT_EQ(mask.size(), 16u);
    // Top-left and bottom-right corner of each of the four quads.
    const float rects[4][4] = {{-512, -320, -240, 320},
                               {240, -320, 512, 320},
                               {-512, -384, 512, -320},
                               {-512, 320, 512, 384}};
    // The quads are the left, right, top and bottom strips around the 480 x 640 field. They reach
    // x = 512, beyond the 426.67 units that half the width of view mode 1 shows, so no gap is left
    // at the sides. Vertex 3 of each quad is its bottom-right corner.
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(mask[q * 4].x, rects[q][0]);
        EXPECT_EQ(mask[q * 4].y, rects[q][1]);
        EXPECT_EQ(mask[q * 4 + 3].x, rects[q][2]);
        EXPECT_EQ(mask[q * 4 + 3].y, rects[q][3]);
        EXPECT_EQ(mask[q * 4 + 1].colour, 0xFF000033u);
    }
}

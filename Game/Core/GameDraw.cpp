// The Game's draw priorities: the 45 render-state sets, their projections and views, the
// view modes and the stage lights.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"

// Enters a single packet of a priority's state set into that same priority, for code that needs
// one state again without the whole set. An empty slot enters nothing.
void EnterDrawStatePacket(int32_t priority, GpStateSlot slot) {
    Game* game = Game::Instance();
    if (SGpObj* packet = game->GetDrawState(priority)->GetPacket(slot)) packet->EntryPrio(priority);
}

namespace {

// How a priority's view is made.
enum ViewKind : uint8_t {
    kViewScreen,    // set by SetViewMode only: the play field 1:1 at the priority's plane
    kViewField,     // the play-field view, moved back to the priority's distance
    kViewFar,       // the screen view at the far clip distance
    kViewWorld,     // base, play field, camera object, scene frame and map camera
    kViewWorldTurn, // the same without translations: sky and far scenery
};

// The letters below are plain array indices, and -1 leaves the matching slot of the state set
// unfilled.
constexpr int8_t kNone = -1;
// Light sets and ambients A, B, C; materials and fogs A, B.
constexpr int8_t A = 0, B = 1, C = 2;

// The row number is the priority. BuildDrawStates picks the shared packets from a row and
// InitialLayerDepth reads its distance. The views themselves are computed from the index lists in
// SetViewMode and UpdateViewMatrices, so a priority that changes its view kind has to move between
// those lists as well.
struct PriorityRow {
    float distance;
    ViewKind view;
    GpBlendMode blend;
    int8_t depth;     // a GpDepthMode, or none
    bool opacityTest; // the shared test (opacity above 0.5)
    int8_t lights, ambient, material, fog;
    int8_t clear; // the depth clear packet, or none
};

// clang-format off
constexpr PriorityRow kRows[kDrawPriorities] = {
    /*  0 */ {512,   kViewScreen,    kGpBlendAlpha,    kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /*  1 */ {512,   kViewScreen,    kGpBlendAlpha,    kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /*  2 */ {512,   kViewScreen,    kGpBlendAlpha,    kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /*  3 */ {512,   kViewField,     kGpBlendAdditive, kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /*  4 */ {512,   kViewField,     kGpBlendAlpha,    kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /*  5 */ {2560,  kViewField,     kGpBlendAlpha,    kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /*  6 */ {2560,  kViewField,     kGpBlendAdditive, kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /*  7 */ {2560,  kViewField,     kGpBlendAlpha,    kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /*  8 */ {512,   kViewField,     kGpBlendAlpha,    kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /*  9 */ {512,   kViewScreen,    kGpBlendAlpha,    kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /* 10 */ {65535, kViewFar,       kGpBlendOff,      kGpDepthAlways,           false, kNone, kNone, kNone, kNone, kNone},
    /* 11 */ {2560,  kViewField,     kGpBlendAdditive, kGpDepthLessEqual,        false, kNone, kNone, kNone, kNone, kNone},
    /* 12 */ {2560,  kViewField,     kGpBlendAlpha,    kGpDepthLessEqual,        false, kNone, kNone, kNone, kNone, kNone},
    /* 13 */ {512,   kViewWorldTurn, kGpBlendAdditive, kGpDepthLessEqual,        false, kNone, kNone, kNone, kNone, kNone},
    /* 14 */ {512,   kViewWorldTurn, kGpBlendAdditive, kGpDepthLessEqual,        false, kNone, kNone, kNone, kNone, kNone},
    /* 15 */ {2560,  kViewField,     kGpBlendAdditive, kGpDepthLessEqual,        false, A,     kNone, kNone, kNone, kNone},
    /* 16 */ {2560,  kViewField,     kGpBlendAdditive, kGpDepthLessEqualNoWrite, false, C,     kNone, kNone, kNone, kNone},
    /* 17 */ {2560,  kViewField,     kGpBlendOff,      kGpDepthLessEqual,        false, kNone, kNone, kNone, kNone, kNone},
    /* 18 */ {2560,  kViewField,     kGpBlendAlpha,    kGpDepthLessEqualNoWrite, false, kNone, kNone, kNone, kNone, 0},
    /* 19 */ {2760,  kViewField,     kGpBlendOff,      kGpDepthLessEqual,        false, A,     A,     kNone, kNone, 1},
    /* 20 */ {2760,  kViewField,     kGpBlendOff,      kGpDepthLessEqual,        false, A,     A,     kNone, kNone, kNone},
    /* 21 */ {512,   kViewField,     kGpBlendAlpha,    kGpDepthAlwaysNoWrite,    false, kNone, kNone, kNone, kNone, 0},
    /* 22 */ {512,   kViewField,     kGpBlendAdditive, kGpDepthLessEqualNoWrite, false, kNone, kNone, kNone, kNone, kNone},
    /* 23 */ {512,   kViewField,     kGpBlendAlpha,    kGpDepthLessEqualNoWrite, false, kNone, kNone, kNone, kNone, kNone},
    /* 24 */ {512,   kViewField,     kGpBlendAdditive, kGpDepthLessEqualNoWrite, false, kNone, kNone, kNone, kNone, kNone},
    /* 25 */ {512,   kViewField,     kGpBlendAlpha,    kGpDepthLessEqualNoWrite, false, kNone, kNone, kNone, kNone, kNone},
    /* 26 */ {512,   kViewField,     kGpBlendAdditive, kGpDepthLessEqualNoWrite, false, kNone, kNone, kNone, kNone, kNone},
    /* 27 */ {512,   kViewField,     kGpBlendAlpha,    kGpDepthLessEqualNoWrite, false, kNone, kNone, kNone, kNone, kNone},
    /* 28 */ {2760,  kViewField,     kGpBlendOff,      kGpDepthLessEqual,        false, A,     A,     kNone, B,     1},
    /* 29 */ {512,   kViewField,     kGpBlendAlpha,    kGpDepthAlwaysNoWrite,    false, C,     kNone, kNone, B,     kNone},
    /* 30 */ {512,   kViewWorld,     kGpBlendOff,      kNone,                    false, kNone, kNone, kNone, kNone, kNone},
    /* 31 */ {512,   kViewWorld,     kGpBlendAlpha,    kGpDepthAlwaysNoWrite,    false, kNone, kNone, kNone, A,     kNone},
    /* 32 */ {512,   kViewWorld,     kGpBlendAlpha,    kGpDepthAlwaysNoWrite,    false, kNone, kNone, kNone, B,     kNone},
    /* 33 */ {512,   kViewWorld,     kGpBlendAdditive, kNone,                    false, C,     C,     B,     B,     kNone},
    /* 34 */ {512,   kViewWorld,     kGpBlendAlpha,    kGpDepthLessEqual,        false, C,     C,     B,     kNone, kNone},
    /* 35 */ {512,   kViewWorld,     kGpBlendAlpha,    kGpDepthLessEqual,        false, B,     B,     A,     kNone, kNone},
    /* 36 */ {512,   kViewWorld,     kGpBlendAlpha,    kGpDepthLessEqual,        false, kNone, kNone, kNone, kNone, kNone},
    /* 37 */ {512,   kViewWorld,     kGpBlendAlpha,    kGpDepthLessEqual,        true,  C,     kNone, kNone, A,     kNone},
    /* 38 */ {512,   kViewWorld,     kGpBlendAlpha,    kGpDepthLessEqual,        true,  kNone, kNone, kNone, A,     kNone},
    /* 39 */ {512,   kViewWorld,     kGpBlendAlpha,    kGpDepthAlwaysNoWrite,    false, C,     C,     B,     B,     kNone},
    /* 40 */ {512,   kViewWorld,     kGpBlendAlpha,    kGpDepthLessEqual,        false, B,     B,     A,     A,     kNone},
    /* 41 */ {512,   kViewWorld,     kGpBlendAlpha,    kGpDepthAlways,           false, B,     B,     kNone, kNone, kNone},
    /* 42 */ {512,   kViewWorld,     kGpBlendOff,      kGpDepthLessEqual,        false, kNone, kNone, kNone, kNone, kNone},
    /* 43 */ {512,   kViewWorldTurn, kGpBlendOff,      kGpDepthLessEqual,        false, C,     C,     kNone, kNone, kNone},
    /* 44 */ {65535, kViewFar,       kGpBlendOff,      kGpDepthAlways,           false, kNone, kNone, kNone, A,     kNone},
};
// clang-format on

// Width and height of the picture in each view mode.
constexpr float kModeSize[kViewModes][2] = {
    {480.0f, 640.0f}, {853.33f, 640.0f}, {640.0f, 480.0f}, {640.0f, 480.0f}};

// All state sets use the range from 8 to 65535. The range starting at 512 goes into none of them
// here; its far end serves as the depth of the far views.
constexpr float kClipNear = 8.0f, kClipFarNear = 512.0f, kClipFar = 65535.0f;

// A mode outside the table, such as -1, falls back to 0, so the result can index kModeSize
// directly.
int32_t ModeIndex(int32_t mode) {
    return mode >= 0 && mode < kViewModes ? mode : 0;
}

// The screen's view at distance d: the base view turned half a turn about X, pushed d
// back.
SMatrix ScreenView(const SMatrix& base, float d) {
    // Angles are in turns, so 0.5 is 180 degrees and flips y and z. The translation is set after
    // the turn and replaces the one in the base, which puts d straight along the view's z.
    SMatrix v = base;
    v.RotateX(0.5f);
    v.SetTranslation(0.0f, 0.0f, -d);
    return v;
}

// The scene frame's world matrix mirrored in y and z; with translation, or with none.
SMatrix MirroredFrame(const SMatrix& world, bool translation) {
    // Mirroring on both sides of the matrix flips an element once for each of its indices that is
    // y or z. Elements with one such index change sign, while m[1][2], m[2][1] and the diagonal
    // flip twice and stay as they are. A translation of (10, 20, 30) becomes (10, -20, -30).
    SMatrix f = world;
    f.m[0][1] = -f.m[0][1];
    f.m[0][2] = -f.m[0][2];
    f.m[1][0] = -f.m[1][0];
    f.m[2][0] = -f.m[2][0];
    if (translation) {
        f.m[3][1] = -f.m[3][1];
        f.m[3][2] = -f.m[3][2];
    } else {
        f.SetTranslation(0.0f, 0.0f, 0.0f);
    }
    return f;
}

SMatrix Rotation(const SMatrix& m) {
    SMatrix r = m;
    r.SetTranslation(0.0f, 0.0f, 0.0f);
    return r;
}

} // namespace

// Wires each priority's state set to packets owned by the Game, then fills those packets. The sets
// refer to the packets and do not copy them, so filling them after the wiring works, and later
// changes by SetViewMode, UpdateViewMatrices or SetStageLights reach the sets without another
// build. The layer depths must hold their values before this runs, because the closing SetViewMode
// builds the projections from them.
void Game::BuildDrawStates() {
    for (int32_t i = 0; i < kDrawPriorities; ++i) {
        const PriorityRow& row = kRows[i];
        SGpObj_StateSet& set = m_drawStates[i];
        set.SetPacket(kGpSlotProjection, &m_projections[i]);
        set.SetPacket(kGpSlotViewport, &m_viewport);
        set.SetPacket(kGpSlotClipRange, &m_clipRanges[A]);
        set.SetPacket(kGpSlotView, &m_views[i]);
        set.SetPacket(kGpSlotBlend, GetBlendPacket(row.blend));
        // Projection, viewport, clip range, view, blend and alpha test are filled for each
        // priority; the slots after this one only where the row names a packet.
        set.SetPacket(kGpSlotAlphaTest, row.opacityTest ? static_cast<SGpObj*>(&m_alphaTest)
                                                        : GetOpacityTestPacket(0));
        if (row.lights != kNone) set.SetPacket(kGpSlotLight, &m_lights[row.lights]);
        if (row.ambient != kNone) set.SetPacket(kGpSlotAmbient, &m_ambients[row.ambient]);
        if (row.material != kNone) set.SetPacket(kGpSlotMaterial, &m_materials[row.material]);
        if (row.fog != kNone) set.SetPacket(kGpSlotFog, &m_fogs[row.fog]);
        if (row.depth != kNone) set.SetPacket(kGpSlotDepth, GetZModePacket(GpDepthMode(row.depth)));
        if (row.clear != kNone) set.SetPacket(kGpSlotClear, GetClearPacket(row.clear));
    }

    m_clipRanges[A].Set(kClipNear, kClipFar);
    m_clipRanges[B].Set(kClipFarNear, kClipFar);
    SGpObj_Light& lightsA = m_lights[A];
    // One bit enables one light, so 7 turns on all three and 0 turns them all off.
    lightsA.SetEnables(7);
    lightsA.SetDirection(0, -1.0f, -1.0f, -1.0f);
    lightsA.SetDirection(1, 1.0f, -0.5f, -1.0f);
    lightsA.SetDirection(2, 0.0f, -1.0f, -0.2f);
    lightsA.SetColor(0, 0.9f, 0.9f, 0.9f);
    lightsA.SetColor(1, 0.3f, 0.3f, 0.3f);
    lightsA.SetColor(2, 0.3f, 0.3f, 0.3f);
    m_ambients[A].SetColor(0.5f, 0.5f, 0.5f);
    SGpObj_Light& lightsB = m_lights[B];
    lightsB.SetEnables(7);
    lightsB.SetDirection(0, -1.0f, -1.0f, -1.0f);
    lightsB.SetDirection(1, 1.0f, 1.0f, 1.0f);
    lightsB.SetDirection(2, 0.0f, -1.0f, -1.0f);
    for (int32_t l = 0; l < 3; ++l)
        lightsB.SetColor(l, 1.0f, 1.0f, 1.0f);
    m_ambients[B].SetColor(0.5f, 0.5f, 0.5f);
    // Both materials start white. SetStageLights later rewrites material A and leaves B alone.
    for (SGpObj_Material& material : m_materials) {
        material.SetDiffuse(1.0f, 1.0f, 1.0f, 1.0f);
        material.SetAmbient(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Set C has its lights off and a full ambient, so surfaces drawn with it get even light
    // whatever way they face.
    m_ambients[C].SetColor(1.0f, 1.0f, 1.0f);
    m_lights[C].SetEnables(0);
    m_fogs[B].SetEnable(0);
    m_fogs[A].SetEnable(0);
    // Colour and range are stored in fog A although it starts disabled, so they are in place once
    // it is switched on.
    m_fogs[A].SetColor(0.05f, 0.0f, 0.25f);
    m_fogs[A].SetRange(0.0f, 7000.0f);
    m_alphaTest.SetFunction(6);
    m_alphaTest.SetReference(0.5f);
    // Until the application sets the display's mode the projections would be empty.
    SetViewMode(m_viewMode);
}

// Rebuilds what depends on the picture's shape: the projections, the base view, the viewport and
// the views of the four screen priorities. The remaining views are derived from matrices by
// UpdateViewMatrices, so they follow the new base view only when that runs next.
void Game::SetViewMode(int32_t mode) {
    mode = ModeIndex(mode);
    const float w = kModeSize[mode][0], h = kModeSize[mode][1];
    // Each projection takes the depth by which its view is pushed back, which keeps one unit equal
    // to one picture unit at that plane. Priorities 10 and 44 get theirs again in
    // UpdateViewMatrices, from the far clip distance.
    for (int32_t i = 0; i < kDrawPriorities; ++i)
        m_projections[i].Set(w, h, m_layerDepths[i]);
    SMatrix& base = m_matrices[kBaseView];
    base.LoadPreset(1);
    // Modes 2 and 3 turn the picture a quarter turn in opposite directions for a display lying on
    // its side.
    if (mode == 2) base.RotateZ(-0.25f);
    if (mode == 3) base.RotateZ(0.25f);
    // Both viewports are centred on the origin: x from -320 to 320 and y from -240 to 240 for the
    // turned modes. Mode 1 shares the upright 480 by 640 viewport with mode 0, but its projection
    // is 853.33 units wide, so a field 480 units wide covers 0.5625 of the width.
    if (mode >= 2)
        m_viewport.Set(-320.0f, -240.0f, 640.0f, 480.0f);
    else
        m_viewport.Set(-240.0f, -320.0f, 480.0f, 640.0f);
    // One view serves all four screen priorities, built from the depth of layer 1. Their
    // projections use their own depths, so the four have to stay equal; the table starts each at
    // 512.
    const SMatrix screen = ScreenView(base, m_layerDepths[1]);
    for (int32_t i : {1, 2, 9, 0})
        *m_views[i].GetMatrix() = screen;
    // The corrected mode is stored, not the argument, so a later rebuild starts from a valid one.
    m_viewMode = mode;
}

// Derives the views of all but the screen priorities from the current field view, base view, field
// transform, camera, scene frame and map camera. Run it after those have been updated, or the
// views show their previous state.
void Game::UpdateViewMatrices() {
    const SMatrix& field = m_matrices[kFieldView];
    // The loop also writes 10, 13 and 14, which have other kinds of view. They are replaced
    // further down, so the blocks below must stay after this one. Priority 9 is skipped because
    // SetViewMode owns its view.
    for (int32_t i = 3; i < 30; ++i) {
        if (i == 9) continue;
        SMatrix& v = *m_views[i].GetMatrix();
        v = field;
        // A layer depth of 2560 puts the field 2560 units further along negative z, matching the
        // projection of that priority.
        v.m[3][2] -= m_layerDepths[i];
    }

    const SMatrix& frame = *m_sceneFrame.GetWorldMatrix();
    SMatrix mapCamera = m_matrices[kMapCamera];
    // These 512 units are taken off again from the finished product. With no rotation in the chain
    // the two cancel; with one, this offset is turned along with the scene while the later one is
    // not. A copy is changed so that the stored map camera does not drift with each call.
    mapCamera.m[3][2] += 512.0f;
    SMatrix world = m_matrices[kBaseView];
    // Matrix products depend on their order. The rotation-only chain below uses the same order, so
    // sky and scenery turn together.
    world.PreMultiply(m_matrices[kFieldTransform]);
    world.PreMultiply(*m_camera.GetMatrix());
    world.PreMultiply(MirroredFrame(frame, true));
    world.PreMultiply(mapCamera);
    world.m[3][2] -= 512.0f;
    for (int32_t i = 30; i <= 42; ++i)
        *m_views[i].GetMatrix() = world;

    // Only the rotations are joined, so the sky turns with the cameras but does not come nearer
    // when they travel.
    SMatrix turn = Rotation(m_matrices[kBaseView]);
    turn.PreMultiply(Rotation(m_matrices[kFieldTransform]));
    turn.PreMultiply(Rotation(*m_camera.GetMatrix()));
    turn.PreMultiply(MirroredFrame(frame, false));
    turn.PreMultiply(Rotation(m_matrices[kMapCamera]));
    for (int32_t i : {43, 14, 13})
        *m_views[i].GetMatrix() = turn;

    const int32_t mode = ModeIndex(m_viewMode);
    // The far end of clip range B, 65535, serves as both the projection depth and the view
    // distance here. The backdrop is thus picture-sized at the very back, behind the rest of the
    // scene.
    const float far = m_clipRanges[B].Get()->y;
    for (int32_t i : {10, 44}) {
        m_projections[i].Set(kModeSize[mode][0], kModeSize[mode][1], far);
        *m_views[i].GetMatrix() = ScreenView(m_matrices[kBaseView], far);
    }
}

// Changes light set B, ambient B and material A. In the table these are the lights of priorities
// 35, 40 and 41 and the material of 35 and 40, so the other lit priorities keep their look. A
// negative stage leaves the current lights in place.
void Game::SetStageLights(int32_t stage) {
    if (stage < 0) return;
    struct Preset {
        uint32_t mask;
        float dir[3][3];
        float color[3][3];
        float ambient[3];
        float diffuse[4];
        float materialAmbient[4];
    };
    // clang-format off
    static constexpr Preset kStage1 = {
        3, {{-0.2f, -0.2f, 0.1f}, {-0.1f, -0.2f, 0.4f}, {0, -1, -1}},
        {{1, 1, 1}, {0.7f, 0.7f, 0.7f}, {1, 1, 1}}, {0.5f, 0.5f, 0.6f},
        {0.8f, 0.8f, 8.0f, 1.0f}, {0.6f, 0.6f, 0.6f, 1.0f}};
    static constexpr Preset kStage2 = {
        3, {{-0.4f, -0.6f, 0.3f}, {0.6f, -0.3f, 0.2f}, {0, -1, -1}},
        {{1, 1, 1}, {0.7f, 0.7f, 0.7f}, {1, 1, 1}}, {0.5f, 0.5f, 0.5f},
        {0.8f, 0.9f, 0.8f, 1.0f}, {0.5f, 0.6f, 0.5f, 1.0f}};
    // clang-format on
    constexpr Preset kPlain = {7,
                               {{-1, -1, -1}, {1, 1, 1}, {0, -1, -1}},
                               {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
                               {0.5f, 0.5f, 0.5f},
                               {1, 1, 1, 1},
                               {1, 1, 1, 1}};
    // Stage 0 and stages above 5 keep the plain preset, which repeats the values BuildDrawStates
    // gives these packets. Starting from it also undoes whatever an earlier stage had set.
    Preset p = kPlain;
    if (stage == 1) p = kStage1;
    if (stage == 2) p = kStage2;
    // The commas make one statement of the assignments, so all of them depend on the condition.
    // Stages 3 to 5 switch off the three lights and raise the ambient to make up for it.
    if (stage == 3 || stage == 4) p.mask = 0, p.ambient[0] = p.ambient[1] = p.ambient[2] = 0.9f;
    if (stage == 5) p.mask = 0, p.ambient[0] = p.ambient[1] = p.ambient[2] = 0.8f;

    SGpObj_Light& lights = m_lights[B];
    lights.SetEnables(p.mask);
    // Direction and colour are written for disabled lights too: mask 3 enables lights 0 and 1,
    // while light 2 keeps its values unused.
    for (int32_t l = 0; l < 3; ++l) {
        lights.SetDirection(l, p.dir[l][0], p.dir[l][1], p.dir[l][2]);
        lights.SetColor(l, p.color[l][0], p.color[l][1], p.color[l][2]);
    }
    m_ambients[B].SetColor(p.ambient[0], p.ambient[1], p.ambient[2]);
    m_materials[A].SetDiffuse(p.diffuse[0], p.diffuse[1], p.diffuse[2], p.diffuse[3]);
    m_materials[A].SetAmbient(p.materialAmbient[0], p.materialAmbient[1], p.materialAmbient[2],
                              p.materialAmbient[3]);
}

// Gives the table's distance as a layer's starting depth, for example 2760 for priority 19; an
// index outside the table, such as 45, gives 0.
float Game::InitialLayerDepth(int32_t i) {
    return i >= 0 && i < kDrawPriorities ? kRows[i].distance : 0.0f;
}

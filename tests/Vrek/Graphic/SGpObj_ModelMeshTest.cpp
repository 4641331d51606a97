// The model mesh draw on the recording device: texture matrices per material, keyed U/V
// tracks, specular per material, saved and restored device state, and CPU skinning.
#include "Vrek/Graphic/SGpObj_ModelMesh.h"

#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"
#include "tests/Vrek/Graphic/GpRecordingFixture.h"

#include <cmath>
#include <cstring>

using namespace plat;

namespace {

// Builds a material that is zero apart from what is set here, so scrolling, pending steps and the
// texture angle are off until a test turns them on. The scales must be given because zeroed ones
// would collapse the texture matrix.
SGpMaterial Material(float power, float uScale = 1.0f, float vScale = 1.0f) {
    SGpMaterial m;
    std::memset(&m, 0, sizeof m);
    m.material.Diffuse = {1, 1, 1, 1};
    m.material.Specular = {0.5f, 0.5f, 0.5f, 1};
    m.material.Power = power;
    m.uScale = uScale;
    m.vScale = vScale;
    MatrixLoadIdentity(&m.texMatrix);
    return m;
}

// One quad of two faces, face f taking material f % materials.
void MakeQuad(SGpObj_ModelMesh& mesh, SRsc_Model_Ex* model, SGpMaterialGroup* group) {
    mesh.vertexCount = 4;
    mesh.faceCount = 2;
    const float p[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& v : p)
        mesh.vertices.push_back({v[0], v[1], 0, 0, 0, 0, 0xFFFFFFFFu, v[0], v[1]});
    mesh.indices = {0, 1, 2, 2, 1, 3};
    // Face 1 takes material 1 when the group has more than one, which gives two subsets and so two
    // indexed draws; otherwise both faces share subset 0.
    mesh.attributes = {0, uint32_t(group->count > 1 ? 1 : 0)};
    mesh.materialGroup = group;
    mesh.model = model;
    // A fatal assertion in a helper returns from the helper alone, so the calling test still runs
    // on after a failed build.
    ASSERT_TRUE(mesh.BuildMesh());
}

// The mesh holds plain pointers to the model and group beside it, so a test can change either
// after the build and the next draw sees the change.
struct ModelMeshDraw : GpRecording {
    SRsc_Model_Ex model;
    SGpMaterialGroup group;
    SGpObj_ModelMesh mesh;
    // Call this once per test: the quad's vertices are appended, so a second call would leave
    // eight of them under a vertex count of four.
    void Use(std::initializer_list<SGpMaterial> materials) {
        group.materials.assign(materials);
        group.count = int32_t(group.materials.size());
        MakeQuad(mesh, &model, &group);
    }
};

TEST(ModelUVTrack, KeysLoopPastTheLastFrame) {
    const SGpUVKey keys[] = {{0, 0.0f}, {60, 1.0f}};
    struct Case {
        float clock, value, clockAfter;
    };
    // Between the keys the value is linear, so 45 of 60 gives 0.75. On the last key, at 60, the
    // value is already back at 0 while the clock stays at 60; at 61 the clock itself goes back to
    // 0.
    for (const Case& c : {Case{0, 0, 0}, Case{30, 0.5f, 30}, Case{45, 0.75f, 45}, Case{60, 0, 60},
                          Case{61, 0, 0}}) {
        float clock = c.clock;
        EXPECT_FLOAT_EQ(ModelEvaluateUVTrack(&clock, keys, 2), c.value) << c.clock;
        EXPECT_FLOAT_EQ(clock, c.clockAfter);
    }
    // A track without keys gives 0 instead of reading a first key.
    float clock = 5;
    EXPECT_FLOAT_EQ(ModelEvaluateUVTrack(&clock, keys, 0), 0.0f);
}

TEST_F(ModelMeshDraw, ScrollStepsMoveTheTextureOnlyWhenPending) {
    SGpMaterial m = Material(0);
    m.scrollOn = 1;
    m.uStep = 0.01f;
    Use({m});
    SGpMaterial& mat = group.materials[0];
    // Each draw with a pending step adds uStep to the matrix and takes the flag down, so the
    // offset runs 0.01, 0.02, 0.03. The flag has to be raised again before every draw.
    for (int i = 1; i <= 3; ++i) {
        model.AdvanceUVScroll(0); // no group in the model: nothing
        mat.stepPending = 1;
        mesh.Draw();
        EXPECT_NEAR(mat.texMatrix.m[2][0], 0.01f * float(i), 1e-6f);
        EXPECT_EQ(mat.stepPending, 0);
    }
    // With no step pending, a further draw must leave the stored matrix the same to the last bit.
    const SMatrix before = mat.texMatrix;
    mesh.Draw();
    EXPECT_EQ(std::memcmp(&before, &mat.texMatrix, sizeof before), 0);
    // The matrix set for the subset is the material's; the transform is restored after.
    auto sets = dev.CallsOf(Op::SetTransform);
    bool seen = false;
    for (const DeviceCall& c : sets)
        if (c.a == D3DTS_TEXTURE0 && std::fabs(c.matrix.m[2][0] - 0.03f) < 1e-6f) seen = true;
    EXPECT_TRUE(seen);
    D3DMATRIX tex;
    dev.GetTransform(D3DTS_TEXTURE0, &tex);
    EXPECT_FLOAT_EQ(tex.m[2][0], 0.0f);
}

TEST_F(ModelMeshDraw, WithoutScrollTheMatrixIsScaleAndRotation) {
    SGpMaterial m = Material(0, 2.0f, 3.0f);
    m.texValues[2] = 1.5707964f; // a quarter turn, applied as Rz(-angle)
    Use({m});
    mesh.Draw();
    const auto sets = dev.CallsOf(Op::SetTransform);
    ASSERT_GE(sets.size(), 2u);
    // The first transform set is the one for the subset. Rz of minus a quarter turn has the rows
    // (0, -1) and (1, 0); scaling comes first, so row 0 is multiplied by 2 and row 1 by 3. The
    // opposite order would give -3 and 2 in these places.
    const D3DMATRIX& t = sets[0].matrix;
    EXPECT_NEAR(t.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(t.m[0][1], -2.0f, 1e-6f);
    EXPECT_NEAR(t.m[1][0], 3.0f, 1e-6f);
    EXPECT_NEAR(t.m[1][1], 0.0f, 1e-6f);
    EXPECT_EQ(group.materials[0].texMatrix.m[0][0], 1.0f); // untouched
}

// The U value comes from the mesh's keys and is written as an offset, not added to the old one. At
// clock 30 between keys 0 and 60 the value is 0.5, and the material's uScale of 2 turns it into
// 1.0. Both materials have a step pending, so one draw moves the clock from 30 to 32.
TEST_F(ModelMeshDraw, KeyedTracksSetOffsetsAndAdvanceTheClockPerMaterial) {
    SGpMaterial a = Material(0, 2.0f, 1.0f), b = Material(0, 2.0f, 1.0f);
    a.scrollOn = b.scrollOn = 1;
    Use({a, b});
    model.motionVersion = 1;
    model.uvTrackCount = 1;
    mesh.uTrackOn = 1;
    mesh.uKeys = {{0, 0.0f}, {60, 1.0f}};
    mesh.uKeyCount = 2;
    mesh.uvClock = 30.0f;
    group.materials[0].stepPending = group.materials[1].stepPending = 1;
    mesh.Draw();
    EXPECT_FLOAT_EQ(group.materials[0].texMatrix.m[2][0], 0.5f * 2.0f);
    EXPECT_FLOAT_EQ(group.materials[0].texMatrix.m[2][1], 1.0f); // V off: (1 - 0) x vScale
    EXPECT_FLOAT_EQ(mesh.uvClock, 32.0f);                        // two materials, two steps
    EXPECT_EQ(model.uvDrawCount, 0); // reached the track count, so back to 0
}

// Starts from device state that the draw has to change for its highlights, then checks three
// things: what was in effect at each subset's draw, which values were sent, and that everything
// reads as before once the draw is over.
TEST_F(ModelMeshDraw, SpecularFollowsEachMaterialsPowerAndStateIsRestored) {
    Use({Material(16.0f), Material(0.0f)});
    dev.SetRenderState(D3DRS_LIGHTING, 0);
    dev.SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {0.2f, 0.3f, 0.4f, 1};
    for (uint32_t i = 0; i < 3; ++i)
        dev.SetLight(i, &light);
    D3DMATERIAL8 mat{};
    mat.Diffuse = {0.7f, 0.6f, 0.5f, 1};
    dev.SetMaterial(&mat);
    // Dropping the setup calls makes the first logged light and material the draw's own.
    dev.ClearCalls();
    mesh.Draw();
    // The specular switch in effect at each subset's draw, replayed from the log: on for
    // power 16, off for power 0.
    std::vector<uint32_t> specular;
    // The value is carried across draws, because a subset may be drawn without the switch being
    // set again. Reading the log in order gives the value in effect at each draw, which a list of
    // set values would not.
    uint32_t in = 0;
    for (const DeviceCall& c : plat::RecordingDeviceProbe(dev).Calls()) {
        if (c.op == Op::SetRenderState && c.a == D3DRS_SPECULARENABLE) in = c.b;
        if (c.op == Op::DrawIndexedPrimitive) specular.push_back(in);
    }
    EXPECT_EQ(specular, (std::vector<uint32_t>{1, 0}));
    dev.GetRenderState(D3DRS_SPECULARENABLE, &in);
    EXPECT_EQ(in, 0u); // restored
    const auto lights = dev.CallsOf(Op::SetLight);
    ASSERT_GE(lights.size(), 3u);
    // The light was given with no specular colour, so this 1.0 was put there by the draw; the
    // comparison with the original light below shows it is taken out again.
    EXPECT_FLOAT_EQ(lights[0].light.Specular.r, 1.0f);
    const auto mats = dev.CallsOf(Op::SetMaterial);
    ASSERT_GE(mats.size(), 2u);
    EXPECT_FLOAT_EQ(mats[0].material.Power, 16.0f);
    EXPECT_FLOAT_EQ(mats[0].material.Diffuse.r, 0.7f); // diffuse stays the device's
    EXPECT_FLOAT_EQ(mats[1].material.Power, 16.0f);    // kept from the earlier material
    EXPECT_EQ(dev.CallsOf(Op::DrawIndexedPrimitive).size(), 2u);
    // A start value that is neither expected result, so a read that writes nothing cannot pass for
    // a 0.
    uint32_t v = 99;
    dev.GetRenderState(D3DRS_LIGHTING, &v);
    EXPECT_EQ(v, 0u);
    dev.GetRenderState(D3DRS_AMBIENTMATERIALSOURCE, &v);
    EXPECT_EQ(v, D3DMCS_COLOR1);
    D3DLIGHT8 after{};
    dev.GetLight(1, &after);
    EXPECT_EQ(std::memcmp(&after, &light, sizeof light), 0);
    D3DMATERIAL8 matAfter{};
    dev.GetMaterial(&matAfter);
    EXPECT_EQ(std::memcmp(&matAfter, &mat, sizeof mat), 0);
}

TEST_F(ModelMeshDraw, NoFacesOrNoGroupDrawsNothing) {
    Use({Material(0)});
    // The mesh is built with a group first, so the missing group is what keeps this draw from
    // reaching the device.
    mesh.materialGroup = nullptr;
    mesh.Draw();
    EXPECT_TRUE(dev.CallsOf(Op::DrawIndexedPrimitive).empty());
}

TEST(ModelSkin, PositionsFollowTheirNodes) {
    const SGpModelVertex src[3] = {
        {1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0, 0}};
    const int32_t nodes[3] = {0, 1, 5};
    SMatrix m[2];
    MatrixLoadIdentity(&m[0]);
    m[0].SetTranslation(10, 0, 0);
    MatrixLoadIdentity(&m[1]);
    m[1].PreScale(2, 2, 2);
    // The output starts at zero, so the 1 expected for the third vertex shows that its position is
    // copied across even though node 5 is outside the two matrices.
    SGpModelVertex out[3] = {};
    ModelSkinPositions(src, 3, nodes, m, 2, out);
    EXPECT_FLOAT_EQ(out[0].x, 11.0f);
    EXPECT_FLOAT_EQ(out[1].y, 2.0f);
    EXPECT_FLOAT_EQ(out[2].z, 1.0f); // a node outside the set leaves it where it was
}

// Each node's mesh brings the world matrix current at its draw, and the model counts these draws.
// The third one reaches nodeCount: the shared skin is deformed, drawn once, and the count returns
// to 0.
TEST_F(ModelMeshDraw, SkinIsDeformedAndDrawnOnceOnTheLastNodeDraw) {
    SGpMaterialGroup skinGroup;
    skinGroup.materials = {Material(0)};
    skinGroup.count = 1;
    MakeQuad(model.skinMesh, &model, &skinGroup);
    // One node index per vertex; vertices 2 and 3 both follow node 2.
    model.skinMesh.skinNodes = {0, 1, 2, 2};
    model.skinned = 1;
    model.nodeCount = 3;
    SMatrix id;
    MatrixLoadIdentity(&id);
    model.bindOffsets.assign(3, id);
    model.nodeMatrices.assign(3, id);
    SGpObj_ModelMesh nodes[3];
    for (int i = 0; i < 3; ++i) {
        nodes[i].model = &model;
        nodes[i].nodeIndex = i;
    }
    // The second frame shows that the count starts afresh and the skin is again drawn on the third
    // node.
    for (int frame = 0; frame < 2; ++frame) {
        dev.ClearCalls();
        for (int i = 0; i < 3; ++i) {
            SMatrix w;
            MatrixLoadIdentity(&w);
            w.SetTranslation(0, 0, float(10 * (i + 1)));
            GpSetWorld(&w);
            nodes[i].Draw();
            EXPECT_EQ(dev.CallsOf(Op::DrawIndexedPrimitive).size(), i == 2 ? 1u : 0u);
        }
        EXPECT_EQ(model.skinDrawCount, 0);
    }
    uint8_t* vb = nullptr;
    ASSERT_EQ(model.skinMesh.mesh->LockVertexBuffer(0, &vb), 0);
    const SGpModelVertex* v = reinterpret_cast<const SGpModelVertex*>(vb);
    // The quad lies at z = 0 and the bind offsets are the identity, so each z is its node's
    // translation. After two frames vertex 0 is at 10, not 20: a frame deforms the original
    // positions and not the last result.
    EXPECT_FLOAT_EQ(v[0].z, 10.0f);
    EXPECT_FLOAT_EQ(v[1].z, 20.0f);
    EXPECT_FLOAT_EQ(v[3].z, 30.0f);
    model.skinMesh.mesh->UnlockVertexBuffer();
    // The world is left at the identity.
    EXPECT_FLOAT_EQ(GpGetWorld()->m[3][2], 0.0f);
}

} // namespace

namespace {

// What a mesh draw keeps for itself after three draws of a scrolling, keyed mesh and
// three frames of a three-node skinned model: the texture matrices, the UV clock and
// counters, the node matrices and the world the skin leaves.
struct KeptState {
    std::vector<SMatrix> textures, nodes;
    float uvClock;
    int32_t uvDrawCount, skinDrawCount;
    SMatrix world;
};

// Runs the same scene on whichever device is given and returns copies of the results, so that two
// runs can be compared after their models are gone. The device cache is reset first to give both
// runs the same start.
KeptState DrawOn(plat::RecordingDevice& dev) {
    GpResetDeviceCache();
    GpSetDevice(&dev);
    SRsc_Model_Ex model;
    SGpMaterialGroup group;
    SGpMaterial a = Material(16.0f, 2.0f, 1.0f), b = Material(0.0f);
    a.scrollOn = 1;
    a.uStep = 0.25f;
    group.materials = {a, b};
    group.count = 2;
    SGpObj_ModelMesh mesh;
    MakeQuad(mesh, &model, &group);
    mesh.uvClock = 10.0f;
    for (int i = 0; i < 3; ++i) {
        // Only material 0 scrolls: three steps of 0.25 take its offset to 0.75.
        group.materials[0].stepPending = 1;
        mesh.Draw();
    }
    SRsc_Model_Ex skinned;
    SGpMaterialGroup skinGroup;
    skinGroup.materials = {Material(0)};
    skinGroup.count = 1;
    MakeQuad(skinned.skinMesh, &skinned, &skinGroup);
    skinned.skinMesh.skinNodes = {0, 1, 2, 2};
    skinned.skinned = 1;
    skinned.nodeCount = 3;
    SMatrix offset;
    MatrixLoadIdentity(&offset);
    offset.SetTranslation(1, 2, 3);
    skinned.bindOffsets.assign(3, offset);
    skinned.nodeMatrices.assign(3, offset);
    SGpObj_ModelMesh nodes[3];
    for (int frame = 0; frame < 3; ++frame)
        for (int i = 0; i < 3; ++i) {
            nodes[i].model = &skinned;
            nodes[i].nodeIndex = i;
            SMatrix w;
            MatrixLoadIdentity(&w);
            // The x translation changes with the frame, so the node matrices kept at the end
            // belong to the last frame and not to an earlier one.
            w.SetTranslation(float(frame), 0, float(10 * (i + 1)));
            GpSetWorld(&w);
            nodes[i].Draw();
        }
    // The world is copied out here, before the device is detached; the texture matrices start
    // empty and are filled in below, in material order.
    KeptState kept{
        {},           skinned.nodeMatrices, mesh.uvClock, model.uvDrawCount, skinned.skinDrawCount,
        *GpGetWorld()};
    for (const SGpMaterial& m : group.materials)
        kept.textures.push_back(m.texMatrix);
    GpSetDevice(nullptr);
    return kept;
}

// Compares bytes and not values, so even 0 and -0 count as different. That suits two runs that
// should do identical arithmetic.
bool Same(const SMatrix& a, const SMatrix& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A device built with its last argument false takes no draws, yet scrolling, node matrices,
// counters and the world must end up as they do on the recording one.
TEST(ModelMeshNullDevice, KeepsWhatTheDrawKeepsAndTellsTheDeviceNothing) {
    plat::RecordingDevice recording;
    plat::RecordingDevice null(640, 480, false);
    const KeptState full = DrawOn(recording), bare = DrawOn(null);
    // Without this check both runs could have skipped the drawing, and the comparisons below would
    // prove nothing.
    ASSERT_GT(recording.DrawnVertices(), 0u);
    EXPECT_EQ(null.DrawnVertices(), 0u);
    EXPECT_NEAR(full.textures[0].m[2][0], 0.75f, 1e-6f); // three scroll steps taken
    for (size_t i = 0; i < full.textures.size(); ++i)
        EXPECT_TRUE(Same(full.textures[i], bare.textures[i])) << i;
    ASSERT_EQ(full.nodes.size(), bare.nodes.size());
    for (size_t i = 0; i < full.nodes.size(); ++i)
        EXPECT_TRUE(Same(full.nodes[i], bare.nodes[i])) << i;
    EXPECT_EQ(full.uvClock, bare.uvClock);
    EXPECT_EQ(full.uvDrawCount, bare.uvDrawCount);
    EXPECT_EQ(full.skinDrawCount, bare.skinDrawCount);
    EXPECT_TRUE(Same(full.world, bare.world));
    EXPECT_FLOAT_EQ(bare.world.m[3][2], 0.0f); // the skin left the identity
}

} // namespace

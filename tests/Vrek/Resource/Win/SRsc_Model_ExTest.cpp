// The model resource: what a model is built into from its files (load matrix, axis
// exchange, node locals, tracks, scrolls), and loading through the resource manager.
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Vrek/Resource/RscTestFixture.h"
#include "tests/Vrek/Resource/Win/SRsc_Model_ExProbe.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModelRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A root box at T = (1, 2, 3) in the file's order and a child plane at the same place
// (file order), with a track on node 1 and the given companion.
SModelFile BaseModel() {
    SModelFile m;
    m.hasTag = 1;
    m.motionFrames = 61;
    m.groups.push_back(StandInGroup(2, 0.0f));
    m.groups.push_back(StandInGroup(1, 8.0f));
    SModelFileMesh root = StandInBoxMesh(1.0f, 0);
    root.node = 0;
    root.translation = SVec3(1, 2, 3);
    root.flag = 1;
    SModelFileMesh child = StandInPlaneMesh(1.0f, 1);
    child.node = 1;
    child.hasParent = 1;
    child.parent = 0;
    child.translation = SVec3(1, 2, 3);
    SModelFileMesh empty; // no faces
    empty.node = 2;
    empty.group = -1;
    m.nodes = {root, child, empty};
    SModelFileTrack t;
    t.node = 1;
    t.position = {{0, SVec3(2, 4, 6)}, {0, SVec3(9, 9, 9)}, {10, SVec3(4, 5, 6)}};
    m.tracks = {t};
    return m;
}

struct Built {
    SRsc_Model_Ex model;
    int32_t rc = 0;
    Built(const SModelFile& file, const SModelCompanion* companion, uint32_t p1 = 0,
          uint32_t p4 = 0) {
        const std::string bma = WriteModelFile(file);
        std::string tca;
        if (companion) tca = WriteModelCompanion(*companion, file.motionVersion);
        rc = model.BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()), bma.size(),
                                 companion ? reinterpret_cast<const uint8_t*>(tca.data()) : nullptr,
                                 tca.size(), false, SRsc_Model_Ex::LoadMatrix(p1, 0, 0, p4));
    }
};

TEST(SRsc_Model_Ex, LoadMatrixFromRequestParameters) {
    struct Case {
        uint32_t p1, p2, p3, p4;
        SVec3 in, out;
    };
    const Case cases[] = {
        {0, 0, 0, 0, SVec3(1, 2, 3), SVec3(1, 2, 3)},
        {0x8000, 0, 0, 0, SVec3(2, 4, 6), SVec3(1, 2, 3)},
        {0x10000, 0x20000, 0x8000, 1, SVec3(1, 1, 2), SVec3(1, 2, 1)},
        {0, 0, 0, 9, SVec3(1, 2, 3), SVec3(1, 2, 3)}, // outside the presets: identity
    };
    for (const Case& c : cases) {
        const SMatrix m = SRsc_Model_Ex::LoadMatrix(c.p1, c.p2, c.p3, c.p4);
        SVec4 v(c.in.x, c.in.y, c.in.z, 1);
        v.TransformPoint(m);
        EXPECT_FLOAT_EQ(v.x, c.out.x);
        EXPECT_FLOAT_EQ(v.y, c.out.y);
        EXPECT_FLOAT_EQ(v.z, c.out.z);
    }
    // A preset rotation comes after the scale.
    const SMatrix r = SRsc_Model_Ex::LoadMatrix(0x20000, 0, 0, 2);
    SMatrix expect = MatrixPreset(2);
    expect.PreScale(2, 2, 2);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(r.Data()[i], expect.Data()[i]);
}

TEST(SRsc_Model_Ex, EulerAnglesOfRotations) {
    // The angles of Rz x Ry x Rx (x applied first), in radians.
    struct Case {
        float x, y, z; // turns
    };
    for (const Case& c : {Case{0.1f, 0.05f, -0.2f}, Case{-0.3f, 0.2f, 0.1f}, Case{0, 0, 0}}) {
        SMatrix m;
        MatrixLoadIdentity(&m);
        m.RotateX(c.x);
        m.RotateY(c.y);
        m.RotateZ(c.z);
        const SVec3 e = SRsc_Model_Ex::Euler(m);
        EXPECT_NEAR(e.x, c.x * kTurn, 1e-5f);
        EXPECT_NEAR(e.y, c.y * kTurn, 1e-5f);
        EXPECT_NEAR(e.z, c.z * kTurn, 1e-5f);
    }
    SMatrix gimbal;
    MatrixLoadIdentity(&gimbal);
    gimbal.m[2][0] = 1.0f; // m31 = 1: ay = pi/2, az = 0
    const SVec3 e = SRsc_Model_Ex::Euler(gimbal);
    EXPECT_FLOAT_EQ(e.y, 1.5707964f);
    EXPECT_FLOAT_EQ(e.z, 0.0f);
}

TEST(SRsc_Model_Ex, IdentityLoadExchangesTheSecondAndThirdValues) {
    Built b(BaseModel(), nullptr);
    ASSERT_EQ(b.rc, 0);
    SRsc_Model_Ex& m = b.model;
    ASSERT_EQ(m.GetFrameCount(), 3);
    // Node 0's first box corner is (-1, 1, -1) in engine axes, stored as (-1, -1, 1).
    SGpObj_ModelMesh* mesh = m.GetNodeMesh(0);
    EXPECT_FLOAT_EQ(mesh->vertices[0].x, -1.0f);
    EXPECT_FLOAT_EQ(mesh->vertices[0].y, 1.0f);
    EXPECT_FLOAT_EQ(mesh->vertices[0].z, -1.0f);
    EXPECT_EQ(mesh->vertices[0].color, 0xFFFFFFFFu);
    // The root's translation row is the file's, second and third exchanged.
    const float* t = m.GetFrame(0)->GetMatrix()->GetTranslation();
    EXPECT_FLOAT_EQ(t[0], 1.0f);
    EXPECT_FLOAT_EQ(t[1], 3.0f);
    EXPECT_FLOAT_EQ(t[2], 2.0f);
    // The child at its parent's place sits at (0, 0, 0) relative to it.
    const SVec4& p = *m.GetFrame(1)->GetPosition();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    EXPECT_EQ(m.GetFrame(1)->GetParent(), m.GetFrame(0));
    EXPECT_EQ(m.GetFrame(0)->GetKeepDeviceTransform(), 1);
    // Motion: 61 frames give the length 60; keys at frames 0, 0, 10 keep two.
    EXPECT_FLOAT_EQ(m.GetMotionLength(), 60.0f);
    ASSERT_EQ(m.GetTracks().size(), 1u);
    EXPECT_EQ(m.GetTracks()[0].position.GetKeyCount(), 2);
    // Node meshes: group links, and the face-less node stays detached.
    EXPECT_EQ(mesh->materialGroup, &SRsc_Model_ExProbe(m).Groups()[0]);
    EXPECT_EQ(m.GetNodeMesh(1)->materialGroup, &SRsc_Model_ExProbe(m).Groups()[1]);
    EXPECT_EQ(m.GetNodeMesh(2)->nodeIndex, -1);
    EXPECT_EQ(m.GetNodeMesh(2)->model, nullptr);
    EXPECT_EQ(m.GetFrame(2)->GetAttachedCount(), 0);
    EXPECT_EQ(m.GetFrame(0)->GetAttached(0), mesh);
    // Computed normals: the front side (-z) points at the viewer.
    EXPECT_FLOAT_EQ(mesh->vertices[0].nz, 0.0f); // the array keeps the file's geometry
    uint8_t* vb = nullptr;
    ASSERT_EQ(mesh->mesh->LockVertexBuffer(0, &vb), 0);
    const SGpModelVertex* v = reinterpret_cast<const SGpModelVertex*>(vb);
    EXPECT_FLOAT_EQ(v[0].nz, -1.0f);
    mesh->mesh->UnlockVertexBuffer();
    // No companion: nothing scrolls.
    EXPECT_EQ(SRsc_Model_ExProbe(m).Groups()[0].materials[0].scrollOn, 0);
    EXPECT_EQ(SRsc_Model_ExProbe(m).Groups()[0].materials[1].textureIndex, 1);
}

TEST(SRsc_Model_Ex, HalfScaleHalvesMeshesTranslationsAndKeysOnly) {
    Built b(BaseModel(), nullptr, 0x8000);
    ASSERT_EQ(b.rc, 0);
    SRsc_Model_Ex& m = b.model;
    EXPECT_FLOAT_EQ(m.GetNodeMesh(0)->vertices[0].x, -0.5f);
    const float* t = m.GetFrame(0)->GetMatrix()->GetTranslation();
    EXPECT_FLOAT_EQ(t[1], 1.5f);
    EXPECT_FLOAT_EQ(m.GetFrame(0)->GetPosition()->y, 3.0f); // the position vector is not scaled
    SVec3 key(0, 0, 0);
    m.GetTracks()[0].position.Evaluate(&key, 0.0f);
    EXPECT_FLOAT_EQ(key.x, 1.0f);
    EXPECT_FLOAT_EQ(key.z, 3.0f);
}

TEST(SRsc_Model_Ex, CompanionScrollsAndUVTracks) {
    SModelFile file = BaseModel();
    SModelCompanion c;
    c.present = 1;
    c.uStep = 0.5f;
    {
        Built b(file, &c);
        ASSERT_EQ(b.rc, 0);
        for (const SGpMaterialGroup& g : SRsc_Model_ExProbe(b.model).Groups())
            for (const SGpMaterial& mat : g.materials) {
                EXPECT_EQ(mat.scrollOn, 1);
                EXPECT_FLOAT_EQ(mat.uStep, 0.5f);
                EXPECT_FLOAT_EQ(mat.vStep, 0.0f);
            }
    }
    file.motionVersion = 1;
    {
        Built b(file, nullptr); // version 1 without companion: no tracks, no scroll
        ASSERT_EQ(b.rc, 0);
        EXPECT_EQ(b.model.uvTrackCount, 0);
        EXPECT_EQ(SRsc_Model_ExProbe(b.model).Groups()[0].materials[0].scrollOn, 0);
    }
    SModelFileUVTrack t;
    std::memset(t.name, 0, sizeof t.name);
    std::strcpy(t.name, "1");
    t.uAnimated = 1;
    t.uKeys = {{0, 0.0f}, {60, 1.0f}};
    c.uvTracks = {t};
    Built b(file, &c);
    ASSERT_EQ(b.rc, 0);
    EXPECT_EQ(b.model.uvTrackCount, 1);
    SGpObj_ModelMesh* mesh = b.model.GetNodeMesh(1);
    EXPECT_EQ(mesh->uTrackOn, 1);
    EXPECT_EQ(mesh->uKeyCount, 2);
    EXPECT_EQ(SRsc_Model_ExProbe(b.model).Groups()[1].materials[0].scrollOn, 1);
    EXPECT_EQ(SRsc_Model_ExProbe(b.model).Groups()[0].materials[0].scrollOn,
              0); // node 0 has no track
}

TEST(SRsc_Model_Ex, FirstGroupScrollAccessors) {
    Built b(BaseModel(), nullptr); // group 0: two materials, group 1: one; nothing scrolls
    ASSERT_EQ(b.rc, 0);
    SRsc_Model_Ex& m = b.model;
    m.SetUVScroll(1, 0.25f, -0.5f);
    m.SetUVScroll(2, 1.0f, 1.0f); // beyond the first group: nothing
    float u = 9, v = 9;
    EXPECT_EQ(m.GetUVScrollOn(1), 1);
    m.GetUVScrollStep(1, &u, &v);
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(v, -0.5f);
    EXPECT_EQ(m.GetUVScrollOn(0), 0);
    EXPECT_EQ(SRsc_Model_ExProbe(m).Groups()[1].materials[0].scrollOn, 0) << "only the first group";
    for (int32_t outside : {-1, 2}) {
        u = v = 9;
        EXPECT_EQ(m.GetUVScrollOn(outside), 0) << outside;
        m.GetUVScrollStep(outside, &u, &v);
        EXPECT_EQ(u, 0.0f) << outside;
        EXPECT_EQ(v, 0.0f) << outside;
        m.SetUVScrollOn(outside, 1);
    }
    m.SetUVScrollOn(1, 0); // the flag goes, the step stays
    EXPECT_EQ(m.GetUVScrollOn(1), 0);
    m.GetUVScrollStep(1, &u, &v);
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_EQ(SRsc_Model_ExProbe(m).Groups()[0].materials[0].scrollOn, 0);
}

TEST(SRsc_Model_Ex, UVClocksOfScrollingMeshes) {
    Built b(BaseModel(), nullptr); // meshes 0 and 1 on groups 0 and 1, mesh 2 without one
    ASSERT_EQ(b.rc, 0);
    SRsc_Model_Ex& m = b.model;
    m.GetNodeMesh(0)->uvClock = 2.5f;
    m.GetNodeMesh(1)->uvClock = 9.0f;
    // Nothing scrolls: no clock is stored or set.
    m.StoreUVClock();
    EXPECT_EQ(m.GetUserWord(), 0u);
    m.SetUVClock(7.0f);
    EXPECT_FLOAT_EQ(m.GetNodeMesh(0)->uvClock, 2.5f);
    EXPECT_FLOAT_EQ(m.GetNodeMesh(1)->uvClock, 9.0f);

    SRsc_Model_ExProbe(m).Groups()[1].materials[0].scrollOn = 1; // only mesh 1's group scrolls
    m.StoreUVClock();
    EXPECT_EQ(m.GetUserWord(), 0x41100000u) << "the bits of 9.0";
    m.SetUVScrollOn(1, 1); // now mesh 0's group too, and it comes first
    m.StoreUVClock();
    EXPECT_EQ(m.GetUserWord(), 0x40200000u) << "the bits of 2.5";
    m.SetUVClock(7.0f);
    EXPECT_FLOAT_EQ(m.GetNodeMesh(0)->uvClock, 7.0f);
    EXPECT_FLOAT_EQ(m.GetNodeMesh(1)->uvClock, 7.0f);
    EXPECT_FLOAT_EQ(m.GetNodeMesh(2)->uvClock, 0.0f) << "a mesh without a group keeps its clock";
}

TEST(SRsc_Model_Ex, SkinnedStandInBindsEveryNode) {
    SModelFile file;
    SModelCompanion c;
    ASSERT_TRUE(BuildStandInTableModel("Root/common/k3_b5201.bma", &file, &c));
    Built b(file, nullptr);
    ASSERT_EQ(b.rc, 0);
    SRsc_Model_Ex& m = b.model;
    EXPECT_EQ(m.skinned, 1);
    EXPECT_EQ(m.nodeCount, 2);
    EXPECT_GT(m.skinMesh.faceCount, 0);
    ASSERT_EQ(m.skinMesh.skinNodes.size(), m.skinMesh.vertices.size());
    for (int i = 0; i < 2; ++i) {
        SGpObj_ModelMesh* nm = m.GetNodeMesh(i);
        EXPECT_EQ(nm->nodeIndex, i);
        EXPECT_TRUE(nm->vertices.empty());
        EXPECT_EQ(m.GetFrame(i)->GetAttached(0), nm);
    }
    // Bind offset x node's own world at the first key = identity.
    SMatrix w = *m.GetFrame(1)->GetMatrix();
    MatrixMul(&w, &w, m.GetFrame(0)->GetMatrix());
    SMatrix prod;
    MatrixMul(&prod, &m.bindOffsets[1], &w);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(prod.m[r][col], r == col ? 1.0f : 0.0f, 1e-4f);
}

class ModelLoad : public rsctest::RscFixture {
protected:
    void SetUp() override {
        rsctest::RscFixture::SetUp();
        InstallModelResource();
        rsc.RegisterType(kRscTagModel, GetEngineRscCreate(kRscTagModel));
    }
    SRsc_Model_Ex* Load(const char* name, uint32_t p1 = 0) {
        auto* m = static_cast<SRsc_Model_Ex*>(rsc.Create(0, kRscTagModel, name, p1, 0, 0, 0));
        for (int i = 0;
             m && i < 16 && (m->GetState() == RSC_QUEUED || m->GetState() == RSC_LOADING); ++i)
            Frame();
        return m;
    }
};

TEST_F(ModelLoad, LoadsWithAndWithoutCompanionAndRefusesDamage) {
    SModelFile file = BaseModel();
    SModelCompanion c;
    c.present = 1;
    c.uStep = 0.25f;
    Put("mdl/a.bma", WriteModelFile(file));
    Put("mdl/a.tca", WriteModelCompanion(c, 0));
    Put("mdl/b.bma", WriteModelFile(file));
    std::string damaged = WriteModelFile(file);
    damaged.resize(damaged.size() / 2);
    Put("mdl/c.bma", damaged);

    SRsc_Model_Ex* a = Load("\\mdl\\a");
    ASSERT_EQ(a->GetState(), RSC_LOADED);
    EXPECT_EQ(SRsc_Model_ExProbe(*a).GetPhase(), 1);
    EXPECT_FLOAT_EQ(SRsc_Model_ExProbe(*a).Groups()[0].materials[0].uStep, 0.25f);
    a->AdvanceUVScroll(1);
    EXPECT_EQ(SRsc_Model_ExProbe(*a).Groups()[0].materials[1].stepPending, 1);
    EXPECT_EQ(SRsc_Model_ExProbe(*a).Groups()[1].materials[0].stepPending,
              0); // group 1 has one material

    // Without a companion on disk none is asked for: no file fails to open.
    iotest::Log().clear();
    SRsc_Model_Ex* b = Load("\\mdl\\b");
    ASSERT_EQ(b->GetState(), RSC_LOADED);
    EXPECT_EQ(SRsc_Model_ExProbe(*b).Groups()[0].materials[0].scrollOn, 0);
    EXPECT_FALSE(Logged("b.tca"));
    EXPECT_FALSE(Logged("error"));

    iotest::Log().clear();
    SRsc_Model_Ex* damagedModel = Load("\\mdl\\c");
    EXPECT_EQ(damagedModel->GetState(), RSC_FAILED);
    EXPECT_EQ(SRsc_Model_ExProbe(*damagedModel).GetPhase(), -1);
    EXPECT_EQ(damagedModel->GetFrameCount(), 0);
    EXPECT_TRUE(Logged("resource open error"));

    iotest::Log().clear();
    SRsc_Model_Ex* missing = Load("\\mdl\\none");
    EXPECT_EQ(missing->GetState(), RSC_FAILED);
    EXPECT_TRUE(Logged("SRsc_Model_Ex(232)"));
    EXPECT_TRUE(rsc.WaitAll(false)); // nothing waits for the failed ones
}

} // namespace

#include "Vrek/Graphic/SGpObj_ModelMesh.h"

#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

#include <cmath>
#include <cstring>
#include <utility>

using namespace plat;

namespace {

const D3DMATRIX* AsD3D(const SMatrix* m) {
    return reinterpret_cast<const D3DMATRIX*>(m);
}

void SetStageForMesh(Device* dev) {
    dev->SetVertexShader(kModelFvf);
    dev->SetRenderState(D3DRS_LIGHTING, 1);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP,
                              GpGetBlendMode() == 0 ? D3DTOP_DISABLE : D3DTOP_MODULATE);
}

} // namespace

float ModelEvaluateUVTrack(float* clock, const SGpUVKey* keys, int32_t count) {
    if (count <= 0 || !keys) return 0.0f;
    if (float(keys[count - 1].frame) < *clock) *clock = float(keys[0].frame);
    const float t = *clock;
    for (int32_t k = 0; k + 1 < count; ++k) {
        const float f0 = float(keys[k].frame), f1 = float(keys[k + 1].frame);
        if (f0 <= t && t < f1)
            return keys[k].value + (keys[k + 1].value - keys[k].value) * ((t - f0) / (f1 - f0));
    }
    return 0.0f;
}

void ModelTextureRotate(SMatrix* t, float angle) {
    const float c = std::cos(-angle), s = std::sin(-angle);
    const SMatrix rz(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    MatrixMul(t, t, &rz);
}

void ModelSkinPositions(const SGpModelVertex* src, int32_t count, const int32_t* nodes,
                        const SMatrix* nodeMatrices, int32_t nodeCount, SGpModelVertex* out) {
    for (int32_t v = 0; v < count; ++v) {
        const int32_t n = nodes[v];
        SVec3 p(src[v].x, src[v].y, src[v].z);
        if (n >= 0 && n < nodeCount) Vec3TransformCoord(&p, &p, &nodeMatrices[n]);
        out[v].x = p.x;
        out[v].y = p.y;
        out[v].z = p.z;
    }
}

SGpObj_ModelMesh::SGpObj_ModelMesh(SGpObj_ModelMesh&& o) noexcept {
    *this = std::move(o);
}

SGpObj_ModelMesh& SGpObj_ModelMesh::operator=(SGpObj_ModelMesh&& o) noexcept {
    if (this == &o) return *this;
    if (mesh) mesh->Release();
    unused = o.unused;
    vertexCount = o.vertexCount;
    vertices = std::move(o.vertices);
    faceCount = o.faceCount;
    indices = std::move(o.indices);
    mesh = std::exchange(o.mesh, nullptr);
    attributes = std::move(o.attributes);
    materialGroup = o.materialGroup;
    skinEntries = std::move(o.skinEntries);
    skinNodes = std::move(o.skinNodes);
    nodeIndex = o.nodeIndex;
    model = o.model;
    uvClock = o.uvClock;
    uTrackOn = o.uTrackOn;
    vTrackOn = o.vTrackOn;
    uKeyCount = o.uKeyCount;
    vKeyCount = o.vKeyCount;
    uKeys = std::move(o.uKeys);
    vKeys = std::move(o.vKeys);
    return *this;
}

SGpObj_ModelMesh::~SGpObj_ModelMesh() {
    if (mesh) mesh->Release();
}

void SGpObj_ModelMesh::Clear() {
    if (mesh) mesh->Release();
    mesh = nullptr;
    vertices.clear();
    indices.clear();
    attributes.clear();
    skinEntries.clear();
    skinNodes.clear();
    uKeys.clear();
    vKeys.clear();
    uKeyCount = vKeyCount = 0;
    materialGroup = nullptr;
}

bool SGpObj_ModelMesh::BuildMesh() {
    if (mesh) mesh->Release();
    mesh = nullptr;
    if (Failed(CreateMeshFVF(uint32_t(faceCount), uint32_t(vertexCount), D3DXMESH_MANAGED,
                             kModelFvf, &mesh)))
        return false;
    uint8_t* vb = nullptr;
    uint16_t* ib = nullptr;
    uint32_t* ab = nullptr;
    mesh->LockVertexBuffer(0, &vb);
    std::memcpy(vb, vertices.data(), vertices.size() * sizeof(SGpModelVertex));
    mesh->UnlockVertexBuffer();
    mesh->LockIndexBuffer(0, &ib);
    std::memcpy(ib, indices.data(), indices.size() * sizeof(uint16_t));
    mesh->UnlockIndexBuffer();
    mesh->LockAttributeBuffer(0, &ab);
    std::memcpy(ab, attributes.data(), attributes.size() * sizeof(uint32_t));
    mesh->UnlockAttributeBuffer();
    ComputeNormals(mesh);
    return true;
}

void SGpObj_ModelMesh::Draw() {
    if (GpIsFrameSkipped()) return;
    Device* dev = GpGetDevice();
    if (!dev) return;
    uint32_t lighting = 0, specular = 0, specularSource = 0, ambientSource = 0;
    dev->GetRenderState(D3DRS_LIGHTING, &lighting);
    dev->GetRenderState(D3DRS_SPECULARENABLE, &specular);
    dev->GetRenderState(D3DRS_SPECULARMATERIALSOURCE, &specularSource);
    dev->GetRenderState(D3DRS_AMBIENTMATERIALSOURCE, &ambientSource);
    D3DLIGHT8 saved[3];
    D3DMATERIAL8 savedMaterial;
    std::memset(saved, 0, sizeof saved);
    std::memset(&savedMaterial, 0, sizeof savedMaterial);
    for (uint32_t i = 0; i < 3; ++i)
        dev->GetLight(i, &saved[i]);
    dev->GetMaterial(&savedMaterial);
    D3DLIGHT8 work[3] = {saved[0], saved[1], saved[2]};
    D3DMATERIAL8 workMaterial = savedMaterial;

    dev->SetRenderState(D3DRS_LIGHTING, 1);
    dev->SetRenderState(D3DRS_SPECULARENABLE, 0);
    dev->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
    if (model && model->skinned)
        DrawSkinned(dev, saved, &savedMaterial);
    else
        DrawRigid(dev, work, &workMaterial);

    dev->SetRenderState(D3DRS_LIGHTING, lighting);
    dev->SetRenderState(D3DRS_SPECULARENABLE, specular);
    dev->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, specularSource);
    dev->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, ambientSource);
    for (uint32_t i = 0; i < 3; ++i)
        dev->SetLight(i, &saved[i]);
    dev->SetMaterial(&savedMaterial);
}

void SGpObj_ModelMesh::TextureMatrix(SGpMaterial& m, SMatrix* t) {
    const float angle = m.texValues[2];
    if (!m.scrollOn) {
        MatrixLoadIdentity(t);
        t->m[0][0] = m.uScale;
        t->m[1][1] = m.vScale;
        ModelTextureRotate(t, angle);
        return;
    }
    *t = m.texMatrix;
    if (m.stepPending) {
        if (!(model && model->motionVersion)) {
            t->m[2][0] += m.uStep;
            t->m[2][1] += m.vStep;
        } else {
            const float u = uTrackOn ? ModelEvaluateUVTrack(&uvClock, uKeys.data(), uKeyCount) : 0;
            const float v = vTrackOn ? ModelEvaluateUVTrack(&uvClock, vKeys.data(), vKeyCount) : 0;
            MatrixLoadIdentity(t);
            t->m[2][0] = u * m.uScale;
            t->m[2][1] = (1.0f - v) * m.vScale;
            uvClock += model->uvClockStep;
        }
    }
    t->m[0][0] = m.uScale;
    t->m[1][1] = m.vScale;
    ModelTextureRotate(t, angle);
    m.texMatrix = *t;
    m.stepPending = 0;
}

void SGpObj_ModelMesh::DrawRigid(Device* dev, D3DLIGHT8* work, D3DMATERIAL8* workMaterial) {
    if (faceCount <= 0 || !mesh || !materialGroup) return;
    SetStageForMesh(dev);
    const bool keyed = model && model->motionVersion;
    if (!(model && model->coloured))
        dev->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
    if (keyed) ++model->uvDrawCount;
    if (model && model->uvRestart) {
        uvClock = 0.0f;
        if (model->uvDrawCount == model->uvTrackCount) model->uvRestart = 0;
    }
    for (int32_t i = 0; i < materialGroup->count; ++i) {
        SGpMaterial& m = materialGroup->materials[size_t(i)];
        if (std::fabs(m.material.Power) > 0.0f) {
            workMaterial->Specular = m.material.Specular;
            workMaterial->Power = m.material.Power;
            dev->SetRenderState(D3DRS_SPECULARENABLE, 1);
            for (uint32_t l = 0; l < 3; ++l) {
                work[l].Specular = {1.0f, 1.0f, 1.0f, 1.0f};
                dev->SetLight(l, &work[l]);
            }
        } else {
            dev->SetRenderState(D3DRS_SPECULARENABLE, 0);
        }
        if (model && model->ambientOverride) {
            workMaterial->Ambient = {0.3f, 0.3f, 0.3f, 1.0f};
            workMaterial->Specular = {0.0f, 0.0f, 0.0f, 1.0f};
        }
        dev->SetMaterial(workMaterial);
        dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        D3DMATRIX savedTexture;
        std::memset(&savedTexture, 0, sizeof savedTexture);
        dev->GetTransform(D3DTS_TEXTURE0, &savedTexture);
        SMatrix t;
        TextureMatrix(m, &t);
        dev->SetTransform(D3DTS_TEXTURE0, AsD3D(&t));
        GpSetTexture(nullptr, uint32_t(m.textureIndex));
        mesh->DrawSubset(dev, uint32_t(i));
        dev->SetTransform(D3DTS_TEXTURE0, &savedTexture);
        dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    }
    if (keyed && model->uvDrawCount == model->uvTrackCount) model->uvDrawCount = 0;
}

void SGpObj_ModelMesh::DrawSkinned(Device* dev, const D3DLIGHT8* savedLights,
                                   const D3DMATERIAL8* savedMaterial) {
    SRsc_Model_Ex& mdl = *model;
    ++mdl.skinDrawCount;
    if (nodeIndex >= 0 && nodeIndex < int32_t(mdl.nodeMatrices.size()))
        mdl.nodeMatrices[size_t(nodeIndex)] = *GpGetWorld();
    if (mdl.skinDrawCount != mdl.nodeCount) return;
    mdl.skinDrawCount = 0;
    const int32_t n = int32_t(mdl.nodeMatrices.size());
    for (int32_t j = 0; j < n && j < int32_t(mdl.bindOffsets.size()); ++j)
        MatrixMul(&mdl.nodeMatrices[size_t(j)], &mdl.bindOffsets[size_t(j)],
                  &mdl.nodeMatrices[size_t(j)]);
    SGpObj_ModelMesh& skin = mdl.skinMesh;
    if (!skin.mesh) return;
    uint8_t* vb = nullptr;
    if (Succeeded(skin.mesh->LockVertexBuffer(0, &vb))) {
        const int32_t count = int32_t(skin.vertices.size());
        if (int32_t(skin.skinNodes.size()) >= count)
            ModelSkinPositions(skin.vertices.data(), count, skin.skinNodes.data(),
                               mdl.nodeMatrices.data(), n, reinterpret_cast<SGpModelVertex*>(vb));
        skin.mesh->UnlockVertexBuffer();
        ComputeNormals(skin.mesh);
    }
    if (skin.faceCount <= 0 || !skin.materialGroup) return;
    SetStageForMesh(dev);
    dev->SetMaterial(savedMaterial);
    for (uint32_t l = 0; l < 3; ++l)
        dev->SetLight(l, &savedLights[l]);
    SMatrix identity;
    MatrixLoadIdentity(&identity);
    GpSetWorld(&identity);
    for (int32_t i = 0; i < skin.materialGroup->count; ++i) {
        GpSetTexture(nullptr, uint32_t(skin.materialGroup->materials[size_t(i)].textureIndex));
        skin.mesh->DrawSubset(dev, uint32_t(i));
    }
}

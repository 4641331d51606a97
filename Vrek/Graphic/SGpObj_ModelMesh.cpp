/*
 * Draws the node meshes of a model and keeps texture scrolls and skinning counts moving even on a
 * device that draws nothing. Draw chooses by the model's skinned flag: the rigid path sets
 * material, texture matrix and texture for each subset, while the skinned path stores one world
 * matrix a call and deforms and draws the model's skin mesh on the call that completes the round.
 * The round counters live on the model and are shared by its meshes, so a round is only complete
 * when the expected number of draws has come in. BuildMesh must have succeeded before a rigid mesh
 * can draw.
 */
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

// A plain reinterpretation, so SMatrix must keep the memory layout of D3DMATRIX: sixteen floats,
// row by row.
const D3DMATRIX* AsD3D(const SMatrix* m) {
    return reinterpret_cast<const D3DMATRIX*>(m);
}

// Lighting is on already: the draw turned it on.
void SetStageForMesh(Device* dev) {
    dev->SetVertexShader(kModelFvf);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP,
                              GpGetBlendMode() == kGpBlendOff ? D3DTOP_DISABLE : D3DTOP_MODULATE);
}

} // namespace

// Keys must be in ascending frame order, since the last one is taken as the end of the track. With
// keys (0, 0.0) and (10, 0.5), a clock of 4 gives 0.0 + 0.5 x 0.4 = 0.2, and a clock of 12 is
// first set back to 0. The wrap is written through the pointer, so the caller's clock itself
// restarts.
float ModelEvaluateUVTrack(float* clock, const SGpUVKey* keys, int32_t count) {
    if (count <= 0 || !keys) return 0.0f;
    if (float(keys[count - 1].frame) < *clock) *clock = float(keys[0].frame);
    const float t = *clock;
    for (int32_t k = 0; k + 1 < count; ++k) {
        const float f0 = float(keys[k].frame), f1 = float(keys[k + 1].frame);
        // The half-open test gives a time on a shared key to the later pair, and two keys on the
        // same frame match nothing, so the division never sees f1 - f0 = 0.
        if (f0 <= t && t < f1)
            return keys[k].value + (keys[k + 1].value - keys[k].value) * ((t - f0) / (f1 - f0));
    }
    return 0.0f;
}

// A quarter turn (angle = pi/2) gives c = 0 and s = -1, which takes the direction (1, 0) to (0,
// -1). A translation already in the matrix is turned as well, because the rotation is applied
// last.
void ModelTextureRotate(SMatrix* t, float angle) {
    const float c = std::cos(-angle), s = std::sin(-angle);
    const SMatrix rz(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    MatrixMul(t, t, &rz);
}

// Only positions are written: normals, colour and texture pair in the output keep what they held.
// Reading from the untouched source each time keeps one deformation from building on the previous
// one.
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

// The default member values leave mesh null, so the assignment finds nothing of its own to
// release.
SGpObj_ModelMesh::SGpObj_ModelMesh(SGpObj_ModelMesh&& o) noexcept {
    *this = std::move(o);
}

// The mesh reference changes owner: this object's old mesh is released and the source is left with
// null, so its destructor releases nothing. The materialGroup and model pointers are merely
// copied, as this class never frees them.
SGpObj_ModelMesh& SGpObj_ModelMesh::operator=(SGpObj_ModelMesh&& o) noexcept {
    // Without this test a self-move would release the mesh and then go on holding the pointer.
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

// The counts, nodeIndex, model and uvClock keep their values; the null mesh and materialGroup are
// what make DrawRigid return early afterwards.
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

// The buffers are sized from vertexCount and faceCount but filled by the length of the arrays, so
// the arrays must not be longer than those counts imply: vertexCount vertices, 3 x faceCount
// indices and faceCount attributes.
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
    // Normals come from the positions and triangles just copied, so this has to follow the copies.
    ComputeNormals(mesh);
    return true;
}

// The device state a mesh draw changes, kept as it was before the draw and put back after
// it; only what the draw changed is read back or set again, so a mesh costs the device
// little more than its own subsets.
class MeshDrawScope {
public:
    // The current values are read up front, so the scope must be constructed before the draw
    // changes any of these states.
    explicit MeshDrawScope(Device* dev) : m_dev(dev) {
        for (RenderState& r : m_render) {
            r.saved = 0;
            dev->GetRenderState(r.state, &r.saved);
            r.now = r.saved;
        }
    }
    MeshDrawScope(const MeshDrawScope&) = delete;
    MeshDrawScope& operator=(const MeshDrawScope&) = delete;
    ~MeshDrawScope() {
        for (RenderState& r : m_render)
            SetRender(r, r.saved);
        for (uint32_t i = 0; i < 3; ++i)
            if (m_lightSet[i]) m_dev->SetLight(i, &m_lights[i]);
        if (m_materialSet) m_dev->SetMaterial(&m_material);
        if (m_textureSet) m_dev->SetTransform(D3DTS_TEXTURE0, &m_texture);
    }
    enum Render { kLighting, kSpecular, kSpecularSource, kAmbientSource };
    void SetRender(Render which, uint32_t value) { SetRender(m_render[which], value); }
    // The material the draw started from (read once).
    const D3DMATERIAL8& Material() {
        if (!m_materialRead) {
            std::memset(&m_material, 0, sizeof m_material);
            m_dev->GetMaterial(&m_material);
            m_materialRead = true;
        }
        return m_material;
    }
    void SetMaterial(const D3DMATERIAL8& material) {
        // Reads the device's material before the first change; otherwise the destructor would put
        // back a material set by this draw.
        Material();
        m_materialSet = true;
        m_dev->SetMaterial(&material);
    }
    // Lights 0 to 2 with a white specular colour (set once a draw).
    void WhiteSpecularLights() {
        for (uint32_t l = 0; l < 3; ++l) {
            if (m_lightSet[l]) continue;
            std::memset(&m_lights[l], 0, sizeof m_lights[l]);
            m_dev->GetLight(l, &m_lights[l]);
            // The change goes into a copy, so m_lights keeps the original for the destructor.
            D3DLIGHT8 work = m_lights[l];
            work.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
            m_dev->SetLight(l, &work);
            m_lightSet[l] = true;
        }
    }
    void SetTextureMatrix(const D3DMATRIX& m) {
        if (!m_textureSet) {
            std::memset(&m_texture, 0, sizeof m_texture);
            m_dev->GetTransform(D3DTS_TEXTURE0, &m_texture);
            m_textureSet = true;
        }
        m_dev->SetTransform(D3DTS_TEXTURE0, &m);
    }

private:
    struct RenderState {
        uint32_t state, saved, now;
    };
    void SetRender(RenderState& r, uint32_t value) {
        // Comparing with the value last set drops redundant device calls, including those of the
        // destructor for states that ended as they began.
        if (r.now == value) return;
        m_dev->SetRenderState(r.state, value);
        r.now = value;
    }
    Device* m_dev;
    RenderState m_render[4] = {{D3DRS_LIGHTING, 0, 0},
                               {D3DRS_SPECULARENABLE, 0, 0},
                               {D3DRS_SPECULARMATERIALSOURCE, 0, 0},
                               {D3DRS_AMBIENTMATERIALSOURCE, 0, 0}};
    D3DLIGHT8 m_lights[3];
    bool m_lightSet[3] = {false, false, false};
    D3DMATERIAL8 m_material;
    bool m_materialRead = false, m_materialSet = false;
    D3DMATRIX m_texture;
    bool m_textureSet = false;
};

void SGpObj_ModelMesh::Draw() {
    if (GpIsFrameSkipped()) return;
    Device* dev = GpGetDevice();
    if (!dev) return;
    // A device that neither draws nor records is told nothing: only what the draw keeps
    // for itself (texture scrolls, the skin's node matrices) and the engine's state go on.
    if (dev->DrawsNothing()) {
        if (model && model->skinned)
            DrawSkinned(nullptr);
        else
            DrawRigid(nullptr, nullptr);
        return;
    }
    MeshDrawScope scope(dev);
    scope.SetRender(MeshDrawScope::kLighting, 1);
    scope.SetRender(MeshDrawScope::kSpecular, 0);
    scope.SetRender(MeshDrawScope::kSpecularSource, D3DMCS_MATERIAL);
    if (model && model->skinned)
        DrawSkinned(dev);
    else
        DrawRigid(dev, &scope);
}

// A material that does not scroll gets a fresh matrix from scale and rotation. A scrolling one
// continues from texMatrix, and only moves when stepPending is set, which this call then clears.
// Two-component texture coordinates are extended with a 1, so the third row (m[2][0], m[2][1]) is
// the offset.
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
            // Both tracks share uvClock, so when the u track wraps it, the v track is read at the
            // wrapped time.
            const float u = uTrackOn ? ModelEvaluateUVTrack(&uvClock, uKeys.data(), uKeyCount) : 0;
            const float v = vTrackOn ? ModelEvaluateUVTrack(&uvClock, vKeys.data(), vKeyCount) : 0;
            MatrixLoadIdentity(t);
            t->m[2][0] = u * m.uScale;
            // The v offset runs against the key value: v = 0.25 with vScale = 2 gives (1 - 0.25) x
            // 2 = 1.5.
            t->m[2][1] = (1.0f - v) * m.vScale;
            // Advances after both reads, once for each material with a step pending.
            uvClock += model->uvClockStep;
        }
    }
    t->m[0][0] = m.uScale;
    t->m[1][1] = m.vScale;
    ModelTextureRotate(t, angle);
    m.texMatrix = *t;
    m.stepPending = 0;
}

// Without a device (dev and scope null) only the draw's own state moves on.
void SGpObj_ModelMesh::DrawRigid(Device* dev, MeshDrawScope* scope) {
    if (faceCount <= 0 || !mesh || !materialGroup) return;
    const bool keyed = model && model->motionVersion;
    if (dev) {
        SetStageForMesh(dev);
        // For a coloured model the ambient source stays as the draw found it.
        if (!(model && model->coloured))
            scope->SetRender(MeshDrawScope::kAmbientSource, D3DMCS_MATERIAL);
    }
    if (keyed) ++model->uvDrawCount;
    // Each mesh has its own clock, so the restart flag must outlive the first draw. With
    // uvTrackCount = 3, draws one and two reset their clocks and leave the flag up; the third
    // resets its own and lowers it.
    if (model && model->uvRestart) {
        uvClock = 0.0f;
        if (model->uvDrawCount == model->uvTrackCount) model->uvRestart = 0;
    }
    if (materialGroup->count <= 0) return;
    if (!dev) {
        SMatrix t;
        for (int32_t i = 0; i < materialGroup->count; ++i) {
            SGpMaterial& m = materialGroup->materials[size_t(i)];
            if (m.scrollOn) TextureMatrix(m, &t); // a fixed matrix keeps nothing
            GpSetTexture(nullptr, uint32_t(m.textureIndex));
        }
    } else {
        DrawSubsets(dev, *scope);
    }
    if (keyed && model->uvDrawCount == model->uvTrackCount) model->uvDrawCount = 0;
}

void SGpObj_ModelMesh::DrawSubsets(Device* dev, MeshDrawScope& scope) {
    // Each material's power and colours stay in the work material for the ones after it.
    D3DMATERIAL8 work = scope.Material();
    dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    for (int32_t i = 0; i < materialGroup->count; ++i) {
        SGpMaterial& m = materialGroup->materials[size_t(i)];
        if (std::fabs(m.material.Power) > 0.0f) {
            work.Specular = m.material.Specular;
            work.Power = m.material.Power;
            scope.SetRender(MeshDrawScope::kSpecular, 1);
            scope.WhiteSpecularLights();
        } else {
            scope.SetRender(MeshDrawScope::kSpecular, 0);
        }
        // Comes after the power test so that it wins: the black specular cancels the highlight
        // even where specular was just enabled.
        if (model && model->ambientOverride) {
            work.Ambient = {0.3f, 0.3f, 0.3f, 1.0f};
            work.Specular = {0.0f, 0.0f, 0.0f, 1.0f};
        }
        scope.SetMaterial(work);
        SMatrix t;
        TextureMatrix(m, &t);
        scope.SetTextureMatrix(*AsD3D(&t));
        GpSetTexture(nullptr, uint32_t(m.textureIndex));
        // The material's position in the group is the subset number, so face attributes must hold
        // material indices.
        mesh->DrawSubset(dev, uint32_t(i));
    }
    dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
}

// Without a device (dev null) the skin is neither deformed nor drawn: the node matrices
// and the world move on alone.
void SGpObj_ModelMesh::DrawSkinned(Device* dev) {
    SRsc_Model_Ex& mdl = *model;
    ++mdl.skinDrawCount;
    if (nodeIndex >= 0 && nodeIndex < int32_t(mdl.nodeMatrices.size()))
        mdl.nodeMatrices[size_t(nodeIndex)] = *GpGetWorld();
    // With nodeCount = 3 the first two calls only store their matrix and the third goes on to the
    // skin. A node that misses a round, or draws twice, makes the count complete at the wrong
    // call.
    if (mdl.skinDrawCount != mdl.nodeCount) return;
    // Reset ahead of the returns below, so that a skin that cannot draw still starts the next
    // round from zero.
    mdl.skinDrawCount = 0;
    const int32_t n = int32_t(mdl.nodeMatrices.size());
    // With row vectors the bind offset acts first and the node's world matrix second. The product
    // replaces the stored world matrix, so nodes must store a new one before the next round.
    for (int32_t j = 0; j < n && j < int32_t(mdl.bindOffsets.size()); ++j)
        MatrixMul(&mdl.nodeMatrices[size_t(j)], &mdl.bindOffsets[size_t(j)],
                  &mdl.nodeMatrices[size_t(j)]);
    SGpObj_ModelMesh& skin = mdl.skinMesh;
    if (!skin.mesh) return;
    uint8_t* vb = nullptr;
    if (dev && Succeeded(skin.mesh->LockVertexBuffer(0, &vb))) {
        const int32_t count = int32_t(skin.vertices.size());
        // Needs a node number for every vertex; with fewer, the buffer keeps its present
        // positions.
        if (int32_t(skin.skinNodes.size()) >= count)
            ModelSkinPositions(skin.vertices.data(), count, skin.skinNodes.data(),
                               mdl.nodeMatrices.data(), n, reinterpret_cast<SGpModelVertex*>(vb));
        skin.mesh->UnlockVertexBuffer();
        ComputeNormals(skin.mesh);
    }
    if (skin.faceCount <= 0 || !skin.materialGroup) return;
    // The skin draws with the lights and material the draw found, which it has not changed.
    if (dev) SetStageForMesh(dev);
    SMatrix identity;
    MatrixLoadIdentity(&identity);
    // The skinned positions already include the nodes' world matrices, so any other world would be
    // applied on top of them. The engine's world stays identity after the draw.
    GpSetWorld(&identity);
    for (int32_t i = 0; i < skin.materialGroup->count; ++i) {
        GpSetTexture(nullptr, uint32_t(skin.materialGroup->materials[size_t(i)].textureIndex));
        if (dev) skin.mesh->DrawSubset(dev, uint32_t(i));
    }
}

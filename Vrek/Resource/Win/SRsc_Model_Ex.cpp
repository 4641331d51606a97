/*
 * Turns a model file and its optional companion into one frame and one mesh per node, and keeps
 * the scroll settings of the materials. HandleInit starts the reads, HandleMain polls them and
 * passes the bytes to BuildFromData, and FreeBuilt takes the result down again. A build runs in a
 * fixed order: materials, UV tracks, skin mesh, nodes, motion tracks. Later steps take addresses
 * in the material groups and branch on the skinned flag that earlier steps set. Meshes point into
 * the groups, and frames point at meshes and parent frames, so each of these vectors gets its full
 * size before an address in it is taken.
 */
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace {

const char kSource[] = "Vrek/Resource/Win/SRsc_Model_Ex";
// Lines of the trace: the model file could not be read; its data is damaged.
constexpr int32_t kLineReadFailed = 232, kLineDamaged = 240;

// Out of memory gives a null resource here rather than an exception.
SRsc* CreateModel() {
    return new (std::nothrow) SRsc_Model_Ex;
}

// (x, y, z, 1) x m, keeping x, y and z.
SVec3 TransformPoint(const SVec3& p, const SMatrix& m) {
    // With w = 1 the translation row of m takes part. The resulting w is dropped, so m is expected
    // to be affine.
    SVec4 v(p.x, p.y, p.z, 1.0f);
    v.TransformPoint(m);
    return SVec3(v.x, v.y, v.z);
}

// The node's world transform in the file's axes: scaling, then rotation, then translation.
SMatrix NodeWorld(const SModelFileMesh& rec) {
    SMatrix w;
    MatrixRotationQuaternion(&w, &rec.rotation);
    w.PreScale(rec.scale.x, rec.scale.y, rec.scale.z);
    w.SetTranslation(rec.translation.x, rec.translation.y, rec.translation.z);
    return w;
}

} // namespace

void InstallModelResource() {
    SetEngineRscCreate(kRscTagModel, CreateModel);
}

SRsc_Model_Ex::~SRsc_Model_Ex() {
    FreeBuilt();
}

SGpFrame* SRsc_Model_Ex::GetFrame(int32_t i) {
    return i >= 0 && i < GetFrameCount() ? &m_frames[size_t(i)] : nullptr;
}

SGpObj_ModelMesh* SRsc_Model_Ex::GetNodeMesh(int32_t i) {
    return i >= 0 && i < GetNodeMeshCount() ? &m_nodeMeshes[size_t(i)] : nullptr;
}

namespace {

// Material i of the first group, const or not as the groups are; null when there is none.
template <class Groups> auto* FirstGroupMaterial(Groups& groups, int32_t i) {
    using Material = decltype(&groups[0].materials[0]);
    // The null is cast to Material so that both returns have the same type, which the deduced
    // return type needs.
    if (groups.empty() || i < 0 || i >= groups[0].count) return Material(nullptr);
    return &groups[0].materials[size_t(i)];
}

// Goes by the scrollOn flags alone: a material that is on with steps of zero still counts, and a
// mesh without a group never does.
bool HoldsScrollingMaterial(const SGpObj_ModelMesh& mesh) {
    const SGpMaterialGroup* g = mesh.materialGroup;
    if (!g) return false;
    for (int32_t i = 0; i < g->count; ++i)
        if (g->materials[size_t(i)].scrollOn) return true;
    return false;
}

} // namespace

// Setting a step also switches the scroll on, even when both steps are zero. An index outside the
// first group is ignored.
void SRsc_Model_Ex::SetUVScroll(int32_t material, float u, float v) {
    if (SGpMaterial* m = FirstGroupMaterial(groups, material)) {
        m->scrollOn = 1;
        m->uStep = u;
        m->vStep = v;
    }
}

uint8_t SRsc_Model_Ex::GetUVScrollOn(int32_t material) const {
    const SGpMaterial* m = FirstGroupMaterial(groups, material);
    return m ? m->scrollOn : 0;
}

// The stored steps come back even while the scroll is off; a missing material gives 0, 0. Both
// pointers are written without a test, so neither may be null.
void SRsc_Model_Ex::GetUVScrollStep(int32_t material, float* u, float* v) const {
    const SGpMaterial* m = FirstGroupMaterial(groups, material);
    *u = m ? m->uStep : 0.0f;
    *v = m ? m->vStep : 0.0f;
}

// Leaves the steps alone, so a scroll can be switched off and on again at its old speed.
void SRsc_Model_Ex::SetUVScrollOn(int32_t material, uint8_t on) {
    if (SGpMaterial* m = FirstGroupMaterial(groups, material)) m->scrollOn = on;
}

// Keeps the clock of the first node mesh with a scrolling material, and leaves the stored word as
// it was when there is none.
void SRsc_Model_Ex::StoreUVClock() {
    for (const SGpObj_ModelMesh& mesh : m_nodeMeshes)
        if (HoldsScrollingMaterial(mesh)) {
            // The float's bits are stored, not its rounded value, so 1.0 becomes 0x3F800000. A
            // reader has to cast the bits back.
            m_userWord = std::bit_cast<uint32_t>(mesh.uvClock);
            return;
        }
}

void SRsc_Model_Ex::SetUVClock(float clock) {
    for (SGpObj_ModelMesh& mesh : m_nodeMeshes)
        if (HoldsScrollingMaterial(mesh)) mesh.uvClock = clock;
}

// Unlike the setters above, this reaches material m of every group that has one. It only marks the
// step as pending and moves no coordinates itself.
void SRsc_Model_Ex::AdvanceUVScroll(int32_t m) {
    for (SGpMaterialGroup& g : groups)
        if (m >= 0 && m < g.count) g.materials[size_t(m)].stepPending = 1;
}

// The scales are 16.16 fixed point, where 0 means "not given": X then falls back to 1, and Y and Z
// to X. For example p1 = 131072, p2 = 32768, p3 = 0 gives scales 2, 0.5 and 2.
SMatrix SRsc_Model_Ex::LoadMatrix(uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4) {
    const float sx = p1 ? float(p1) / 65536.0f : 1.0f;
    const float sy = p2 ? float(p2) / 65536.0f : sx;
    const float sz = p3 ? float(p3) / 65536.0f : sx;
    // Only presets 1 to 7 are rotations; any other index (the zero matrix 0 among them)
    // counts as the identity, so no request flattens a model to a point.
    const int preset = p4 >= 1 && p4 < uint32_t(kMatrixPresetCount) ? int(p4) : 1;
    SMatrix m = MatrixPreset(preset);
    m.PreScale(sx, sy, sz);
    return m;
}

// Returns radians for a matrix built as a Z turn, then Y, then X, with row vectors; m[2][0] is
// then the sine of the Y angle.
SVec3 SRsc_Model_Ex::Euler(const SMatrix& m) {
    // asin of a value a rounding step beyond 1 would be undefined.
    const float s = std::clamp(m.m[2][0], -1.0f, 1.0f);
    const float ay = std::asin(s);
    float ax, az;
    // With Y at a quarter turn the X and Z axes coincide and the usual terms for both are zero.
    // Only their combined turn is defined, so X takes all of it and Z is set to 0. With m[0][1] =
    // 1 and m[1][1] = 0 here, X becomes a quarter turn.
    if (ay >= 1.5707964f) {
        ax = std::atan2(m.m[0][1], m.m[1][1]);
        az = 0.0f;
    } else if (ay <= -1.5707964f) {
        ax = -std::atan2(m.m[0][1], m.m[1][1]);
        az = 0.0f;
    } else {
        ax = std::atan2(-m.m[2][1], m.m[2][2]);
        az = std::atan2(-m.m[1][0], m.m[0][0]);
    }
    return SVec3(ax, ay, az);
}

void SRsc_Model_Ex::HandleInit(int32_t /*arg*/) {
    phase = 0;
    const std::string name = GetName() ? GetName() : "";
    modelFile.FreeBuffer();
    companionFile.FreeBuffer();
    modelFile.SetName((name + ".bma").c_str());
    modelFile.Read();
    companionFile.SetName((name + ".tca").c_str());
    // A negative size means there is no companion. None is then read, and HandleMain must not wait
    // for one.
    companionAsked = companionFile.GetFileSize() >= 0;
    if (companionAsked) companionFile.Read();
    // A repeated INIT drops the earlier model's meshes and materials here; its frames stay,
    // detached, until BuildFromData clears them.
    FreeBuilt();
    motionVersion = 0;
    uvTrackCount = 0;
    uvDrawCount = 0;
    animated = skinned = 0;
    uvRestart = coloured = ambientOverride = 0;
    uvClockStep = 1.0f;
    SetResult(0);
}

void SRsc_Model_Ex::HandleMain(int32_t /*arg*/) {
    // The phase lets the build run once per INIT: it becomes 1 on success and -1 on failure, and
    // later calls return here.
    if (phase != 0 || GetState() != RSC_LOADING) return;
    if (modelFile.GetState() == FILE_FAILED) {
        LoadFailed(kSource, kLineReadFailed);
        phase = -1;
        companionFile.FreeBuffer();
        return;
    }
    // A companion whose read fails is treated as absent and the model still loads. One that was
    // read but does not parse fails the whole load.
    const int32_t cs = companionFile.GetState();
    if (modelFile.GetState() != FILE_DONE ||
        (companionAsked && cs != FILE_DONE && cs != FILE_FAILED))
        return;
    const bool override = modelFile.GetName().find("st2_gi") != std::string::npos;
    const bool hasCompanion = companionAsked && cs == FILE_DONE;
    const int32_t rc =
        BuildFromData(static_cast<const uint8_t*>(modelFile.GetData()), size_t(modelFile.GetSize()),
                      hasCompanion ? static_cast<const uint8_t*>(companionFile.GetData()) : nullptr,
                      hasCompanion ? size_t(companionFile.GetSize()) : 0, override,
                      LoadMatrix(GetParam(0), GetParam(1), GetParam(2), GetParam(3)));
    // The buffers may go only now, as BuildFromData parses straight from their memory.
    modelFile.FreeBuffer();
    companionFile.FreeBuffer();
    if (rc < 0) {
        LoadFailed(kSource, kLineDamaged);
        phase = -1;
        return;
    }
    SetState(RSC_LOADED);
    phase = 1;
}

void SRsc_Model_Ex::HandleDispose(int32_t /*arg*/) {
    // Phase 1 means HandleMain completed a build. A load that is still waiting or has failed has
    // no model to free, only file buffers.
    if (phase == 1) {
        FreeBuilt();
        SetState(RSC_IDLE);
    }
    modelFile.FreeBuffer();
    companionFile.FreeBuffer();
}

// Meshes are cleared before the groups because they hold pointers to them. The frames and motion
// tracks are left in place, so a caller that wants them gone clears them itself, as BuildFromData
// does.
void SRsc_Model_Ex::FreeBuilt() {
    // The frames keep pointers to the node meshes: detach them before the meshes go.
    for (SGpFrame& f : m_frames)
        f.DetachAll();
    for (SGpObj_ModelMesh& m : m_nodeMeshes)
        m.Clear();
    m_nodeMeshes.clear();
    skinMesh.Clear();
    skinMesh.vertexCount = skinMesh.faceCount = -1;
    groups.clear();
    groupCount = 0;
    bindOffsets.clear();
    nodeMatrices.clear();
    uvTracks.clear();
    uvTrackCount = 0;
    nodeCount = 0;
    skinDrawCount = 0;
}

int32_t SRsc_Model_Ex::BuildFromData(const uint8_t* bma, size_t bmaSize, const uint8_t* tca,
                                     size_t tcaSize, bool modelNameHasAmbientOverride,
                                     const SMatrix& load) {
    // Has to come before m_frames is cleared, as it walks the frames to detach the old meshes.
    FreeBuilt();
    m_frames.clear();
    motionTracks.clear();
    motionLength = 0.0f;
    animated = skinned = coloured = 0;
    ambientOverride = modelNameHasAmbientOverride ? 1 : 0;
    SModelFile file;
    SModelCompanion companion;
    std::string why;
    // Both files are parsed in full before any part is built, so damaged data leaves the model
    // empty. A null tca is no error; it leaves the companion not present.
    if (!bma || ParseModelFile(bma, bmaSize, &file, &why) < 0 ||
        (tca && ParseModelCompanion(tca, tcaSize, file.motionVersion, &companion, &why) < 0)) {
        DebugPrintf("%s : %s\n", GetName() ? GetName() : "", why.c_str());
        return -1;
    }
    motionVersion = file.motionVersion;
    if (!ReadMaterials(file, companion)) return -1;
    if (motionVersion == 1 && companion.present) {
        uvTracks.resize(companion.uvTracks.size());
        for (size_t i = 0; i < uvTracks.size(); ++i) {
            const SModelFileUVTrack& src = companion.uvTracks[i];
            SGpUVTrack& t = uvTracks[i];
            std::memcpy(t.nodeName, src.name, sizeof t.nodeName);
            t.uAnimated = src.uAnimated;
            t.vAnimated = src.vAnimated;
            t.uKeyCount = int32_t(src.uKeys.size());
            t.vKeyCount = int32_t(src.vKeys.size());
            for (const SModelUVKey& k : src.uKeys)
                t.uKeys.push_back({k.frame, k.value});
            for (const SModelUVKey& k : src.vKeys)
                t.vKeys.push_back({k.frame, k.value});
        }
        uvTrackCount = int32_t(uvTracks.size());
    }
    // The skin comes first because it sets skinned, which decides whether ReadNodes keeps vertices
    // and whether ReadTracks makes bind offsets. ReadTracks in turn needs the frames and parent
    // links from ReadNodes.
    if (!ReadSkinMesh(file, load) || !ReadNodes(file, companion, load) ||
        (file.animated && !ReadTracks(file, load))) {
        FreeBuilt();
        m_frames.clear();
        motionTracks.clear();
        return -1;
    }
    // Set last, so a failed build leaves it at 0.
    animated = file.animated;
    return 0;
}

bool SRsc_Model_Ex::ReadMaterials(const SModelFile& file, const SModelCompanion& companion) {
    groupCount = int32_t(file.groups.size());
    groups.resize(file.groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const SModelFileGroup& src = file.groups[g];
        SGpMaterialGroup& dst = groups[g];
        dst.count = int32_t(src.materials.size());
        dst.materials.resize(src.materials.size());
        for (size_t i = 0; i < src.materials.size(); ++i) {
            const SModelFileMaterial& s = src.materials[i];
            SGpMaterial& m = dst.materials[i];
            // Zeroing leaves scrolling off unless a version-0 companion turns it on below or a UV
            // track does so in ReadNodes.
            std::memset(&m, 0, sizeof m);
            std::memcpy(m.name, s.name, sizeof m.name);
            // Ends the name whatever the file held, since ModelNameValue reads up to a zero or a
            // non-digit. A name "007.tga" gives texture 7, and one without digits gives texture 0.
            m.name[31] = 0;
            m.textureIndex = ModelNameValue(m.name);
            m.material.Diffuse = {s.diffuse.x, s.diffuse.y, s.diffuse.z, s.diffuse.w};
            m.material.Ambient = {s.ambient.x, s.ambient.y, s.ambient.z, s.ambient.w};
            m.material.Specular = {s.specular.x, s.specular.y, s.specular.z, s.specular.w};
            m.material.Emissive = {s.emissive.x, s.emissive.y, s.emissive.z, s.emissive.w};
            m.material.Power = s.power;
            m.uScale = s.uFactor;
            m.vScale = s.vFactor;
            std::memcpy(m.texValues, s.texValues, sizeof m.texValues);
            MatrixLoadIdentity(&m.texMatrix);
            m.stepPending = 0;
            // A version-0 model's companion scrolls every material by the same record.
            if (file.motionVersion == 0 && companion.present) {
                m.scrollOn = 1;
                m.uStep = companion.uStep;
                m.vStep = companion.vStep;
            }
        }
    }
    return true;
}

// With keepGeometry false only the counts and the coloured flag are taken; the node meshes of a
// skinned model are filled this way. A null load leaves the vertices untransformed.
void SRsc_Model_Ex::FillMesh(SGpObj_ModelMesh& mesh, const SModelFileMesh& rec, const SMatrix* load,
                             bool keepGeometry) {
    const size_t v = rec.positions.size();
    mesh.vertexCount = int32_t(v);
    mesh.faceCount = int32_t(rec.faceMaterials.size());
    // One coloured record marks the whole model, and it counts even when its geometry is not kept.
    if (rec.hasColours) coloured = 1;
    if (!keepGeometry) return;
    mesh.vertices.resize(v);
    for (size_t i = 0; i < v; ++i) {
        SGpModelVertex& out = mesh.vertices[i];
        // The file stores height last, so Y and Z are swapped before load is applied: a stored (1,
        // 2, 3) becomes (1, 3, 2).
        SVec3 p(rec.positions[i].x, rec.positions[i].z, rec.positions[i].y);
        if (load) p = TransformPoint(p, *load);
        out.x = p.x;
        out.y = p.y;
        out.z = p.z;
        out.nx = out.ny = out.nz = 0.0f;
        // Vertices without colours become opaque white, and those past the end of the UV list get
        // 0, 0.
        out.color = rec.hasColours ? ColorToD3D(&rec.colours[i]) : 0xFFFFFFFFu;
        out.u = i < rec.uvs.size() ? rec.uvs[i].x : 0.0f;
        out.v = i < rec.uvs.size() ? rec.uvs[i].y : 0.0f;
    }
    mesh.indices = rec.indices;
    mesh.attributes = rec.faceMaterials;
}

bool SRsc_Model_Ex::ReadSkinMesh(const SModelFile& file, const SMatrix& /*load*/) {
    if (file.skinRecordCount == 0) return true;
    const SModelFileMesh& rec = file.skin;
    // No load is passed, so the skin's vertices stay as stored apart from the axis swap. For a
    // skinned model, ReadTracks puts load into the bind offsets instead.
    FillMesh(skinMesh, rec, nullptr, true);
    // A skin record with a clear flag still gives a mesh, but the model is not skinned and its
    // node meshes keep their own geometry.
    skinned = rec.flag ? 1 : 0;
    skinMesh.model = this;
    if (skinned) {
        skinMesh.skinEntries.resize(rec.skin.size());
        skinMesh.skinNodes.resize(rec.skin.size());
        for (size_t i = 0; i < rec.skin.size(); ++i) {
            const SModelFileSkinEntry& s = rec.skin[i];
            SGpSkinEntry& d = skinMesh.skinEntries[i];
            d.count = s.count;
            std::memcpy(d.bones, s.bones, sizeof d.bones);
            std::memcpy(d.first, s.first, sizeof d.first);
            std::memcpy(d.second, s.second, sizeof d.second);
            // Only the first influence's bone is turned into a number here; the others stay as
            // names in the entry.
            skinMesh.skinNodes[i] = ModelNameValue(d.bones[0]);
        }
    }
    // A skin without faces is valid: it gets no material and is not built.
    if (skinMesh.faceCount == 0) return true;
    if (rec.group != -1) skinMesh.materialGroup = &groups[size_t(rec.group)];
    return skinMesh.BuildMesh();
}

bool SRsc_Model_Ex::ReadNodes(const SModelFile& file, const SModelCompanion& /*companion*/,
                              const SMatrix& load) {
    const size_t n = file.nodes.size();
    m_nodeMeshes.clear();
    m_nodeMeshes.resize(n);
    m_frames.clear();
    m_frames.resize(n);
    nodeCount = int32_t(n);
    SMatrix identity;
    MatrixLoadIdentity(&identity);
    bindOffsets.assign(n, identity);
    nodeMatrices.assign(n, identity);
    // World matrices in the file's axes, indexed by node number. A child reads its parent's entry,
    // so the parent's record must come earlier in the file.
    std::vector<SMatrix> world(n, identity);
    for (size_t i = 0; i < n; ++i) {
        const SModelFileMesh& rec = file.nodes[i];
        // Frames go by node number k but meshes by file position i, so the two indices can differ;
        // nodeIndex links a mesh back to its frame.
        const size_t k = size_t(rec.node);
        SGpFrame& frame = m_frames[k];
        if (rec.hasParent) frame.SetParent(&m_frames[size_t(rec.parent)]);
        world[k] = NodeWorld(rec);
        frame.SetKeepDeviceTransform(1);
        SVec3 angles;
        if (!rec.hasParent) {
            angles = Euler(world[k]);
            frame.GetPosition()->Set(rec.translation.x, rec.translation.z, rec.translation.y, 1);
        } else {
            SMatrix inv, local;
            // A parent scaled to 0 along an axis has no inverse. The child's world matrix then
            // serves as its local one.
            if (!MatrixInverse(&inv, &world[size_t(rec.parent)])) MatrixLoadIdentity(&inv);
            // With row vectors, world = local x parent, so multiplying by the parent's inverse on
            // the right leaves the local part.
            MatrixMul(&local, &world[k], &inv);
            angles = Euler(local);
            frame.GetPosition()->Set(local.m[3][0], local.m[3][2], local.m[3][1], 1);
        }
        frame.GetScale()->Set(rec.scale.x, rec.scale.z, rec.scale.y, 1);
        // The angles are swapped like the positions, and stored in units of kTurn instead of
        // radians.
        frame.GetRotation()->Set(angles.x / kTurn, angles.z / kTurn, angles.y / kTurn, 1);
        frame.UpdateLocalZXY();
        // Points into the frame's matrix, so the writes below change it in place. They must follow
        // UpdateLocalZXY, which builds the matrix from the values set above.
        float* t = frame.GetMatrix()->GetTranslation();
        const SVec3 moved = TransformPoint(SVec3(t[0], t[1], t[2]), load);
        t[0] = moved.x;
        t[1] = moved.y;
        t[2] = moved.z;

        SGpObj_ModelMesh& mesh = m_nodeMeshes[i];
        FillMesh(mesh, rec, &load, !skinned);
        // The node meshes of a skinned model are attached without vertices, material or BuildMesh;
        // the skin mesh carries the geometry.
        if (skinned) {
            mesh.nodeIndex = int32_t(k);
            mesh.model = this;
            frame.Attach(&mesh);
            continue;
        }
        // A node without faces keeps its frame, so its children still have a parent, but its mesh
        // is not attached.
        if (mesh.faceCount == 0) continue;
        if (rec.group != -1) mesh.materialGroup = &groups[size_t(rec.group)];
        if (motionVersion == 1 && mesh.materialGroup) {
            for (const SGpUVTrack& uv : uvTracks) {
                // The search goes on after a match, so with two tracks for one node the later one
                // wins.
                if (ModelNameValue(uv.nodeName) != int32_t(k)) continue;
                mesh.uTrackOn = uv.uAnimated;
                mesh.vTrackOn = uv.vAnimated;
                mesh.uKeyCount = uv.uKeyCount;
                mesh.vKeyCount = uv.vKeyCount;
                mesh.uKeys = uv.uKeys;
                mesh.vKeys = uv.vKeys;
                mesh.uvClock = 0.0f;
                // The flag goes to every material of the group. Nodes that share a group therefore
                // share it, and the last node with a track decides.
                for (SGpMaterial& m : mesh.materialGroup->materials)
                    m.scrollOn = uv.uAnimated || uv.vAnimated ? 1 : 0;
            }
        }
        mesh.nodeIndex = int32_t(k);
        mesh.model = this;
        if (!mesh.BuildMesh()) return false;
        frame.Attach(&mesh);
    }
    return true;
}

bool SRsc_Model_Ex::ReadTracks(const SModelFile& file, const SMatrix& load) {
    motionTracks.clear();
    motionTracks.resize(file.tracks.size());
    // The length is the last frame's number: 31 frames give 30, and none gives 0.
    motionLength = file.motionFrames ? float(int64_t(file.motionFrames) - 1) : 0.0f;
    for (size_t i = 0; i < file.tracks.size(); ++i) {
        const SModelFileTrack& src = file.tracks[i];
        SGpMotionTrack& t = motionTracks[i];
        t.nodeIndex = src.node;
        // Position keys go through load and rotation keys are divided by kTurn. All keys keep
        // their stored axis order, without the swap that FillMesh makes.
        for (const SModelFileKey& k : src.position)
            t.position.AddKey(TransformPoint(k.value, load), k.frame);
        for (const SModelFileKey& k : src.rotation)
            t.rotation.AddKey(SVec3(k.value.x / kTurn, k.value.y / kTurn, k.value.z / kTurn),
                              k.frame);
        for (const SModelFileKey& k : src.scale)
            t.scale.AddKey(k.value, k.frame);
        // Only a skinned model needs the rest: its frames are posed at the first key of each track
        // to find the bind offsets. A track without keys of one kind keeps the value from
        // ReadNodes.
        if (!skinned) continue;
        SGpFrame& frame = m_frames[size_t(src.node)];
        if (!src.position.empty()) {
            const SVec3 p = TransformPoint(src.position[0].value, load);
            frame.GetPosition()->Set(p.x, p.y, p.z, 1);
        }
        if (!src.rotation.empty()) {
            const SVec3& r = src.rotation[0].value;
            frame.GetRotation()->Set(r.x / kTurn, r.y / kTurn, r.z / kTurn, 1);
        }
        if (!src.scale.empty()) {
            const SVec3& s = src.scale[0].value;
            frame.GetScale()->Set(s.x, s.y, s.z, 1);
        }
        frame.UpdateLocalXYZ();
        // Multiplies up the parent chain with the matrices as they stand now. A parent's first-key
        // pose therefore counts only if its track came before this one.
        SMatrix w = *frame.GetMatrix();
        for (SGpFrame* p = frame.GetParent(); p; p = p->GetParent())
            MatrixMul(&w, &w, p->GetMatrix());
        SMatrix inv;
        if (!MatrixInverse(&inv, &w)) MatrixLoadIdentity(&inv);
        // The inverse takes a vertex from the bind pose into the bone's space, and load follows.
        // Nodes without a track keep the identity that ReadNodes assigned.
        MatrixMul(&bindOffsets[size_t(src.node)], &inv, &load);
    }
    return true;
}

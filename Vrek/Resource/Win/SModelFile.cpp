/*
 * Decodes a model file and its companion from memory into plain structures and checks them on the
 * way. The format has no offsets, so fields are read strictly in file order, even those whose
 * value is dropped. One Reader per parse carries the position and the first failure, which lets
 * the helpers read several fields and test Ok afterwards. Element counts are held against the
 * bytes left before a vector is resized. Finish turns the reader's state into 0 or -1; after -1
 * the output may be partly filled.
 */
#include "Vrek/Resource/Win/SModelFile.h"

#include "Platform/PlatBytes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// A forward cursor over the file that refuses to read past its end; after the first
// refusal every read fails and the reason stays the first one.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}

    bool Ok() const { return m_ok; }
    const char* Error() const { return m_error; }
    size_t Left() const { return size_t(m_end - m_p); }
    const uint8_t* Pos() const { return m_p; }

    bool Fail(const char* why) {
        if (m_ok) m_error = why;
        m_ok = false;
        return false;
    }
    // Copies all n bytes or none: on a short read neither out nor the cursor changes. The typed
    // readers below start from zero, so they return 0 once a read has failed.
    bool Bytes(void* out, size_t n) {
        if (!m_ok) return false;
        if (Left() < n) return Fail("data ends inside a field");
        std::memcpy(out, m_p, n);
        m_p += n;
        return true;
    }
    uint8_t U8() {
        uint8_t v = 0;
        Bytes(&v, 1);
        return v;
    }
    uint16_t U16() {
        uint8_t b[2] = {0, 0};
        Bytes(b, 2);
        return plat::LoadLe16(b);
    }
    uint32_t U32() {
        uint8_t b[4] = {0, 0, 0, 0};
        Bytes(b, 4);
        return plat::LoadLe32(b);
    }
    int32_t S32() { return static_cast<int32_t>(U32()); }
    float F32() {
        const uint32_t u = U32();
        float f;
        // Copies the bit pattern; converting u by value would turn 0x3F800000 into 1065353216.0
        // instead of 1.0.
        std::memcpy(&f, &u, 4);
        return f;
    }
    SVec3 Vec3() {
        SVec3 v;
        v.x = F32();
        v.y = F32();
        v.z = F32();
        return v;
    }
    SVec4 Vec4() {
        SVec4 v;
        v.x = F32();
        v.y = F32();
        v.z = F32();
        v.w = F32();
        return v;
    }
    // A name block into a 32-byte buffer (null: skipped over).
    bool Name(char* out32) {
        const uint32_t n = U32();
        if (!m_ok) return false;
        // The limit leaves at least one byte of the zeroed 32-byte buffer untouched, so the name
        // always ends in a zero.
        if (n > kModelNameMax) return Fail("name block longer than 31 bytes");
        char buf[32] = {};
        if (!Bytes(buf, n)) return false;
        if (out32) std::memcpy(out32, buf, 32);
        return true;
    }
    // A count of elements of at least minBytes each that the remaining data can hold.
    uint32_t Count(size_t minBytes) {
        const uint32_t n = U32();
        if (!m_ok) return 0;
        // Dividing instead of multiplying cannot overflow: with 100 bytes left and 12 per element,
        // 8 passes and 9 fails. Without this bound a damaged count could size a huge vector.
        if (minBytes && n > Left() / minBytes) {
            Fail("count larger than the data that follows");
            return 0;
        }
        return n;
    }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
    bool m_ok = true;
    const char* m_error = "";
};

// Bytes of the smallest material and mesh record (empty names, no elements).
constexpr size_t kMaterialBytes = 4 + 88;
// The sum is 107 bytes, in the order ReadMesh reads them. Parent name, colours and skin entries
// are optional and left out. If a record shrank and this sum did not, Count could refuse valid
// files.
constexpr size_t kMeshRecordBytes =
    4 + 1 + 4 + 40 + 16 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 1 + 4 + 4 + 4 + 1;
constexpr size_t kSkinEntryBytes = 4;
constexpr size_t kTrackBytes = 4 + 12;

bool ReadMaterial(Reader& r, SModelFileMaterial* m) {
    std::memset(m, 0, sizeof *m);
    r.Name(m->name);
    m->ambient = r.Vec4();
    m->diffuse = r.Vec4();
    m->emissive = r.Vec4();
    m->specular = r.Vec4();
    m->power = r.F32();
    m->uFactor = r.F32();
    m->vFactor = r.F32();
    for (float& v : m->texValues)
        v = r.F32();
    return r.Ok();
}

bool ReadMesh(Reader& r, bool nodeRecord, SModelFileMesh* mesh) {
    char name[32] = {};
    r.Name(name);
    if (nodeRecord) mesh->node = ModelNameValue(name);
    mesh->hasParent = r.U8();
    if (mesh->hasParent) {
        r.Name(name);
        if (nodeRecord) mesh->parent = ModelNameValue(name);
    }
    r.Name(nullptr);
    mesh->translation = r.Vec3();
    mesh->rotation = r.Vec4();
    mesh->scale = r.Vec3();
    for (int i = 0; i < 4; ++i)
        r.F32();
    r.Name(nullptr);
    const uint32_t v = r.Count(12);
    mesh->positions.resize(v);
    for (SVec3& p : mesh->positions)
        p = r.Vec3();
    r.Name(nullptr);
    const uint32_t f = r.Count(10);
    mesh->indices.resize(size_t(f) * 3);
    mesh->faceMaterials.resize(f);
    for (uint32_t i = 0; i < f && r.Ok(); ++i) {
        for (int k = 0; k < 3; ++k) {
            const uint16_t index = r.U16();
            if (index >= v) return r.Fail("face index beyond the vertices");
            mesh->indices[size_t(i) * 3 + k] = index;
        }
        mesh->faceMaterials[i] = r.U32();
    }
    r.Name(nullptr);
    const uint32_t u = r.Count(8);
    mesh->uvs.resize(u);
    for (SVec2& t : mesh->uvs) {
        t.x = r.F32();
        t.y = r.F32();
    }
    r.Name(nullptr);
    mesh->hasColours = r.U8();
    if (mesh->hasColours) {
        // Colours have no count of their own but come one per vertex at 16 bytes each, so the
        // space is tested here before the resize.
        if (!r.Ok() || size_t(v) > r.Left() / 16) return r.Fail("vertex colours beyond the data");
        mesh->colours.resize(v);
        for (SVec4& c : mesh->colours)
            c = r.Vec4();
    }
    r.Name(nullptr);
    mesh->group = r.S32();
    r.Name(nullptr);
    mesh->flag = r.U8();
    // In a node record the flag brings no extra data; ParseModelFile folds it into animated
    // instead.
    if (!nodeRecord && mesh->flag) {
        if (!r.Ok() || size_t(v) > r.Left() / kSkinEntryBytes)
            return r.Fail("skin entries beyond the data");
        mesh->skin.resize(v);
        for (SModelFileSkinEntry& e : mesh->skin) {
            std::memset(&e, 0, sizeof e);
            e.count = r.U32();
            if (!r.Ok()) break;
            // Must come before the loop below, which uses k to index the entry's bones, first and
            // second arrays.
            if (e.count > kModelSkinInfluences) return r.Fail("skin entry with more than 4 bones");
            for (uint32_t k = 0; k < e.count; ++k) {
                r.Name(e.bones[k]);
                e.first[k] = r.U32();
                e.second[k] = r.U32();
            }
        }
    }
    // A 16-bit index reaches vertices 0 to 65535, so 65536 is the largest vertex count a mesh with
    // faces may have. A mesh without faces is exempt.
    if (r.Ok() && v > 65536 && f > 0) return r.Fail("mesh with more than 65536 vertices");
    return r.Ok();
}

bool ReadKeys(Reader& r, std::vector<SModelFileKey>* keys) {
    const uint32_t n = r.Count(16);
    keys->resize(n);
    for (SModelFileKey& k : *keys) {
        k.frame = r.S32();
        k.value = r.Vec3();
    }
    return r.Ok();
}

bool ReadUVKeys(Reader& r, uint8_t* animated, std::vector<SModelUVKey>* keys) {
    *animated = r.U8();
    // Without the flag no key count follows, so reading one would consume the next field.
    if (!*animated) return r.Ok();
    const uint32_t n = r.Count(8);
    keys->resize(n);
    for (SModelUVKey& k : *keys) {
        k.frame = r.S32();
        k.value = r.F32();
    }
    return r.Ok();
}

int32_t Finish(const Reader& r, std::string* error) {
    if (r.Ok()) return 0;
    if (error) *error = r.Error();
    return -1;
}

} // namespace

// Reads the number at the start of a name: "12" gives 12, and a name that does not start with a
// number gives 0. Values beyond 32 bits are clamped, which matters where long is wider.
int32_t ModelNameValue(const char* name) {
    errno = 0;
    const long v = std::strtol(name, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

int32_t ParseModelFile(const uint8_t* data, size_t size, SModelFile* out, std::string* error) {
    *out = SModelFile();
    Reader r(data, size);
    // Section 1: the optional version tag, the header and the materials.
    if (size >= 6 && data[3] == '1' && (data[5] == '1' || data[5] == '0')) {
        out->hasTag = 1;
        out->motionVersion = data[5] == '1' ? 1 : 0;
        uint8_t tag[6];
        r.Bytes(tag, 6);
    }
    r.Name(nullptr);
    out->motionFrames = r.U32();
    out->words[0] = r.U32();
    out->words[1] = r.U32();
    r.Name(nullptr);
    const uint32_t groupCount = r.Count(4);
    out->groups.resize(groupCount);
    for (SModelFileGroup& g : out->groups) {
        const uint32_t m = r.Count(kMaterialBytes);
        g.materials.resize(m);
        for (SModelFileMaterial& mat : g.materials)
            if (!ReadMaterial(r, &mat)) break;
        if (!r.Ok()) break;
    }
    // Section 2: skin mesh records; each replaces the one before.
    r.Name(nullptr);
    out->skinRecordCount = r.Count(kMeshRecordBytes);
    for (uint32_t i = 0; i < out->skinRecordCount && r.Ok(); ++i) {
        out->skin = SModelFileMesh();
        ReadMesh(r, false, &out->skin);
    }
    // Section 3: one record per node.
    r.Name(nullptr);
    const uint32_t n = r.Count(kMeshRecordBytes);
    out->nodes.resize(n);
    std::vector<uint8_t> seen(n, 0);
    for (SModelFileMesh& node : out->nodes) {
        if (!ReadMesh(r, true, &node)) break;
        if (node.node < 0 || uint32_t(node.node) >= n) {
            r.Fail("node number outside the node count");
            break;
        }
        // With n records and distinct numbers from 0 to n - 1, each node is described exactly
        // once.
        if (seen[size_t(node.node)]) {
            r.Fail("node described twice");
            break;
        }
        if (node.hasParent) {
            if (node.parent < 0 || uint32_t(node.parent) >= n) {
                r.Fail("parent number outside the node count");
                break;
            }
            // Parents must come first, which rules out cycles. The node's own mark is set only
            // after this test, so a node naming itself as parent fails too.
            if (!seen[size_t(node.parent)]) {
                r.Fail("parent described after its child");
                break;
            }
        }
        seen[size_t(node.node)] = 1;
        out->animated |= node.flag ? 1 : 0;
    }
    // -1 is accepted beside the real groups: with groupCount 2 the valid values are -1, 0 and 1.
    auto groupOk = [&](int32_t g) { return g == -1 || (g >= 0 && uint32_t(g) < groupCount); };
    if (r.Ok()) {
        if (out->skinRecordCount && !groupOk(out->skin.group))
            r.Fail("material group outside the group count");
        for (const SModelFileMesh& node : out->nodes)
            if (!groupOk(node.group)) r.Fail("material group outside the group count");
    }
    // Every vertex of a skinned skin follows a node (its first bone names it).
    if (r.Ok() && out->Skinned()) {
        for (const SModelFileSkinEntry& e : out->skin.skin) {
            // An entry with count 0 still has its first bone name tested, just like an entry with
            // one bone.
            const uint32_t used = e.count ? e.count : 1;
            for (uint32_t k = 0; k < used; ++k) {
                const int32_t b = ModelNameValue(e.bones[k]);
                if (b < 0 || uint32_t(b) >= n) {
                    r.Fail("skin bone outside the node count");
                    break;
                }
            }
        }
    }
    // Section 4: motion tracks, only when some node is animated.
    if (r.Ok() && out->animated) {
        const uint32_t t = r.Count(kTrackBytes);
        out->tracks.resize(t);
        for (SModelFileTrack& track : out->tracks) {
            char name[32] = {};
            r.Name(name);
            track.node = ModelNameValue(name);
            if (r.Ok() && (track.node < 0 || uint32_t(track.node) >= n)) {
                r.Fail("track node outside the node count");
                break;
            }
            ReadKeys(r, &track.position);
            ReadKeys(r, &track.rotation);
            ReadKeys(r, &track.scale);
            if (!r.Ok()) break;
        }
    }
    return Finish(r, error);
}

int32_t ParseModelCompanion(const uint8_t* data, size_t size, uint8_t motionVersion,
                            SModelCompanion* out, std::string* error) {
    *out = SModelCompanion();
    Reader r(data, size);
    // The motionVersion argument alone picks the layout: 0 means one skipped byte and two floats,
    // any other value a list of UV tracks.
    if (motionVersion == 0) {
        r.U8();
        out->uStep = r.F32();
        out->vStep = r.F32();
    } else {
        const uint32_t count = r.Count(4 + 1 + 1);
        out->uvTracks.resize(count);
        for (SModelFileUVTrack& t : out->uvTracks) {
            std::memset(t.name, 0, sizeof t.name);
            r.Name(t.name);
            ReadUVKeys(r, &t.uAnimated, &t.uKeys);
            ReadUVKeys(r, &t.vAnimated, &t.vKeys);
            if (!r.Ok()) break;
        }
    }
    // Set only after a full read, so a truncated companion stays marked as not present even though
    // some fields may be filled.
    out->present = r.Ok() ? 1 : 0;
    return Finish(r, error);
}

/*
 * Serialises model descriptions into byte strings and builds simple meshes to put in them.
 * WriteModelFile emits a fixed sequence of named sections, using WriteMesh for the skin and the
 * nodes alike, and WriteModelCompanion writes the texture movement that goes with a model. The
 * mesh builders work in x, y, z with y up, pass each point through ModelFileOrder, and add faces
 * through AddQuad or AddTwoSidedQuad. AppendMesh joins finished parts into one mesh.
 */
#include "tools/datakit/lib/ModelWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A growing byte buffer, little-endian throughout. The string is public so that a caller can start
// it with raw text that has no length before it.
class Out {
public:
    void U8(uint8_t v) { s.push_back(char(v)); }
    void U16(uint16_t v) {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            U8(uint8_t(v >> (8 * i)));
    }
    void F32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        U32(u);
    }
    void Vec3(const SVec3& v) {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    void Vec4(const SVec4& v) {
        F32(v.x);
        F32(v.y);
        F32(v.z);
        F32(v.w);
    }
    void Name(const std::string& text) {
        // The length goes first and no terminator follows: "uv" takes 4 + 2 bytes.
        U32(uint32_t(text.size()));
        s += text;
    }
    std::string s;
};

// Writes one mesh record. A node record is named by its node number and refers to its parent by
// number; the skin record uses fixed names and alone can carry bone influences. The order of
// fields is the format, so nothing here can be moved.
void WriteMesh(Out& o, const SModelFileMesh& m, bool nodeRecord) {
    o.Name(nodeRecord ? std::to_string(m.node) : "skin");
    o.U8(m.hasParent);
    if (m.hasParent) o.Name(nodeRecord ? std::to_string(m.parent) : "parent");
    o.Name("xform");
    o.Vec3(m.translation);
    o.Vec4(m.rotation);
    o.Vec3(m.scale);
    for (int i = 0; i < 4; ++i)
        o.F32(0.0f);
    o.Name("vertices");
    o.U32(uint32_t(m.positions.size()));
    for (const SVec3& p : m.positions)
        o.Vec3(p);
    o.Name("faces");
    // The face count comes from the materials, one per face, so indices must hold three entries
    // for each of them.
    o.U32(uint32_t(m.faceMaterials.size()));
    for (size_t f = 0; f < m.faceMaterials.size(); ++f) {
        for (int k = 0; k < 3; ++k)
            o.U16(m.indices[f * 3 + k]);
        o.U32(m.faceMaterials[f]);
    }
    o.Name("uv");
    o.U32(uint32_t(m.uvs.size()));
    for (const SVec2& t : m.uvs) {
        o.F32(t.x);
        o.F32(t.y);
    }
    o.Name("colours");
    o.U8(m.hasColours);
    // Unlike the positions and uvs, the colours have no count written before them.
    if (m.hasColours)
        for (const SVec4& c : m.colours)
            o.Vec4(c);
    o.Name("group");
    o.U32(uint32_t(m.group));
    o.Name("flag");
    o.U8(m.flag);
    // In a node record the flag adds nothing here; WriteModelFile uses it to decide whether tracks
    // follow.
    if (!nodeRecord && m.flag)
        for (const SModelFileSkinEntry& e : m.skin) {
            o.U32(e.count);
            // The second test caps the influences written at kModelSkinInfluences, whatever the
            // entry's count says.
            for (uint32_t k = 0; k < e.count && k < kModelSkinInfluences; ++k) {
                o.Name(e.bones[k]);
                o.U32(e.first[k]);
                o.U32(e.second[k]);
            }
        }
}

void WriteKeys(Out& o, const std::vector<SModelFileKey>& keys) {
    o.U32(uint32_t(keys.size()));
    for (const SModelFileKey& k : keys) {
        o.U32(uint32_t(k.frame));
        o.Vec3(k.value);
    }
}

void WriteUVKeys(Out& o, uint8_t animated, const std::vector<SModelUVKey>& keys) {
    o.U8(animated);
    // A channel that is not animated is just its zero byte, without a key count.
    if (!animated) return;
    o.U32(uint32_t(keys.size()));
    for (const SModelUVKey& k : keys) {
        o.U32(uint32_t(k.frame));
        o.F32(k.value);
    }
}

// Adds one single-sided quad with four vertices of its own, so neighbouring quads never share
// texture coordinates and each shows the whole picture.
void AddQuad(SModelFileMesh& m, const SVec3 (&corners)[4], uint32_t material) {
    // Taken before the corners are added, it shifts the indices to them: the second quad of a mesh
    // has base 4 and gets 4, 5, 6 and 6, 5, 7. Indices are 16 bits wide, which limits a mesh to
    // 65536 vertices.
    const uint16_t base = uint16_t(m.positions.size());
    const SVec2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.uvs.push_back(uv[i]);
    }
    // Corners top-left, top-right, bottom-left, bottom-right seen from the front: the two
    // triangles run clockwise there, as front faces do.
    const uint16_t tri[6] = {0, 1, 2, 2, 1, 3};
    for (uint16_t t : tri)
        m.indices.push_back(uint16_t(base + t));
    m.faceMaterials.push_back(material);
    m.faceMaterials.push_back(material);
}

} // namespace

// Swaps y and z, so (1, 2, 3) is stored as (1, 3, 2). Offsets added to stored points must be
// swapped as well.
SVec3 ModelFileOrder(float x, float y, float z) {
    return SVec3(x, z, y);
}

// Uses four vertices already in the mesh. The last two triangles are the first two with their
// winding reversed, so the quad is seen from both sides under back-face culling.
void AddTwoSidedQuad(SModelFileMesh& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    const uint16_t tri[12] = {a, c, b, b, c, d, a, b, c, b, d, c};
    for (uint16_t t : tri)
        m.indices.push_back(t);
    for (int k = 0; k < 4; ++k)
        m.faceMaterials.push_back(0);
}

std::string WriteModelFile(const SModelFile& model) {
    Out o;
    if (model.hasTag) {
        o.s = "BMA1_";
        // The version is written as a digit character, not as the number 0 or 1. Untagged files
        // start straight at the "header" name.
        o.U8(model.motionVersion ? '1' : '0');
    }
    o.Name("header");
    o.U32(model.motionFrames);
    o.U32(model.words[0]);
    o.U32(model.words[1]);
    o.Name("materials");
    o.U32(uint32_t(model.groups.size()));
    for (const SModelFileGroup& g : model.groups) {
        o.U32(uint32_t(g.materials.size()));
        for (const SModelFileMaterial& m : g.materials) {
            o.Name(m.name);
            o.Vec4(m.ambient);
            o.Vec4(m.diffuse);
            o.Vec4(m.emissive);
            o.Vec4(m.specular);
            o.F32(m.power);
            o.F32(m.uFactor);
            o.F32(m.vFactor);
            for (float v : m.texValues)
                o.F32(v);
        }
    }
    o.Name("skin");
    o.U32(model.skinRecordCount);
    // The same skin record is repeated for each count; zero writes none.
    for (uint32_t i = 0; i < model.skinRecordCount; ++i)
        WriteMesh(o, model.skin, false);
    o.Name("nodes");
    o.U32(uint32_t(model.nodes.size()));
    bool animated = false;
    for (const SModelFileMesh& n : model.nodes) {
        WriteMesh(o, n, true);
        animated |= n.flag != 0;
    }
    // The tracks, their count included, exist only if some node has its flag set. Tracks given
    // without such a node are left out of the file.
    if (animated) {
        o.U32(uint32_t(model.tracks.size()));
        for (const SModelFileTrack& t : model.tracks) {
            o.Name(std::to_string(t.node));
            WriteKeys(o, t.position);
            // Rotation keys hold three floats, unlike the four of a mesh's own rotation.
            WriteKeys(o, t.rotation);
            WriteKeys(o, t.scale);
        }
    }
    return o.s;
}

std::string WriteModelCompanion(const SModelCompanion& companion, uint8_t motionVersion) {
    Out o;
    // Version 0 has one constant step for the whole model, 9 bytes in all; other versions carry a
    // list of named key tracks.
    if (motionVersion == 0) {
        o.U8(1);
        o.F32(companion.uStep);
        o.F32(companion.vStep);
        return o.s;
    }
    o.U32(uint32_t(companion.uvTracks.size()));
    for (const SModelFileUVTrack& t : companion.uvTracks) {
        o.Name(t.name);
        WriteUVKeys(o, t.uAnimated, t.uKeys);
        WriteUVKeys(o, t.vAnimated, t.vKeys);
    }
    return o.s;
}

SModelFileMesh StandInBoxMesh(float h, int32_t group) {
    return StandInBlockMesh(h, h, h, group);
}

// Builds a box of 24 vertices and 12 triangles centred on the origin. The arguments are half
// extents, so hx = 2 gives a width of 4.
SModelFileMesh StandInBlockMesh(float hx, float hy, float hz, int32_t group) {
    SModelFileMesh m;
    m.group = group;
    // Six sides, each given by its four corners (signs of the half extents) as seen from
    // outside.
    const float s[6][4][3] = {
        {{-1, 1, -1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1}}, // front (-z)
        {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},     // back (+z)
        {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}}, // left (-x)
        {{1, 1, -1}, {1, 1, 1}, {1, -1, -1}, {1, -1, 1}},     // right (+x)
        {{-1, 1, 1}, {1, 1, 1}, {-1, 1, -1}, {1, 1, -1}},     // top (+y)
        {{-1, -1, -1}, {1, -1, -1}, {-1, -1, 1}, {1, -1, 1}}, // bottom (-y)
    };
    for (const auto& side : s) {
        SVec3 c[4];
        for (int i = 0; i < 4; ++i)
            c[i] = ModelFileOrder(side[i][0] * hx, side[i][1] * hy, side[i][2] * hz);
        AddQuad(m, c, 0);
    }
    return m;
}

SModelFileMesh StandInSheetMesh(float hx, float hz, int32_t group) {
    SModelFileMesh m;
    m.group = group;
    // The far edge comes first, as in the block's top side, so the sheet lies at y = 0 and faces
    // up only.
    const SVec3 c[4] = {ModelFileOrder(-hx, 0, hz), ModelFileOrder(hx, 0, hz),
                        ModelFileOrder(-hx, 0, -hz), ModelFileOrder(hx, 0, -hz)};
    AddQuad(m, c, 0);
    return m;
}

// Builds a flat ring at y = 0 from pairs of inner and outer vertices, visible from above and
// below. segments is a divisor and must be at least 1.
SModelFileMesh StandInRingMesh(float inner, float outer, int32_t segments, int32_t group) {
    SModelFileMesh m;
    m.group = group;
    // One pair more than there are segments: the last lies where the first does but has u = 1
    // instead of 0, so the texture does not run backwards across the closing segment. Eight
    // segments give 18 vertices.
    for (int32_t i = 0; i <= segments; ++i) {
        const float a = 6.2831855f * float(i) / float(segments);
        const float c = std::cos(a), sn = std::sin(a);
        m.positions.push_back(ModelFileOrder(inner * c, 0.0f, inner * sn));
        m.positions.push_back(ModelFileOrder(outer * c, 0.0f, outer * sn));
        m.uvs.push_back(SVec2(float(i) / float(segments), 0.0f));
        m.uvs.push_back(SVec2(float(i) / float(segments), 1.0f));
    }
    for (int32_t i = 0; i < segments; ++i) {
        // Vertex 2i is the inner one of pair i and 2i + 1 the outer. With eight segments the last
        // quad uses 14 to 17, which the extra pair provides.
        const uint16_t a = uint16_t(2 * i);
        AddTwoSidedQuad(m, a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 3));
    }
    return m;
}

SModelFileMesh StandInCrestMesh(float size, int32_t group) {
    // A long bar through the centre with a fin standing up at its left end and a spur under
    // its right: no turn about any axis looks like another, and every view shows a body.
    struct Block {
        float x, y, hx, hy, hz;
    };
    // Centres and half extents before scaling. The parts overlap so that no gap shows: the bar
    // spans y -0.35 to 0.35, the fin starts at -0.05 and the spur ends at -0.2.
    const Block blocks[] = {{0.3f, 0.0f, 1.4f, 0.35f, 0.35f},
                            {-0.75f, 0.65f, 0.3f, 0.7f, 0.3f},
                            {1.45f, -0.5f, 0.25f, 0.3f, 0.25f}};
    SModelFileMesh m;
    m.group = group;
    for (const Block& b : blocks)
        AppendMesh(&m, StandInBlockMesh(b.hx * size, b.hy * size, b.hz * size, group),
                   ModelFileOrder(b.x * size, b.y * size, 0.0f));
    return m;
}

// Repeats the texture along the longer side of each face so that it is not stretched. It
// multiplies the coordinates in place, so a second call would tile again, and it relies on the
// block's own vertices being first in the mesh. The extents must be above zero, since each divides
// another.
void TileLongFaces(float hx, float hy, float hz, SModelFileMesh* box) {
    // The half extents along u and v of the block's six faces, in its order of sides
    // (front, back, left, right, top, bottom).
    const float extents[6][2] = {{hx, hy}, {hx, hy}, {hz, hy}, {hz, hy}, {hx, hz}, {hx, hz}};
    for (size_t face = 0; face < 6 && face * 4 + 4 <= box->uvs.size(); ++face) {
        const float u = extents[face][0], v = extents[face][1];
        // For 1.4 by 0.35 the ratios are 4 and 0.25, giving 4 repeats along u; the other rounds to
        // 0 and is raised to 1, so no axis collapses.
        const float ru = std::max(1.0f, std::round(u / v)), rv = std::max(1.0f, std::round(v / u));
        for (size_t i = face * 4; i < face * 4 + 4; ++i) {
            box->uvs[i].x *= ru;
            box->uvs[i].y *= rv;
        }
    }
}

// Adds a copy of part's geometry moved by at, which is in stored order. Group, transform, colours
// and skin entries of the target stay as they were. The two meshes must be different objects,
// because growing the target would upset the loop over part.
void AppendMesh(SModelFileMesh* to, const SModelFileMesh& part, const SVec3& at) {
    // Must be read before the positions are added, or the new indices would point past the part's
    // vertices.
    const uint16_t base = uint16_t(to->positions.size());
    for (const SVec3& p : part.positions)
        to->positions.push_back(SVec3(p.x + at.x, p.y + at.y, p.z + at.z));
    to->uvs.insert(to->uvs.end(), part.uvs.begin(), part.uvs.end());
    for (uint16_t i : part.indices)
        to->indices.push_back(uint16_t(base + i));
    to->faceMaterials.insert(to->faceMaterials.end(), part.faceMaterials.begin(),
                             part.faceMaterials.end());
}

// An upright square of side 2h at z = 0, facing -z like the block's front and not visible from
// behind when back faces are culled.
SModelFileMesh StandInPlaneMesh(float h, int32_t group) {
    SModelFileMesh m;
    m.group = group;
    SVec3 c[4] = {ModelFileOrder(-h, h, 0), ModelFileOrder(h, h, 0), ModelFileOrder(-h, -h, 0),
                  ModelFileOrder(h, -h, 0)};
    AddQuad(m, c, 0);
    return m;
}

SModelFileGroup StandInGroup(int32_t count, float power) {
    SModelFileGroup g;
    for (int32_t i = 0; i < count; ++i) {
        SModelFileMaterial m;
        // Clears texValues too, which nothing below sets and WriteModelFile writes out.
        std::memset(&m, 0, sizeof m);
        // Materials are named by their position, "0", "1" and so on; a count of zero or less gives
        // an empty group.
        std::snprintf(m.name, sizeof m.name, "%d", i);
        m.ambient = SVec4(0.6f, 0.6f, 0.6f, 1.0f);
        m.diffuse = SVec4(0.9f, 0.9f, 0.9f, 1.0f);
        m.emissive = SVec4(0.0f, 0.0f, 0.0f, 1.0f);
        m.specular = SVec4(0.5f, 0.5f, 0.5f, 1.0f);
        m.power = power;
        m.uFactor = m.vFactor = 1.0f;
        g.materials.push_back(m);
    }
    return g;
}

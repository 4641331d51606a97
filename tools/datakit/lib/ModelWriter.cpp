#include "tools/datakit/lib/ModelWriter.h"

#include "Game/Player/OspelMotions.h"
#include "tools/datakit/lib/KitFile.h"
#include "tools/datakit/lib/StandInCraft.h"
#include "tools/datakit/lib/StandInMidBoss.h"
#include "tools/datakit/lib/StandInStageOne.h"
#include "tools/datakit/lib/StandInZako.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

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
        U32(uint32_t(text.size()));
        s += text;
    }
    std::string s;
};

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
    if (m.hasColours)
        for (const SVec4& c : m.colours)
            o.Vec4(c);
    o.Name("group");
    o.U32(uint32_t(m.group));
    o.Name("flag");
    o.U8(m.flag);
    if (!nodeRecord && m.flag)
        for (const SModelFileSkinEntry& e : m.skin) {
            o.U32(e.count);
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
    if (!animated) return;
    o.U32(uint32_t(keys.size()));
    for (const SModelUVKey& k : keys) {
        o.U32(uint32_t(k.frame));
        o.F32(k.value);
    }
}

// Engine (x, y, z) in the file's order (x, z, y).
SVec3 FileOrder(float x, float y, float z) {
    return SVec3(x, z, y);
}

void AddQuad(SModelFileMesh& m, const SVec3 (&corners)[4], uint32_t material) {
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
    for (uint32_t i = 0; i < model.skinRecordCount; ++i)
        WriteMesh(o, model.skin, false);
    o.Name("nodes");
    o.U32(uint32_t(model.nodes.size()));
    bool animated = false;
    for (const SModelFileMesh& n : model.nodes) {
        WriteMesh(o, n, true);
        animated |= n.flag != 0;
    }
    if (animated) {
        o.U32(uint32_t(model.tracks.size()));
        for (const SModelFileTrack& t : model.tracks) {
            o.Name(std::to_string(t.node));
            WriteKeys(o, t.position);
            WriteKeys(o, t.rotation);
            WriteKeys(o, t.scale);
        }
    }
    return o.s;
}

std::string WriteModelCompanion(const SModelCompanion& companion, uint8_t motionVersion) {
    Out o;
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
            c[i] = FileOrder(side[i][0] * hx, side[i][1] * hy, side[i][2] * hz);
        AddQuad(m, c, 0);
    }
    return m;
}

SModelFileMesh StandInSheetMesh(float hx, float hz, int32_t group) {
    SModelFileMesh m;
    m.group = group;
    const SVec3 c[4] = {FileOrder(-hx, 0, hz), FileOrder(hx, 0, hz), FileOrder(-hx, 0, -hz),
                        FileOrder(hx, 0, -hz)};
    AddQuad(m, c, 0);
    return m;
}

SModelFileMesh StandInRingMesh(float inner, float outer, int32_t segments, int32_t group) {
    SModelFileMesh m;
    m.group = group;
    for (int32_t i = 0; i <= segments; ++i) {
        const float a = 6.2831855f * float(i) / float(segments);
        const float c = std::cos(a), sn = std::sin(a);
        m.positions.push_back(FileOrder(inner * c, 0.0f, inner * sn));
        m.positions.push_back(FileOrder(outer * c, 0.0f, outer * sn));
        m.uvs.push_back(SVec2(float(i) / float(segments), 0.0f));
        m.uvs.push_back(SVec2(float(i) / float(segments), 1.0f));
    }
    for (int32_t i = 0; i < segments; ++i) {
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
    const Block blocks[] = {{0.3f, 0.0f, 1.4f, 0.35f, 0.35f},
                            {-0.75f, 0.65f, 0.3f, 0.7f, 0.3f},
                            {1.45f, -0.5f, 0.25f, 0.3f, 0.25f}};
    SModelFileMesh m;
    m.group = group;
    for (const Block& b : blocks)
        AppendMesh(&m, StandInBlockMesh(b.hx * size, b.hy * size, b.hz * size, group),
                   FileOrder(b.x * size, b.y * size, 0.0f));
    return m;
}

void TileLongFaces(float hx, float hy, float hz, SModelFileMesh* box) {
    // The half extents along u and v of the block's six faces, in its order of sides
    // (front, back, left, right, top, bottom).
    const float extents[6][2] = {{hx, hy}, {hx, hy}, {hz, hy}, {hz, hy}, {hx, hz}, {hx, hz}};
    for (size_t face = 0; face < 6 && face * 4 + 4 <= box->uvs.size(); ++face) {
        const float u = extents[face][0], v = extents[face][1];
        const float ru = std::max(1.0f, std::round(u / v)), rv = std::max(1.0f, std::round(v / u));
        for (size_t i = face * 4; i < face * 4 + 4; ++i) {
            box->uvs[i].x *= ru;
            box->uvs[i].y *= rv;
        }
    }
}

void AppendMesh(SModelFileMesh* to, const SModelFileMesh& part, const SVec3& at) {
    const uint16_t base = uint16_t(to->positions.size());
    for (const SVec3& p : part.positions)
        to->positions.push_back(SVec3(p.x + at.x, p.y + at.y, p.z + at.z));
    to->uvs.insert(to->uvs.end(), part.uvs.begin(), part.uvs.end());
    for (uint16_t i : part.indices)
        to->indices.push_back(uint16_t(base + i));
    to->faceMaterials.insert(to->faceMaterials.end(), part.faceMaterials.begin(),
                             part.faceMaterials.end());
}

SModelFileMesh StandInPlaneMesh(float h, int32_t group) {
    SModelFileMesh m;
    m.group = group;
    SVec3 c[4] = {FileOrder(-h, h, 0), FileOrder(h, h, 0), FileOrder(-h, -h, 0),
                  FileOrder(h, -h, 0)};
    AddQuad(m, c, 0);
    return m;
}

SModelFileGroup StandInGroup(int32_t count, float power) {
    SModelFileGroup g;
    for (int32_t i = 0; i < count; ++i) {
        SModelFileMaterial m;
        std::memset(&m, 0, sizeof m);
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

namespace {

// FacingRing: the ring turned into the x-y plane, facing the camera as it stands;
// FacingBand the same as a thin band. ShellPiece: one of the barrier's 21 wedges of a
// sphere round the z axis (piece i from longitude i / 21 turn). ImpactShell: a sphere of
// shards that fly apart as its motion runs (closed at frame 0, burst at the last).
enum class Shape {
    Box,
    Ring,
    FacingRing,
    FacingBand,
    Plane,
    Crest,
    Craft,
    ShellPiece,
    ImpactShell
};

// One stand-in model. frames > 0 makes it animated: every node gets a track over frames
// 0..frames-1 (a gentle bank). scroll: a version-0 companion with (uStep, vStep);
// uvTrack: a version-1 model whose companion moves node 0's texture in U over 60 frames.
// A craft is built from its kind's blocks scaled by its half extents (hx, hy, hz), sized
// so that the row's load scale makes it as large on screen as the game's extents of it;
// its nodes beyond the blocks are fittings round the body, all children of node 0.
struct StandInRow {
    const char* path; // under Data, without extension
    Shape shape;
    float size;
    int32_t nodes;
    int32_t frames;
    int32_t materials;
    float uStep, vStep; // scroll record when either is not 0
    uint8_t uvTrack;
    uint8_t skinned;
    StandInCraftKind craft = StandInCraftKind::None;
    float hx = 0, hy = 0, hz = 0;
    // A small enemy's type: its nodes, motion and size follow the enemy tables.
    int32_t zakoType = -1;
    // Faces wound inward, their normals into the craft: the stage's lights, which shine from
    // behind the field, then fall on the faces it turns to the camera. For a craft the game
    // gives too little ambient light to show its skin by (the model's own colours are not
    // drawn: its material takes the device's).
    uint8_t facesIn = 0;
    // A shell piece's index.
    int32_t piece = 0;
};

// Nodes whose place the game reads (emitters, blade tips, trail ends), in units of the
// craft's half extents. A scale makes the node's axes that long (its fitting keeps its
// size): NEFA's blades run 20 or 25 of her blade nodes' axis lengths.
struct Hardpoint {
    const char* path;
    int32_t node;
    float x, y, z;
    float scale = 1.0f;
};
constexpr Hardpoint kHardpoints[] = {
    // NEFA: variant 0's two blades in her hands and the ends of her body trail at her
    // tail, variant 1's one blade at her head.
    {"Root/common/varo_data/k3_nefa2", 33, -1.0f, 0.55f, 0.0f, 3.0f}, // blade roots
    {"Root/common/varo_data/k3_nefa2", 56, 1.0f, 0.55f, 0.0f, 3.0f},
    {"Root/common/varo_data/k3_nefa2", 82, -0.12f, 0.95f, 0.0f}, // trail ends
    {"Root/common/varo_data/k3_nefa2", 86, 0.12f, 0.95f, 0.0f},
    {"Root/common/varo_data/k3_nefa1", 31, 0.0f, -0.8f, 0.1f, 3.0f}, // blade root
    {"Root/common/varo_data/k3_nefa1", 82, -0.12f, 0.95f, 0.0f},
    {"Root/common/varo_data/k3_nefa1", 86, 0.12f, 0.95f, 0.0f},
    {"Root/common/zaline_data/k3_pza00", 32, 0.0f, -1.0f, 0.0f}, // shot emitter
    // The mid-boss (both of its models): nose at -y, the plumes' nozzles and jet markers
    // at the tail, the barrel, its muzzle and the gun ports under the nose, the piece that
    // falls off at its second break on the left wing.
    {"Root/Enemy/boss_11/k3_b11", 27, -0.35f, 1.05f, 0.0f}, // plume nozzles
    {"Root/Enemy/boss_11/k3_b11", 28, 0.35f, 1.05f, 0.0f},
    {"Root/Enemy/boss_11/k3_b11", 69, -0.35f, 1.05f, 0.0f}, // jet markers
    {"Root/Enemy/boss_11/k3_b11", 70, 0.35f, 1.05f, 0.0f},
    {"Root/Enemy/boss_11/k3_b11", 10, 0.0f, -0.8f, -0.25f}, // barrel
    {"Root/Enemy/boss_11/k3_b11", 20, 0.0f, -1.1f, -0.25f}, // its muzzle
    {"Root/Enemy/boss_11/k3_b11", 14, -0.5f, -0.8f, 0.0f},  // gun ports
    {"Root/Enemy/boss_11/k3_b11", 8, -0.2f, -0.95f, 0.0f},
    {"Root/Enemy/boss_11/k3_b11", 6, 0.2f, -0.95f, 0.0f},
    {"Root/Enemy/boss_11/k3_b11", 4, 0.5f, -0.8f, 0.0f},
    {"Root/Enemy/boss_11/k3_b11", 9, 0.0f, -0.5f, -0.3f}, // centre muzzle
    {"Root/Enemy/boss_11/k3_b11", 66, 0.0f, 0.2f, -0.4f}, // rotor
    {"Root/Enemy/boss_11/k3_b11", 12, 0.0f, 0.0f, 0.0f},  // break centre
    {"Root/Enemy/boss_11/k3_b11", 54, -0.9f, 0.2f, 0.0f}, // dropped piece
};

// A blade's swing: frames from one end of its arc to the other, and the arc's half.
constexpr int32_t kBladeSwing = 12;
constexpr float kBladeArc = 0.4f;
// The blade's angle at the swing's key frame f, about the height axis (and half that
// about the cross axis, so a blade along either swings).
float Swing(int32_t f) {
    return (f / kBladeSwing) % 2 ? kBladeArc : -kBladeArc;
}

// A hardpoint's path names a model, or as a prefix every variant of it.
bool HardpointOf(const Hardpoint& h, const char* path) {
    return std::strncmp(h.path, path, std::strlen(h.path)) == 0;
}

using C = StandInCraftKind;
// The impact shell's shards: latitude bands times longitudes.
constexpr int32_t kImpactBands = 3, kImpactSlices = 6, kImpactShards = kImpactBands * kImpactSlices;
// The barrier's shell, models k3_bx200 to k3_bx220: its radius and its pieces.
constexpr float kShellRadius = 90.0f;
constexpr int32_t kShellPieces = 21;
constexpr Shape kCraft = Shape::Craft;
// OSPEL's tracks are as long as her motion tables.
constexpr int32_t kOspelFrames = MotionTrackFrames(kOspelMotions);
constexpr int32_t kOptionFrames = MotionTrackFrames(kOspelOptionMotions);
constexpr int32_t kWaveFrames = MotionTrackFrames(kOspelWaveMotions);
// Her options at their load scale of 1.5 read as orbs about a third of her width.
constexpr float kOptionHalfX = 11, kOptionHalfY = 12, kOptionHalfZ = 8;

constexpr StandInRow kStandIns[] = {
    {"Root/common/varo_data/k3_pva00", kCraft, 0, 12, 339, 1, 0, 0, 0, 0, C::Fighter, 55, 60, 18},
    // NEFA at her load scale of 0.5 and the familiar's own 0.8 stands about 60 units tall.
    {"Root/common/varo_data/k3_nefa1", kCraft, 0, 90, 132, 1, 0, 0, 0, 0, C::Spirit, 60, 80, 30},
    {"Root/common/varo_data/k3_nefa2", kCraft, 0, 90, 127, 1, 0, 0, 0, 0, C::Spirit, 60, 80, 30},
    {"Root/common/ospel_data/k3_pos00", kCraft, 0, 12, kOspelFrames, 1, 0, 0, 0, 0, C::Fighter, 50,
     60, 18},
    {"Root/common/ospel_data/ospel_option_1p_a", kCraft, 0, 1, kOptionFrames, 1, 0, 0, 0, 0,
     C::Familiar, kOptionHalfX, kOptionHalfY, kOptionHalfZ},
    {"Root/common/ospel_data/ospel_option_1p_b", kCraft, 0, 1, kOptionFrames, 1, 0, 0, 0, 0,
     C::Familiar, kOptionHalfX, kOptionHalfY, kOptionHalfZ},
    {"Root/common/ospel_data/ospel_option_c", kCraft, 0, 1, kOptionFrames, 1, 0, 0, 0, 0,
     C::Familiar, kOptionHalfX, kOptionHalfY, kOptionHalfZ},
    {"Root/common/ospel_data/ospel_option_2p_a", kCraft, 0, 1, kOptionFrames, 1, 0, 0, 0, 0,
     C::Familiar, kOptionHalfX, kOptionHalfY, kOptionHalfZ},
    {"Root/common/ospel_data/ospel_option_2p_b", kCraft, 0, 1, kOptionFrames, 1, 0, 0, 0, 0,
     C::Familiar, kOptionHalfX, kOptionHalfY, kOptionHalfZ},
    {"Root/common/ospel_data/shockwave_e", Shape::Ring, 16, 1, kWaveFrames, 1, 0.01f, 0, 0, 0},
    {"Root/common/gorsen_data/k3_pgo_t08", Shape::Box, 8, 1, 0, 1, 0, 0, 0, 0},
    {"Root/common/zaline_data/k3_pza00", kCraft, 0, 40, 414, 1, 0, 0, 0, 0, C::Fighter, 50, 60, 18},
    // ZALINE's familiar loads at a fifth: this large it shows about as wide as her wings.
    {"Root/common/zaline_data/k3_pza01", kCraft, 0, 4, 21, 1, 0, 0, 0, 0, C::Familiar, 110, 110,
     60},
    {"Root/common/zaline_data/zaline_bom_feather", Shape::Plane, 4, 1, 0, 1, 0, 0, 0, 0},
    {"Root/common/zaline_data/zaline_bom_wing", Shape::Plane, 16, 3, 16, 1, 0, 0, 0, 0},
    {"Root/common/zaline_data/eff_06p", Shape::Ring, 8, 1, 0, 1, 0, 0, 0, 0},
    // Enemies: sized, framed and animated from the enemy tables (StandInZakoModel).
    {"Root/Enemy/mini_1/k3_z00", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Dart, 0, 0, 0, 0},
    {"Root/Enemy/mini_2/k3_z01", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Dart, 0, 0, 0, 1},
    {"Root/Enemy/mini_3/k3_z02", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Familiar, 0, 0, 0, 2},
    {"Root/Enemy/mini_4/k3_z03", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Gunship, 0, 0, 0, 3},
    {"Root/Enemy/middle_1/k3_z04", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Gunship, 0, 0, 0, 4},
    {"Root/Enemy/middle_2/k3_z05", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Gunship, 0, 0, 0, 5},
    {"Root/Enemy/middle_3/k3_z06", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Familiar, 0, 0, 0, 6},
    {"Root/Enemy/big_1/k3_z07", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Carrier, 0, 0, 0, 7},
    // The game gives it a fifth of the ambient light of the other large craft.
    {"Root/Enemy/big_2/k3_z08", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Bomber, 0, 0, 0, 8, 1},
    {"Root/Enemy/big_3/k3_z09", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Carrier, 0, 0, 0, 9},
    {"Root/Enemy/on_water_1/k3_z10", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Boat, 0, 0, 0, 10},
    {"Root/Enemy/on_water_2/k3_z11", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Boat, 0, 0, 0, 11},
    {"Root/Enemy/light_stone/st3_light_a", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Block, 0, 0, 0, 14},
    {"Root/Enemy/st3_wall_1/st3_wall_1", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Block, 0, 0, 0, 13},
    {"Root/Enemy/st1_wall_2/st3_wall_2", kCraft, 0, 0, 0, 1, 0, 0, 0, 0, C::Block, 0, 0, 0, 12},
    // The stage boss's barrier: two rings about its shell and the impact shell.
    {"Root/Common/ring_a", Shape::FacingBand, 125, 1, 0, 1, 0, 0, 0, 0},
    {"Root/Common/ring_b", Shape::FacingBand, 140, 1, 0, 1, 0, 0, 0, 0},
    {"Root/Common/barrier_damage", Shape::ImpactShell, 100, kImpactShards, 120, 1, 0, 0, 0, 0},
    {"Root/common/back01", Shape::Plane, 256, 1, 0, 1, 0, 0.005f, 0, 0},
    {"Root/common/eff_06", Shape::Ring, 16, 1, 0, 1, 0, 0, 0, 0},
    {"Root/common/eff_06_2", Shape::Ring, 16, 1, 0, 1, 0, 0, 0, 0},
    {"Root/common/eff_07", Shape::Ring, 16, 1, 0, 1, 0, 0, 0, 0},
    {"Root/common/shockwave_a", Shape::FacingRing, 16, 1, 0, 1, 0.01f, 0, 0, 0},
    {"Root/common/shockwave_c3", Shape::FacingRing, 16, 1, 0, 2, 0.01f, 0, 0, 0},
    {"Root/common/k3_px00", Shape::Crest, 8, 1, 0, 1, 0, 0, 1, 0},
    {"Root/common/k3_b5201", Shape::Box, 16, 2, 61, 1, 0, 0, 0, 1},
    // The mid-boss: its two models share one hierarchy of 71 frames.
    {"Root/Enemy/boss_11/k3_b11", kCraft, 0, 71, 281, 1, 0, 0, 0, 0, C::Carrier, 900, 1000, 300},
    {"Root/Enemy/boss_11/k3_b11ns", kCraft, 0, 71, 281, 1, 0, 0, 0, 0, C::Carrier, 900, 1000, 300},
    // The boss: a wide armoured body with two side pods, 12 frames (the chain hangs from
    // frame 8) and the motions' 601 key frames.
    {"Root/Enemy/boss_12/k3_b12", kCraft, 0, 12, 601, 1, 0, 0, 0, 0, C::Gunship, 180, 150, 60},
    {"Root/Common/shockwave_c2", Shape::Ring, 16, 1, 0, 1, 0.01f, 0, 0, 0},
    {"Root/Stage/1/Obj/st1_wac_b", Shape::Box, 32, 1, 0, 1, 0, 0, 0, 0},
};

// Map objects whose texture scrolls carry a scroll record.
constexpr const char* kScrollingObjects[] = {"st1_foc_d", "st1_fos_dw", "st1_foc_uw", "st1_fos_uw"};

// The craft's nodes: its blocks first, then its fittings, each placed at its centre and a
// child of node 0 (the mid-boss's part pieces hang where their parts say); world and
// parents receive each node's place and parent.
void BuildCraft(const StandInRow& row, SModelFile* model, std::vector<SVec3>* world,
                std::vector<int32_t>* parents) {
    const std::vector<StandInBlock> blocks = StandInCraftBlocks(row.craft);
    for (int32_t i = 0; i < row.nodes; ++i) {
        StandInBlock b =
            i < int32_t(blocks.size()) ? blocks[size_t(i)] : StandInCraftFitting(i, row.nodes);
        float scale = 1.0f;
        for (const Hardpoint& h : kHardpoints)
            if (h.node == i && HardpointOf(h, row.path)) {
                b.x = h.x;
                b.y = h.y;
                b.z = h.z;
                scale = h.scale;
            }
        int32_t parent = 0;
        if (IsStandInMidBoss(row.path)) StandInMidBossPiece(i, &b, &parent);
        SModelFileMesh mesh = StandInBlockMesh(b.hx * row.hx / scale, b.hy * row.hy / scale,
                                               b.hz * row.hz / scale, 0);
        mesh.scale = SVec3(scale, scale, scale);
        mesh.node = i;
        const SVec3 at(b.x * row.hx, b.y * row.hy, b.z * row.hz);
        (*world)[size_t(i)] = at;
        // Node 0 sits at the origin with its body block, and the parts it carries beside
        // it, moved onto it.
        if (i == 0) {
            SModelFileMesh body = mesh;
            body.positions.clear();
            body.uvs.clear();
            body.indices.clear();
            body.faceMaterials.clear();
            AppendMesh(&body, mesh, FileOrder(at.x, at.y, at.z));
            for (const StandInBlock& part : StandInCraftBodyParts(row.craft)) {
                const float hx = part.hx * row.hx, hy = part.hy * row.hy, hz = part.hz * row.hz;
                SModelFileMesh block = StandInBlockMesh(hx, hy, hz, 0);
                TileLongFaces(hx, hy, hz, &block);
                AppendMesh(&body, block,
                           FileOrder(part.x * row.hx, part.y * row.hy, part.z * row.hz));
            }
            mesh = std::move(body);
            (*world)[0] = SVec3(0, 0, 0);
        } else {
            mesh.hasParent = 1;
            mesh.parent = parent;
            const SVec3& base = (*world)[size_t(parent)];
            mesh.translation = FileOrder(at.x - base.x, at.y - base.y, at.z - base.z);
            (*parents)[size_t(i)] = parent;
        }
        mesh.flag = row.frames > 0 && i == 0 ? 1 : 0;
        if (row.facesIn)
            for (size_t f = 0; f + 2 < mesh.indices.size(); f += 3)
                std::swap(mesh.indices[f + 1], mesh.indices[f + 2]);
        model->nodes.push_back(mesh);
    }
}

// A patch of the sphere of radius r between longitudes lon0..lon1 and latitudes
// lat0..lat1 (turns), cut n x m, seen from both sides; UVs run along each direction.
SModelFileMesh SpherePatch(float r, float lon0, float lon1, float lat0, float lat1, int32_t n,
                           int32_t m) {
    SModelFileMesh mesh;
    mesh.group = 0;
    const float turn = 6.2831855f;
    for (int32_t j = 0; j <= m; ++j)
        for (int32_t i = 0; i <= n; ++i) {
            const float lon = turn * (lon0 + (lon1 - lon0) * float(i) / float(n));
            const float lat = turn * (lat0 + (lat1 - lat0) * float(j) / float(m));
            const float c = std::cos(lat);
            mesh.positions.push_back(
                FileOrder(r * c * std::cos(lon), r * c * std::sin(lon), r * std::sin(lat)));
            mesh.uvs.push_back(SVec2(float(i) / float(n), float(j) / float(m)));
        }
    for (int32_t j = 0; j < m; ++j)
        for (int32_t i = 0; i < n; ++i) {
            const uint16_t a = uint16_t(j * (n + 1) + i), c = uint16_t(a + n + 1);
            AddTwoSidedQuad(mesh, a, uint16_t(a + 1), c, uint16_t(c + 1));
        }
    return mesh;
}

// Piece i of the barrier's shell: a wedge from pole to pole with a hairline gap to the next.
void BuildShellPiece(const StandInRow& row, SModelFile* model) {
    const float lon0 = float(row.piece) / float(kShellPieces);
    SModelFileMesh mesh =
        SpherePatch(row.size, lon0, lon0 + 0.9f / float(kShellPieces), -0.2f, 0.2f, 2, 8);
    mesh.node = 0;
    model->nodes.push_back(mesh);
}

// The impact shell: node 0 the top band's first shard, every other shard its child; each
// child moves out along its centre's direction and tumbles a little as the motion runs.
void BuildImpactShell(const StandInRow& row, SModelFile* model) {
    const int32_t last = row.frames - 1;
    for (int32_t k = 0; k < kImpactShards; ++k) {
        const int32_t band = k / kImpactSlices, slice = k % kImpactSlices;
        const float lon0 = float(slice) / float(kImpactSlices);
        const float lon1 = lon0 + 0.92f / float(kImpactSlices);
        const float lat0 = -0.22f + 0.44f * float(band) / float(kImpactBands);
        const float lat1 = lat0 + 0.4f / float(kImpactBands);
        SModelFileMesh mesh = SpherePatch(row.size, lon0, lon1, lat0, lat1, 3, 2);
        mesh.node = k;
        if (k > 0) {
            mesh.hasParent = 1;
            mesh.parent = 0;
        }
        mesh.flag = k == 0 ? 1 : 0;
        model->nodes.push_back(mesh);
        const float turn = 6.2831855f;
        const float lon = turn * (lon0 + lon1) / 2.0f, lat = turn * (lat0 + lat1) / 2.0f;
        const SVec3 out(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon),
                        std::sin(lat));
        const float d = k == 0 ? 0.0f : row.size * 0.9f;
        SModelFileTrack t;
        t.node = k;
        t.position = {{0, SVec3(0, 0, 0)}, {last, SVec3(out.x * d, out.y * d, out.z * d)}};
        const float tumble = k == 0 ? 0.0f : 0.15f * float(1 + k % 3);
        t.rotation = {{0, SVec3(0, 0, 0)}, {last, SVec3(tumble, 0.0f, tumble * 0.5f)}};
        t.scale = {{0, SVec3(1, 1, 1)}};
        model->tracks.push_back(t);
    }
}

void Build(StandInRow row, SModelFile* model, SModelCompanion* companion) {
    if (row.zakoType >= 0) {
        const StandInZakoModel z = StandInZakoModelOf(row.zakoType);
        row.nodes = z.nodes;
        row.frames = z.frames;
        row.hx = z.hx;
        row.hy = z.hy;
        row.hz = z.hz;
    }
    *model = SModelFile();
    *companion = SModelCompanion();
    model->hasTag = 1;
    model->motionVersion = row.uvTrack ? 1 : 0;
    model->motionFrames = uint32_t(row.frames > 0 ? row.frames : 1);
    model->groups.push_back(StandInGroup(row.materials, 16.0f));
    std::vector<SVec3> world(size_t(row.nodes));
    std::vector<int32_t> parents(size_t(row.nodes), 0);
    if (row.shape == Shape::ShellPiece || row.shape == Shape::ImpactShell) {
        if (row.shape == Shape::ShellPiece)
            BuildShellPiece(row, model);
        else
            BuildImpactShell(row, model);
        return;
    }
    if (row.shape == Shape::Craft) {
        BuildCraft(row, model, &world, &parents);
    } else {
        for (int32_t i = 1; i < row.nodes; ++i)
            parents[size_t(i)] = (i - 1) / 3;
    }
    for (int32_t i = 0; row.shape != Shape::Craft && i < row.nodes; ++i) {
        SModelFileMesh mesh;
        const float part = i == 0 ? row.size : row.size * 0.3f;
        switch (row.shape) {
        case Shape::Box:
            mesh = StandInBoxMesh(part, 0);
            break;
        case Shape::Ring:
            mesh = StandInRingMesh(part * 0.6f, part, 24, 0);
            break;
        case Shape::FacingRing:
        case Shape::FacingBand:
            mesh = StandInRingMesh(part * (row.shape == Shape::FacingBand ? 0.9f : 0.6f), part,
                                   row.shape == Shape::FacingBand ? 48 : 24, 0);
            for (SVec3& v : mesh.positions)
                std::swap(v.y, v.z);
            break;
        case Shape::Plane:
            mesh = StandInPlaneMesh(part, 0);
            break;
        case Shape::Crest:
            mesh = StandInCrestMesh(part, 0);
            break;
        case Shape::Craft:
        case Shape::ShellPiece:
        case Shape::ImpactShell:
            break;
        }
        // A tree of fan-out three; children sit beside their parent.
        mesh.node = i;
        SVec3 w(0, 0, 0);
        if (i > 0) {
            const int32_t parent = (i - 1) / 3;
            mesh.hasParent = 1;
            mesh.parent = parent;
            const float d = row.size * 0.8f;
            const float off[3][3] = {{d, 0, 0}, {-d, 0, 0}, {0, d, 0}};
            const float* o = off[(i - 1) % 3];
            w = SVec3(world[size_t(parent)].x + o[0], world[size_t(parent)].y + o[1],
                      world[size_t(parent)].z + o[2]);
        }
        world[size_t(i)] = w;
        mesh.translation = FileOrder(w.x, w.y, w.z);
        mesh.flag = row.frames > 0 && i == 0 ? 1 : 0;
        // Materials beyond the first take the faces of the later sides.
        for (size_t f = 0; f < mesh.faceMaterials.size(); ++f)
            mesh.faceMaterials[f] = uint32_t(f / 2) % uint32_t(row.materials);
        model->nodes.push_back(mesh);
    }
    if (row.frames > 0) {
        const int32_t last = row.frames - 1;
        for (int32_t i = 0; i < row.nodes; ++i) {
            SModelFileTrack t;
            t.node = i;
            const SVec3& p = world[size_t(parents[size_t(i)])];
            const SVec3 local = i == 0 ? SVec3(0, 0, 0)
                                       : SVec3(world[size_t(i)].x - p.x, world[size_t(i)].y - p.y,
                                               world[size_t(i)].z - p.z);
            t.position = {{0, local}, {last, local}};
            t.rotation = {
                {0, SVec3(0, 0, 0)}, {last / 2, SVec3(0, 0.08f, 0)}, {last, SVec3(0, 0, 0)}};
            // A scaled hardpoint is a blade: it swings to and fro all along the track, so
            // the ribbons that follow it sweep.
            if (model->nodes[size_t(i)].scale.x != 1.0f) {
                t.rotation.clear();
                for (int32_t f = 0; f <= last; f += kBladeSwing)
                    t.rotation.push_back({f, SVec3(0.5f * Swing(f), 0, Swing(f))});
            }
            // A node keeps its own scale (a scaled hardpoint's) through the motion.
            t.scale = {{0, model->nodes[size_t(i)].scale}};
            model->tracks.push_back(t);
        }
    }
    if (row.skinned) {
        // One skin over the nodes: the upper half of a box follows node 1, the rest node 0.
        model->skinRecordCount = 1;
        model->skin = StandInBoxMesh(row.size, 0);
        model->skin.flag = 1;
        for (const SVec3& p : model->skin.positions) {
            SModelFileSkinEntry e;
            std::memset(&e, 0, sizeof e);
            e.count = 1;
            // File order (x, z, y): the third value is the engine's y.
            std::snprintf(e.bones[0], sizeof e.bones[0], "%d", p.z > 0 && row.nodes > 1 ? 1 : 0);
            e.first[0] = 0x3F800000u; // weight 1.0 as float bits
            model->skin.skin.push_back(e);
        }
    }
    if (row.uStep != 0.0f || row.vStep != 0.0f) {
        companion->present = 1;
        companion->uStep = row.uStep;
        companion->vStep = row.vStep;
    }
    if (row.uvTrack) {
        companion->present = 1;
        SModelFileUVTrack t;
        std::memset(t.name, 0, sizeof t.name);
        std::snprintf(t.name, sizeof t.name, "0");
        t.uAnimated = 1;
        t.uKeys = {{0, 0.0f}, {60, 1.0f}};
        companion->uvTracks.push_back(t);
    }
}

bool FindRow(const std::string& path, StandInRow* row, std::string* storage) {
    for (const StandInRow& r : kStandIns)
        if (path == std::string(r.path) + ".bma") {
            *row = r;
            return true;
        }
    for (int32_t i = 0; i < kShellPieces; ++i) {
        char p[64];
        std::snprintf(p, sizeof p, "Root/Common/k3_bx2%02d", i);
        if (path == std::string(p) + ".bma") {
            *storage = p;
            *row = {storage->c_str(), Shape::ShellPiece, kShellRadius, 1, 0, 1, 0, 0, 0, 0};
            row->piece = i;
            return true;
        }
    }
    return false;
}

} // namespace

bool BuildStandInModel(const std::string& path, SModelFile* model, SModelCompanion* companion) {
    const std::string folder = "Root/Stage/1/Obj/";
    if (path.rfind(folder, 0) == 0 && path.size() > folder.size() + 4 &&
        path.compare(path.size() - 4, 4, ".bma") == 0) {
        const std::string name = path.substr(folder.size(), path.size() - folder.size() - 4);
        const stageone::Object* object = stageone::FindObject(name);
        if (object) {
            stageone::BuildObjectModel(*object, model);
            *companion = SModelCompanion();
            for (const char* s : kScrollingObjects)
                if (name == s) {
                    companion->present = 1;
                    companion->uStep = 0.01f;
                }
            return true;
        }
    }
    StandInRow row;
    std::string storage;
    if (!FindRow(path, &row, &storage)) return false;
    Build(row, model, companion);
    return true;
}

int32_t WriteStandInModels(const std::string& dataRoot) {
    std::vector<std::string> paths;
    for (const StandInRow& r : kStandIns)
        paths.push_back(std::string(r.path) + ".bma");
    for (const stageone::Object& o : stageone::Objects())
        paths.push_back(std::string("Root/Stage/1/Obj/") + o.name + ".bma");
    for (int32_t i = 0; i < kShellPieces; ++i) {
        char p[64];
        std::snprintf(p, sizeof p, "Root/Common/k3_bx2%02d.bma", i);
        paths.push_back(p);
    }
    for (const std::string& path : paths) {
        SModelFile model;
        SModelCompanion companion;
        if (!BuildStandInModel(path, &model, &companion)) return -1;
        const std::filesystem::path bma = std::filesystem::path(dataRoot) / path;
        if (!WriteKitFile(bma, WriteModelFile(model))) return -1;
        if (companion.present) {
            std::filesystem::path tca = bma;
            tca.replace_extension(".tca");
            if (!WriteKitFile(tca, WriteModelCompanion(companion, model.motionVersion))) return -1;
        }
    }
    return 0;
}

#include "tools/datakit/lib/StandInModelRows.h"

#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInMidBoss.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using Shape = StandInShape;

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

constexpr StandInModelRow kStandIns[] = {
    {"Root/common/varo_data/k3_pva00", kCraft, 0, 12, 339, 1, 0, 0, 0, 0, C::Fighter, 55, 60, 18},
    // NEFA at her load scale of 0.5 and the familiar's own 0.8 stands about 60 units tall.
    {"Root/common/varo_data/k3_nefa1", kCraft, 0, 90, 132, 1, 0, 0, 0, 0, C::Spirit, 60, 80, 30},
    {"Root/common/varo_data/k3_nefa2", kCraft, 0, 90, 127, 1, 0, 0, 0, 0, C::Spirit, 60, 80, 30},
    {"Root/common/gorsen_data/k3_pgo_t08", Shape::Box, 8, 1, 0, 1, 0, 0, 0, 0},
    {"Root/common/zaline_data/k3_pza00", kCraft, 0, 40, 414, 1, 0, 0, 0, 0, C::Fighter, 50, 60, 18},
    // ZALINE's familiar loads at a fifth: this large it shows about as wide as her wings.
    {"Root/common/zaline_data/k3_pza01", kCraft, 0, 4, 21, 1, 0, 0, 0, 0, C::Familiar, 110, 110,
     60},
    {"Root/common/zaline_data/zaline_bom_feather", Shape::Plane, 4, 1, 0, 1, 0, 0, 0, 0},
    {"Root/common/zaline_data/zaline_bom_wing", Shape::Plane, 16, 3, 16, 1, 0, 0, 0, 0},
    {"Root/common/zaline_data/eff_06p", Shape::Ring, 8, 1, 0, 1, 0, 0, 0, 0},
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

// The craft's nodes: its blocks first, then its fittings, each placed at its centre and a
// child of node 0 (the mid-boss's part pieces hang where their parts say); world and
// parents receive each node's place and parent.
void BuildCraft(const StandInModelRow& row, SModelFile* model, std::vector<SVec3>* world,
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
            AppendMesh(&body, mesh, ModelFileOrder(at.x, at.y, at.z));
            for (const StandInBlock& part : StandInCraftBodyParts(row.craft)) {
                const float hx = part.hx * row.hx, hy = part.hy * row.hy, hz = part.hz * row.hz;
                SModelFileMesh block = StandInBlockMesh(hx, hy, hz, 0);
                TileLongFaces(hx, hy, hz, &block);
                AppendMesh(&body, block,
                           ModelFileOrder(part.x * row.hx, part.y * row.hy, part.z * row.hz));
            }
            mesh = std::move(body);
            (*world)[0] = SVec3(0, 0, 0);
        } else {
            mesh.hasParent = 1;
            mesh.parent = parent;
            const SVec3& base = (*world)[size_t(parent)];
            mesh.translation = ModelFileOrder(at.x - base.x, at.y - base.y, at.z - base.z);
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
                ModelFileOrder(r * c * std::cos(lon), r * c * std::sin(lon), r * std::sin(lat)));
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
void BuildShellPiece(const StandInModelRow& row, SModelFile* model) {
    const float lon0 = float(row.piece) / float(kShellPieces);
    SModelFileMesh mesh =
        SpherePatch(row.size, lon0, lon0 + 0.9f / float(kShellPieces), -0.2f, 0.2f, 2, 8);
    mesh.node = 0;
    model->nodes.push_back(mesh);
}

// The impact shell: node 0 the top band's first shard, every other shard its child; each
// child moves out along its centre's direction and tumbles a little as the motion runs.
void BuildImpactShell(const StandInModelRow& row, SModelFile* model) {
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

} // namespace

void BuildStandInModelRow(const StandInModelRow& row, SModelFile* model,
                          SModelCompanion* companion) {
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
        mesh.translation = ModelFileOrder(w.x, w.y, w.z);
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

namespace {

bool FindRow(const std::string& path, StandInModelRow* row, std::string* storage) {
    for (const StandInModelRow& r : kStandIns)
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

bool BuildStandInTableModel(const std::string& path, SModelFile* model,
                            SModelCompanion* companion) {
    StandInModelRow row;
    std::string storage;
    if (!FindRow(path, &row, &storage)) return false;
    BuildStandInModelRow(row, model, companion);
    return true;
}

std::vector<std::string> StandInTableModelPaths() {
    std::vector<std::string> paths;
    for (const StandInModelRow& r : kStandIns)
        paths.push_back(std::string(r.path) + ".bma");
    for (int32_t i = 0; i < kShellPieces; ++i) {
        char p[64];
        std::snprintf(p, sizeof p, "Root/Common/k3_bx2%02d.bma", i);
        paths.push_back(p);
    }
    return paths;
}

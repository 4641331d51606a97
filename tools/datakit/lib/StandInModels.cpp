#include "tools/datakit/lib/StandInModels.h"

#include "Game/Player/OspelMotions.h"
#include "tools/datakit/lib/KitFile.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModelRows.h"
#include "tools/datakit/lib/StandInStageOne.h"
#include "tools/datakit/lib/StandInZako.h"

#include <filesystem>
#include <vector>

namespace {

using C = StandInCraftKind;
using Shape = StandInShape;
constexpr Shape kCraft = Shape::Craft;

// OSPEL's tracks are as long as her motion tables.
constexpr int32_t kOspelFrames = MotionTrackFrames(kOspelMotions);
constexpr int32_t kOptionFrames = MotionTrackFrames(kOspelOptionMotions);
constexpr int32_t kWaveFrames = MotionTrackFrames(kOspelWaveMotions);
// Her options at their load scale of 1.5 read as orbs about a third of her width.
constexpr float kOptionHalfX = 11, kOptionHalfY = 12, kOptionHalfZ = 8;

// The crafts leave size at 0 because their blocks scale by the three half extents at the row's
// end. The ring has no half extents: its 16 is the outer radius, and its 0.01 U step is what gives
// it a companion.
constexpr StandInModelRow kOspelRows[] = {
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
};

// A small enemy's model: its type's nodes, motion and size (StandInZakoModel), in the look
// of its kind of craft.
struct ZakoRow {
    const char* path;
    StandInCraftKind craft;
    int32_t type;
    // 1 makes the craft builder swap two indices of each triangle, which turns the winding round.
    uint8_t facesIn = 0;
};
// The type, not the row's position, picks nodes, frames and size: the last three rows run 14, 13,
// 12.
constexpr ZakoRow kZakoRows[] = {
    {"Root/Enemy/mini_1/k3_z00", C::Dart, 0},
    {"Root/Enemy/mini_2/k3_z01", C::Dart, 1},
    {"Root/Enemy/mini_3/k3_z02", C::Familiar, 2},
    {"Root/Enemy/mini_4/k3_z03", C::Gunship, 3},
    {"Root/Enemy/middle_1/k3_z04", C::Gunship, 4},
    {"Root/Enemy/middle_2/k3_z05", C::Gunship, 5},
    {"Root/Enemy/middle_3/k3_z06", C::Familiar, 6},
    {"Root/Enemy/big_1/k3_z07", C::Carrier, 7},
    // The game gives it a fifth of the ambient light of the other large craft.
    {"Root/Enemy/big_2/k3_z08", C::Bomber, 8, 1},
    {"Root/Enemy/big_3/k3_z09", C::Carrier, 9},
    {"Root/Enemy/on_water_1/k3_z10", C::Boat, 10},
    {"Root/Enemy/on_water_2/k3_z11", C::Boat, 11},
    {"Root/Enemy/light_stone/st3_light_a", C::Block, 14},
    {"Root/Enemy/st3_wall_1/st3_wall_1", C::Block, 13},
    {"Root/Enemy/st1_wall_2/st3_wall_2", C::Block, 12},
};

// The row borrows the path pointer, which stays valid because the table's paths are string
// literals.
StandInModelRow ZakoModelRow(const ZakoRow& z) {
    const StandInZakoModel m = StandInZakoModelOf(z.type);
    StandInModelRow row{z.path, kCraft, 0, m.nodes, m.frames, 1, 0, 0, 0, 0, z.craft};
    row.hx = m.hx;
    row.hy = m.hy;
    row.hz = m.hz;
    row.facesIn = z.facesIn;
    return row;
}

// Map objects whose texture scrolls carry a scroll record.
constexpr const char* kScrollingObjects[] = {"st1_foc_d", "st1_fos_dw", "st1_foc_uw", "st1_fos_uw"};

} // namespace

// Paths are matched case sensitively. When no source knows the path the result is false and both
// outputs are left as they were.
bool BuildStandInModel(const std::string& path, SModelFile* model, SModelCompanion* companion) {
    const std::string folder = "Root/Stage/1/Obj/";
    // The length test runs before the name is cut out, so the subtraction can't wrap and the name
    // has at least one character: "Root/Stage/1/Obj/st1_foc_d.bma" has 30 characters, less 17 and
    // 4 leaves the 9 of "st1_foc_d".
    if (path.rfind(folder, 0) == 0 && path.size() > folder.size() + 4 &&
        path.compare(path.size() - 4, 4, ".bma") == 0) {
        const std::string name = path.substr(folder.size(), path.size() - folder.size() - 4);
        const stageone::Object* object = stageone::FindObject(name);
        // A name that is no stage object falls through to the tables below: st1_wac_b, in this
        // same folder, has a row in the shared table.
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
    for (const StandInModelRow& r : kOspelRows)
        if (path == std::string(r.path) + ".bma") {
            BuildStandInModelRow(r, model, companion);
            return true;
        }
    for (const ZakoRow& z : kZakoRows)
        if (path == std::string(z.path) + ".bma") {
            BuildStandInModelRow(ZakoModelRow(z), model, companion);
            return true;
        }
    return BuildStandInTableModel(path, model, companion);
}

// Returns 0 once everything is written, or -1 at the first failure, leaving the files already
// written in place.
int32_t WriteStandInModels(const std::string& dataRoot) {
    std::vector<std::string> paths;
    for (const StandInModelRow& r : kOspelRows)
        paths.push_back(std::string(r.path) + ".bma");
    for (const ZakoRow& z : kZakoRows)
        paths.push_back(std::string(z.path) + ".bma");
    for (const std::string& path : StandInTableModelPaths())
        paths.push_back(path);
    for (const stageone::Object& o : stageone::Objects())
        paths.push_back(std::string("Root/Stage/1/Obj/") + o.name + ".bma");
    for (const std::string& path : paths) {
        SModelFile model;
        SModelCompanion companion;
        if (!BuildStandInModel(path, &model, &companion)) return -1;
        const std::filesystem::path bma = std::filesystem::path(dataRoot) / path;
        if (!WriteKitFile(bma, WriteModelFile(model))) return -1;
        // Only a model with a scroll step or a UV track gets a ".tca", beside its ".bma" and under
        // the same name. It is written with the model's own motion version, since that tells a
        // scroll record (0) from a UV track (1).
        if (companion.present) {
            std::filesystem::path tca = bma;
            tca.replace_extension(".tca");
            if (!WriteKitFile(tca, WriteModelCompanion(companion, model.motionVersion))) return -1;
        }
    }
    return 0;
}

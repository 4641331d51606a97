#pragma once
// The stand-in model table: each model's shape (a craft of blocks, a ring, a band, a
// plane, a crest, a box, a piece of the barrier's shell, the impact shell), size, nodes and
// motion, built into its ".bma" records and ".tca" companion. Its rows read no table of
// the game, so that the engine's and the effects' tests build them without the game's
// layers; the rows whose numbers come from the players' and enemies' tables, and stage
// one's objects, are StandInModels.h's.
#include "Vrek/Resource/Win/SModelFile.h"
#include "tools/datakit/lib/StandInCraft.h"

#include <cstdint>
#include <string>
#include <vector>

// FacingRing: the ring turned into the x-y plane, facing the camera as it stands;
// FacingBand the same as a thin band. ShellPiece: one of the barrier's 21 wedges of a
// sphere round the z axis (piece i from longitude i / 21 turn). ImpactShell: a sphere of
// shards that fly apart as its motion runs (closed at frame 0, burst at the last).
enum class StandInShape {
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
struct StandInModelRow {
    const char* path; // under Data, without extension
    StandInShape shape;
    float size;
    int32_t nodes;
    int32_t frames;
    int32_t materials;
    float uStep, vStep; // scroll record when either is not 0
    uint8_t uvTrack;
    uint8_t skinned;
    StandInCraftKind craft = StandInCraftKind::None;
    float hx = 0, hy = 0, hz = 0;
    // Faces wound inward, their normals into the craft: the stage's lights, which shine from
    // behind the field, then fall on the faces it turns to the camera. For a craft the game
    // gives too little ambient light to show its skin by (the model's own colours are not
    // drawn: its material takes the device's).
    uint8_t facesIn = 0;
    // A shell piece's index.
    int32_t piece = 0;
};

// A row built into a model and its companion.
void BuildStandInModelRow(const StandInModelRow& row, SModelFile* model,
                          SModelCompanion* companion);

// This table's row for a data path such as "Root/common/eff_06.bma" (case sensitive; the
// barrier's shell pieces "Root/Common/k3_bx200.bma" to "k3_bx220.bma" among them), built:
// false when the table has no row.
bool BuildStandInTableModel(const std::string& path, SModelFile* model, SModelCompanion* companion);
// The data paths of the table's models, in order.
std::vector<std::string> StandInTableModelPaths();

#pragma once
// Writers of the model files: ".bma" from the same records its reader fills, the ".tca"
// companion (scroll record or UV tracks), and the shapes the stand-in models are built of.
#include "Vrek/Resource/Win/SModelFile.h"

#include <cstdint>
#include <string>

// The bytes of a ".bma". The tag is written when model.hasTag ("BMA1_" then '0' or '1');
// node names, parent names, track names and bone names are the decimal numbers stored.
std::string WriteModelFile(const SModelFile& model);
// The bytes of a ".tca" for a model of the given motion version.
std::string WriteModelCompanion(const SModelCompanion& companion, uint8_t motionVersion);

// Engine (x, y, z) in the file's order (x, z, y).
SVec3 ModelFileOrder(float x, float y, float z);

// Shapes of the stand-ins, built around the origin with a given half size.
// A box of 24 vertices (4 a side, UVs 0..1 per side), in the file's axis order.
SModelFileMesh StandInBoxMesh(float half, int32_t group);
// The same with its own half extents along the engine's x, y and z.
SModelFileMesh StandInBlockMesh(float hx, float hy, float hz, int32_t group);
// A box's top side (+y) alone, with its UVs: a sheet of no thickness in the x-z plane.
SModelFileMesh StandInSheetMesh(float hx, float hz, int32_t group);
// A flat ring in the engine's x-z plane: segments x 2 vertices, inner and outer radius.
SModelFileMesh StandInRingMesh(float inner, float outer, int32_t segments, int32_t group);
// Two triangles a quad (a b / c d: first row, second row) seen from both sides, material 0.
void AddTwoSidedQuad(SModelFileMesh& mesh, uint16_t a, uint16_t b, uint16_t c, uint16_t d);
// A square in the engine's x-y plane facing -z.
SModelFileMesh StandInPlaneMesh(float half, int32_t group);
// A crest about 3.5 x `size` long: a bar with a fin and a spur, with no turn symmetry.
SModelFileMesh StandInCrestMesh(float size, int32_t group);

// A block's faces much longer than they are wide repeat their texture along their length
// instead of stretching one image over it: as many whole images along a side as that side
// is times the other (the block's half extents, as StandInBlockMesh takes them).
void TileLongFaces(float hx, float hy, float hz, SModelFileMesh* box);
// Appends a part's vertices, moved by `at` (file order), its faces and their materials.
void AppendMesh(SModelFileMesh* to, const SModelFileMesh& part, const SVec3& at);

// One material group of count materials named "0", "1", ...: grey lit colours.
SModelFileGroup StandInGroup(int32_t count, float power);

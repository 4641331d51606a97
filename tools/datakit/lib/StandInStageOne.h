#pragma once
// The stand-in map of stage 1, from one table: the camera's flight (a fixed height and a
// fixed downward tilt, forward along -z at a steady speed), the ground tiles along it, and
// where each of the 42 map objects stands. From it come the camera track, the geometry
// and its events, every object's placements, events, model and texture list, and the
// stage's boss texture lists, so that every row of the stage's resource list loads.
//
// World axes: x across the flight, y up, z along it (the camera flies towards -z); the
// ground is the plane y = 0.
#include "Game/Stage/CamRsc.h"
#include "Game/Stage/ObjRsc.h"
#include "tools/datakit/lib/MapWriters.h"
#include "tools/datakit/lib/StandInPainters.h"

#include <cstdint>
#include <string>
#include <vector>

struct SModelFile;
struct StandInStyle;

namespace stageone {

inline constexpr int32_t kKeys = 16400;      // the boss loop reaches map time 16311
inline constexpr float kSpeed = 2.0f;        // units a frame along -z
inline constexpr float kHeight = 300.0f;     // above the ground
inline constexpr float kTiltDegrees = 60.0f; // below the horizon
inline constexpr float kNodeLength = 400.0f; // ground tile length along z
inline constexpr float kNodeHalfWidth = 800.0f;
inline constexpr float kCell = 200.0f;
inline constexpr int32_t kLandTextures = 4;    // fields, woods, river land, town
inline constexpr int32_t kNodesShownAhead = 4; // nodes shown at once

// The lake in the fields where the second half's first wave comes up: two boats that
// rise small and dark, at map times 4901 and 4920, at x = -80 and 80 near the top of
// the field, and take about 70 frames to reach their full size and light. Over those
// times the top of the field shows this lake (centre and half-axes in world units)
// under them, so that they come up out of deep water, not out of the grass.
struct Lake {
    float x, z, rx, rz;
};
inline constexpr Lake kLake = {0.0f, -10365.0f, 180.0f, 195.0f};
// Map times from the first boat's start to the second's full light: nothing the camera
// sees over the lake meanwhile stands or floats between it and the camera.
inline constexpr float kLakeTimes[2] = {4900.0f, 5000.0f};
// The shore wavers about the ellipse by two waves of these heights (in half-axes), and the
// bank reaches kLakeBank times as far as the shore; kLakeReach bounds the bank.
inline constexpr float kShoreWaves[2] = {0.012f, 0.02f};
inline constexpr float kLakeBank = 1.05f;
inline constexpr float kLakeReach = kLakeBank * (1.0f + kShoreWaves[0] + kShoreWaves[1]);
// The ground rows (row r runs from z = kNodeLength - r kCell on towards -z) and columns
// (from x = -kNodeHalfWidth) its bank reaches; each of those cells has a picture of its
// own after the land's.
inline constexpr int32_t kLakeRows[2] = {
    int32_t((kNodeLength - (kLake.z + kLake.rz * kLakeReach)) / kCell),
    int32_t((kNodeLength - (kLake.z - kLake.rz * kLakeReach)) / kCell)};
inline constexpr int32_t kLakeColumns[2] = {
    int32_t((kLake.x - kLake.rx * kLakeReach + kNodeHalfWidth) / kCell),
    int32_t((kLake.x + kLake.rx * kLakeReach + kNodeHalfWidth) / kCell)};
inline constexpr int32_t kLakePieces =
    (kLakeRows[1] - kLakeRows[0] + 1) * (kLakeColumns[1] - kLakeColumns[0] + 1);
inline constexpr int32_t kTextures = kLandTextures + kLakePieces;

// The stretches of map time the stage loops over while a boss fights: it takes the camera
// back from the second time of each to the first.
inline constexpr float kLoops[2][2] = {{4148.0f, 4246.0f}, {13231.0f, 16311.0f}};

// Where the camera is at map time t (key t + 1), and the point of the ground it looks at.
// It flies at kSpeed, but over each loop a little faster or slower, so that a loop spans
// a whole number of ground rows (kCell): the map at a loop's end is then its start again.
float CameraZ(float t);
float LookAheadZ(float t);
// The map time at which the camera reaches z (negative before it starts).
float TimeAtZ(float z);

std::vector<CamEvent> CameraEvents();
std::vector<CamKey> CameraKeys();
std::vector<TnlFileNode> GeometryNodes();
std::vector<ObjEvent> GeometryEvents();

// One map object: its model's parts (boxes in world axes, sitting on y = 0, each with a
// vertex colour; one of no height a flat sheet), its texture's look and where it stands.
struct Part {
    float x, y, z, hx, hy, hz;
    uint32_t colour;
};
struct Object {
    const char* name;
    StandInLook look;
    uint32_t colour, accent;
    std::vector<Part> parts;
    std::vector<CamKey> placements;
    std::vector<ObjEvent> events;
};
// The 42 objects in map-object order.
const std::vector<Object>& Objects();
// The object of a model or texture-list name such as "st1_ha"; null for any other.
const Object* FindObject(const std::string& name);

// The model of an object: one node holding all its parts.
void BuildObjectModel(const Object& object, SModelFile* model);
// The style of the stage's texture lists ("Stage/1/..."), null for any other list and for
// the lake's pieces of the ground.
const StandInStyle* FindStyle(const std::string& listName, uint32_t image);

// The land picture of the ground cell in a row (counted as kLakeRows are) and column, and
// the picture it takes: its land's, or its piece of the lake's.
int32_t LandTexture(int32_t row, int32_t column);
int32_t GroundTexture(int32_t row, int32_t column);
// Whether (x, z) on the ground lies in the lake's water.
bool InLake(float x, float z);
// Images kLandTextures and on of the ground lists: the lake's pieces, each the land of its
// cell with the lake's water and bank over it. False for any other image.
bool DrawGroundPicture(const std::string& listName, uint32_t image, uint32_t width, uint32_t height,
                       plat::Image* out);

} // namespace stageone

// Writes the stage-1 map files, texture lists and the bosses' texture lists under
// dataRoot (the Data folder); 0, or -1 when a file cannot be written.
int32_t WriteStandInStageOne(const std::string& dataRoot);

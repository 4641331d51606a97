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
inline constexpr int32_t kTextures = 4;        // fields, woods, river land, town
inline constexpr int32_t kNodesShownAhead = 4; // nodes shown at once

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
// The style of the stage's texture lists ("Stage/1/..."), null for any other list.
const StandInStyle* FindStyle(const std::string& listName, uint32_t image);

} // namespace stageone

// Writes the stage-1 map files, texture lists and the bosses' texture lists under
// dataRoot (the Data folder); 0, or -1 when a file cannot be written.
int32_t WriteStandInStageOne(const std::string& dataRoot);

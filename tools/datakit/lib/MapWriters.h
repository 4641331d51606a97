#pragma once
// Writers of the map files, byte for byte as their readers take them: camera tracks
// ".cam", object events ".ovl", placements ".opl", record lists ".pos" and geometry ".tnl"
// (the parts the reader skips written as zeros).
#include "Game/Stage/CamRsc.h"
#include "Game/Stage/ObjRsc.h"

#include <cstdint>
#include <vector>

// With events the file starts with the word 0 and the event list; without, with the key
// count (a file of neither is the long form with no events and no keys).
std::vector<uint8_t> WriteCamFile(const std::vector<CamEvent>& events,
                                  const std::vector<CamKey>& keys);
std::vector<uint8_t> WriteOvlFile(const std::vector<ObjEvent>& events);
// A placement is a position and a rotation, the layout of a camera key.
std::vector<uint8_t> WriteOplFile(const std::vector<CamKey>& placements, uint32_t secondWord = 0);
std::vector<uint8_t> WritePosFile(const std::vector<PosRecord>& records);

struct TnlFileVertex {
    float x, y, z;
    float r, g, b;
    float u, v;
};
struct TnlFileGroup {
    int32_t texture = 0;
    std::vector<TnlFileVertex> vertices; // one triangle strip
};
struct TnlFileNode {
    std::vector<TnlFileGroup> groups;
};
// textures and materials give the counts of the skipped entries.
std::vector<uint8_t> WriteTnlFile(int32_t textures, int32_t materials,
                                  const std::vector<TnlFileNode>& nodes);

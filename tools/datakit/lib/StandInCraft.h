#pragma once
// The silhouettes of the stand-in ships, familiars and enemies: each a few blocks in the
// engine's axes (x across, y along the craft with its nose at -y, z its height, the top at
// +z), in units of the craft's half extents, so that a model reads as what it is at the
// scale the game draws it.
#include <cstdint>
#include <vector>

enum class StandInCraftKind : uint8_t {
    None,
    Fighter,  // a player ship: fuselage, swept wings, tail and canopy
    Familiar, // a small escort: a pod with two short fins
    Spirit,   // a summoned figure: head, body, spread wings, two blade arms and a tail
    Dart,     // a small enemy: a narrow body with forward fins
    Gunship,  // a middle enemy: a wide body with two side pods
    Carrier,  // a large enemy: a long hull, a bridge and four turrets
    Bomber,   // a large enemy: a wide wing across a short fuselage, four engine nacelles
              // over it, pods at its tips and a tail; its nodes stand where a carrier's do
    Boat,     // an enemy on water: a hull with a stepped bow and a deck house
    Block,    // a wall or stone: one block
};

struct StandInBlock {
    float x, y, z;    // centre
    float hx, hy, hz; // half extents
};

// The blocks of a kind; the first is the body the craft's node 0 carries.
std::vector<StandInBlock> StandInCraftBlocks(StandInCraftKind kind);
// The blocks node 0 carries beside its body (a bomber's wing and tail, a boat's bow): none
// for most.
std::vector<StandInBlock> StandInCraftBodyParts(StandInCraftKind kind);

// Where node `node` of a craft with `nodes` nodes sits, beyond the blocks' own nodes:
// along the body's outline, inside the silhouette (units of the half extents).
StandInBlock StandInCraftFitting(int32_t node, int32_t nodes);

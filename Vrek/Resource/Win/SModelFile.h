#pragma once
// The model files as read: ".bma" (materials, an optional skin mesh, one mesh record per
// node, optional motion tracks) and its optional companion ".tca" (a scroll record or UV
// tracks). The readers check every count, length and index against the bytes they have
// and against each other before anything is built, so a damaged file is refused whole.
#include "Vrek/Graphic/SVec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A name block holds at most this many characters (the loader keeps it in 32 bytes).
constexpr uint32_t kModelNameMax = 31;
// A skin entry moves its vertex by at most this many bones.
constexpr uint32_t kModelSkinInfluences = 4;

struct SModelFileMaterial {
    char name[32];
    SVec4 ambient, diffuse, emissive, specular; // in file order
    float power;
    float uFactor, vFactor;
    float texValues[3]; // the third is the texture rotation angle
};

struct SModelFileGroup {
    std::vector<SModelFileMaterial> materials;
};

struct SModelFileSkinEntry {
    uint32_t count;                       // influences, at most 4
    char bones[kModelSkinInfluences][32]; // decimal node numbers
    uint32_t first[kModelSkinInfluences]; // the two words of each influence
    uint32_t second[kModelSkinInfluences];
};

// A mesh record of the skin section or of the node section.
struct SModelFileMesh {
    int32_t node = -1; // node record: frame number k
    uint8_t hasParent = 0;
    int32_t parent = -1; // node record with a parent: its frame number
    SVec3 translation{0, 0, 0};
    SVec4 rotation{0, 0, 0, 1}; // quaternion x, y, z, w
    SVec3 scale{1, 1, 1};
    std::vector<SVec3> positions;  // file order (x, z, y)
    std::vector<uint16_t> indices; // three per face
    std::vector<uint32_t> faceMaterials;
    std::vector<SVec2> uvs; // U entries; entry i belongs to vertex i
    uint8_t hasColours = 0;
    std::vector<SVec4> colours;            // one per vertex when hasColours
    int32_t group = -1;                    // material group, -1 none
    uint8_t flag = 0;                      // node: animated; skin: skinned
    std::vector<SModelFileSkinEntry> skin; // skinned skin record: one per vertex
};

struct SModelFileKey {
    int32_t frame;
    SVec3 value;
};

struct SModelFileTrack {
    int32_t node = 0;
    std::vector<SModelFileKey> position, rotation, scale;
};

struct SModelFile {
    uint8_t hasTag = 0;        // the six-byte version tag was present
    uint8_t motionVersion = 0; // 1: motion model (UV tracks in the companion)
    uint32_t motionFrames = 0;
    uint32_t words[2] = {0, 0};
    std::vector<SModelFileGroup> groups;
    uint32_t skinRecordCount = 0;
    SModelFileMesh skin; // the last skin record (only when skinRecordCount > 0)
    std::vector<SModelFileMesh> nodes;
    uint8_t animated = 0; // some node is animated: the track section was read
    std::vector<SModelFileTrack> tracks;

    bool Skinned() const { return skinRecordCount > 0 && skin.flag != 0; }
};

struct SModelUVKey {
    int32_t frame;
    float value;
};

struct SModelFileUVTrack {
    char name[32]; // decimal node number of the node mesh it animates
    uint8_t uAnimated = 0, vAnimated = 0;
    std::vector<SModelUVKey> uKeys, vKeys;
};

// The companion: a version-0 model reads the scroll record, a version-1 model the tracks.
struct SModelCompanion {
    uint8_t present = 0;
    float uStep = 0.0f, vStep = 0.0f;
    std::vector<SModelFileUVTrack> uvTracks;
};

// The C library's decimal conversion of a name (leading blanks and a sign allowed,
// stopping at the first non-digit; 0 when there are no digits), clamped to 32 bits.
int32_t ModelNameValue(const char* name);

// Reads a whole ".bma": 0, or -1 with a short reason in *error (when given) when any
// count, length or index does not fit; a node's parent must be described before it and
// every node number in 0..N-1 appear once.
int32_t ParseModelFile(const uint8_t* data, size_t size, SModelFile* out, std::string* error);

// Reads a ".tca" for a model of the given motion version: 0 or -1 as above.
int32_t ParseModelCompanion(const uint8_t* data, size_t size, uint8_t motionVersion,
                            SModelCompanion* out, std::string* error);

#pragma once
// The mesh drawable of one node of a model resource, and the materials it draws with. A
// rigid mesh draws lit, one subset per material, each with its own animated texture
// matrix; in a skinned model the node meshes only collect their nodes' world matrices and
// the draw that completes the set deforms the model's skin mesh on the CPU and draws it.
#include "Platform/Gfx/PlatD3D.h"
#include "Platform/Gfx/PlatMesh.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SMatrix.h"

#include <cstdint>
#include <vector>

class SRsc_Model_Ex;
class MeshDrawScope;

struct SGpMaterial {
    char name[32];
    plat::D3DMATERIAL8 material; // diffuse, ambient, specular, emissive, power
    // Texture of the subset within the image resource selected last (the texture list of
    // the device cache): the draw selects it with GpSetTexture (null image, this index);
    // a material needs no texture packet of its own.
    int32_t textureIndex;
    float uScale, vScale;
    float texValues[3]; // the third is the texture rotation in radians
    SMatrix texMatrix;  // identity after loading; kept from frame to frame while scrolling
    uint8_t scrollOn;
    float uStep, vStep;
    uint8_t stepPending; // one scroll step to apply at the next draw
};

struct SGpMaterialGroup {
    int32_t count = 0;
    std::vector<SGpMaterial> materials;
};

// The vertex layout of format 0x152: position, normal, colour, one texture pair.
struct SGpModelVertex {
    float x, y, z;
    float nx, ny, nz;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(SGpModelVertex) == 36);
constexpr uint32_t kModelFvf =
    plat::D3DFVF_XYZ | plat::D3DFVF_NORMAL | plat::D3DFVF_DIFFUSE | plat::D3DFVF_TEX1;

struct SGpSkinEntry {
    uint32_t count;
    char bones[4][32]; // decimal node numbers; the draw moves the vertex by the first
    uint32_t first[4];
    uint32_t second[4];
};

struct SGpUVKey {
    int32_t frame;
    float value;
};

class SGpObj_ModelMesh : public SGpObj {
public:
    SGpObj_ModelMesh() = default;
    SGpObj_ModelMesh(const SGpObj_ModelMesh&) = delete;
    SGpObj_ModelMesh& operator=(const SGpObj_ModelMesh&) = delete;
    SGpObj_ModelMesh(SGpObj_ModelMesh&& o) noexcept;
    SGpObj_ModelMesh& operator=(SGpObj_ModelMesh&& o) noexcept;
    virtual ~SGpObj_ModelMesh();

    void Draw() override;

    // Creates the mesh from the vertex, index and attribute arrays (36-byte vertices,
    // index triples, one attribute a face) and computes its normals; false when the mesh
    // cannot be made. A mesh made before is released first.
    bool BuildMesh();
    // Releases the mesh and empties every array.
    void Clear();

    uint32_t unused = 0;
    int32_t vertexCount = -1;
    std::vector<SGpModelVertex> vertices;
    int32_t faceCount = -1;
    std::vector<uint16_t> indices;
    plat::Mesh* mesh = nullptr;
    std::vector<uint32_t> attributes;
    SGpMaterialGroup* materialGroup = nullptr;
    std::vector<SGpSkinEntry> skinEntries;
    std::vector<int32_t> skinNodes; // the first bone of each skin entry, as a number
    int32_t nodeIndex = -1;
    SRsc_Model_Ex* model = nullptr;
    float uvClock = 0.0f;
    uint8_t uTrackOn = 0, vTrackOn = 0;
    int32_t uKeyCount = 0, vKeyCount = 0;
    std::vector<SGpUVKey> uKeys, vKeys;

private:
    void DrawRigid(plat::Device* dev, MeshDrawScope* scope);
    void DrawSubsets(plat::Device* dev, MeshDrawScope& scope);
    void DrawSkinned(plat::Device* dev);
    void TextureMatrix(SGpMaterial& m, SMatrix* t);
};

// A key track at time *clock: past the last key's frame the clock goes back to the first
// key's frame (the track loops); then the first pair of keys with frame(k) <= t <
// frame(k + 1) gives the linear value between them, and no such pair gives 0.
float ModelEvaluateUVTrack(float* clock, const SGpUVKey* keys, int32_t count);

// T := T x Rz(-angle) in place (row vectors: T first, then the rotation).
void ModelTextureRotate(SMatrix* t, float angle);

// The skin: every vertex's source position moved as a point (divided by w) by the node
// matrix its skin entry names; the output array must hold as many vertices as the source.
// A vertex whose node is outside the matrices keeps its source position.
void ModelSkinPositions(const SGpModelVertex* src, int32_t count, const int32_t* nodes,
                        const SMatrix* nodeMatrices, int32_t nodeCount, SGpModelVertex* out);

#pragma once
// The model resource ('MDL'): "<name>.bma" and the optional "<name>.tca" read in one MAIN
// once both reads are over, built into material groups, one transform node and one mesh
// drawable per node, an optional skin mesh, motion tracks and texture animation. The
// request's p1..p3 scale the model (16.16), p4 picks a preset matrix applied after it.
#include "Vrek/Graphic/SGpCurve.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_ModelMesh.h"
#include "Vrek/Io/SFile.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SModelFile.h"

#include <cstdint>
#include <vector>

struct SGpMotionTrack {
    int32_t nodeIndex = 0;
    SGpCurveVec3 rotation; // turns
    SGpCurveVec3 position;
    SGpCurveVec3 scale;
};

struct SGpUVTrack {
    char nodeName[32] = {};
    uint8_t uAnimated = 0;
    uint8_t vAnimated = 0;
    int32_t uKeyCount = 0;
    int32_t vKeyCount = 0;
    std::vector<SGpUVKey> uKeys;
    std::vector<SGpUVKey> vKeys;
};

class SRsc_Model_Ex : public SRsc_Model {
public:
    static constexpr uint32_t kTag = 0x4D444C; // 'MDL'

    SRsc_Model_Ex() = default;
    ~SRsc_Model_Ex() override;

    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    uint32_t GetType() const override { return kTag; }

    // Material i of the first group scrolls by (u, v) a step.
    void SetUVScroll(int32_t material, float u, float v) override;
    float GetMotionLength() const override { return motionLength; }
    SGpFrame* GetFrame(int32_t i) override;
    SGpObj_ModelMesh* GetNodeMesh(int32_t i) override;
    int32_t GetFrameCount() const override { return static_cast<int32_t>(m_frames.size()); }
    int32_t GetNodeMeshCount() const override { return static_cast<int32_t>(m_nodeMeshes.size()); }

    // The build steps, from the file as read; each returns false when the model cannot be
    // built from it (a mesh that cannot be made).
    virtual bool ReadMaterials(const SModelFile& file, const SModelCompanion& companion);
    virtual bool ReadSkinMesh(const SModelFile& file, const SMatrix& load);
    virtual bool ReadNodes(const SModelFile& file, const SModelCompanion& companion,
                           const SMatrix& load);
    virtual bool ReadTracks(const SModelFile& file, const SMatrix& load);

    // Material m of every group that has one gets a scroll step for its next draw.
    void AdvanceUVScroll(int32_t m);

    // Material i of the first group: its scroll flag, its (u, v) step, and a setter of the
    // flag. Out of range: 0, a zero step, nothing set.
    uint8_t GetUVScrollOn(int32_t material) const;
    void GetUVScrollStep(int32_t material, float* u, float* v) const;
    void SetUVScrollOn(int32_t material, uint8_t on);
    // What the draw adds to a node mesh's UV clock per draw.
    void SetUVClockStep(float step) { uvClockStep = step; }
    // The UV clock of the first node mesh whose group holds a scrolling material, its bits
    // stored in the model's user word; the word is kept when there is no such mesh.
    void StoreUVClock();
    // The UV clock of every node mesh whose group holds a scrolling material.
    void SetUVClock(float clock);

    // Builds the whole model from file bytes (the companion may be null) with a load
    // matrix: 0, or -1 with the model left empty when the data is damaged. HandleMain runs
    // it on what was read, with the matrix of the request's parameters.
    int32_t BuildFromData(const uint8_t* bma, size_t bmaSize, const uint8_t* tca, size_t tcaSize,
                          bool modelNameHasAmbientOverride, const SMatrix& load);

    // The load matrix of request parameters p1..p4: scale (p1, p2, p3 in 16.16; 0 means
    // 1.0 for p1 and p1's value for the others) applied before preset p4 (0 means 1).
    static SMatrix LoadMatrix(uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4);
    // Euler angles (x, y, z) in radians of a rotation matrix, as the frames take them.
    static SVec3 Euler(const SMatrix& m);

    const std::vector<SGpMotionTrack>& GetTracks() const { return motionTracks; }

    // Read by the mesh draw and the model instances.
    int32_t phase = 0;
    SFile modelFile;
    SFile companionFile;
    // The companion is optional: it is asked for only when it exists (on disk or in the
    // mounted archive), so a model without one reads no missing file.
    bool companionAsked = false;
    uint8_t animated = 0;
    uint8_t skinned = 0;
    int32_t skinDrawCount = 0;
    int32_t nodeCount = 0;
    std::vector<SMatrix> bindOffsets;
    std::vector<SMatrix> nodeMatrices;
    int32_t groupCount = 0;
    std::vector<SGpMaterialGroup> groups;
    SGpObj_ModelMesh skinMesh;
    int32_t uvTrackCount = 0;
    int32_t uvDrawCount = 0;
    std::vector<SGpUVTrack> uvTracks;
    std::vector<SGpMotionTrack> motionTracks;
    float motionLength = 0.0f;
    uint8_t motionVersion = 0;
    float uvClockStep = 1.0f;
    uint8_t uvRestart = 0;
    uint8_t coloured = 0;
    uint8_t ambientOverride = 0;

private:
    friend class SRsc_Model_ExProbe;

    void FillMesh(SGpObj_ModelMesh& mesh, const SModelFileMesh& rec, const SMatrix* load,
                  bool swapOnly);
    void FreeBuilt();

    std::vector<SGpFrame> m_frames;
    std::vector<SGpObj_ModelMesh> m_nodeMeshes;
};

// Registers 'MDL' with the engine's resource types; called at start-up before the
// resource manager's INIT (and by tests).
void InstallModelResource();

#pragma once
// A drawable instance of a model resource: its own copy of the model's node hierarchy
// (the mesh drawables stay shared with the model), posed from the model's motion tracks
// at the time of a motion clock.
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpMotionTime.h"
#include "Vrek/Graphic/SGpObj.h"

#include <cstdint>
#include <vector>

class SRsc_Model;
class SGpObj_ModelMesh;

class SGpObj_Model : public SGpObj {
public:
    SGpObj_Model() = default;
    SGpObj_Model(const SGpObj_Model&) = delete;
    SGpObj_Model& operator=(const SGpObj_Model&) = delete;
    virtual ~SGpObj_Model() = default;

    // Draws the whole tree of the root frame.
    void Draw() override;
    // Clones the model's frames: 0, or -1 when the frames cannot be had.
    virtual int32_t Bind(SRsc_Model* model);
    // Another model of the same hierarchy: the instance keeps its frames (their flags,
    // matrices, children and attachments, which callers point into) and only the shared
    // mesh drawables change. A model of another frame count is bound afresh.
    virtual int32_t Rebind(SRsc_Model* model);
    // root := frame, which leaves its parent.
    virtual void SetRootFrame(SGpFrame* frame);
    // Frame i of the instance; null when i is out of range.
    virtual SGpFrame* GetFrame(int32_t i);
    virtual SGpFrame* GetRootFrame() const { return m_root; }
    virtual SGpObj_ModelMesh* GetNodeMesh(int32_t i);
    virtual int32_t GetFrameCount() const;
    virtual int32_t GetNodeMeshCount() const;
    virtual SRsc_Model* GetModel() const { return m_model; }
    // Every track of the clock's model sets its frame's rotation, position and scale to
    // the curves' values at the clock's time; skipRoot leaves the root frame alone.
    virtual void Pose(const SGpMotionTime* clock, uint8_t skipRoot);
    // The values between those of clock A and clock B by weight (0: A, 1: B).
    virtual void PoseBetween(const SGpMotionTime* a, const SGpMotionTime* b, float weight,
                             uint8_t skipRoot);
    // Moves every value toward the clock's by weight (1: as Pose; 0: unchanged).
    virtual void PoseToward(const SGpMotionTime* clock, float weight, uint8_t skipRoot);
    virtual void PoseAt(SRsc_Model* model, float time, uint8_t skipRoot);
    virtual void PoseTowardAt(SRsc_Model* model, float time, float weight, uint8_t skipRoot);

private:
    enum class Mode { Set, Toward, Between };
    void PoseTracks(SRsc_Model* model, float time, Mode mode, float weight, uint8_t skipRoot,
                    SRsc_Model* modelB = nullptr, float timeB = 0.0f);

    SRsc_Model* m_model = nullptr;
    SGpFrame* m_root = nullptr;
    std::vector<SGpFrame> m_frames;
};

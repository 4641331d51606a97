#pragma once
// The model resource interface: a frame hierarchy and its node meshes. The loading class
// owns both and answers the accessors.
#include "Vrek/Resource/SRsc.h"

#include <cstdint>

class SGpFrame;
class SGpObj_ModelMesh;

class SRsc_Model : public SRsc {
public:
    // Sets a material's texture scroll; nothing here.
    virtual void SetUVScroll(int32_t /*material*/, float /*u*/, float /*v*/) {}
    // Node i and node-mesh record i; null when i is out of range.
    virtual SGpFrame* GetFrame(int32_t i) = 0;
    virtual SGpObj_ModelMesh* GetNodeMesh(int32_t i) = 0;
    virtual float GetMotionLength() const { return 1.0f; }
    virtual int32_t GetFrameCount() const = 0;
    virtual int32_t GetNodeMeshCount() const = 0;
    // A word of the model, 0 until the model resource keeps a UV clock in it (which no
    // path asks for).
    virtual uint32_t GetUserWord() const { return m_userWord; }

protected:
    uint32_t m_userWord = 0;
};

#pragma once
// The transform node: a drawable holding a local transform (angles in turns or a
// quaternion, position, scale), links into a tree of siblings and children, and the
// drawables attached to it. Entering the root draws the whole tree, each node's local
// matrix composed onto the device's world transform through the cache's matrix stack.
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>
#include <vector>

// out := the rotation of the unit quaternion q = (x, y, z, w), row-vector form (a point
// times out turns as q v q*); translation zero.
void MatrixRotationQuaternion(SMatrix* out, const SVec4* q);

class SGpFrame : public SGpObj {
public:
    SGpFrame();
    SGpFrame(const SGpFrame&) = default;
    SGpFrame& operator=(const SGpFrame&) = default;
    virtual ~SGpFrame() = default;

    // Draws the tree when this frame is its own root; any other frame draws nothing.
    void Draw() override;
    // Makes this frame the last child of parent; null detaches it.
    virtual void SetParent(SGpFrame* parent);
    virtual uint8_t GetKeepWorld() const { return m_keepWorld; }
    virtual SGpFrame* SetKeepWorld(uint8_t keep);
    virtual uint8_t GetKeepWorldView() const { return m_keepWorldView; }
    virtual SGpFrame* SetKeepWorldView(uint8_t keep);
    // 0: drawing the root starts from the view alone; 1: from the current device transform.
    virtual uint8_t GetKeepDeviceTransform() const { return m_keepDeviceTransform; }
    virtual SGpFrame* SetKeepDeviceTransform(uint8_t keep);
    virtual void Attach(SGpObj* obj);
    virtual void AttachFront(SGpObj* obj);
    // Removes the first occurrence; nothing when absent.
    virtual void Detach(SGpObj* obj);
    // Puts obj in old's place; appends it when old is not attached.
    virtual void Replace(SGpObj* old, SGpObj* obj);
    virtual void DetachAll();
    virtual int32_t GetAttachedCount() const;
    // Null when i is not below the count.
    virtual SGpObj* GetAttached(int32_t i) const;
    // The first top-level sibling of this frame's tree.
    virtual SGpFrame* GetRoot();
    // The frame drawn last in the tree (the deepest last descendant of the last top sibling).
    virtual SGpFrame* GetLastInTree();
    virtual SGpFrame* GetLastDescendant();
    virtual SGpFrame* GetParent() const { return m_parent; }
    virtual SGpFrame* GetFirstChild() const { return m_firstChild; }
    virtual SGpFrame* GetLastChild() const { return m_lastChild; }
    virtual SGpFrame* GetPrev() const { return m_prev; }
    virtual SGpFrame* GetNext() const { return m_next; }
    virtual SMatrix* GetMatrix() { return &m_local; }
    virtual SMatrix* GetWorldMatrix() { return &m_world; }
    virtual SMatrix* GetWorldViewMatrix() { return &m_worldView; }
    virtual SVec4* GetRotation() { return &m_rotation; }
    virtual SVec4* GetQuaternion() { return &m_quaternion; }
    virtual SVec4* GetPosition() { return &m_position; }
    virtual SVec4* GetScale() { return &m_scale; }
    // local := S x Rx x Ry x Rz, translation := position.
    virtual void UpdateLocalXYZ();
    // local := S x Rz x Rx x Ry, translation := position.
    virtual void UpdateLocalZXY();
    // local := S x rotation of the quaternion (x, y, z, w), translation := position.
    virtual void UpdateLocalQuat();
    // Takes src's local matrix, shares its attached drawables and copies its links as
    // offsets: both frames must lie in arrays of the same layout.
    virtual void CopyFrom(const SGpFrame& src);
    // The world pass, only on the root: every node's world := local x ... x root's local x
    // base (identity when null); kept in the world field where keepAll or the node says so.
    virtual void UpdateWorld(const SMatrix* base, uint8_t keepAll);
    virtual void DrawTree();
    virtual void UpdateTree();

private:
    SMatrix m_local;
    SMatrix m_world;
    SMatrix m_worldView;
    SVec4 m_rotation;
    SVec4 m_position;
    SVec4 m_scale;
    SVec4 m_quaternion;
    uint8_t m_keepWorld = 0;
    uint8_t m_keepWorldView = 0;
    uint8_t m_keepDeviceTransform = 0;
    SGpFrame* m_parent = nullptr;
    SGpFrame* m_firstChild = nullptr;
    SGpFrame* m_lastChild = nullptr;
    SGpFrame* m_prev = nullptr;
    SGpFrame* m_next = nullptr;
    std::vector<SGpObj*> m_attached;
};

#pragma once
// A transform node that turns to face the viewer from where another node stands, so a
// flat picture attached under it is always seen square on.
#include "Vrek/Graphic/SGpFrame.h"

#include <cstdint>

class FacingFrame {
public:
    SGpFrame* GetFrame() { return &m_frame; }
    // node becomes the last child of this object's node.
    void Attach(SGpFrame* node) { node->SetParent(&m_frame); }
    // The node's matrix := Ry (bearing) x Rx (elevation) of node's position as seen at the
    // priority.
    void Orient(int32_t priority, SGpFrame* node);
    // Orient, then the node is entered at the priority.
    void Draw(int32_t priority, SGpFrame* node);

private:
    SGpFrame m_frame;
};

#pragma once
// A world-transform packet that points at a matrix instead of holding one: the map objects
// enter one a placement, each pointing at the placement's world matrix. Made in the frame's
// packet buffer, so it lives for the frame it is drawn in and is never freed.
#include "Vrek/Graphic/SGpObj.h"

struct SMatrix;

class WorldRefPacket : public SGpObj {
public:
    void SetMatrix(const SMatrix* m) { m_matrix = m; }
    // Makes the pointed matrix the device's world transform.
    void Draw() override;

private:
    // Tests read the state below through it.
    friend class WorldRefPacketProbe;

    const SMatrix* m_matrix = nullptr;
};

// A packet in the current frame's packet buffer; null when the buffer is full or missing.
WorldRefPacket* MakeWorldRefPacket();

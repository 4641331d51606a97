#pragma once
// A blinking highlight over one atlas cell: shown on every other frame for a number of
// frames, at a quarter of full intensity, then gone. It may follow a moving offset.
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class FlashQuad {
public:
    FlashQuad();

    // position is in screen pixels from the top-left; offset, when given, is read at every
    // draw.
    void Start(const SGpCell* cell, const SVec2* position, int32_t frames, const SVec2* offset);
    void Update();
    bool IsDone() const { return m_counter < 0; }
    // Only while a cell is set and the counter is odd.
    void Draw(int32_t priority);

private:
    // Tests read the state below through it.
    friend class FlashQuadProbe;

    int32_t m_counter = -1;
    const SGpCell* m_cell = nullptr;
    SGpObj_PrimDTQuad m_quad;
    SVec2 m_position; // centred
    const SVec2* m_offset = nullptr;
};

#pragma once
// A hit flash on one model node: a texture-factor push in front of the node's drawables
// and the matching pop after them, so the node draws tinted, taken off again in the first
// DRAW in which the play frame counter has moved on twice. Flashes on one node nest: the
// newer pair wraps the older, so the older colour shows while both are on.
#include "Game/Core/NodeTintProc.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class SGpFrame;

class PartFlash : public NodeTintProc {
public:
    static constexpr float kGrey = 0.6f;

    // colour: red, green and blue of the tint, read at INIT; null for grey. The INIT
    // argument is not used: a pointer does not fit it.
    PartFlash(SGpFrame* first, SGpFrame* last, const SVec4* colour);
    ~PartFlash() override = default;

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;

private:
    int32_t m_stamp = 0;
};

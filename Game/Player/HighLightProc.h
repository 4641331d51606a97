#pragma once
// A player's flash: a texture-factor push before the first node of the model and the
// matching pop after the last, so the whole model draws in the highlight colour, for a
// number of frames. Highlights nest: each push saves the colour in force at its place.
#include "Game/Core/NodeTintProc.h"

#include <cstdint>

class SGpFrame;

class HighLightProc : public NodeTintProc {
public:
    HighLightProc(SGpFrame* first, SGpFrame* last, int32_t frames, float r, float g, float b,
                  float a);

    void HandleInit(int32_t arg) override;
    // Ends itself in its n-th MAIN (the first for 0 or 1).
    void HandleMain(int32_t arg) override;

private:
    int32_t m_timer;
};

#pragma once
// The whole-screen fade: a value that steps linearly from where it stands to a target,
// drawn as one quad over the play field. 0.0 is black, 1.0 the normal picture (nothing
// drawn), 2.0 white.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"

#include <cstdint>

class FadeRecord {
public:
    // Mode 0, value 1.0, no fade running; the quad over the play field, white and clear.
    void Init();
    // From the current value towards target over frames (0: at once). The quad is drawn
    // at priority mode + 1.
    void Start(int32_t mode, float target, int32_t frames);
    // One frame of the fade (every Game END).
    void Step();
    // Enters the quad when the value is not 1.0; a value outside 0..2 is clamped and kept.
    void Draw();

private:
    friend class FadeRecordProbe;

    int32_t mode = 0;
    float current = 0.0f;
    float start = 0.0f;
    float target = 0.0f;
    int32_t counter = 0;
    int32_t frames = 0;
    SGpObj_PrimDQuad quad;
};

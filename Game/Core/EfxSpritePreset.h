#pragma once
// A sprite effect preset: the frame sequence and the colour ramp a spawner applies to each
// sprite it makes from the preset.
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

struct EfxSpritePreset {
    const SGpFrameEntry* sequence = nullptr;
    SVec4 start{1.0f, 1.0f, 1.0f, 1.0f};
    SVec4 end{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t colourFrames = 0; // frames of the change from start to end
    int32_t fadeFrames = 0;   // frames of the fade-out at the end

    EfxSpritePreset& Set(const SGpFrameEntry* seq, float r0, float g0, float b0, float a0, float r1,
                         float g1, float b1, float a1, int32_t colour, int32_t fade) {
        sequence = seq;
        start = SVec4(r0, g0, b0, a0);
        end = SVec4(r1, g1, b1, a1);
        colourFrames = colour;
        fadeFrames = fade;
        return *this;
    }
};

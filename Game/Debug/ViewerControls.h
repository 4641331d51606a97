#pragma once
// What the mesh and model viewers share: the angles about X, Y and Z, the axis LEFT and
// RIGHT turn, the uniform scale, one frame of their pad controls, the matrix built from
// them and their help lines.
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class DebugString;
class SGpFrame;
class SPad;

struct ViewerControls {
    static constexpr float kTurnStep = 0.02f; // turns a frame of LEFT or RIGHT
    static constexpr float kScaleStep = 0.02f;

    SVec4 angles{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t axis = 2; // 0 X, 1 Y, 2 Z
    float scale = 1.0f;

    void Reset() { *this = ViewerControls{}; }
    // LEFT/RIGHT held turn the current axis, UP/DOWN held scale (without bounds), SHOT
    // pressed steps the axis X -> Y -> Z -> X, BOMB pressed resets angles and scale.
    void Step(const SPad& pad);
    // identity, then Rx (x + extraX), Ry, Rz and the scale, each pre-multiplied: a vertex
    // is scaled, then turned about Z, Y and X.
    void BuildMatrix(SMatrix* m, float extraX = 0.0f, float scaleOffset = 0.0f) const;
    const char* AxisName() const;
    // One interactive frame of a viewer: pad 0 through the controls, the frame's matrix
    // and the help lines.
    void RunFrame(SGpFrame& frame, const char* title, bool exitLine);
};

// A viewer's frame once its mesh hangs on it: the identity at the origin, keeping its
// world matrix.
void ShowViewerFrame(SGpFrame& frame);

// The viewers' help: the title, the axis line in red and the four key lines, and with
// exitLine the C button's line below them.
void PrintViewerHelp(DebugString& debug, const char* title, const ViewerControls& controls,
                     bool exitLine);

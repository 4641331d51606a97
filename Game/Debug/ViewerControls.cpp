/*
 * Turns the input of pad 0 into angles, an axis choice and a scale, and these into the matrix of a
 * viewer's frame. RunFrame is the path of one frame: Step changes the state, BuildMatrix writes it
 * to the frame and PrintViewerHelp names the chosen axis. All state stays in ViewerControls, so a
 * frame without a pad is built from the last values.
 */
#include "Game/Debug/ViewerControls.h"

#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Input/SPad.h"

#include <cstdio>

void ViewerControls::Step(const SPad& pad) {
    // Picked before SHOT is looked at, so a turn held in the frame of the press still goes to the
    // old axis.
    float* angle = axis == 0 ? &angles.x : axis == 1 ? &angles.y : &angles.z;
    if (pad.GetLeft() >= 0) *angle -= kTurnStep;
    if (pad.GetRight() >= 0) *angle += kTurnStep;
    if (pad.GetUp() >= 0) scale += kScaleStep;
    if (pad.GetDown() >= 0) scale -= kScaleStep;
    if (pad.GetShot() == 0 && ++axis > 2) axis = 0;
    // Coming last, the reset also discards this frame's turn and zoom; the chosen axis stays.
    if (pad.GetBomb() == 0) {
        angles = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
        scale = 1.0f;
    }
}

void ViewerControls::BuildMatrix(SMatrix* m, float extraX, float scaleOffset) const {
    // Both extras count for this matrix alone and leave the stored angles and scale as they are.
    const float s = scale + scaleOffset;
    m->LoadPreset(1)
        .SetTranslation(0.0f, 0.0f, 0.0f)
        .RotateX(angles.x + extraX)
        .RotateY(angles.y)
        .RotateZ(angles.z)
        .PreScale(s, s, s);
}

void ViewerControls::RunFrame(SGpFrame& frame, const char* title, bool exitLine) {
    if (const SPad* pad = Game::GetPadRaw(0)) Step(*pad);
    BuildMatrix(frame.GetMatrix());
    PrintViewerHelp(*GetDebugString(), title, *this, exitLine);
}

void ShowViewerFrame(SGpFrame& frame) {
    frame.GetMatrix()->LoadPreset(1).SetTranslation(0.0f, 0.0f, 0.0f);
    frame.SetKeepWorld(1);
}

const char* ViewerControls::AxisName() const {
    return axis == 0 ? "X-AXIS" : axis == 1 ? "Y-AXIS" : "Z-AXIS";
}

void PrintViewerHelp(DebugString& debug, const char* title, const ViewerControls& controls,
                     bool exitLine) {
    char line[64];
    std::snprintf(line, sizeof line, "CURRENT AXIS->:%s\n", controls.AxisName());
    debug.Print(-210, -290, title, 1.0f, 1.0f, 1.0f, 1.0f);
    debug.Print(-210, -270, line, 1.0f, 0.0f, 0.0f, 1.0f);
    debug.Print(-210, 200, "CHANGE AXIS : SHOT BUTTON", 1.0f, 1.0f, 1.0f, 1.0f);
    debug.Print(-210, 220, "ZOOM IN-OUT : UP OR DOWN KEY", 1.0f, 1.0f, 1.0f, 1.0f);
    debug.Print(-210, 240, "ROTATE : LEFT OR RIGHT KEY", 1.0f, 1.0f, 1.0f, 1.0f);
    debug.Print(-210, 260, "RESET : BOMB BUTTON", 1.0f, 1.0f, 1.0f, 1.0f);
    if (exitLine) debug.Print(-210, 280, "EXIT : C BUTTON", 1.0f, 1.0f, 1.0f, 1.0f);
}

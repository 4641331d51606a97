#pragma once
// The Game's small look-at camera: an eye, a target that the current target follows by a
// fraction of the remaining distance each frame, and a roll. Its matrix joins the world
// views of the draw priorities. Left at its reset values it is the identity.
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

class GameCamera {
public:
    static constexpr float kEyeDistance = 512.0f;

    // Identity matrix, eye (0, 0, -512), targets at the origin, no roll, factor 1.
    void Reset();
    // The eye's x is kept negated; a factor of exactly 1 moves the current target at once.
    void Set(const SVec4& eye, const SVec4& target, float roll, float factor);
    // One frame: the current target closes in, then the matrix looks from the eye at it.
    void Update();

    SMatrix* GetMatrix() { return &matrix; }

private:
    friend class GameCameraProbe;

    SMatrix matrix = SMatrix::FromPreset(0);
    SVec4 eye = {0, 0, 0, 0};
    SVec4 current = {0, 0, 0, 0};
    SVec4 target = {0, 0, 0, 0};
    float roll = 0.0f;
    float factor = 0.0f;
};

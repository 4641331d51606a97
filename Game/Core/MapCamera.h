#pragma once
// The map camera's default: where every ObjTransform starts, and where the map manager's
// camera returns when it resets.
class ObjTransform;
struct SMatrix;

struct MapCamera {
    // The play-field view of the vertical field of view and aspect of 480 x 640 units at
    // distance 512.
    static constexpr float kHalfHeight = 320.0f;
    static constexpr float kDistance = 512.0f;
    static constexpr float kAspect = 480.0f / 640.0f;
    static constexpr float kNear = 1.0f;
    static constexpr float kFar = 100000.0f;

    // Identity, a half turn of yaw and a move of -1000 along the new front axis (which
    // leaves the camera at z = +1000 looking down -z), then the right-handed perspective
    // projection. The projection is left as it was for a degenerate range or angle.
    static void Reset(ObjTransform* transform);
    // The view from the transform's pose: from its position towards its front axis (row
    // 2) 100000 units away, up along row 1; right-handed. Stored as the transform's second
    // matrix and returned.
    static const SMatrix& ComputeView(ObjTransform* transform);
};

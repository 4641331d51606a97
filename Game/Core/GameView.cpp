// The angles and projections between the priorities' planes that effects and bosses use
// to aim flat sprites at the camera.
#include "Game/Core/Game.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>

SVec2* Game::PointViewAngles(SVec2* out, int32_t p, float x, float y, float dz) const {
    SVec4 v(x, y, LayerDepth(p) + dz, 0.0f);
    Vec3NormalizeF(&v.x, &v.x);
    // h is v flattened onto the xz plane: the angle between the two is the tilt, and the angle
    // from h to the z axis is the turn.
    SVec4 h(v.x, 0.0f, v.z, 0.0f);
    Vec3NormalizeF(&h.x, &h.x);
    // Rounding can push a cosine just past 1, where the arc cosine has no value.
    float a = std::clamp(VecDot3(v, h), -1.0f, 1.0f);
    float b = std::clamp(h.z, -1.0f, 1.0f);
    a = AcosTurns(a);
    b = AcosTurns(b);
    // The arc cosine carries no sign, so it is put back here: y above 0 makes the tilt negative.
    if (y > 0.0f) a = -a;
    if (x < 0.0f) b = -b;
    out->x = a;
    out->y = b;
    return out;
}

float Game::ProjectBetweenLayers(int32_t a, int32_t b, const SMatrix& transform, SVec3* out) {
    const float* t = transform.GetTranslation();
    const float px = t[0], py = t[1], pz = t[2];
    SMatrix r;
    if (!MatrixInverse(&r, m_views[b].GetMatrix())) r.LoadPreset(1);
    r.SetTranslation(0.0f, 0.0f, 0.0f);
    r.PreMultiply(*m_views[a].GetMatrix());
    const float x = px * r.m[0][0] + py * r.m[1][0] + pz * r.m[2][0] + r.m[3][0];
    const float y = px * r.m[0][1] + py * r.m[1][1] + pz * r.m[2][1] + r.m[3][1];
    const float z = px * r.m[0][2] + py * r.m[1][2] + pz * r.m[2][2] + r.m[3][2];
    // With a layer depth of 500 and z 1000 the scale is 0.5, so x 40 becomes 20.
    const float s = LayerDepth(a) / z;
    *out = SVec3(x * s, y * s, z);
    return s;
}

float Game::ProjectBetweenLayersFlat(int32_t a, int32_t b, const SMatrix& transform, SVec3* out) {
    const float s = ProjectBetweenLayers(a, b, transform, out);
    out->z = 0.0f;
    return s;
}

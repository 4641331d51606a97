/*
 * Edits a pose matrix in place. The setters replace parts of it, while MoveLocal, Rotate and
 * Translate build on what is there, so the order of calls matters: SetRotation after SetScale
 * drops the scale.
 */
#include "Game/Core/ObjTransform.h"

#include "Game/Core/MapCamera.h"
#include "Game/Core/Quaternion.h"

#include <cstring>

ObjTransform::ObjTransform() {
    // Reset calls the virtual RotateMove; during construction that runs this class's own version.
    MapCamera::Reset(this);
}

void ObjTransform::SetPosition(float x, float y, float z) {
    float* row = m_transform.m[3];
    row[0] = x;
    row[1] = y;
    row[2] = z;
    row[3] = 1.0f;
}

void ObjTransform::SetPositionV(const SVec4& v) {
    SetPosition(v.x, v.y, v.z);
}

void ObjTransform::SetPose(const SVec4& position, const SVec4& q) {
    MatrixLoadIdentity(&m_transform);
    SetRotation(q);
    SetPosition(position.x, position.y, position.z);
}

void ObjTransform::SetRotation(const SVec4& q) {
    // This has to be a copy, since PositionRef points into the matrix that QuatToMatrix is about
    // to write.
    const SVec4 kept = *PositionRef();
    QuatToMatrix(&m_transform, &q);
    SetPositionV(kept);
}

void ObjTransform::SetRotationEuler(const SVec4& a) {
    SVec4 q;
    QuatFromEuler(&q, a.y, a.x, a.z);
    SetRotation(q);
}

void ObjTransform::SetScale(const SVec4& s) {
    m_transform.m[0][0] = s.x;
    m_transform.m[1][1] = s.y;
    m_transform.m[2][2] = s.z;
}

void ObjTransform::MoveLocal(const SVec4& d) {
    float(&m)[4][4] = m_transform.m;
    // The axes are not normalised, so a scale stretches the step: with row 0 = (2, 0, 0), d.x = 3
    // moves 6.
    for (int c = 0; c < 3; ++c)
        m[3][c] += d.x * m[0][c] + d.y * m[1][c] + d.z * m[2][c];
}

void ObjTransform::Rotate(const SVec4& a) {
    SVec4 q;
    QuatFromEuler(&q, a.y, a.x, a.z);
    SMatrix r;
    QuatToMatrix(&r, &q);
    m_transform.PreMultiply(r);
}

void ObjTransform::RotateMove(const SVec4& d, const SVec4& a) {
    Rotate(a);
    MoveLocal(d);
}

SVec4* ObjTransform::PositionRef() {
    static_assert(sizeof(SVec4) == sizeof(m_transform.m[3]));
    return reinterpret_cast<SVec4*>(m_transform.m[3]);
}

void ObjTransform::Translate(const SVec4& d) {
    float* row = m_transform.m[3];
    row[0] += d.x;
    row[1] += d.y;
    row[2] += d.z;
}

void ObjTransform::GetAxes(SVec4* r0, SVec4* r1, SVec4* r2) {
    std::memcpy(r0, m_transform.m[0], sizeof(SVec4));
    std::memcpy(r1, m_transform.m[1], sizeof(SVec4));
    std::memcpy(r2, m_transform.m[2], sizeof(SVec4));
}

void ObjTransform::GetFrontRightUp(SVec4* f, SVec4* r, SVec4* u) {
    // GetAxes fills rows 0, 1 and 2, which are right, up and front, hence the changed argument
    // order.
    GetAxes(r, u, f);
}

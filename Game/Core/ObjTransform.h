#pragma once
// A 3D transform with a projection: the map manager's camera, and the temporary transforms
// that turn object placements into world matrices. Points transform as p x M: rows 0, 1
// and 2 of the transform are the object's right, up and front axes, row 3 its position.
// Angles are radians; vector arguments are read for x, y and z only.
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

class ObjTransform {
public:
    // Every transform, a temporary one too, starts as the default map camera
    // (MapCamera::Reset): at (0, 0, 1000) facing -z, with the play-field projection.
    ObjTransform();
    virtual ~ObjTransform() = default;

    // Row 3 := (x, y, z, 1).
    virtual void SetPosition(float x, float y, float z);
    virtual void SetPositionV(const SVec4& v);
    // Replaces the upper 3x3 part (dropping any scale) and keeps the position.
    virtual void SetRotation(const SVec4& q);
    // SetRotation of QuatFromEuler (yaw a.y, pitch a.x, roll a.z).
    virtual void SetRotationEuler(const SVec4& a);
    // Identity, then the rotation of q, then the position: the world matrix of a pose.
    virtual void SetPose(const SVec4& position, const SVec4& q);
    // Writes only the diagonal m11, m22, m33: a pure scale only on an unrotated transform.
    virtual void SetScale(const SVec4& s);
    // Moves along the object's own axes.
    virtual void MoveLocal(const SVec4& d);
    // Turns the object about its own axes: transform := R x transform; the position stays.
    virtual void Rotate(const SVec4& a);
    // Rotate with a, then MoveLocal with d.
    virtual void RotateMove(const SVec4& d, const SVec4& a);
    // Row 3 as a four-float vector.
    virtual SVec4* PositionRef();
    // Moves along the world axes.
    virtual void Translate(const SVec4& d);
    // Copies rows 0, 1 and 2.
    virtual void GetAxes(SVec4* r0, SVec4* r1, SVec4* r2);
    // Front (row 2), right (row 0) and up (row 1).
    virtual void GetFrontRightUp(SVec4* f, SVec4* r, SVec4* u);

    SMatrix& Transform() { return m_transform; }
    SMatrix& SecondMatrix() { return m_second; }
    SMatrix& Projection() { return m_projection; }

private:
    SMatrix m_transform;
    SMatrix m_second; // not used by the operations of this class
    SMatrix m_projection;
};

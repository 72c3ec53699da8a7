#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/_3dmath/unitquaternion.h>

namespace JovEntities
{
// A rigid placement: a local point v goes to R v + p, R the rotation of the unit quaternion
// and p the point.
class JovPositionBase
{
public:
    JovPositionBase();
    JovPositionBase(const Point_3& point, const _3dmath::unitquaternion& quaternion);
    // Euler angles in degrees, as TransformationHelpers::EulerAnglesToTransformation reads them.
    JovPositionBase(const Point_3& point, const Vector_3& angles);
    JovPositionBase(double x, double y, double z, double a1, double a2, double a3);
    // The translation column and the rotation of T.
    explicit JovPositionBase(const Aff_transformation_3& T);
    JovPositionBase(const JovPositionBase& other);
    JovPositionBase& operator=(const JovPositionBase& other);
    virtual ~JovPositionBase();

    virtual void Reset();
    virtual void ResetPoint();
    virtual void ResetQuaternion();
    virtual Aff_transformation_3 Translation() const;
    virtual Aff_transformation_3 Rotation() const;
    // Translation() * Rotation().
    virtual Aff_transformation_3 ToTransformation() const;
    // Snaps each quaternion component to 1, 0.5, 0, -0.5 or -1 when within tolerance.
    virtual void AdjustRotation(double tolerance);

    Point_3& Point() { return _point; }
    const Point_3& Point() const { return _point; }
    _3dmath::unitquaternion& Quaternion() { return _quaternion; }
    const _3dmath::unitquaternion& Quaternion() const { return _quaternion; }

    JovPositionBase& FromTransformationSelf(const Aff_transformation_3& T);
    // The position becomes T * ToTransformation().
    void ApplyTransformation(const Aff_transformation_3& T);
    // The position becomes Translation() * T * Rotation().
    void ApplyRotation(const Aff_transformation_3& T);
    // The first of 1, 0.5, 0, -0.5, -1 strictly within tolerance of value, else value.
    static double Adjust(double value, double tolerance);

    // Row after row: out[4 i + j] is entry (i, j).
    void ToGLMatrix(double out[16]) const;
    // Column after column, as OpenGL reads it.
    void getOpenGlArray(double out[16]) const;
    void getPointQuaternionArrays(float point[3], float quaternion[4]) const;
    // x, y, z, then w, x, y, z of a quaternion that is normalised.
    void setFloatVector(const float v[7]);
    // Turns the orientation so that x, y and z go to the axes axis1, axis2 and their cross
    // product (ReferenceHelpers indexes); the point stays.
    void ChangeReference(int axis1, int axis2);

    static _3dmath::unitquaternion TransformationToQuaternion(const Aff_transformation_3& T);
    static _3dmath::unitquaternion EulerAnglesToQuaternion(const Point_3& point, const Vector_3& angles);
    static JovPositionBase PointEulerToPositionOffset(const Point_3& point, const Vector_3& angles);
    static Point_3 PtInterp(const Point_3& a, const Point_3& b, double t);

protected:
    Point_3 _point;
    _3dmath::unitquaternion _quaternion;
};
} // namespace JovEntities

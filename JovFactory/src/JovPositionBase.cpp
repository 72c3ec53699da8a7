/*
 * Holds a placement as a point and a unit quaternion, and converts it to and from matrices, Euler
 * angles and plain arrays. Changes by a matrix take one path: the current placement is turned into
 * a matrix, multiplied, and split again by FromTransformationSelf. Only a translation and a
 * rotation come out of that split, so scale or shear in the matrix has no place in the result.
 */
#include <JovFactory/JovPositionBase.h>

#include <JovBasics/ReferenceHelpers.h>
#include <JovBasics/TransformationHelpers.h>

#include <cmath>

namespace JovEntities
{
using JovBasics::TransformationHelpers;

JovPositionBase::JovPositionBase()
{
    ResetPoint();
    ResetQuaternion();
}

JovPositionBase::JovPositionBase(const Point_3& point, const _3dmath::unitquaternion& quaternion)
    : _point(point), _quaternion(quaternion)
{
}

JovPositionBase::JovPositionBase(const Point_3& point, const Vector_3& angles)
    : _point(point), _quaternion(EulerAnglesToQuaternion(point, angles))
{
}

JovPositionBase::JovPositionBase(double x, double y, double z, double a1, double a2, double a3)
    : JovPositionBase(Point_3(x, y, z), Vector_3(a1, a2, a3))
{
}

// The fourth column of the matrix is the translation; the upper 3x3 block supplies the rotation.
JovPositionBase::JovPositionBase(const Aff_transformation_3& T)
    : _point(T.cartesian(0, 3), T.cartesian(1, 3), T.cartesian(2, 3)), _quaternion(TransformationToQuaternion(T))
{
}

JovPositionBase::JovPositionBase(const JovPositionBase& other) = default;

JovPositionBase& JovPositionBase::operator=(const JovPositionBase& other) = default;

JovPositionBase::~JovPositionBase() = default;

void JovPositionBase::Reset()
{
    ResetPoint();
    ResetQuaternion();
}

void JovPositionBase::ResetPoint() { _point = Point_3(0.0, 0.0, 0.0); }

void JovPositionBase::ResetQuaternion()
{
    // The identity rotation is (1, 0, 0, 0); four zeros would not be a unit quaternion.
    _quaternion.w() = 1.0;
    _quaternion.x() = 0.0;
    _quaternion.y() = 0.0;
    _quaternion.z() = 0.0;
}

Aff_transformation_3 JovPositionBase::Translation() const
{
    return Aff_transformation_3(CGAL::TRANSLATION, _point - CGAL::ORIGIN);
}

Aff_transformation_3 JovPositionBase::Rotation() const
{
    const _3dmath::tmatrix m = _quaternion.getRotMatrix();
    const double* p = m;
    // The source has four entries per row, so indices 3 and 7 are skipped to obtain the 3x3 block.
    return Aff_transformation_3(p[0], p[1], p[2], p[4], p[5], p[6], p[8], p[9], p[10]);
}

// The rotation acts first and the translation second, so the stored point is where the local
// origin ends up.
Aff_transformation_3 JovPositionBase::ToTransformation() const { return Translation() * Rotation(); }

void JovPositionBase::AdjustRotation(double tolerance)
{
    _quaternion.w() = Adjust(_quaternion.w(), tolerance);
    _quaternion.x() = Adjust(_quaternion.x(), tolerance);
    _quaternion.y() = Adjust(_quaternion.y(), tolerance);
    _quaternion.z() = Adjust(_quaternion.z(), tolerance);
}

JovPositionBase& JovPositionBase::FromTransformationSelf(const Aff_transformation_3& T)
{
    _point = Point_3(T.cartesian(0, 3), T.cartesian(1, 3), T.cartesian(2, 3));
    _quaternion = TransformationToQuaternion(T);
    return *this;
}

void JovPositionBase::ApplyTransformation(const Aff_transformation_3& T)
{
    // T multiplies from the left and acts in the outer frame after the current placement, so a
    // rotation in T also swings the point around the outer origin.
    FromTransformationSelf(T * ToTransformation());
}

void JovPositionBase::ApplyRotation(const Aff_transformation_3& T)
{
    // Placed between translation and rotation, a pure rotation T turns the orientation about the
    // stored point and leaves the point where it is.
    FromTransformationSelf(Translation() * T * Rotation());
}

double JovPositionBase::Adjust(double value, double tolerance)
{
    const double candidates[] = {1.0, 0.5, 0.0, -0.5, -1.0};
    for (double c : candidates)
        if (tolerance > std::fabs(value - c))
            return c;
    return value;
}

void JovPositionBase::ToGLMatrix(double out[16]) const
{
    const Aff_transformation_3 T = ToTransformation();
    // Written row by row, which puts the translation at out[3], out[7] and out[11].
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            out[4 * i + j] = T.cartesian(i, j);
    out[12] = out[13] = out[14] = 0.0;
    out[15] = 1.0;
}

void JovPositionBase::getOpenGlArray(double out[16]) const
{
    TransformationHelpers::ComputeGLMatrix(ToTransformation(), out);
}

void JovPositionBase::getPointQuaternionArrays(float point[3], float quaternion[4]) const
{
    point[0] = static_cast<float>(_point.x());
    point[1] = static_cast<float>(_point.y());
    point[2] = static_cast<float>(_point.z());
    // The scalar part w goes first, the order that setFloatVector reads back from v[3] to v[6].
    quaternion[0] = static_cast<float>(_quaternion.w());
    quaternion[1] = static_cast<float>(_quaternion.x());
    quaternion[2] = static_cast<float>(_quaternion.y());
    quaternion[3] = static_cast<float>(_quaternion.z());
}

void JovPositionBase::setFloatVector(const float v[7])
{
    _point = Point_3(v[0], v[1], v[2]);
    _quaternion = _3dmath::unitquaternion(_3dmath::quaternion(v[3], v[4], v[5], v[6]));
}

void JovPositionBase::ChangeReference(int axis1, int axis2)
{
    const int axis3 = JovBasics::ReferenceHelpers::GetThirdAxis(axis1, axis2);
    const Vector_3 e1 = JovBasics::ReferenceHelpers::IndexToVector(axis1);
    const Vector_3 e2 = JovBasics::ReferenceHelpers::IndexToVector(axis2);
    const Vector_3 e3 = JovBasics::ReferenceHelpers::IndexToVector(axis3);
    // The three axis vectors form the columns, so the matrix sends x to e1, y to e2 and z to e3.
    ApplyRotation(Aff_transformation_3(e1.x(), e2.x(), e3.x(), e1.y(), e2.y(), e3.y(), e1.z(), e2.z(), e3.z()));
}

// Expects a pure rotation in the upper 3x3 block. The largest usable component is taken from the
// diagonal through a square root, and the others follow by dividing by S, which is four times that
// component. Picking the branch by the diagonal keeps S away from 0.
_3dmath::unitquaternion JovPositionBase::TransformationToQuaternion(const Aff_transformation_3& T)
{
    const auto m = [&T](int i, int j) { return T.cartesian(i, j); };
    const double tr = m(0, 0) + m(1, 1) + m(2, 2);
    double w, x, y, z;
    if (tr > 0.0)
    {
        // A quarter turn about z has trace 1: S is 2.828, w is 0.7071 and z is 2 / 2.828 = 0.7071.
        const double S = 2.0 * std::sqrt(tr + 1.0);
        w = S / 4.0;
        x = (m(2, 1) - m(1, 2)) / S;
        y = (m(0, 2) - m(2, 0)) / S;
        z = (m(1, 0) - m(0, 1)) / S;
    }
    else if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2))
    {
        // Half a turn about x has the diagonal 1, -1, -1: the trace is -1, S is 4, x is 1 and w is
        // 0, which the first branch could not divide by.
        const double S = 2.0 * std::sqrt(1.0 + m(0, 0) - m(1, 1) - m(2, 2));
        w = (m(2, 1) - m(1, 2)) / S;
        x = S / 4.0;
        y = (m(0, 1) + m(1, 0)) / S;
        z = (m(0, 2) + m(2, 0)) / S;
    }
    else if (m(1, 1) > m(2, 2))
    {
        const double S = 2.0 * std::sqrt(1.0 + m(1, 1) - m(0, 0) - m(2, 2));
        w = (m(0, 2) - m(2, 0)) / S;
        x = (m(0, 1) + m(1, 0)) / S;
        y = S / 4.0;
        z = (m(1, 2) + m(2, 1)) / S;
    }
    else
    {
        // Ties end here too: the rotation that cycles x to y to z has a zero diagonal, S is 2 and
        // all four components are 0.5.
        const double S = 2.0 * std::sqrt(1.0 + m(2, 2) - m(0, 0) - m(1, 1));
        w = (m(1, 0) - m(0, 1)) / S;
        x = (m(0, 2) + m(2, 0)) / S;
        y = (m(1, 2) + m(2, 1)) / S;
        z = S / 4.0;
    }
    return _3dmath::unitquaternion(_3dmath::quaternion(w, x, y, z));
}

_3dmath::unitquaternion JovPositionBase::EulerAnglesToQuaternion(const Point_3& point, const Vector_3& angles)
{
    // The matrix is built with the point, but only its rotation is used.
    return TransformationToQuaternion(TransformationHelpers::EulerAnglesToTransformation(point, angles));
}

JovPositionBase JovPositionBase::PointEulerToPositionOffset(const Point_3& point, const Vector_3& angles)
{
    return JovPositionBase(TransformationHelpers::EulerAnglesToTransformationOffset(point, angles));
}

Point_3 JovPositionBase::PtInterp(const Point_3& a, const Point_3& b, double t)
{
    // t is not clamped: 0 gives a, and values outside 0 to 1 extrapolate along the line.
    return Point_3((b.x() - a.x()) * t + a.x(), (b.y() - a.y()) * t + a.y(), (b.z() - a.z()) * t + a.z());
}
} // namespace JovEntities

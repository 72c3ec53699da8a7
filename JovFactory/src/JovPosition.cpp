/*
 * Extends a point-and-quaternion placement with a visibility and a fold status. Matrices are split
 * by the base class before a position is built from them, and interpolation blends two positions
 * into a new one.
 */
#include <JovFactory/JovPosition.h>

#include <cmath>

namespace JovEntities
{
const JovPosition JovPosition::NULL_POSITION(Point_3(0.0, 0.0, 0.0), Vector_3(0.0, 0.0, 0.0), JovPosition::VISIBLE,
                                             0.0);

JovPosition::JovPosition() : JovPositionBase(), _visibilityStatus(VISIBLE), _foldStatus(0.0) {}

JovPosition::JovPosition(const JovPosition& other) = default;

JovPosition::JovPosition(const Point_3& point, const _3dmath::unitquaternion& quaternion, eVisibilityStatus visibility,
                         double foldStatus)
    : JovPositionBase(point, quaternion), _visibilityStatus(visibility), _foldStatus(foldStatus)
{
}

JovPosition::JovPosition(const Point_3& point, const Vector_3& angles, eVisibilityStatus visibility, double foldStatus)
    : JovPositionBase(point, angles), _visibilityStatus(visibility), _foldStatus(foldStatus)
{
}

JovPosition& JovPosition::operator=(const JovPosition& other) = default;

JovPosition JovPosition::FromTransformation(const Aff_transformation_3& T, double foldStatus)
{
    const JovPositionBase base(T);
    return JovPosition(base.Point(), base.Quaternion(), VISIBLE, foldStatus);
}

// The point may differ by up to 0.001, as its squared distance is compared with 1e-6, while the
// fold status must match exactly. Equality is therefore not transitive: x = 0 equals 0.0008 and
// 0.0008 equals 0.0016, but 0 and 0.0016 differ.
bool JovPosition::operator==(const JovPosition& other) const
{
    return CGAL::squared_distance(_point, other._point) <= 1e-6 && !(_quaternion != other._quaternion) &&
           _foldStatus == other._foldStatus && _visibilityStatus == other._visibilityStatus;
}

// One notion of equality: a pair is either equal or unequal, never both.
bool JovPosition::operator!=(const JovPosition& other) const { return !(*this == other); }

JovPosition JovPosition::interpolate(const JovPosition& a, const JovPosition& b, double t)
{
    // Visibility cannot be blended and stays that of a, even at t = 1. The fold status is linear:
    // from 0.2 to 0.6 at t = 0.25 gives 0.3.
    return JovPosition(PtInterp(a._point, b._point, t), _3dmath::unitquaternion::slerp(a._quaternion, b._quaternion, t),
                       a._visibilityStatus, (b._foldStatus - a._foldStatus) * t + a._foldStatus);
}
} // namespace JovEntities

/*
 * Holds a contact as a point, a normal and a side, and builds a frame with its origin at the point
 * and its third axis along the normal. Two contacts are joined by a plain translation when their
 * normals already face each other, and otherwise by leaving the first frame and entering the
 * flipped frame of the second.
 */
#include <JovBasics/JovContactPoint.h>
#include <JovBasics/VectorHelpers.h>

#include <cmath>

namespace JovBasics
{
namespace
{
const double FACING_TOLERANCE = 0.001;
const CGAL::eSide NO_SIDE = static_cast<CGAL::eSide>(-1);
} // namespace

const JovContactPoint JovContactPoint::DEFAULT;

JovContactPoint::JovContactPoint() : m_point(0, 0, 0), m_normal(0, 0, 0), m_side(NO_SIDE) {}

JovContactPoint::JovContactPoint(const Point_3& point, const Vector_3& normal, const CGAL::eSide& side)
    : m_point(point), m_normal(normal), m_side(side)
{
}

JovContactPoint JovContactPoint::Transform(const Aff_transformation_3& T) const
{
    return JovContactPoint(T.transform(m_point), T.transform(m_normal), m_side);
}

// The normal becomes the third column unscaled, so it should have unit length; a zero normal gives
// a matrix without an inverse.
Aff_transformation_3 JovContactPoint::GetSuggestedTransformation(const bool& flip) const
{
    const Vector_3 n = flip ? -m_normal : m_normal;
    Vector_3 a, b;
    VectorHelpers::SuggestAxes(n, a, b);
    return Aff_transformation_3(a.x(), b.x(), n.x(), m_point.x(), a.y(), b.y(), n.y(), m_point.y(), a.z(), b.z(), n.z(),
                                m_point.z(), 1.0);
}

Aff_transformation_3 JovContactPoint::GetSuggestedTransformation(const JovContactPoint& from, const JovContactPoint& to)
{
    if (HaveFacingNormals(from, to))
        return Aff_transformation_3(CGAL::TRANSLATION, to.m_point - from.m_point);
    // CGAL composes right to left: leave from's frame first, then enter to's reversed frame.
    return to.GetSuggestedTransformation(true) * from.GetSuggestedTransformation(false).inverse();
}

bool JovContactPoint::HaveFacingNormals(const JovContactPoint& a, const JovContactPoint& b)
{
    // Opposite unit normals have a product of -1; the tolerance admits about 2.5 degrees of
    // deviation.
    return std::fabs(a.m_normal * b.m_normal + 1.0) < FACING_TOLERANCE;
}
} // namespace JovBasics

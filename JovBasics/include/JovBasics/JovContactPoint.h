#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/eSide.h>

namespace JovBasics
{
// Where a ray met a surface: the point, the surface normal and the board side (-1: none).
class JovContactPoint
{
public:
    // Point and normal (0, 0, 0), side -1: the value given when nothing was hit.
    static const JovContactPoint DEFAULT;

    JovContactPoint();
    JovContactPoint(const Point_3& point, const Vector_3& normal, const CGAL::eSide& side);
    JovContactPoint(const JovContactPoint& other) = default;
    JovContactPoint& operator=(const JovContactPoint& other) = default;
    virtual ~JovContactPoint() = default;

    const Point_3& GetPoint() const { return m_point; }
    const Vector_3& GetNormal() const { return m_normal; }
    const CGAL::eSide& Side() const { return m_side; }

    // Point by T, normal by T's linear part (not renormalised), same side.
    JovContactPoint Transform(const Aff_transformation_3& T) const;
    // The contact's frame: x, y to VectorHelpers::SuggestAxes of the normal (reversed when
    // flip), z to that normal, then moved to the point.
    Aff_transformation_3 GetSuggestedTransformation(const bool& flip) const;
    // Brings from's point onto to's point with the two normals facing each other; a pure
    // translation when they already do.
    static Aff_transformation_3 GetSuggestedTransformation(const JovContactPoint& from, const JovContactPoint& to);
    // |na . nb + 1| < 0.001.
    static bool HaveFacingNormals(const JovContactPoint& a, const JovContactPoint& b);

private:
    Point_3 m_point;
    Vector_3 m_normal;
    CGAL::eSide m_side;
};
} // namespace JovBasics

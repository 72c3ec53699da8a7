/*
 * Lifts 2D CGAL shapes into a plane of constant z, zero unless a height is given. Triangles and
 * segments are converted point by point in their original order, so their orientation seen from
 * above is kept.
 */
#include <JovBasics/t_2d_3d.h>

namespace JovBasics
{
Point_3 t_2d_3d::convert(const Point_2& p) { return Point_3(p.x(), p.y(), 0.0); }

Vector_3 t_2d_3d::convert(const Vector_2& v) { return Vector_3(v.x(), v.y(), 0.0); }

Point_3 t_2d_3d::convert(const Point_2& p, const double& z) { return Point_3(p.x(), p.y(), z); }

Triangle_3 t_2d_3d::convert(const Triangle_2& t) { return convert(t, 0.0); }

Triangle_3 t_2d_3d::convert(const Triangle_2& t, const double& z)
{
    return Triangle_3(convert(t.vertex(0), z), convert(t.vertex(1), z), convert(t.vertex(2), z));
}

Segment_3 t_2d_3d::convert(const Segment_2& s) { return Segment_3(convert(s.source()), convert(s.target())); }
} // namespace JovBasics

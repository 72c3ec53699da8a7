/*
 * Projects 3D points and vectors onto the XY plane by dropping z.
 */
#include <JovBasics/t_3d_2d.h>

namespace JovBasics
{
Point_2 t_3d_2d::convert(const Point_3& p) { return Point_2(p.x(), p.y()); }

Vector_2 t_3d_2d::convert(const Vector_3& v) { return Vector_2(v.x(), v.y()); }
} // namespace JovBasics

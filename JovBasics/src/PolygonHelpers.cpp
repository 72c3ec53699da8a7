#include <JovBasics/PolygonHelpers.h>

#include <limits>
#include <sstream>

namespace JovBasics
{
Point_2 PolygonHelpers::Centroid(const Polygon_2& polygon)
{
    const std::vector<Point_2>& q = polygon.container();
    const std::size_t n = q.size();
    double sx = 0.0, sy = 0.0, s = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point_2& a = q[i];
        const Point_2& b = q[(i + 1) % n];
        const double w = a.x() * b.y() - b.x() * a.y();
        sx += (a.x() + b.x()) * w;
        sy += (a.y() + b.y()) * w;
        s += w;
    }
    return Point_2(sx / (3.0 * s), sy / (3.0 * s));
}

bool PolygonHelpers::FindPointInside(const Polygon_2& polygon, Point_2& pt)
{
    const std::vector<Point_2>& q = polygon.container();
    if (q.size() < 3 || !polygon.is_simple())
        return false;
    pt = Point_2(0, 0);
    for (std::size_t k = 2; k < q.size(); ++k)
    {
        pt = Point_2(((q[k - 2].x() + q[k - 1].x()) + q[k].x()) / 3.0, ((q[k - 2].y() + q[k - 1].y()) + q[k].y()) / 3.0);
        if (polygon.bounded_side(pt) == CGAL::ON_BOUNDED_SIDE)
            return true;
    }
    return false;
}

Polygon_2 PolygonHelpers::MakePolygonSimple(const Polygon_2& polygon)
{
    return polygon;
}

std::string PolygonHelpers::PgnToString(const Polygon_2& polygon)
{
    std::ostringstream out;
    out << "{ ";
    for (const Point_2& p : polygon.container())
        out << "(" << p.x() << "," << p.y() << ") ";
    out << "}";
    return out.str();
}
} // namespace JovBasics

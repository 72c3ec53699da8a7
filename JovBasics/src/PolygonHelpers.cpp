#include <JovBasics/PolygonHelpers.h>
#include <JovBasics/SegmentHelpers.h>

#include <CGAL/intersections.h>

#include <limits>
#include <sstream>

namespace JovBasics
{
namespace
{
// The common stretch of an edge and a segment: their exact overlap, or else the tolerant
// one of nearly collinear segments.
bool CommonStretch(const Segment_2& edge, const Segment_2& s, const double& eps, Segment_2& candidate)
{
    const auto result = CGAL::intersection(edge, s);
    if (result)
        if (const Segment_2* overlap = boost::get<Segment_2>(&*result))
        {
            candidate = *overlap;
            return true;
        }
    return SegmentHelpers::NearIntersection(edge, s, candidate, eps);
}
} // namespace

bool PolygonHelpers::EvalSharedSegments(const Polygon_2& p, const Polygon_2& q, std::vector<Segment_2>& shared,
                                        const double& eps)
{
    for (auto e1 = p.edges_begin(); e1 != p.edges_end(); ++e1)
        for (auto e2 = q.edges_begin(); e2 != q.edges_end(); ++e2)
        {
            Segment_2 candidate;
            if (!CommonStretch(*e1, *e2, eps, candidate) || candidate.source() == candidate.target())
                continue;
            shared.push_back(candidate.direction() == e1->direction() ? candidate : candidate.opposite());
        }
    return !shared.empty();
}

bool PolygonHelpers::EvalSegmentOnPolygon(const Polygon_2& p, const Segment_2& s, const double& eps)
{
    for (auto e = p.edges_begin(); e != p.edges_end(); ++e)
    {
        Segment_2 candidate;
        if (CommonStretch(*e, s, eps, candidate) && candidate.source() != candidate.target())
            return true;
    }
    return false;
}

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

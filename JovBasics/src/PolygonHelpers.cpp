#include <JovBasics/PolygonHelpers.h>
#include <JovBasics/SegmentHelpers.h>
#include <JovBasics/SpatialHashGrid.h>

#include <CGAL/intersections.h>

#include <algorithm>
#include <cmath>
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

// Two edges have a common stretch only where they come within eps of each other, so only the
// pairs whose boxes, grown by eps, meet are compared; they are taken in the order of the full
// double loop, which gives the same list.
bool PolygonHelpers::EvalSharedSegments(const Polygon_2& p, const Polygon_2& q, std::vector<Segment_2>& shared,
                                        const double& eps)
{
    const std::vector<Segment_2> edges(q.edges_begin(), q.edges_end());
    if (edges.empty() || p.is_empty())
        return !shared.empty();
    // A little wider than eps, for the rounding of the distances the test compares with eps.
    const double reach = std::fabs(eps) * 1.01 + 1e-9;
    const auto grown = [&](const Bbox_2& b) {
        return Bbox_2(b.xmin() - reach, b.ymin() - reach, b.xmax() + reach, b.ymax() + reach);
    };
    std::vector<Bbox_2> boxes;
    boxes.reserve(edges.size());
    double length = 0.0;
    for (const Segment_2& e : edges)
    {
        boxes.push_back(e.bbox());
        length += std::fabs(e.source().x() - e.target().x()) + std::fabs(e.source().y() - e.target().y());
    }
    const Bbox_2 all = q.bbox();
    const SpatialHashGrid grid = [&] {
        SpatialHashGrid g(all, reach, length / static_cast<double>(edges.size()));
        for (std::size_t j = 0; j < boxes.size(); ++j)
            g.Insert(j, boxes[j]);
        return g;
    }();
    // Edges whose box is not a number meet no box, yet may meet an edge: they are always tried.
    std::vector<std::size_t> always;
    for (std::size_t j = 0; j < boxes.size(); ++j)
        if (!std::isfinite(boxes[j].xmin() + boxes[j].ymin() + boxes[j].xmax() + boxes[j].ymax()))
            always.push_back(j);
    std::vector<std::size_t> candidates;
    for (auto e1 = p.edges_begin(); e1 != p.edges_end(); ++e1)
    {
        const Bbox_2 box = grown(e1->bbox());
        const bool finite = std::isfinite(box.xmin() + box.ymin() + box.xmax() + box.ymax());
        candidates.assign(always.begin(), always.end());
        if (!finite)
            for (std::size_t j = 0; j < edges.size(); ++j)
                candidates.push_back(j);
        else if (!always.empty() || CGAL::do_overlap(box, all))
            grid.ForEachIn(box, [&](const std::size_t& j) {
                if (CGAL::do_overlap(box, boxes[j]))
                    candidates.push_back(j);
            });
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        for (const std::size_t& j : candidates)
        {
            Segment_2 candidate;
            if (!CommonStretch(*e1, edges[j], eps, candidate) || candidate.source() == candidate.target())
                continue;
            shared.push_back(candidate.direction() == e1->direction() ? candidate : candidate.opposite());
        }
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
        pt =
            Point_2(((q[k - 2].x() + q[k - 1].x()) + q[k].x()) / 3.0, ((q[k - 2].y() + q[k - 1].y()) + q[k].y()) / 3.0);
        if (polygon.bounded_side(pt) == CGAL::ON_BOUNDED_SIDE)
            return true;
    }
    return false;
}

Polygon_2 PolygonHelpers::MakePolygonSimple(const Polygon_2& polygon) { return polygon; }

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

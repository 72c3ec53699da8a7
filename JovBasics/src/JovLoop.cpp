/*
 * Keeps a closed outline as a list of points, each with a fold flag, and derives edge counts, a
 * polygon, a centroid and a bounding box from it. The flag of a point belongs to the edge that
 * starts there, and the last point joins back to the first without being repeated.
 */
#include <JovBasics/JovLoop.h>

#include <cmath>
#include <limits>

namespace JovBasics
{
namespace
{
// Shorter edges (closing slivers, duplicates) count neither as cut nor as fold.
const double MIN_EDGE_LENGTH = 0.05;
const double MIN_EDGE_SQUARED_LENGTH = MIN_EDGE_LENGTH * MIN_EDGE_LENGTH;
} // namespace

void JovLoop::AddPoint(const Point_2& point, const bool& fold) { m_entries.emplace_back(point, fold); }

void JovLoop::AddPoint(const Entry& entry) { m_entries.push_back(entry); }

// Squared lengths are compared, with 0.05 squared being 0.0025: an edge of (0.03, 0.03) gives
// 0.0018 and is skipped, one of (0.04, 0.04) gives 0.0032 and counts. An empty loop gives 0 and
// never reaches the modulo.
unsigned int JovLoop::CountSegments(bool fold) const
{
    const std::size_t n = m_entries.size();
    unsigned int count = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point_2& a = m_entries[i].first;
        const Point_2& b = m_entries[(i + 1) % n].first;
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        if (dx * dx + dy * dy >= MIN_EDGE_SQUARED_LENGTH && m_entries[i].second == fold)
            ++count;
    }
    return count;
}

unsigned int JovLoop::countCutSegments() const { return CountSegments(false); }

unsigned int JovLoop::countFoldSegments() const { return CountSegments(true); }

Polygon_2 JovLoop::GetPolygon() const
{
    Polygon_2 polygon;
    for (const Entry& e : m_entries)
        polygon.push_back(e.first);
    return polygon;
}

double JovLoop::GetArea() const
{
    const std::size_t n = m_entries.size();
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point_2& a = m_entries[i].first;
        const Point_2& b = m_entries[(i + 1) % n].first;
        sum += a.x() * (b.y() - a.y()) - a.y() * (b.x() - a.x());
    }
    return std::fabs(sum);
}

Point_2 JovLoop::GetCentroid() const { return PolygonHelpers::Centroid(GetPolygon()); }

// An empty loop gives an inverted box, its minimum above its maximum.
Bbox_2 JovLoop::Bbox() const
{
    const double big = std::numeric_limits<double>::max();
    double xmin = big, ymin = big, xmax = -big, ymax = -big;
    for (const Entry& e : m_entries)
    {
        const Point_2& p = e.first;
        if (p.x() < xmin)
            xmin = p.x();
        if (p.x() > xmax)
            xmax = p.x();
        if (p.y() < ymin)
            ymin = p.y();
        if (p.y() > ymax)
            ymax = p.y();
    }
    return Bbox_2(xmin, ymin, xmax, ymax);
}
} // namespace JovBasics

#include <JovBasics/JovMesh2D.h>

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace JovBasics
{
namespace
{
// Per coordinate, strict, absolute: a square window, not a distance.
const double MERGE_TOLERANCE = 1e-4;

inline bool Matches(const Point_2& p, const Point_2& q)
{
    return std::fabs(p.x() - q.x()) < MERGE_TOLERANCE && std::fabs(p.y() - q.y()) < MERGE_TOLERANCE;
}

// Merging through a grid of tolerance-sized cells: a match lies in one of the 3 x 3 cells
// around p's, so each vertex costs a constant number of comparisons. Among the matches the
// smallest index wins, which is what a scan from index 0 would find.
class MergeGrid
{
public:
    explicit MergeGrid(std::vector<Point_2>& points) : m_points(points) {}

    unsigned int Merge(const Point_2& p)
    {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return Append(p); // never within a tolerance of anything
        const int64_t cx = Cell(p.x());
        const int64_t cy = Cell(p.y());
        bool found = false;
        unsigned int best = 0;
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
            {
                auto range = m_cells.equal_range(Key(cx + dx, cy + dy));
                for (auto it = range.first; it != range.second; ++it)
                    if ((!found || it->second < best) && Matches(p, m_points[it->second]))
                    {
                        best = it->second;
                        found = true;
                    }
            }
        if (found)
            return best;
        const unsigned int index = Append(p);
        m_cells.emplace(Key(cx, cy), index);
        return index;
    }

private:
    static int64_t Cell(double v)
    {
        // Far coordinates share clamped cells; the exact comparison still decides.
        const double c = std::floor(v / MERGE_TOLERANCE);
        const double limit = 1e15;
        return static_cast<int64_t>(c < -limit ? -limit : (c > limit ? limit : c));
    }
    static uint64_t Key(int64_t cx, int64_t cy)
    {
        return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
    }
    unsigned int Append(const Point_2& p)
    {
        m_points.push_back(p);
        return static_cast<unsigned int>(m_points.size() - 1);
    }

    std::vector<Point_2>& m_points;
    std::unordered_multimap<uint64_t, unsigned int> m_cells;
};
} // namespace

JovMesh2D::JovMesh2D(const std::vector<Triangle_2>& triangles)
    : m_noTriangles(static_cast<unsigned int>(triangles.size())), m_triangles(triangles.size())
{
    m_points.reserve(triangles.size());
    MergeGrid grid(m_points);
    for (std::size_t k = 0; k < triangles.size(); ++k)
    {
        const unsigned int i0 = grid.Merge(triangles[k].vertex(0));
        const unsigned int i1 = grid.Merge(triangles[k].vertex(1));
        const unsigned int i2 = grid.Merge(triangles[k].vertex(2));
        m_triangles[k] = Tri_(i0, i1, i2);
    }
}

JovMesh2D::JovMesh2D(const unsigned int& noPoints, const unsigned int& noTriangles)
    : m_points(noPoints, Point_2(0, 0)), m_noTriangles(noTriangles), m_triangles(noTriangles)
{
}

Triangle_2 JovMesh2D::GetTriangleFull(const unsigned int& i) const
{
    const Tri_& t = m_triangles[i];
    return Triangle_2(m_points[t.first], m_points[t.second], m_points[t.third]);
}

unsigned int JovMesh2D::SetPoint(const Point_2& p)
{
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (Matches(p, m_points[i]))
            return static_cast<unsigned int>(i);
    m_points.push_back(p);
    return static_cast<unsigned int>(m_points.size() - 1);
}

unsigned int JovMesh2D::GetIndexOfVertex(const Point_2& p) const
{
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (Matches(p, m_points[i]))
            return static_cast<unsigned int>(i);
    return 0;
}
} // namespace JovBasics

/*
 * Tests whether lines pass near one common point, by intersecting neighbours in list order and
 * comparing each crossing with the mean of all crossings.
 */
#include <JovBasics/LineHelpers.h>

#include <CGAL/intersections.h>

namespace JovBasics
{
bool LineHelpers::AreLineConverging(const std::vector<Line_2>& lines, const double& tolerance)
{
    std::vector<Point_2> meetings;
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
        const auto result = CGAL::intersection(lines[i - 1], lines[i]);
        const Point_2* p = result ? boost::get<Point_2>(&*result) : nullptr;
        // Parallel or coincident neighbours have no single crossing, which settles the answer as
        // false.
        if (p == nullptr)
            return false;
        meetings.push_back(*p);
    }
    // Fewer than two lines leave nothing to compare, and the mean below would divide by zero.
    if (meetings.empty())
        return true;

    double sx = 0, sy = 0;
    for (const Point_2& p : meetings)
    {
        sx += p.x();
        sy += p.y();
    }
    const Point_2 mean(sx / meetings.size(), sy / meetings.size());
    const double limit = tolerance * tolerance;
    for (const Point_2& p : meetings)
        if (CGAL::squared_distance(p, mean) > limit)
            return false;
    return true;
}
} // namespace JovBasics

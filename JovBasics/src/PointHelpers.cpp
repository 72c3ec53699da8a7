/*
 * Stateless helpers that compare points within a tolerance and average them.
 */
#include <JovBasics/PointHelpers.h>

namespace JovBasics
{
bool PointHelpers::AreEqual(const Point_2& p, const Point_2& q, const double& eps)
{
    // Strict, so a zero eps makes even identical points unequal.
    return CGAL::squared_distance(p, q) < eps * eps;
}

bool PointHelpers::PointsAligned(const Point_2& p1, const Point_2& p2, const Point_2& p3, const double& eps)
{
    const double eps2 = eps * eps;
    Vector_2 d1 = p2 - p1;
    if (d1.squared_length() > eps2)
        d1 = d1 / std::sqrt(d1.squared_length());
    else
        d1 = Vector_2(0.0, 0.0);
    Vector_2 d2 = p3 - p1;
    // A short second direction keeps its length, so a p3 close to p1 always counts as aligned.
    if (d2.squared_length() > eps2)
        d2 = d2 / std::sqrt(d2.squared_length());
    // For two unit directions this is the sine of the angle between them, so eps serves both as a
    // length above and as a sine here.
    return std::fabs(d1.x() * d2.y() - d2.x() * d1.y()) < eps;
}

Point_2 PointHelpers::Average(const std::vector<Point_2>& points)
{
    double x = 0.0;
    double y = 0.0;
    for (const Point_2& p : points)
    {
        x += p.x();
        y += p.y();
    }
    // The list must not be empty, as its size is the divisor.
    const double n = static_cast<double>(points.size());
    return Point_2(x / n, y / n);
}

Point_3 PointHelpers::MiddlePoint(const Point_3& a, const Point_3& b)
{
    return Point_3((a.x() + b.x()) * 0.5, (a.y() + b.y()) * 0.5, (a.z() + b.z()) * 0.5);
}

void PointHelpers::PointToArray(const Point_3& p, double* out)
{
    out[0] = p.x();
    out[1] = p.y();
    out[2] = p.z();
}
} // namespace JovBasics

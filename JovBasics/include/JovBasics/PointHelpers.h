#pragma once

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovBasics
{
// Tolerant comparisons and small constructions on points.
class PointHelpers
{
public:
    // True when p and q are strictly closer than eps.
    static bool AreEqual(const Point_2& p, const Point_2& q, const double& eps);
    // True when p3 lies on the line p1-p2 within eps, measured as the sine of the angle
    // between the unit directions p1->p2 and p1->p3. A p3 within eps of p1 always counts.
    static bool PointsAligned(const Point_2& p1, const Point_2& p2, const Point_2& p3, const double& eps);
    // Mean of the points; an empty list gives NaN coordinates.
    static Point_2 Average(const std::vector<Point_2>& points);
    static Point_3 MiddlePoint(const Point_3& a, const Point_3& b);
    // Writes x, y, z into out[0..2].
    static void PointToArray(const Point_3& p, double* out);
};
} // namespace JovBasics

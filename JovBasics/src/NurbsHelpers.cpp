/*
 * Samples a NURBS curve into points appended to the caller's list, falling back to the control
 * points when the definition does not pass its check. Both outcomes, and an empty curve, return
 * true.
 */
#include <JovBasics/NurbsHelpers.h>

#include <Journal/CGlobalLog.h>
#include <RationalBSpline/RationalBSpline.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace JovBasics
{
namespace
{
const char* const kFunction = "JovBasics::NurbsHelpers::Nurbs2Points";
} // namespace

bool NurbsHelpers::Nurbs2Points(const unsigned int& degree, const std::vector<Point_2>& controlPoints,
                                const std::vector<double>& knots, const std::vector<double>& weights,
                                const unsigned int& samples, std::vector<Point_2>& points)
{
    if (controlPoints.empty())
        return true;
    const size_t p = degree;
    const size_t n = controlPoints.size();
    const std::string problem = RationalBSpline::CheckDefinition(p, n, knots, weights);
    if (!problem.empty())
    {
        JOV_LOG(nsCLog::WARNING, kFunction, problem + "; the control polygon is drawn instead.");
        points.insert(points.end(), controlPoints.begin(), controlPoints.end());
        return true;
    }

    std::vector<double> xy;
    xy.reserve(2 * n);
    for (const Point_2& c : controlPoints)
    {
        xy.push_back(CGAL::to_double(c.x()));
        xy.push_back(CGAL::to_double(c.y()));
    }
    const RationalBSpline::Curve curve = RationalBSpline::MakePlanarCurve(p, xy, knots, weights);
    const auto at = [&](double t) {
        double q[2] = {};
        curve.EvPoint(t, q);
        return Point_2(q[0], q[1]);
    };

    // Zero samples would skip the spans altogether, so at least one is taken.
    const unsigned int perSpan = std::max(1u, samples);
    // The curve is defined from knots[p] to knots[n]. With p = 2, n = 4, knots 0 0 0 1 2 2 2 and
    // two samples, the spans give 0, 0.5, 1 and 1.5, and the end adds 2.
    for (size_t k = p; k < n; ++k)
    {
        const double a = knots[k];
        const double b = knots[k + 1];
        // Repeated knots make spans of no length, which would only repeat a point.
        if (!(a < b))
            continue;
        // The span's end is left out, since the next span or the final point supplies it.
        for (unsigned int j = 0; j < perSpan; ++j)
            points.push_back(at(a + (b - a) * j / perSpan));
    }
    points.push_back(at(knots[n]));
    return true;
}
} // namespace JovBasics

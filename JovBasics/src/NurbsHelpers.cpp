#include <JovBasics/NurbsHelpers.h>

#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace JovBasics
{
namespace
{
const char* const kFunction = "JovBasics::NurbsHelpers::Nurbs2Points";

// Homogeneous control point (w x, w y, w).
struct Weighted
{
    double x, y, w;
};

// Why the definition cannot be evaluated, or empty when it can.
std::string Malformation(size_t degree, size_t count, const std::vector<double>& knots,
                         const std::vector<double>& weights)
{
    if (count < degree + 1)
        return "Malformed knot vector: fewer control points than the order";
    if (knots.size() != count + degree + 1)
        return "Malformed knot vector: " + std::to_string(knots.size()) + " knots for " + std::to_string(count) +
               " control points of degree " + std::to_string(degree);
    for (size_t i = 0; i < knots.size(); ++i)
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1]))
            return "Malformed knot vector: knots not finite and non-decreasing";
    if (!(knots[degree] < knots[count]))
        return "Malformed knot vector: empty parameter domain";
    if (weights.size() != count)
        return "Malformed weights: " + std::to_string(weights.size()) + " weights for " + std::to_string(count) +
               " control points";
    for (double w : weights)
        if (!std::isfinite(w) || !(w > 0.0))
            return "Malformed weights: weights must be positive";
    return std::string();
}

// De Boor's algorithm in homogeneous coordinates on span k (knots[k] <= t <= knots[k + 1]).
Point_2 Evaluate(size_t degree, const std::vector<Weighted>& cps, const std::vector<double>& knots, size_t k,
                 double t)
{
    std::vector<Weighted> d(cps.begin() + (k - degree), cps.begin() + (k + 1));
    for (size_t r = 1; r <= degree; ++r)
        for (size_t j = degree; j >= r; --j)
        {
            const double left = knots[j + k - degree];
            const double alpha = (t - left) / (knots[j + 1 + k - r] - left);
            d[j].x = (1.0 - alpha) * d[j - 1].x + alpha * d[j].x;
            d[j].y = (1.0 - alpha) * d[j - 1].y + alpha * d[j].y;
            d[j].w = (1.0 - alpha) * d[j - 1].w + alpha * d[j].w;
        }
    const Weighted& p = d[degree];
    return Point_2(p.x / p.w, p.y / p.w);
}
} // namespace

bool NurbsHelpers::Nurbs2Points(const unsigned int& degree, const std::vector<Point_2>& controlPoints,
                                const std::vector<double>& knots, const std::vector<double>& weights,
                                const unsigned int& samples, std::vector<Point_2>& points)
{
    if (controlPoints.empty())
        return true;
    const size_t p = degree;
    const size_t n = controlPoints.size();
    const std::string problem = Malformation(p, n, knots, weights);
    if (!problem.empty())
    {
        JOV_LOG(nsCLog::WARNING, kFunction, problem + "; the control polygon is drawn instead.");
        points.insert(points.end(), controlPoints.begin(), controlPoints.end());
        return true;
    }

    std::vector<Weighted> cps(n);
    for (size_t i = 0; i < n; ++i)
        cps[i] = {controlPoints[i].x() * weights[i], controlPoints[i].y() * weights[i], weights[i]};

    const unsigned int perSpan = std::max(1u, samples);
    size_t lastSpan = p;
    for (size_t k = p; k < n; ++k)
    {
        const double a = knots[k];
        const double b = knots[k + 1];
        if (!(a < b))
            continue;
        for (unsigned int j = 0; j < perSpan; ++j)
            points.push_back(Evaluate(p, cps, knots, k, a + (b - a) * j / perSpan));
        lastSpan = k;
    }
    points.push_back(Evaluate(p, cps, knots, lastSpan, knots[lastSpan + 1]));
    return true;
}
} // namespace JovBasics

/*
 * Checks, stores and evaluates B-spline curves, optionally rational, with a planar builder on top.
 * A curve is filled through setters in whatever order, so validity is judged only when it is read:
 * EvPoint asks GetDomain, which asks Problem, which hands the stored vectors to CheckDefinition.
 * Callers number knots without the two outer ones, while storage keeps the full vector so that
 * evaluation can use textbook indices.
 */
#include <RationalBSpline/RationalBSpline.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace RationalBSpline
{
std::string CheckDefinition(std::size_t degree, std::size_t count, const std::vector<double>& knots,
                            const std::vector<double>& weights)
{
    if (count < degree + 1)
        return "Malformed knot vector: fewer control points than the order";
    // Together with the count check this puts knots[degree] and knots[count] in range for the
    // domain test below.
    if (knots.size() != count + degree + 1)
        return "Malformed knot vector: " + std::to_string(knots.size()) + " knots for " + std::to_string(count) +
               " control points of degree " + std::to_string(degree);
    for (std::size_t i = 0; i < knots.size(); ++i)
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1]))
            return "Malformed knot vector: knots not finite and non-decreasing";
    // Degree 2 with 3 points has its domain from knots[2] to knots[3], so 0 0 0 0 1 1 is refused
    // although its knots do rise later.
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

// Out-of-range arguments are adjusted instead of refused. Weights start at 1 and knots at 0, so a
// new curve has an empty domain and reports a problem until its knots are set.
Curve::Curve(int dimension, bool rational, int order, int count)
    : m_dimension(std::clamp(dimension, 1, 3)), m_rational(rational), m_order(std::max(order, 2)),
      m_count(std::max(count, 0)), m_points(static_cast<std::size_t>(m_count) * 3, 0.0),
      m_weights(static_cast<std::size_t>(m_count), 1.0), m_knots(static_cast<std::size_t>(m_count + m_order), 0.0)
{
}

bool Curve::SetCV(int i, double x, double y, double z)
{
    if (i < 0 || i >= m_count)
        return false;
    m_points[3 * i] = x;
    m_points[3 * i + 1] = y;
    m_points[3 * i + 2] = z;
    return true;
}

bool Curve::SetWeight(int i, double w)
{
    if (i < 0 || i >= m_count)
        return false;
    m_weights[i] = w;
    return true;
}

bool Curve::SetKnot(int i, double knot)
{
    if (i < 0 || i >= KnotCount())
        return false;
    // Shifted by one past the outer knot: with order 3 and 3 points, indices 0 to 3 land in slots
    // 1 to 4 of 6.
    m_knots[i + 1] = knot;
    // The outer knots only pad the vector for the evaluation's index arithmetic.
    if (i == 0)
        m_knots.front() = knot;
    if (i == KnotCount() - 1)
        m_knots.back() = knot;
    return true;
}

std::string Curve::Problem() const
{
    const std::size_t degree = static_cast<std::size_t>(m_order - 1);
    // A non-rational curve is checked with unit weights, so whatever SetWeight stored cannot make
    // it invalid.
    const std::vector<double> weights = m_rational ? m_weights : std::vector<double>(m_weights.size(), 1.0);
    return CheckDefinition(degree, static_cast<std::size_t>(m_count), m_knots, weights);
}

bool Curve::GetDomain(double& t0, double& t1) const
{
    if (!Problem().empty())
        return false;
    t0 = m_knots[m_order - 1];
    t1 = m_knots[m_count];
    return true;
}

bool Curve::EvPoint(double t, double* point) const
{
    double t0 = 0.0;
    double t1 = 0.0;
    if (point == nullptr || !GetDomain(t0, t1))
        return false;
    t = std::clamp(t, t0, t1);
    const int p = m_order - 1;
    // The span k with knots[k] <= t < knots[k + 1], the last non-empty one at the domain's end.
    int k = p;
    while (k < m_count - 1 && t >= m_knots[k + 1])
        ++k;
    // Steps back over repeated knots at the end; the non-empty domain guarantees a span to stop
    // at.
    while (k > p && !(m_knots[k] < m_knots[k + 1]))
        --k;
    // De Boor in homogeneous coordinates (w x, w y, w z, w).
    std::vector<std::array<double, 4>> d(static_cast<std::size_t>(p) + 1);
    for (int j = 0; j <= p; ++j)
    {
        const int i = j + k - p;
        const double w = m_rational ? m_weights[i] : 1.0;
        d[j] = {m_points[3 * i] * w, m_points[3 * i + 1] * w, m_points[3 * i + 2] * w, w};
    }
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j)
        {
            const double left = m_knots[j + k - p];
            const double den = m_knots[j + 1 + k - r] - left;
            const double a = den > 0.0 ? (t - left) / den : 0.0;
            for (int c = 0; c < 4; ++c)
                d[j][c] = (1.0 - a) * d[j - 1][c] + a * d[j][c];
        }
    // Positive weights keep this divisor above zero.
    for (int c = 0; c < m_dimension; ++c)
        point[c] = d[p][c] / d[p][3];
    return true;
}

Curve MakePlanarCurve(std::size_t degree, const std::vector<double>& xy, const std::vector<double>& knots,
                      const std::vector<double>& weights)
{
    const int count = static_cast<int>(xy.size() / 2);
    Curve curve(2, true, static_cast<int>(degree) + 1, count);
    for (int i = 0; i < count; ++i)
        curve.SetCV(i, xy[2 * i], xy[2 * i + 1]);
    for (int i = 0; i < count && i < static_cast<int>(weights.size()); ++i)
        curve.SetWeight(i, weights[i]);
    // The first and last values of the full vector are skipped; SetKnot fills those slots from
    // their neighbours.
    for (int i = 0; i < curve.KnotCount() && i + 1 < static_cast<int>(knots.size()); ++i)
        curve.SetKnot(i, knots[i + 1]);
    return curve;
}
} // namespace RationalBSpline

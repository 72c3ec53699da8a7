/*
 * Does the numerical work on a curve given by F, dF and ddF: slope, arc length, radius, and walks
 * along the curve in chords. Each walk goes on from the last point it found and gets the next by
 * halving a bracket, either over the angle for a fixed chord length or over the chord length for a
 * fixed angle. Angles are passed and returned in degrees. A search that fails adds no point or
 * angle, so results can be shorter than asked for.
 */
#include <JovBasics/BendingFunction.h>
#include <JovBasics/AngleMath.h>

#include <cmath>

namespace JovBasics
{
namespace
{
// Far more than any bracket of doubles needs to close (at most about 1100 bits of range);
// a NaN never closes and stops here instead of looping for ever.
constexpr int MAX_HALVINGS = 2000;
constexpr double HEIGHT_PRECISION = 0.001;
constexpr double DISTANCE_PRECISION = 0.0001;
constexpr double SEARCH_HALF_RANGE_DEG = 10.0;
constexpr int ARC_LENGTH_STEPS = 100;
} // namespace

const double BendingFunction::_pi = JovBasics::AngleMath::kPi;

void BendingFunction::Initialize(const double&) const {}

double BendingFunction::SlopeDeg(const double& x) const { return std::atan(dF(x)) * 180.0 / _pi; }

// Sums 100 steps, each using the slope at its left end, so a curved stretch is only approximated.
// A constant slope of 0.75 over 4 gives 4 * 1.25 = 5.
double BendingFunction::ArcLength(const double& x0, const double& x1) const
{
    const double h = (x1 - x0) / ARC_LENGTH_STEPS;
    double sum = 0;
    for (int i = 0; i < ARC_LENGTH_STEPS; ++i)
    {
        const double d = dF(x0 + i * h);
        sum += h * std::sqrt(1 + d * d);
    }
    return sum;
}

// Infinite where ddF is zero. Slope 0 with ddF = 0.01 gives 100.
double BendingFunction::Radius(const double& x) const
{
    const double d = dF(x);
    return std::fabs(std::pow(1 + d * d, 1.5) / ddF(x));
}

void BendingFunction::Point1(const double& x0, const double& y0, const double& r, const double& angleDeg, double& x,
                             double& y) const
{
    const double a = _pi * angleDeg / 180.0;
    x = x0 + r * std::cos(a);
    y = y0 + r * std::sin(a);
}

// Needs the point at the low angle on or under the curve and the one at the high angle not below
// it; each halving keeps that bracket. It closes when the heights of both ends differ by at most
// 0.001. angle receives the last midpoint tried and is left untouched if the bracket is closed
// from the start, so callers preset it.
bool BendingFunction::SearchAngleByDichotomy(const double& x0, const double& y0, const double& r, const double& angleLo,
                                             const double& angleHi, double& angle) const
{
    // The caller may pass its output as a bound: read the bounds once.
    double lo = angleLo;
    double hi = angleHi;
    double xA, yA, xB, yB;
    Point1(x0, y0, r, lo, xA, yA);
    if (yA > F(xA))
        return false;
    Point1(x0, y0, r, hi, xB, yB);
    if (IsBelow(xB, yB))
        return false;
    // Written as "not closed" so that a NaN counts as open, never as closed.
    for (int halvings = 0; !(std::fabs(yB - yA) <= HEIGHT_PRECISION); ++halvings)
    {
        if (halvings == MAX_HALVINGS)
            return false;
        const double m = (lo + hi) * 0.5;
        angle = m;
        double xM, yM;
        Point1(x0, y0, r, m, xM, yM);
        if (IsBelow(xM, yM))
        {
            yA = yM;
            lo = m;
        }
        else
        {
            yB = yM;
            hi = m;
        }
    }
    return true;
}

// Unlike the angle search, this does not test the ends of its range. x and y receive the last
// midpoint tried, and are not written if rLo and rHi start within 0.0001 of each other. A range
// from 1 to 1000 closes after 24 halvings.
bool BendingFunction::SearchXYByDichotomy(const double& x0, const double& y0, const double& angleDeg, const double& rLo,
                                          const double& rHi, double& x, double& y) const
{
    double lo = rLo;
    double hi = rHi;
    for (int halvings = 0; !(std::fabs(hi - lo) <= DISTANCE_PRECISION); ++halvings)
    {
        if (halvings == MAX_HALVINGS)
            return false;
        const double r = (lo + hi) * 0.5;
        Point1(x0, y0, r, angleDeg, x, y);
        if (IsBelow(x, y))
            lo = r;
        else
            hi = r;
    }
    return true;
}

void BendingFunction::BuildAngleVector(const double& length, const unsigned int& count,
                                       std::vector<double>& angles) const
{
    Initialize(length);
    // In unsigned arithmetic: a count of 1 gives an infinite chord (the mesher asks for 2 or more).
    const unsigned int chords = count - 1;
    // count lines bound count - 1 chords: 5 lines over a length of 100 give chords of 25.
    const double s = length / static_cast<double>(chords);
    double px = 0, py = 0;
    double g = SlopeDeg(0);
    for (unsigned int i = 0; i < count; ++i)
    {
        double a = g;
        if (!SearchAngleByDichotomy(px, py, s, g - SEARCH_HALF_RANGE_DEG, g + SEARCH_HALF_RANGE_DEG, a))
            continue;
        double qx, qy;
        Point1(px, py, s, a, qx, qy);
        // The first entry is a full direction, each later one the turn from the chord before:
        // directions 30, 27, 23 are stored as 30, -3, -4. The slices add them up again when they
        // are folded.
        angles.push_back(i == 0 ? a : a - g);
        g = a;
        px = qx;
        py = qy;
    }
}

// Here count is the number of chords, so up to count + 1 points result, and angles holds full
// directions instead of turns.
void BendingFunction::BuildEvenlySpacedPointSet(const double& length, const unsigned int& count,
                                                std::vector<std::pair<double, double>>& points,
                                                std::vector<double>& angles) const
{
    points.emplace_back(0.0, F(0));
    angles.push_back(SlopeDeg(0));
    const double s = length / static_cast<double>(count);
    for (unsigned int i = 1; i <= count; ++i)
    {
        // Always go on from the last point built; a failed search would fail again from
        // the same point, so it ends the set.
        const std::pair<double, double> p = points.back();
        const double g = angles.back();
        double a = g;
        if (!SearchAngleByDichotomy(p.first, p.second, s, g - SEARCH_HALF_RANGE_DEG, g + SEARCH_HALF_RANGE_DEG, a))
            return;
        double x, y;
        Point1(p.first, p.second, s, a, x, y);
        points.emplace_back(x, y);
        angles.push_back(a);
    }
}

void BendingFunction::BuildConstantAnglePointSet(const double& length, const double& angleStep,
                                                 std::vector<std::pair<double, double>>& points,
                                                 std::vector<double>& angles) const
{
    const double sign = ddF(0) > 0 ? 1.0 : -1.0;
    points.emplace_back(0.0, F(0));
    angles.push_back(SlopeDeg(0));
    double t = 0;
    while (t < length)
    {
        const std::pair<double, double> p = points.back();
        const double a = angles.back() + sign * angleStep;
        double x = 0, y = 0;
        if (!SearchXYByDichotomy(p.first, p.second, a, 0.001 * length, length, x, y))
            return;
        // The height comes from F and not from the ray, so the search error in y is not carried on
        // to the next point.
        const double fx = F(x);
        points.emplace_back(x, fx);
        angles.push_back(a);
        // Progress is measured in chord lengths, and the walk ends once they add up to length.
        t += std::sqrt((fx - p.second) * (fx - p.second) + (x - p.first) * (x - p.first));
    }
}
} // namespace JovBasics

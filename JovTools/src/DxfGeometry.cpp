/*
 * Turns DXF bulges, ellipses, fit points and placed arcs into plain arcs or B-splines. The
 * functions keep no state and stand alone. Arcs are held in degrees and run counter-clockwise,
 * while the trigonometry is done in radians, so angles pass through Degrees on their way out. A
 * RationalCurve carries no degree: EllipticArc yields degree 2 and InterpolateFitPoints degree 3,
 * and in both the knots number points plus degree plus one.
 */
#include "DxfGeometry.h"
#include <JovBasics/AngleMath.h>

#include <algorithm>
#include <cmath>

namespace JovTools::DxfGeometry
{
namespace
{
constexpr double kPi = JovBasics::AngleMath::kPi;

double Degrees(const double& radians) { return radians * 180.0 / kPi; }
} // namespace

// 360 has to survive as 360, or a full circle would become an empty sweep. 720 leaves a remainder
// of 0 and gives 360, -90 gives 270, and -360 gives 0.
double NormalizeDegrees(const double& degrees)
{
    if (degrees >= 0.0 && degrees <= 360.0)
        return degrees;
    double result = std::fmod(degrees, 360.0);
    if (result < 0.0)
        result += 360.0;
    else if (result == 0.0 && degrees > 0.0)
        result = 360.0;
    // -0.0 from fmod of a negative multiple.
    return result == 0.0 ? 0.0 : result;
}

// Example: a bulge of 1 from (0,0) to (2,0) has offset 0, centre (1,0), radius 1 and a sweep of
// 180, starting at 180 degrees. The bulge divides twice here, so 0 must not reach this function.
Arc ArcFromBulge(const Point_2& p0, const Point_2& p1, const double& bulge)
{
    const double dx = p1.x() - p0.x();
    const double dy = p1.y() - p0.y();
    const double chord = std::hypot(dx, dy);
    // The centre lies left of the chord (seen from p0) for a positive bulge.
    const double offset = (1.0 - bulge * bulge) / (4.0 * bulge);
    const Point_2 center(0.5 * (p0.x() + p1.x()) - dy * offset, 0.5 * (p0.y() + p1.y()) + dx * offset);
    const double radius = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    const double sweep = Degrees(4.0 * std::atan(std::fabs(bulge)));
    // A negative bulge runs clockwise from p0 to p1. Arc is counter-clockwise by definition, so
    // the same curve is then described starting from p1.
    const Point_2& from = bulge > 0.0 ? p0 : p1;
    const double start = NormalizeDegrees(Degrees(std::atan2(from.y() - center.y(), from.x() - center.x())));
    return Arc{center, radius, start, start + sweep};
}

RationalCurve EllipticArc(const Point_2& c, const Vector_2& u, const Vector_2& v, const double& t0, const double& t1)
{
    // At most a quarter turn per piece keeps every middle weight well above 0.
    // Angles come from the file: a sweep that is no number is none, and more than a turn is a turn.
    const double sweep = std::isfinite(t1 - t0) ? std::clamp(t1 - t0, -2.0 * kPi, 2.0 * kPi) : 0.0;
    // The small subtraction keeps an exact multiple of a quarter turn from being rounded up to one
    // piece more: a full turn gives 4 pieces, 9 points and 12 knots. A sweep of 0 still gets one
    // piece, so the division below holds.
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (0.5 * kPi) - 1e-9)));
    const double half = 0.5 * sweep / pieces;
    auto at = [&](const double& t, const double& stretch) { return c + (u * std::cos(t) + v * std::sin(t)) * stretch; };
    RationalCurve conic;
    conic.knots = {0.0, 0.0, 0.0};
    conic.points.push_back(at(t0, 1.0));
    conic.weights.push_back(1.0);
    for (int i = 0; i < pieces; ++i)
    {
        const double middle = t0 + (2 * i + 1) * half;
        // The middle control point is where the tangents of the two piece ends meet, which lies
        // 1/cos(half) out from the centre. With the weight cos(half) the piece is an exact conic:
        // for a quarter turn the stretch is about 1.414 and the weight about 0.707.
        conic.points.push_back(at(middle, 1.0 / std::cos(half)));
        conic.weights.push_back(std::cos(half));
        conic.points.push_back(at(t0 + (2 * i + 2) * half, 1.0));
        conic.weights.push_back(1.0);
        // Each joint knot is doubled, so the curve passes through the joint point. Two pieces give
        // 0 0 0 1 1 2 2 2, the last 2 being added after the loop.
        const double knot = i + 1;
        conic.knots.push_back(knot);
        conic.knots.push_back(knot);
    }
    conic.knots.push_back(pieces);
    return conic;
}

namespace
{
// Cox-de Boor: the values of the count basis functions of degree p at u (u = last knot takes
// the last function whole).
std::vector<double> Basis(const std::vector<double>& knots, const int& p, const int& count, const double& u)
{
    std::vector<double> n(count, 0.0);
    if (u >= knots[count])
    {
        n[count - 1] = 1.0;
        return n;
    }
    // Finds the knot span holding u. Only p + 1 functions differ from 0 there; they are built up
    // in b degree by degree and then copied to their places, the rest of n staying 0.
    int span = p;
    while (span < count - 1 && u >= knots[span + 1])
        ++span;
    std::vector<double> b(p + 1, 0.0), left(p + 1), right(p + 1);
    b[0] = 1.0;
    for (int j = 1; j <= p; ++j)
    {
        left[j] = u - knots[span + 1 - j];
        right[j] = knots[span + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r)
        {
            const double t = b[r] / (right[r + 1] + left[j - r]);
            b[r] = saved + right[r + 1] * t;
            saved = left[j - r] * t;
        }
        b[j] = saved;
    }
    for (int j = 0; j <= p; ++j)
        n[span - p + j] = b[j];
    return n;
}

double Cross(const Vector_2& a, const Vector_2& b) { return std::fabs(a.x() * b.y() - a.y() * b.x()); }

// Akima's five-point tangent at the first (or, reversed, the last) fit point.
Vector_2 EndTangent(const std::vector<Point_2>& p, const bool& atEnd)
{
    // Needs at least three points. With atEnd the points are read backwards, so the result is
    // negated to point along the curve again. The caller uses only its direction.
    const std::size_t n = p.size();
    auto at = [&](std::size_t i) { return atEnd ? p[n - 1 - i] : p[i]; };
    // q1, q2: the first two chords from the end; q0 and q-1 extrapolated beyond it.
    const Vector_2 q1 = at(1) - at(0);
    const Vector_2 q2 = at(2) - at(1);
    const Vector_2 q0 = q1 * 2.0 - q2;
    const Vector_2 qm = q0 * 2.0 - q1;
    const double v1 = Cross(qm, q0);
    const double v2 = Cross(q1, q2);
    // On a straight run both cross products are 0, and the quotient would be 0/0; the plain
    // average is taken instead.
    const double alpha = v1 + v2 > 0.0 ? v1 / (v1 + v2) : 0.5;
    const Vector_2 t = q0 * (1.0 - alpha) + q1 * alpha;
    return atEnd ? -t : t;
}
} // namespace

RationalCurve InterpolateFitPoints(const std::vector<Point_2>& input, const Vector_2* startTangent,
                                   const Vector_2* endTangent)
{
    // Neighbouring equal points would get equal parameters and so two equal rows, which no
    // solution could satisfy. Equal points further apart stay, so a closed outline keeps its last
    // point.
    std::vector<Point_2> fit;
    for (const Point_2& p : input)
        if (fit.empty() || p != fit.back())
            fit.push_back(p);
    RationalCurve curve;
    if (fit.size() < 2)
        return curve;
    const int n = static_cast<int>(fit.size()) - 1;
    std::vector<double> t(n + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        t[i] = t[i - 1] + std::sqrt(CGAL::squared_distance(fit[i - 1], fit[i]));
    const double total = t[n];
    for (double& v : t)
        v /= total;
    t[n] = 1.0;
    Vector_2 d0 = startTangent != nullptr ? *startTangent : (n >= 2 ? EndTangent(fit, false) : fit[1] - fit[0]);
    Vector_2 d1 = endTangent != nullptr ? *endTangent : (n >= 2 ? EndTangent(fit, true) : fit[1] - fit[0]);
    const double l0 = std::sqrt(d0.squared_length());
    const double l1 = std::sqrt(d1.squared_length());
    // A tangent gives only a direction; its length becomes that of the fit polygon. A zero tangent
    // has no direction, so the first or last chord stands in unscaled.
    d0 = l0 > 0.0 ? d0 * (total / l0) : fit[1] - fit[0];
    d1 = l1 > 0.0 ? d1 * (total / l1) : fit[n] - fit[n - 1];

    constexpr int p = 3;
    // There are n + 1 points and two end derivatives, so n + 3 unknown control points. Three fit
    // points give 5 control points and 9 knots.
    const int count = n + 3;
    curve.knots.assign(p + 1, 0.0);
    for (int i = 1; i < n; ++i)
        curve.knots.push_back(t[i]);
    curve.knots.insert(curve.knots.end(), p + 1, 1.0);
    // Rows: the fit points, with the two derivative conditions after the first and before the last.
    std::vector<std::vector<double>> a;
    std::vector<Vector_2> rhs;
    for (int i = 0; i <= n; ++i)
    {
        a.push_back(Basis(curve.knots, p, count, t[i]));
        rhs.push_back(fit[i] - CGAL::ORIGIN);
    }
    std::vector<double> first(count, 0.0), last(count, 0.0);
    // The derivative at a clamped end is p times the step between the two outer control points,
    // divided by the width of the outer knot span. Solved for the step, that gives these rows of
    // -1 and 1 and the right-hand sides below. Matrix and right-hand side must get their rows at
    // the same places.
    first[0] = -1.0;
    first[1] = 1.0;
    last[count - 2] = -1.0;
    last[count - 1] = 1.0;
    a.insert(a.begin() + 1, first);
    rhs.insert(rhs.begin() + 1, d0 * (curve.knots[p + 1] / p));
    a.insert(a.end() - 1, last);
    rhs.insert(rhs.end() - 1, d1 * ((1.0 - curve.knots[curve.knots.size() - p - 2]) / p));
    // Gaussian elimination with partial pivoting; the system is small and banded.
    for (int col = 0; col < count; ++col)
    {
        int pivot = col;
        for (int r = col + 1; r < count; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        // A vanishing pivot means the system has no unique solution; the caller then gets an empty
        // curve, as for too few points.
        if (std::fabs(a[pivot][col]) < 1e-14)
            return RationalCurve{};
        std::swap(a[pivot], a[col]);
        std::swap(rhs[pivot], rhs[col]);
        for (int r = col + 1; r < count; ++r)
        {
            const double f = a[r][col] / a[col][col];
            if (f == 0.0)
                continue;
            for (int c = col; c < count; ++c)
                a[r][c] -= f * a[col][c];
            rhs[r] = rhs[r] - rhs[col] * f;
        }
    }
    std::vector<Vector_2> x(count, CGAL::NULL_VECTOR);
    for (int r = count - 1; r >= 0; --r)
    {
        Vector_2 s = rhs[r];
        for (int c = r + 1; c < count; ++c)
            s = s - x[c] * a[r][c];
        x[r] = s / a[r][r];
    }
    for (const Vector_2& v : x)
    {
        curve.points.push_back(CGAL::ORIGIN + v);
        curve.weights.push_back(1.0);
    }
    return curve;
}

// The two columns of the matrix must have equal length and be perpendicular, measured relative to
// their size. Scales of 2 and 3 give 4 - 9 = -5 against a tolerance near 0, so the answer is
// false.
bool IsSimilarity(const Aff_transformation_2& t)
{
    const double a = t.m(0, 0), b = t.m(1, 0), c = t.m(0, 1), d = t.m(1, 1);
    const double size = a * a + b * b;
    constexpr double kTolerance = 1e-12;
    return std::fabs(a * a + b * b - c * c - d * d) <= kTolerance * size &&
           std::fabs(a * c + b * d) <= kTolerance * size;
}

Arc TransformArc(const Aff_transformation_2& t, const Arc& arc)
{
    const double turn = Degrees(std::atan2(t.m(1, 0), t.m(0, 0)));
    const double scale = std::hypot(t.m(0, 0), t.m(1, 0));
    // A mirrored placement sends angle a to turn - a and runs the arc the other way.
    if (t.m(0, 0) * t.m(1, 1) - t.m(0, 1) * t.m(1, 0) < 0.0)
    {
        // Mirroring swaps the ends, so the old end angle gives the new start. Mirrored in the y
        // axis, turn is 180 and an arc from 0 to 90 becomes 90 to 180.
        const double start = NormalizeDegrees(turn - arc.angle1);
        return Arc{t(arc.center), arc.radius * scale, start, start + (arc.angle1 - arc.angle0)};
    }
    return Arc{t(arc.center), arc.radius * scale, arc.angle0 + turn, arc.angle1 + turn};
}
} // namespace JovTools::DxfGeometry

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
    const Point_2& from = bulge > 0.0 ? p0 : p1;
    const double start =
        NormalizeDegrees(Degrees(std::atan2(from.y() - center.y(), from.x() - center.x())));
    return Arc{center, radius, start, start + sweep};
}

Conic EllipticArc(const Point_2& c, const Vector_2& u, const Vector_2& v, const double& t0, const double& t1)
{
    // At most a quarter turn per piece keeps every middle weight well above 0.
    const double sweep = t1 - t0;
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (0.5 * kPi) - 1e-9)));
    const double half = 0.5 * sweep / pieces;
    auto at = [&](const double& t, const double& stretch) {
        return c + (u * std::cos(t) + v * std::sin(t)) * stretch;
    };
    Conic conic;
    conic.knots = {0.0, 0.0, 0.0};
    conic.points.push_back(at(t0, 1.0));
    conic.weights.push_back(1.0);
    for (int i = 0; i < pieces; ++i)
    {
        const double middle = t0 + (2 * i + 1) * half;
        conic.points.push_back(at(middle, 1.0 / std::cos(half)));
        conic.weights.push_back(std::cos(half));
        conic.points.push_back(at(t0 + (2 * i + 2) * half, 1.0));
        conic.weights.push_back(1.0);
        const double knot = i + 1;
        conic.knots.push_back(knot);
        conic.knots.push_back(knot);
    }
    conic.knots.push_back(pieces);
    return conic;
}

bool IsSimilarity(const Aff_transformation_2& t)
{
    const double a = t.m(0, 0), b = t.m(1, 0), c = t.m(0, 1), d = t.m(1, 1);
    const double size = a * a + b * b;
    constexpr double kTolerance = 1e-12;
    return std::fabs(a * a + b * b - c * c - d * d) <= kTolerance * size && std::fabs(a * c + b * d) <= kTolerance * size;
}

Arc TransformArc(const Aff_transformation_2& t, const Arc& arc)
{
    const double turn = Degrees(std::atan2(t.m(1, 0), t.m(0, 0)));
    const double scale = std::hypot(t.m(0, 0), t.m(1, 0));
    // A mirrored placement sends angle a to turn - a and runs the arc the other way.
    if (t.m(0, 0) * t.m(1, 1) - t.m(0, 1) * t.m(1, 0) < 0.0)
    {
        const double start = NormalizeDegrees(turn - arc.angle1);
        return Arc{t(arc.center), arc.radius * scale, start, start + (arc.angle1 - arc.angle0)};
    }
    return Arc{t(arc.center), arc.radius * scale, arc.angle0 + turn, arc.angle1 + turn};
}
} // namespace JovTools::DxfGeometry

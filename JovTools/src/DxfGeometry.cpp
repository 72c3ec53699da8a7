#include "DxfGeometry.h"
#include <JovBasics/AngleMath.h>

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

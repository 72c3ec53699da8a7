/*
 * Describes a circular arc by centre, radius and two angles in degrees, and derives end points,
 * length and drawing polyline from them on demand. The polyline and its bounding box are rebuilt
 * together by EvaluateDrawingPoints.
 */
#include <JovFactory/JovArc.h>
#include <JovBasics/AngleMath.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovPen.h>

#include <JovBasics/VectorHelpers.h>

#include <cmath>
#include <limits>

namespace JovEntities
{
namespace
{
double Pi() { return JovBasics::AngleMath::kPi; }

// Intervals of the drawing polyline: arcs longer than 10 units per 10 degrees are cut into
// pieces of 10 units, shorter ones every 10 degrees; never fewer than 2.
int IntervalCount(const double& radius, const double& sweep)
{
    const double pi = Pi();
    // At radius 100, 10 degrees span 17.5 units, so the step shrinks to 5.73 degrees and a sweep
    // of 90 gives 15 intervals. At radius 10 the step stays 10 degrees and the same sweep gives 9.
    const double step = (pi * 10.0 * radius / 180.0 > 10.0) ? (10.0 / radius) * 180.0 / pi : 10.0;
    const double quotient = sweep / step;
    // Casting NaN or a value outside int is undefined, so both are caught before the cast.
    if (std::isnan(quotient) || quotient >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0 ||
        quotient <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0)
        return 2;
    const int n = static_cast<int>(quotient);
    if (n < 2)
        return 2;
    return n > JovArc::MaxIntervals ? JovArc::MaxIntervals : n;
}
} // namespace

// The angles are kept as given; the constructor from points is the one that orders them.
JovArc::JovArc(const unsigned int& id, JovPen* pen, const JovGroup* group, const Point_2& center, const double& radius,
               const double& angle0, const double& angle1, JovFactoryBase* factory)
    : JovEntity2D(id, pen, group, factory), _center(center), _radius(radius), _angle0(angle0), _angle1(angle1)
{
}

JovArc::JovArc(const unsigned int& id, JovPen* pen, const JovGroup* group, const Point_2& center, const Point_2& p0,
               const Point_2& p1, JovFactoryBase* factory)
    : JovEntity2D(id, pen, group, factory), _center(center)
{
    // p0 alone fixes the radius; p1 gives just a direction, so Pt1 need not coincide with it.
    _radius = std::sqrt(CGAL::to_double((p0 - center).squared_length()));
    _angle0 = JovBasics::VectorHelpers::vecToAngleDeg(p0 - center);
    _angle1 = JovBasics::VectorHelpers::vecToAngleDeg(p1 - center);
    // Turns are added until 0 <= angle0 <= angle1, which makes the sweep counterclockwise: -90 and
    // 45 become 270 and 405, a sweep of 135.
    while (_angle0 < 0)
        _angle0 += 360.0;
    while (_angle0 > _angle1)
        _angle1 += 360.0;
}

JovEntity::enuCode JovArc::GetCode() const { return CODE_ARC; }

// The caller writes through the reference after the return, unseen by the arc, so handing it out
// already counts as a change.
Point_2& JovArc::Center()
{
    SetModified(true);
    return _center;
}

double& JovArc::Radius()
{
    SetModified(true);
    return _radius;
}

double& JovArc::Angle0()
{
    SetModified(true);
    return _angle0;
}

double& JovArc::Angle1()
{
    SetModified(true);
    return _angle1;
}

Point_2 JovArc::PointAt(const double& angleDeg) const
{
    const double a = angleDeg * Pi() / 180.0;
    return Point_2(_center.x() + _radius * std::cos(a), _center.y() + _radius * std::sin(a));
}

Point_2 JovArc::Pt0() const { return PointAt(_angle0); }
Point_2 JovArc::Pt1() const { return PointAt(_angle1); }

double JovArc::GetLength() const { return 2.0 * Pi() * _radius * (_angle1 - _angle0) / 360.0; }

void JovArc::Draw(JovGraphics* renderer) const
{
    renderer->SetPen(IsSelected() ? 0 : _pPen->GetColor(), 1.0f, JovGraphics::PenStyleSolid);
    renderer->DrawArc(_center, _radius, _angle0, _angle1);
}

JovEntity2D::SpecialPoints JovArc::GetSpecialPoints() const
{
    return {{{CENTER_POINT, this}, _center}, {{END_POINT, this}, Pt0()}, {{END_POINT, this}, Pt1()}};
}

void JovArc::EvaluateDrawingPoints() const
{
    InitBbox();
    _points.clear();
    // At least 2, so the increment below never divides by zero.
    const int n = IntervalCount(_radius, _angle1 - _angle0);
    const double increment = (_angle1 - _angle0) / n;
    double angle = _angle0;
    _points.reserve(static_cast<size_t>(n) + 1);
    // Includes n, since n intervals have n + 1 end points.
    for (int k = 0; k <= n; ++k)
    {
        const Point_2 p = PointAt(angle);
        ExtendBbox(p);
        _points.push_back(p);
        angle += increment;
    }
}

void JovArc::GetLegacyCoord(float& cx, float& cy, float& radius, float& angle0, float& sweep) const
{
    cx = static_cast<float>(_center.x());
    cy = static_cast<float>(_center.y());
    radius = static_cast<float>(_radius);
    angle0 = static_cast<float>(_angle0);
    // The last value is the sweep, not the end angle: 30 to 120 gives 90.
    sweep = static_cast<float>(_angle1 - _angle0);
}
} // namespace JovEntities

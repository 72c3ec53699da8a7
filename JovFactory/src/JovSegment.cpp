/*
 * Models a straight segment by its two end points and derives from them the drawing points,
 * bounding box, snap points and a centre, half-length and angle form. Drawing reads the end points
 * directly and does not depend on the derived points.
 */
#include <JovFactory/JovGraphics.h>
#include <JovBasics/AngleMath.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <algorithm>
#include <cmath>

namespace JovEntities
{
JovSegment::JovSegment(const unsigned int& id, JovPen* pen, const JovGroup* group, const Point_2& pt0,
                       const Point_2& pt1, JovFactoryBase* factory)
    : JovEntity2D(id, pen, group, factory), _pt0(pt0), _pt1(pt1)
{
}

JovEntity::enuCode JovSegment::GetCode() const { return CODE_SEGMENT; }

Point_2& JovSegment::Pt0()
{
    // The flag goes up before the caller writes through the reference; a later write through a
    // kept reference does not raise it again.
    SetModified(true);
    return _pt0;
}

Point_2& JovSegment::Pt1()
{
    SetModified(true);
    return _pt1;
}

// Index 0 selects the first end, and any other value the second.
void JovSegment::SetPoint(const int& index, const Point_2& p) { (index == 0 ? _pt0 : _pt1) = p; }

Point_2 JovSegment::GetMiddle() const { return Point_2((_pt0.x() + _pt1.x()) * 0.5, (_pt0.y() + _pt1.y()) * 0.5); }

void JovSegment::Draw(JovGraphics* renderer) const
{
    renderer->SetPen(IsSelected() ? 0 : _pPen->GetColor(), 1.0f, JovGraphics::PenStyleSolid);
    renderer->DrawSegment2D(_pt0, _pt1);
}

JovEntity2D::SpecialPoints JovSegment::GetSpecialPoints() const
{
    return {{{MIDDLE_POINT, this}, GetMiddle()}, {{END_POINT, this}, _pt0}, {{END_POINT, this}, _pt1}};
}

void JovSegment::EvaluateDrawingPoints() const
{
    // The box must restart here, since extending the old one could never shrink it.
    InitBbox();
    ExtendBbox(_pt0);
    ExtendBbox(_pt1);
    // One heap call for both ends: a sheet's build computes every stroke once.
    _points.assign({_pt0, _pt1});
}

void JovSegment::GetLegacyCoord(float& x, float& y, float& halfLength, float& angle) const
{
    // Both ends are narrowed to float before they are averaged, so the last digits can differ from
    // GetMiddle.
    x = (static_cast<float>(_pt0.x()) + static_cast<float>(_pt1.x())) * 0.5f;
    y = (static_cast<float>(_pt0.y()) + static_cast<float>(_pt1.y())) * 0.5f;
    const double dx = _pt1.x() - _pt0.x();
    const double dy = _pt1.y() - _pt0.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    halfLength = static_cast<float>(length) * 0.5f;
    // A zero-length segment has no direction; NaN must not reach the file.
    if (!(length > 0.0))
    {
        angle = 0.0f;
        return;
    }
    const double ux = dx / length;
    const double uy = dy / length;
    const double pi = JovBasics::AngleMath::kPi;
    // Rounding can lift a unit component slightly above 1, where asin returns NaN. The branches
    // below pass non-negative values only, so an upper limit is enough.
    const auto s = [](double v) { return std::asin(std::min(v, 1.0)); };
    double radians;
    // The signs select the quadrant and asin gives an angle of 0 to 90 degrees within it.
    // Direction (-3, 4) has uy = 0.8, so 180 - 53.13 = 126.87 degrees; (3, -4) gives 360 - 53.13 =
    // 306.87.
    if (ux >= 0 && uy >= 0)
        radians = s(uy);
    else if (ux >= 0)
        radians = 2.0 * pi - s(-uy);
    else if (uy >= 0)
        radians = pi - s(uy);
    else
        radians = pi + s(-uy);
    angle = static_cast<float>(radians * 180.0 / pi);
}
} // namespace JovEntities

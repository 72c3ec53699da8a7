#pragma once

#include <JovFactory/JovEntity2D.h>

namespace JovEntities
{
// A circular arc running counter-clockwise from Angle0 to Angle1 (degrees).
class JovArc : public JovEntity2D
{
public:
    // Beyond this many intervals the drawing polyline gains nothing and only costs memory.
    static constexpr int MaxIntervals = 10000;

    JovArc(const unsigned int& id, JovPen* pen, const JovGroup* group, const Point_2& center, const double& radius,
           const double& angle0, const double& angle1, JovFactoryBase* factory);
    // From the direction of p0 to the direction of p1 around center; equal directions give a
    // zero sweep.
    JovArc(const unsigned int& id, JovPen* pen, const JovGroup* group, const Point_2& center, const Point_2& p0,
           const Point_2& p1, JovFactoryBase* factory);
    JovArc& operator=(const JovArc& other) = default;

    enuCode GetCode() const override;
    void Draw(JovGraphics* renderer) const override;
    SpecialPoints GetSpecialPoints() const override;

    const Point_2& Center() const { return _center; }
    const double& Radius() const { return _radius; }
    const double& Angle0() const { return _angle0; }
    const double& Angle1() const { return _angle1; }
    // Writable values; the entity is marked modified first.
    Point_2& Center();
    double& Radius();
    double& Angle0();
    double& Angle1();
    Point_2 Pt0() const;
    Point_2 Pt1() const;
    double GetLength() const;
    // The float form of the native design file: centre, radius, start angle and sweep.
    void GetLegacyCoord(float& cx, float& cy, float& radius, float& angle0, float& sweep) const;

protected:
    void EvaluateDrawingPoints() const override;

private:
    Point_2 PointAt(const double& angleDeg) const;

    Point_2 _center;
    double _radius;
    double _angle0;
    double _angle1;
};
} // namespace JovEntities

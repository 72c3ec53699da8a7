#pragma once

#include <JovFactory/JovEntity2D.h>

namespace JovEntities
{
// A straight line of the flat design.
class JovSegment : public JovEntity2D
{
public:
    JovSegment(const unsigned int& id, JovPen* pen, const JovGroup* group, const Point_2& pt0, const Point_2& pt1,
               JovFactoryBase* factory);
    JovSegment& operator=(const JovSegment& other) = default;

    enuCode GetCode() const override;
    void Draw(JovGraphics* renderer) const override;
    SpecialPoints GetSpecialPoints() const override;

    const Point_2& Pt0() const { return _pt0; }
    const Point_2& Pt1() const { return _pt1; }
    // Writable ends; the entity is marked modified first.
    Point_2& Pt0();
    Point_2& Pt1();
    // Index 0 is the first end, any other index the second.
    const Point_2& GetPoint(const int& index) const { return index == 0 ? _pt0 : _pt1; }
    // Does not mark the entity modified.
    void SetPoint(const int& index, const Point_2& p);
    Point_2 GetMiddle() const;
    Segment_2 ToSegment_2() const { return Segment_2(_pt0, _pt1); }
    Line_2 ToLine_2() const { return Line_2(_pt0, _pt1); }
    // The float form of the native design file: midpoint, half length, direction in [0, 360)
    // degrees (0 for a segment of zero length).
    void GetLegacyCoord(float& x, float& y, float& halfLength, float& angle) const;

protected:
    void EvaluateDrawingPoints() const override;

private:
    Point_2 _pt0;
    Point_2 _pt1;
};
} // namespace JovEntities

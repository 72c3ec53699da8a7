#pragma once

#include <JovFactory/JovEntity2D.h>

#include <vector>

namespace JovEntities
{
// A NURBS curve of the flat design, rational: one positive weight per control point.
class JovNurbs : public JovEntity2D
{
public:
    // Points sampled per knot span for the drawing polyline.
    static constexpr unsigned int SampleCount = 10;

    JovNurbs(const unsigned int& id, JovPen* pen, const JovGroup* group, const unsigned int& degree,
             JovFactoryBase* factory);
    JovNurbs& operator=(const JovNurbs& other) = default;

    enuCode GetCode() const override;
    void Draw(JovGraphics* renderer) const override;
    SpecialPoints GetSpecialPoints() const override;

    // Neither marks the curve modified: a new curve is evaluated on first use anyway.
    void AddControlPoint(const Point_2& p, const double& weight = 1.0);
    void AddKnot(const double& k);
    const std::vector<Point_2>& CtrlPoints() const { return _ctrlPoints; }
    const std::vector<double>& Knots() const { return _knots; }
    const std::vector<double>& Weights() const { return _weights; }
    const unsigned int& GetDegree() const { return _degree; }

protected:
    void EvaluateDrawingPoints() const override;

private:
    std::vector<Point_2> _ctrlPoints;
    std::vector<double> _knots;
    std::vector<double> _weights;
    unsigned int _degree;
};
} // namespace JovEntities

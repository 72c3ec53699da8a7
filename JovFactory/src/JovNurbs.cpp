/*
 * Keeps a NURBS curve as control points, weights and knots, and draws it as a chain of straight
 * segments. The sampled points and the bounding box are derived data: Draw rebuilds both when the
 * modified flag is up, then lowers the flag so that later draws reuse them.
 */
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>

#include <JovBasics/NurbsHelpers.h>

namespace JovEntities
{
JovNurbs::JovNurbs(const unsigned int& id, JovPen* pen, const JovGroup* group, const unsigned int& degree,
                   JovFactoryBase* factory)
    : JovEntity2D(id, pen, group, factory), _degree(degree)
{
}

JovEntity::enuCode JovNurbs::GetCode() const { return CODE_NURBS; }

void JovNurbs::AddControlPoint(const Point_2& p, const double& weight)
{
    // Both lists grow together, so a weight has the same index as its control point.
    _ctrlPoints.push_back(p);
    _weights.push_back(weight);
}

void JovNurbs::AddKnot(const double& k) { _knots.push_back(k); }

void JovNurbs::Draw(JovGraphics* renderer) const
{
    if (IsModified())
    {
        EvaluateDrawingPoints();
        SetModified(false);
    }
    renderer->SetPen(IsSelected() ? 0 : _pPen->GetColor(), 1.0f, JovGraphics::PenStyleSolid);
    // Starting at 1 pairs each point with its predecessor; with no point or a single one nothing
    // is drawn.
    for (size_t i = 1; i < _points.size(); ++i)
        renderer->DrawSegment2D(_points[i - 1], _points[i]);
}

JovEntity2D::SpecialPoints JovNurbs::GetSpecialPoints() const
{
    SpecialPoints result;
    for (const Point_2& p : _ctrlPoints)
        result.push_back({{CONTROL_POINT, this}, p});
    return result;
}

void JovNurbs::EvaluateDrawingPoints() const
{
    InitBbox();
    _points.clear();
    // Without control points the old samples are gone and the box stays as InitBbox left it.
    if (_ctrlPoints.empty())
        return;
    JovBasics::NurbsHelpers::Nurbs2Points(_degree, _ctrlPoints, _knots, _weights, SampleCount, _points);
    for (const Point_2& p : _points)
        ExtendBbox(p);
}
} // namespace JovEntities

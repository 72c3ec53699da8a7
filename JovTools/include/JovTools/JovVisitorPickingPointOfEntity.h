#pragma once

#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFactoryVisitor.h>

#include <JovBasics/JovKernel.h>

namespace JovTools
{
// The end point of a segment nearest to the query point, among the entities whose box comes
// within tolerance of it; on ties the point seen first wins. Arcs offer their two end points
// (index 0 the start, 1 the end); other kinds offer none.
class JovVisitorPickingPointOfEntity : public JovEntities::JovFactoryVisitor
{
public:
    JovVisitorPickingPointOfEntity(const Point_2& point, const double& tolerance);

    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    void Finish() override;

    bool PointFound() const { return _found; }
    const Point_2& PointCoord() const { return _foundPoint; }
    JovEntities::JovEntity2D* Entity() const { return _pEntity; }
    JovEntities::JovEntity2D::PtType PointType() const { return _pointType; }
    int PointIndex() const { return _pointIndex; }

private:
    void Offer(JovEntities::JovEntity2D* entity, const Point_2& point, const int& index);

    bool _found;
    Point_2 _point;
    Point_2 _foundPoint;
    JovEntities::JovEntity2D* _pEntity;
    JovEntities::JovEntity2D::PtType _pointType;
    int _pointIndex;
    double _tolerance;
    double _bestSquaredDistance;
};
} // namespace JovTools

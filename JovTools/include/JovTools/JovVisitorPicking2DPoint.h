#pragma once

#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFactoryVisitor.h>

#include <JovBasics/JovKernel.h>

#include <utility>

namespace JovTools
{
// The special point (middle, end, centre, control point) of the whole flat drawing nearest to
// the query point; on ties the point seen first wins. No tolerance.
class JovVisitorPicking2DPoint : public JovEntities::JovFactoryVisitor
{
public:
    typedef std::pair<std::pair<JovEntities::JovEntity2D::PtType, const JovEntities::JovEntity*>, Point_2>
        PointOfEntity;

    explicit JovVisitorPicking2DPoint(const Point_2& point);

    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    void Finish() override;

    const PointOfEntity& GetPointOfEntity() const { return _best; }
    // Squared.
    double Distance() const { return _bestSquaredDistance; }
    bool HasCandidate() const { return !_noCandidate; }

private:
    Point_2 _point;
    PointOfEntity _best;
    bool _noCandidate;
    double _bestSquaredDistance;
};
} // namespace JovTools

#pragma once

#include <JovFactory/JovFactoryVisitor.h>

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovEntities
{
class JovEntity2D;
}

namespace JovTools
{
// The 2D entities whose drawing comes within the square of half-side tolerance around the
// query point, in visiting order. Run it with a filter that admits 2D entities.
class JovVisitorPicking2D : public JovEntities::JovFactoryVisitor
{
public:
    JovVisitorPicking2D(const Point_2& point, const double& tolerance);

    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    void Finish() override;

    const std::vector<JovEntities::JovEntity2D*>& GetEntities() const { return _entities; }

    // Whether box lies wholly outside the square of half-side tolerance around point.
    static bool IsBoxAway(const Bbox_2& box, const Point_2& point, const double& tolerance);
    // Whether a piece of the polyline crosses or lies inside that square.
    static bool IsPolylineHit(const std::vector<Point_2>& points, const Point_2& point, const double& tolerance);

private:
    std::vector<JovEntities::JovEntity2D*> _entities;
    Point_2 _point;
    double _tolerance;
};
} // namespace JovTools

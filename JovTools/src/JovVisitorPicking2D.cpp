/*
 * Collects the 2D entities whose polyline touches a square of half-width _tolerance around the
 * picked point. Process tests the bounding box first, so the points are walked just for entities
 * within reach. Hits stay in _entities until the next Initialize.
 */
#include <JovTools/JovVisitorPicking2D.h>

#include <JovFactory/JovEntity2D.h>

#include <JovBasics/SegmentHelpers.h>

#include <cmath>

namespace JovTools
{
JovVisitorPicking2D::JovVisitorPicking2D(const Point_2& point, const double& tolerance)
    : _point(point), _tolerance(tolerance)
{
}

void JovVisitorPicking2D::Initialize(JovEntities::JovFactoryBase*) { _entities.clear(); }

bool JovVisitorPicking2D::IsBoxAway(const Bbox_2& box, const Point_2& point, const double& tolerance)
{
    // Bounds count as near: with xmax 10 and tolerance 2, a point at x = 12 stays (10 > 10 is
    // false), one at 12.5 is away.
    return point.x() - tolerance > box.xmax() || point.x() + tolerance < box.xmin() ||
           point.y() - tolerance > box.ymax() || point.y() + tolerance < box.ymin();
}

bool JovVisitorPicking2D::IsPolylineHit(const std::vector<Point_2>& points, const Point_2& point,
                                        const double& tolerance)
{
    const auto inside = [&](const Point_2& p) {
        return std::abs(p.x() - point.x()) <= tolerance && std::abs(p.y() - point.y()) <= tolerance;
    };
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        // A piece wholly inside the square is a hit as well: short entities stay pickable.
        if (inside(points[i]) ||
            JovBasics::SegmentHelpers::SegmentSquareIntersection(Segment_2(points[i], points[i + 1]), point, tolerance))
            return true;
    }
    // A lone point never enters the loop above; an empty list fails the size check before front()
    // is called.
    return points.size() == 1 && inside(points.front());
}

bool JovVisitorPicking2D::Process(JovEntities::JovEntity* entity)
{
    auto* entity2D = dynamic_cast<JovEntities::JovEntity2D*>(entity);
    if (entity2D == nullptr || IsBoxAway(entity2D->Bbox(), _point, _tolerance))
        return true;
    if (IsPolylineHit(entity2D->GetPoints(), _point, _tolerance))
        _entities.push_back(entity2D);
    return true;
}

void JovVisitorPicking2D::Finish() {}
} // namespace JovTools

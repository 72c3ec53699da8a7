/*
 * Finds the special point closest to the picked one over the visited 2D entities, by a running
 * minimum of squared distances kept in _best and _bestSquaredDistance.
 */
#include <JovTools/JovVisitorPicking2DPoint.h>

#include <limits>

namespace JovTools
{
JovVisitorPicking2DPoint::JovVisitorPicking2DPoint(const Point_2& point)
    : _point(point), _best({JovEntities::JovEntity2D::END_POINT, nullptr}, CGAL::ORIGIN), _noCandidate(true),
      _bestSquaredDistance(std::numeric_limits<double>::max())
{
}

void JovVisitorPicking2DPoint::Initialize(JovEntities::JovFactoryBase*)
{
    _bestSquaredDistance = std::numeric_limits<double>::max();
}

bool JovVisitorPicking2DPoint::Process(JovEntities::JovEntity* entity)
{
    const auto* entity2D = dynamic_cast<const JovEntities::JovEntity2D*>(entity);
    if (entity2D == nullptr)
        return true;
    for (const auto& special : entity2D->GetSpecialPoints())
    {
        const double d = CGAL::squared_distance(special.second, _point);
        // The very first point is taken whatever its distance; after it, a strict comparison keeps
        // the earlier of two equally near points.
        if (_noCandidate || d < _bestSquaredDistance)
        {
            _noCandidate = false;
            _best = special;
            _bestSquaredDistance = d;
        }
    }
    return true;
}

void JovVisitorPicking2DPoint::Finish() {}
} // namespace JovTools

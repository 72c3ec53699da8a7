/*
 * Ties a point to the solid it belongs to and lets that solid place it for a folding strategy;
 * without a solid the origin is returned.
 */
#include <JovFactory/JovDimensionPoint.h>

#include <JovFactory/JovSolid.h>

namespace JovEntities
{
JovDimensionPoint::JovDimensionPoint(const JovSolid* solid, const Point_3& point, const JovPointAdditionalData& data)
    : _pSolid(solid), _data(data), _point(point)
{
}

Point_3 JovDimensionPoint::GetCoord(const JovFoldingStrategy* strategy) const
{
    if (_pSolid == nullptr)
        return CGAL::ORIGIN;
    return _pSolid->GetPointCoord(strategy, _point, _data);
}
} // namespace JovEntities

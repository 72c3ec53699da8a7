#pragma once

#include <JovFactory/JovPointAdditionalData.h>

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovFoldingStrategy;
class JovSolid;

// One end of a dimension: the solid (not owned), the picked point in the coordinates of the
// solid's shape, and where on the shape it lies. The world position is asked from the shape
// each time, as the solids fold and move.
class JovDimensionPoint
{
public:
    JovDimensionPoint(const JovSolid* solid, const Point_3& point, const JovPointAdditionalData& data);
    JovDimensionPoint(const JovDimensionPoint&) = default;
    JovDimensionPoint& operator=(const JovDimensionPoint&) = default;
    virtual ~JovDimensionPoint() = default;

    const JovSolid* GetSolid() const { return _pSolid; }
    const Point_3& GetCoord() const { return _point; }
    const JovPointAdditionalData& GetAdditionalData() const { return _data; }
    // The current world position under the strategy; the origin without a solid.
    Point_3 GetCoord(const JovFoldingStrategy* strategy) const;

private:
    const JovSolid* _pSolid;
    JovPointAdditionalData _data;
    Point_3 _point;
};
} // namespace JovEntities

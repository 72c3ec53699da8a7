#pragma once

#include <JovBasics/JovJob.h>
#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovEntities
{
class JovFactoryBase;
class JovFoldingStrategy;
class JovGroup;
class JovLayer;
class JovSolid;
} // namespace JovEntities

namespace JovTools
{
// Where a solid meets another solid (the trace on the foldable one's flat board) or a plane
// (the section in the plane's own coordinates), as 2D segments that Validate adds to the flat
// drawing as cuts. Run it through Begin; the solids and the strategy are not owned.
class JovIntersector : public JovBasics::JovJob
{
public:
    enum enuMode : int
    {
        TWO_SOLIDS = 0,
        SOLID_AND_PLANE = 1
    };

    JovIntersector(const JovEntities::JovSolid* first, const JovEntities::JovSolid* second,
                   const JovEntities::JovFoldingStrategy* strategy);
    // The plane through point with the given normal; the section is expressed in a frame whose
    // origin is the point and whose z axis is the normal.
    JovIntersector(const JovEntities::JovSolid* solid, const Point_3& point, const Vector_3& normal,
                   const JovEntities::JovFoldingStrategy* strategy);

    // Adds each result segment to the factory with the cut pen, the group and the layer;
    // nothing when any of them is null.
    void Validate(JovEntities::JovFactoryBase* factory, const JovEntities::JovGroup* group,
                  const JovEntities::JovLayer* layer) const;
    const std::vector<Segment_2>& GetResult() const { return _result; }

    static constexpr unsigned char PEN_CUT = 1;

protected:
    // 1 when a segment was found; failures are logged and keep what was found before them.
    unsigned int DoWork() override;

private:
    void IntersectWithPlane();

    std::vector<Segment_2> _result;
    const JovEntities::JovSolid* _pFirst;
    const JovEntities::JovSolid* _pSecond;
    const JovEntities::JovFoldingStrategy* _pStrategy;
    Point_3 _planePoint;
    Vector_3 _planeNormal;
    int _mode;
};
} // namespace JovTools

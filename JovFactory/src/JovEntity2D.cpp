/*
 * Gives 2D entities a cached bounding box and point list. Both getters run Compute first, so a
 * modified entity is evaluated before its data is handed out.
 */
#include <JovFactory/JovEntity2D.h>

#include <algorithm>
#include <limits>

namespace JovEntities
{
namespace
{
Bbox_2 EmptyBox()
{
    // The box is inverted on purpose: the first point passed to ExtendBbox replaces all four
    // limits, so (3, 4) gives the box (3, 4, 3, 4). Without points it stays inverted.
    const double big = std::numeric_limits<double>::max();
    return Bbox_2(big, big, -big, -big);
}
} // namespace

JovEntity2D::JovEntity2D(const unsigned int& id, JovPen* pen, const JovGroup* group, JovFactoryBase* factory)
    : JovEntity(id, factory), _bbox(EmptyBox()), _pPen(pen), _pGroup(group), _lock(0)
{
}

JovEntity* JovEntity2D::Clone(JovFactory*) const { return nullptr; }
bool JovEntity2D::Is2D() const { return true; }
bool JovEntity2D::Is3D() const { return false; }
bool JovEntity2D::IsType() const { return false; }
bool JovEntity2D::IsNamed() const { return false; }

const Bbox_2& JovEntity2D::Bbox() const
{
    Compute();
    return _bbox;
}

const std::vector<Point_2>& JovEntity2D::GetPoints() const
{
    Compute();
    return _points;
}

void JovEntity2D::InitBbox() const { _bbox = EmptyBox(); }

void JovEntity2D::ExtendBbox(const Point_2& p) const
{
    _bbox = Bbox_2(std::min(_bbox.xmin(), p.x()), std::min(_bbox.ymin(), p.y()), std::max(_bbox.xmax(), p.x()),
                   std::max(_bbox.ymax(), p.y()));
}
} // namespace JovEntities

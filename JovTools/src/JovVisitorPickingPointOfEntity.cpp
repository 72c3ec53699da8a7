/*
 * Finds the end point of a segment or arc that lies closest to the picked point, with its entity
 * and its index there. Process drops entities whose box is out of reach and passes the end points
 * of the rest to Offer, which keeps the nearest so far. _tolerance bounds the box test alone:
 * picking the middle of a long segment still yields its nearer end.
 */
#include <JovTools/JovVisitorPickingPointOfEntity.h>

#include <JovTools/JovVisitorPicking2D.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovSegment.h>

#include <limits>

namespace JovTools
{
JovVisitorPickingPointOfEntity::JovVisitorPickingPointOfEntity(const Point_2& point, const double& tolerance)
    : _found(false), _point(point), _foundPoint(CGAL::ORIGIN), _pEntity(nullptr),
      _pointType(JovEntities::JovEntity2D::END_POINT), _pointIndex(0), _tolerance(tolerance),
      _bestSquaredDistance(std::numeric_limits<double>::max())
{
}

void JovVisitorPickingPointOfEntity::Initialize(JovEntities::JovFactoryBase*)
{
    _found = false;
    _pEntity = nullptr;
    _bestSquaredDistance = std::numeric_limits<double>::max();
}

void JovVisitorPickingPointOfEntity::Offer(JovEntities::JovEntity2D* entity, const Point_2& point, const int& index)
{
    const double d = CGAL::squared_distance(point, _point);
    // Of two equally near points, such as a corner shared by two segments, the first one offered
    // stays.
    if (d >= _bestSquaredDistance)
        return;
    _found = true;
    _bestSquaredDistance = d;
    _foundPoint = point;
    _pEntity = entity;
    _pointType = JovEntities::JovEntity2D::END_POINT;
    _pointIndex = index;
}

bool JovVisitorPickingPointOfEntity::Process(JovEntities::JovEntity* entity)
{
    auto* entity2D = dynamic_cast<JovEntities::JovEntity2D*>(entity);
    if (entity2D == nullptr || JovVisitorPicking2D::IsBoxAway(entity2D->Bbox(), _point, _tolerance))
        return true;
    if (auto* segment = dynamic_cast<JovEntities::JovSegment*>(entity2D))
    {
        Offer(segment, segment->Pt0(), 0);
        Offer(segment, segment->Pt1(), 1);
    }
    else if (dynamic_cast<JovEntities::JovArc*>(entity2D) != nullptr)
    {
        int index = 0;
        // index moves on for end points alone, so other special points leave no gaps in the
        // numbering.
        for (const auto& special : entity2D->GetSpecialPoints())
            if (special.first.first == JovEntities::JovEntity2D::END_POINT)
                Offer(entity2D, special.second, index++);
    }
    return true;
}

void JovVisitorPickingPointOfEntity::Finish() {}
} // namespace JovTools

/*
 * Moves one end of a segment to a new point and back. Both positions come from the caller and
 * neither is read from the segment, so it makes no difference whether the end already stands at
 * the new point when Execute runs.
 */
#include <Jov3D/CommandEditSegment.h>

#include <JovFactory/JovSegment.h>

namespace UNDO
{
CommandEditSegment::CommandEditSegment(const int& id, JovEntities::JovFactoryBase* factory,
                                       JovEntities::JovSegment* segment, const int& pointIndex, const Point_2& oldPoint,
                                       const Point_2& newPoint)
    : Command(id, factory), _pSegment(segment), _pointIndex(pointIndex), _oldPoint(oldPoint), _newPoint(newPoint)
{
    // A negative index would move the second point as well; both are refused alike.
    if (pointIndex < 0 || pointIndex > 1)
        ThrowDeadlyError("Invalid index");
    if (segment == nullptr)
        ThrowDeadlyError("No segment");
}

bool CommandEditSegment::Execute()
{
    _pSegment->SetPoint(_pointIndex, _newPoint);
    return true;
}

bool CommandEditSegment::Unexecute()
{
    _pSegment->SetPoint(_pointIndex, _oldPoint);
    return true;
}
} // namespace UNDO

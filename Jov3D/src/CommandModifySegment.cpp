/*
 * Switches a segment between two complete sets of values: pen, group, layer and both end points.
 * ValuesOf takes such a set from a segment, and Apply writes every value, so a set must also carry
 * those that are meant to stay the same.
 */
#include <Jov3D/CommandModifySegment.h>

#include <JovFactory/JovSegment.h>

namespace UNDO
{
CommandModifySegment::Values CommandModifySegment::ValuesOf(const JovEntities::JovSegment& segment)
{
    return Values{segment.GetPen(), segment.GetGroup(), segment.GetLayer(), segment.Pt0(), segment.Pt1()};
}

CommandModifySegment::CommandModifySegment(const int& id, JovEntities::JovFactoryBase* factory,
                                           JovEntities::JovSegment* segment, const Values& oldValues,
                                           const Values& newValues)
    : Command(id, factory), _pSegment(segment), _old(oldValues), _new(newValues)
{
    if (_pSegment == nullptr)
        ThrowDeadlyError("Invalid segment");
}

bool CommandModifySegment::Apply(const Values& values)
{
    _pSegment->SetPen(values.pen);
    _pSegment->SetGroup(values.group);
    _pSegment->SetLayer(values.layer);
    _pSegment->Pt0() = values.p0;
    _pSegment->Pt1() = values.p1;
    return true;
}
} // namespace UNDO

/*
 * Switches an arc between two complete sets of values: pen, group, layer and geometry. ValuesOf
 * takes such a set from an arc. Apply writes all of it, not just the differences, so both sets
 * must be complete even if only the radius changes.
 */
#include <Jov3D/CommandModifyArc.h>

#include <JovFactory/JovArc.h>

namespace UNDO
{
CommandModifyArc::Values CommandModifyArc::ValuesOf(const JovEntities::JovArc& arc)
{
    return Values{arc.GetPen(), arc.GetGroup(), arc.GetLayer(), arc.Center(), arc.Radius(), arc.Angle0(), arc.Angle1()};
}

CommandModifyArc::CommandModifyArc(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovArc* arc,
                                   const Values& oldValues, const Values& newValues)
    : Command(id, factory), _pArc(arc), _old(oldValues), _new(newValues)
{
    if (_pArc == nullptr)
        ThrowDeadlyError("Invalid arc");
}

bool CommandModifyArc::Apply(const Values& values)
{
    _pArc->SetPen(values.pen);
    _pArc->SetGroup(values.group);
    _pArc->SetLayer(values.layer);
    _pArc->Center() = values.center;
    _pArc->Radius() = values.radius;
    _pArc->Angle0() = values.angle0;
    _pArc->Angle1() = values.angle1;
    return true;
}
} // namespace UNDO

#pragma once

#include <Jov3D/Command.h>

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovArc;
class JovGroup;
class JovLayer;
class JovPen;
} // namespace JovEntities

namespace UNDO
{
// Sets the pen, group, layer, centre, radius and angles of an arc; undo sets the old ones back.
class CommandModifyArc : public Command
{
public:
    struct Values
    {
        const JovEntities::JovPen* pen;
        const JovEntities::JovGroup* group;
        const JovEntities::JovLayer* layer;
        Point_2 center;
        double radius;
        double angle0;
        double angle1;
    };
    static Values ValuesOf(const JovEntities::JovArc& arc);

    // Throws DeadlyCommandError for a null arc.
    CommandModifyArc(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovArc* arc,
                     const Values& oldValues, const Values& newValues);

    bool Execute() override { return Apply(_new); }
    bool Unexecute() override { return Apply(_old); }
    std::string GetName() const override { return "Modify arc"; }

private:
    bool Apply(const Values& values);

    JovEntities::JovArc* _pArc;
    Values _old;
    Values _new;
};
} // namespace UNDO

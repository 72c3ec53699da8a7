#pragma once

#include <Jov3D/Command.h>

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovGroup;
class JovLayer;
class JovPen;
class JovSegment;
} // namespace JovEntities

namespace UNDO
{
// Sets the pen, group, layer and both points of a segment; undo sets the old ones back.
class CommandModifySegment : public Command
{
public:
    struct Values
    {
        const JovEntities::JovPen* pen;
        const JovEntities::JovGroup* group;
        const JovEntities::JovLayer* layer;
        Point_2 p0;
        Point_2 p1;
    };
    // The values a segment has now.
    static Values ValuesOf(const JovEntities::JovSegment& segment);

    // Throws DeadlyCommandError for a null segment.
    CommandModifySegment(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovSegment* segment,
                         const Values& oldValues, const Values& newValues);

    bool Execute() override { return Apply(_new); }
    bool Unexecute() override { return Apply(_old); }
    std::string GetName() const override { return "Modify segment"; }

private:
    bool Apply(const Values& values);

    JovEntities::JovSegment* _pSegment;
    Values _old;
    Values _new;
};
} // namespace UNDO

#pragma once

#include <Jov3D/Command.h>

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovSegment;
}

namespace UNDO
{
// Moves one end point of a segment; undo puts it back.
class CommandEditSegment : public Command
{
public:
    // Throws DeadlyCommandError "Invalid index" for an index other than 0 or 1, and for a null
    // segment.
    CommandEditSegment(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovSegment* segment,
                       const int& pointIndex, const Point_2& oldPoint, const Point_2& newPoint);

    bool Execute() override;
    bool Unexecute() override;
    std::string GetName() const override { return "Segment edit"; }

private:
    JovEntities::JovSegment* _pSegment;
    int _pointIndex;
    Point_2 _oldPoint;
    Point_2 _newPoint;
};
} // namespace UNDO

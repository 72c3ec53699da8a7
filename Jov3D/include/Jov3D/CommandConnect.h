#pragma once

#include <Jov3D/Command.h>

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovSegment;
}

namespace UNDO
{
// Moves one end of a segment (end 0 the first point, any other value the second) to a new point.
class CommandConnect1Segment : public Command
{
public:
    // The old end point is read from the segment now; a null segment throws DeadlyCommandError.
    CommandConnect1Segment(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovSegment* segment,
                           const int& end, const Point_2& newPoint);

    bool Execute() override;
    bool Unexecute() override;
    std::string GetName() const override { return "Connect"; }

private:
    JovEntities::JovSegment* _pSegment;
    int _end;
    Point_2 _oldPoint;
    Point_2 _newPoint;
};

// Moves one end of each of two segments to a common point.
class CommandConnect2Segments : public Command
{
public:
    // The old end points are read from the segments now; a null segment throws DeadlyCommandError.
    CommandConnect2Segments(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovSegment* first,
                            const int& firstEnd, JovEntities::JovSegment* second, const int& secondEnd,
                            const Point_2& newPoint);

    bool Execute() override;
    bool Unexecute() override;
    std::string GetName() const override { return "Connect segments"; }

private:
    JovEntities::JovSegment* _pFirst;
    JovEntities::JovSegment* _pSecond;
    int _firstEnd;
    int _secondEnd;
    Point_2 _oldFirst;
    Point_2 _oldSecond;
    Point_2 _newPoint;
};
} // namespace UNDO

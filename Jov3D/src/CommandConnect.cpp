/*
 * Moves one end of a segment, or one end of each of two segments, to a common point, and back. The
 * old positions are read in the constructors, so a command has to be built before the ends are
 * moved. End 0 is Pt0; any other number is Pt1.
 */
#include <Jov3D/CommandConnect.h>

#include <JovFactory/JovSegment.h>

namespace UNDO
{
namespace
{
// Returns a reference into the segment, so assigning to the result moves the end itself.
Point_2& EndOf(JovEntities::JovSegment& segment, const int& end) { return end == 0 ? segment.Pt0() : segment.Pt1(); }

// The read-only counterpart of EndOf: it returns a copy, which stays as it was when the end moves
// later.
Point_2 EndValue(const JovEntities::JovSegment& segment, const int& end)
{
    return end == 0 ? segment.Pt0() : segment.Pt1();
}
} // namespace

CommandConnect1Segment::CommandConnect1Segment(const int& id, JovEntities::JovFactoryBase* factory,
                                               JovEntities::JovSegment* segment, const int& end,
                                               const Point_2& newPoint)
    : Command(id, factory), _pSegment(segment), _end(end), _newPoint(newPoint)
{
    if (_pSegment == nullptr)
        ThrowDeadlyError("Invalid segment");
    _oldPoint = EndValue(*_pSegment, _end);
}

bool CommandConnect1Segment::Execute()
{
    return Guarded([&] { EndOf(*_pSegment, _end) = _newPoint; });
}

bool CommandConnect1Segment::Unexecute()
{
    return Guarded([&] { EndOf(*_pSegment, _end) = _oldPoint; });
}

CommandConnect2Segments::CommandConnect2Segments(const int& id, JovEntities::JovFactoryBase* factory,
                                                 JovEntities::JovSegment* first, const int& firstEnd,
                                                 JovEntities::JovSegment* second, const int& secondEnd,
                                                 const Point_2& newPoint)
    : Command(id, factory), _pFirst(first), _pSecond(second), _firstEnd(firstEnd), _secondEnd(secondEnd),
      _newPoint(newPoint)
{
    if (_pFirst == nullptr || _pSecond == nullptr)
        ThrowDeadlyError("Invalid segment");
    // Both ends are read before Execute writes either of them, so each keeps its own old position
    // although both get the same new one.
    _oldFirst = EndValue(*_pFirst, _firstEnd);
    _oldSecond = EndValue(*_pSecond, _secondEnd);
}

bool CommandConnect2Segments::Execute()
{
    return Guarded([&] {
        EndOf(*_pFirst, _firstEnd) = _newPoint;
        EndOf(*_pSecond, _secondEnd) = _newPoint;
    });
}

bool CommandConnect2Segments::Unexecute()
{
    return Guarded([&] {
        EndOf(*_pFirst, _firstEnd) = _oldFirst;
        EndOf(*_pSecond, _secondEnd) = _oldSecond;
    });
}
} // namespace UNDO

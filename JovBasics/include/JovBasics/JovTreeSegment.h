#pragma once

#include <JovBasics/JovKernel.h>

#include <string>

namespace JovBasics
{
class JovTree;
class JovTreePoint;

// An edge of the segment graph between two points (not owned), with the line type of the
// drawn line it came from. Only the tree creates segments; a segment attaches itself to both
// ends when created and detaches itself when destroyed.
class JovTreeSegment
{
public:
    // A copy points to the same ends but is not attached to them.
    JovTreeSegment(const JovTreeSegment& other);
    JovTreeSegment& operator=(const JovTreeSegment& other);
    virtual ~JovTreeSegment();

    const unsigned char& GetType() const { return _type; }
    // 0 the first point, 1 the second, null otherwise.
    JovTreePoint* GetPoint(int i) const { return i == 0 ? _first : i == 1 ? _second : nullptr; }
    // Null when point is not an end.
    JovTreePoint* GetOtherPoint(const JovTreePoint* point) const;
    bool HasPoint(const JovTreePoint* point) const { return point != nullptr && (point == _first || point == _second); }
    bool IsValid() const { return _first != nullptr && _second != nullptr; }
    Segment_2 GetSegment() const;

    JovTreePoint* GetLeftPoint() const;
    JovTreePoint* GetBottomPoint() const;
    // Within tolerance (as a ratio of the two extents) of the y axis.
    bool IsVertical(const double& tolerance) const;
    // Within tolerance (as a ratio of the two extents) of the x axis.
    bool IsHorizontal(const double& tolerance) const;
    bool IsConnectedEdge() const;
    bool IsConnectedTo(const JovTreeSegment* segment) const;
    bool IsDegenerate(const double& tolerance) const;
    // The first end, then the second, closer than tolerance to point; null when neither is.
    JovTreePoint* GetCloseExtremity(const Point_2& point, const double& tolerance) const;

    // Same type, a shared end, and continuing each other within angleTolerance radians.
    static bool AreMergeable(const JovTreeSegment& s1, const JovTreeSegment& s2, const double& angleTolerance);
    static bool AreMergeable(const JovTreeSegment* s1, const JovTreeSegment* s2, const double& angleTolerance);
    // The single crossing of the two segments lengthened by tolerance at both ends.
    static bool Intersect(const JovTreeSegment& s1, const JovTreeSegment& s2, Point_2& out, const double& tolerance);

    std::string ToString() const;

private:
    friend class JovTree;
    friend class JovTreePoint;

    JovTreeSegment(JovTreePoint* first, JovTreePoint* second, const unsigned char& type);

    JovTreePoint* _first;
    JovTreePoint* _second;
    unsigned char _type;
    bool _done;
    // Position in the tree's segment list, kept by the tree.
    std::size_t _index = 0;
};
} // namespace JovBasics

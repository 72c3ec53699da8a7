#pragma once

#include <JovBasics/JovKernel.h>

#include <boost/container/small_vector.hpp>

#include <string>
#include <vector>

namespace JovBasics
{
class JovTree;
class JovTreeSegment;

// A node of the segment graph: a position and the segments that end there (not owned).
// Only the tree creates points.
class JovTreePoint
{
public:
    JovTreePoint(const JovTreePoint& other) = default;
    JovTreePoint& operator=(const JovTreePoint& other) = default;
    // A point that segments still end at is a broken graph; it is logged, then destroyed.
    virtual ~JovTreePoint();

    const unsigned int& GetId() const { return _id; }
    Point_2 GetPoint() const { return _point; }

    void AttachSegment(JovTreeSegment* segment);
    // Removes the first occurrence only.
    void DetachSegment(JovTreeSegment* segment);
    bool HasSegment(const JovTreeSegment* segment) const;
    // Null when i is outside the list.
    JovTreeSegment* GetSegment(int i);
    std::size_t GetNoSegments() const { return _segments.size(); }

    bool IsDegenerate() const { return _segments.empty(); }
    bool IsDisconnectedExtremity() const { return _segments.size() == 1; }
    bool IsSimpleNode() const { return _segments.size() == 2; }
    bool IsNode() const { return _segments.size() >= 2; }

    // Hands every segment over to other (appended in order); this point is left with none.
    void ReplaceWith(JovTreePoint* other);

    // Distinct points closer than tolerance.
    static bool AreMergeable(const JovTreePoint* a, const JovTreePoint* b, const double& tolerance);
    // The segments of a's list that end at b, in a's order (kept inline: every merge of two
    // points asks).
    typedef boost::container::small_vector<JovTreeSegment*, 4> SegmentList;
    static SegmentList GetSegmentsByPoints(const JovTreePoint* a, const JovTreePoint* b);

    std::string ToString() const;

private:
    friend class JovTree;
    friend class JovTreeSegment;

    JovTreePoint(const unsigned int& id, const Point_2& point);

    unsigned int _id;
    // Beside the id, where it takes no room of its own: a sheet holds hundreds of thousands of points.
    bool _done;
    Point_2 _point;
    // Most nodes of a drawing join at most four segments: those need no room of their own.
    SegmentList _segments;
    // Position in the tree's point list, kept by the tree.
    std::size_t _index = 0;
};
} // namespace JovBasics

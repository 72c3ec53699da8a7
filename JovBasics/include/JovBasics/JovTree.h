#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/JovTreePoint.h>
#include <JovBasics/JovTreeSegment.h>

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace JovBasics
{
// Turns loose typed 2D segments into a clean planar graph: near ends merged, segments split
// where others end on or cross them, lines drawn more than once kept once, straight chains joined, dangling branches
// pruned, the result sorted with cut lines (type 1) first.
//
// The passes give the result of scanning the lists in order and starting again after every
// change, but find their candidates through spatial grids, so a sheet of tens of thousands of
// segments builds in well under a second.
class JovTree
{
public:
    JovTree();
    // Duplicates the points and segments with their links.
    JovTree(const JovTree& other);
    JovTree& operator=(const JovTree& other);
    virtual ~JovTree();

    void Clear();
    // Adds the segment as given, with a point at each end (the target's point first); nothing
    // is merged until Build.
    void InsertSegment(const Segment_2& segment, const unsigned char& type);
    void Build(const double& distanceTolerance, const double& angleTolerance);

    unsigned int GetNoPoints() const;
    unsigned int GetNoSegments() const;
    // Segments the last Build dropped because another one joins the same two points.
    unsigned int GetNoMergedDuplicates() const { return static_cast<unsigned int>(_noMergedDuplicates); }
    // Segments the last Build cut in two where other lines cross or end on them.
    std::size_t GetNoSplits() const { return _noSplits; }
    // Throws std::out_of_range "Index is out of bounds" past the last segment.
    void GetSegment(const unsigned int& index, Segment_2& segment, unsigned char& type) const;
    std::string GetSegmentDescription(const unsigned int& index);
    std::string ToString() const;

private:
    JovTreePoint* InsertPoint(const Point_2& point);
    JovTreeSegment* InsertSegment(JovTreePoint* first, JovTreePoint* second, const unsigned char& type);
    // Replaces segment by (first, point) and (point, second); returns the two halves.
    std::pair<JovTreeSegment*, JovTreeSegment*> SplitSegment(JovTreeSegment* segment, JovTreePoint* point);
    void ReplacePointWith(JovTreePoint* oldPoint, JovTreePoint* newPoint);
    // Removal leaves a hole in the list, closed by Compact, so that a pass removes in O(1).
    void RemoveSegment(JovTreeSegment* segment);
    void RemovePoint(JovTreePoint* point);
    void Compact();
    void ToLogFile(const std::string& title) const;
    const JovTreeSegment* CheckedSegment(const unsigned int& index) const;
    void CopyFrom(const JovTree& other);
    // The same graph in fresh room, in list order, after a pass that dropped many of its points
    // and segments: later passes walk it in that order, and new segments would otherwise take
    // the room left scattered.
    void Relayout();

    // The passes of Build after the halves were joined; false, with the graph left half done,
    // when the halves joined turn out to meet other lines. titled tells whether the title after
    // the point merging was written, and is set when it is.
    bool Passes(const double& distanceTolerance, const double& angleTolerance, bool& titled);
    // A line drawn as two overlapping pieces, the second inserted right after the first, is
    // one segment before the points are merged: the pieces' loose ends would double the points
    // to merge and the segments to join. Only in a graph as inserted, which given receives so
    // that it can be built again without; true when any line was joined.
    bool JoinDrawnHalves(const double& distanceTolerance, std::vector<std::pair<Segment_2, unsigned char>>& given);
    static bool DrawnHalves(const JovTreeSegment& s, const JovTreeSegment& t, const double& distanceTolerance);
    // Whether each line joined early is still whole and joins two points no other segment joins.
    bool HalvesStillAlone() const;
    // False when a loose end of the halves joined early lies near another point: merged with
    // it, as it would have been, the line would differ.
    bool MergePoints(const double& distanceTolerance);
    // Segments of one type that run along one line and overlap become one spanning both;
    // returns how many were taken into another.
    // apart is set, and the pass left half done, when a line joined early meets a partner in a
    // way its two pieces would not have.
    std::size_t JoinOverlappingSegments(const double& distanceTolerance, bool& apart);
    // Stretches keep over gone's stretch and removes gone.
    void SpanBoth(JovTreeSegment* keep, JovTreeSegment* gone);
    // The ends SpanBoth gives keep.
    static std::pair<JovTreePoint*, JovTreePoint*> SpanEnds(const JovTreeSegment& keep, const JovTreeSegment& gone);
    void AddSegmentSplittingForNearPoints(const double& distanceTolerance);
    struct Meeting;
    // What the splitting pass does with s and a later segment t.
    static Meeting Meet(const JovTreeSegment& s, const JovTreeSegment& t, const double& distanceTolerance);
    // An end of a lying on b away from b's ends, when the two run along one line; null if none.
    static JovTreePoint* EndAlong(const JovTreeSegment& a, const JovTreeSegment& b, const double& distanceTolerance);
    // Keeps the first of the segments joining the same two points, with a fold type when any of
    // them has one; returns how many went.
    std::size_t RemoveDuplicateSegments();
    void MergeColinearSegments(const double& angleTolerance);
    void MergeSegmentsAtPoint(JovTreePoint* point);
    void RemoveDisconnectedSegments();
    void SortByTypeAndPosition();

    // Room for the tree's points or segments, taken from blocks of many and given back all at
    // once: a sheet's build makes and drops tens of thousands of them, one heap call each would
    // cost more than the passes. Room of a destroyed object is reused first; it holds the link to
    // the next such room, so a pass that drops most of the points needs no list of its own. The
    // blocks outlive Release for the next drawing: a builder clears its tree on every rebuild,
    // and blocks handed back to the system would be faulted in page by page again.
    template <class T>
    class Store
    {
        static_assert(sizeof(T) >= sizeof(void*) && alignof(T) >= alignof(void*), "a free room holds a link");

    public:
        // Room for one T, to build in place.
        void* Take()
        {
            if (_free != nullptr)
            {
                void* room = _free;
                _free = *static_cast<void**>(room);
                return room;
            }
            if (_used == kBlock)
            {
                ++_current;
                _used = 0;
            }
            if (_current == _blocks.size())
                // Left unset: every room is built in before it is read.
                _blocks.push_back(std::unique_ptr<Slot[]>(new Slot[kBlock]));
            return &_blocks[_current][_used++];
        }
        // The room of an object already destroyed.
        void GiveBack(void* room)
        {
            *static_cast<void**>(room) = _free;
            _free = room;
        }
        // Every object must have been destroyed; their room is taken again from the first block.
        void Release()
        {
            _free = nullptr;
            _current = 0;
            _used = 0;
        }

    private:
        static constexpr std::size_t kBlock = 1024;
        struct alignas(T) Slot
        {
            unsigned char bytes[sizeof(T)];
        };
        std::vector<std::unique_ptr<Slot[]>> _blocks;
        // The block being filled and how much of it is.
        std::size_t _current = 0;
        std::size_t _used = 0;
        void* _free = nullptr;
    };
    void DestroyPoint(JovTreePoint* point);
    void DestroySegment(JovTreeSegment* segment);

    Store<JovTreePoint> _pointStore;
    Store<JovTreeSegment> _segmentStore;
    // What Relayout copies into: the stores the graph left last time, kept for their blocks.
    Store<JovTreePoint> _sparePointStore;
    Store<JovTreeSegment> _spareSegmentStore;
    std::vector<JovTreePoint*> _points;
    std::vector<JovTreeSegment*> _segments;
    // Live entries of the lists (holes left by removals are not counted).
    std::size_t _noPoints = 0;
    std::size_t _noSegments = 0;
    std::size_t _noMergedDuplicates = 0;
    std::size_t _noSplits = 0;
    // The lines joined early from two pieces, until the joining pass has passed them: the
    // segment they became (its index before the points were merged) and the pieces' loose ends.
    struct Halves
    {
        JovTreeSegment* joined;
        std::size_t slot;
        Point_2 firstEnd;
        Point_2 secondStart;
    };
    std::vector<Halves> _halves;
    // The drawing as inserted while lines are joined early, its room kept for the next build.
    std::vector<std::pair<Segment_2, unsigned char>> _given;
    // Nothing but insertions since the tree was made or cleared.
    bool _asInserted = true;
};
} // namespace JovBasics

#include <JovBasics/JovTree.h>

#include <JovBasics/SpatialHashGrid.h>

#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <tuple>
#include <locale>
#include <memory>
#include <queue>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace JovBasics
{
namespace
{
const char* const kLogFunction = "JovBasics::JovTree::ToLogFile";
const char* const kPruneFunction = "JovBasics::JovTree::RemoveDisconnectedSegments";

Bbox_2 Grown(const Bbox_2& box, const double& by)
{
    return Bbox_2(box.xmin() - by, box.ymin() - by, box.xmax() + by, box.ymax() + by);
}

Bbox_2 EmptyBox()
{
    const double big = std::numeric_limits<double>::max();
    return Bbox_2(big, big, -big, -big);
}

// The box of the segment, without making the segment.
Bbox_2 SegmentBox(const JovTreeSegment& s)
{
    const Point_2& a = s.GetPoint(0)->GetPoint();
    const Point_2& b = s.GetPoint(1)->GetPoint();
    return Bbox_2(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

// The mean length of the live segments, the typical size of a segment grid's items.
double MeanLength(const std::vector<JovTreeSegment*>& segments)
{
    double total = 0.0;
    std::size_t live = 0;
    for (const JovTreeSegment* s : segments)
        if (s != nullptr)
        {
            total += std::sqrt(s->GetSegment().squared_length());
            ++live;
        }
    return live == 0 ? 0.0 : total / static_cast<double>(live);
}

// A typical item size for a grid of about this many filings over extent: at least typical, and
// large enough that the extent has at most three cells per filing, so the grid takes its dense
// table instead of a hashed lookup on every cell filed and searched (stretches of lines shorter than
// the whole lines would otherwise spread a sheet over many more cells). The cells only decide
// which candidates a query meets, never which it finds.
double DenseSize(const Bbox_2& extent, const double& typical, const std::size_t& filings)
{
    const double w = extent.xmax() - extent.xmin(), h = extent.ymax() - extent.ymin();
    if (filings == 0 || !(w >= 0.0) || !(h >= 0.0) || !std::isfinite(w) || !std::isfinite(h))
        return typical;
    const double n = static_cast<double>(filings);
    // (w / c + 1) * (h / c + 1) = w h / c^2 + (w + h) / c + 1, each term at most n.
    return std::max({typical, std::sqrt(w * h / n), (w + h) / n});
}

// From p to the line through s's ends, which must differ.
double SquaredDistanceToLine(const Point_2& p, const JovTreeSegment& s)
{
    const Point_2& a = s.GetPoint(0)->GetPoint();
    const Point_2& b = s.GetPoint(1)->GetPoint();
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double cross = dx * (p.y() - a.y()) - dy * (p.x() - a.x());
    return cross * cross / (dx * dx + dy * dy);
}

// A set of 64-bit keys other than ~0 in one open-addressed table (linear probing): the splitting
// pass asks it once per cut and candidate, where a node per key would cost an allocation each and
// a walk over all of them to free.
class KeySet
{
public:
    void Insert(const std::uint64_t& key)
    {
        if (2 * (_size + 1) > _slots.size())
            Grow();
        std::uint64_t& slot = _slots[SlotOf(key)];
        if (slot == kEmpty)
        {
            slot = key;
            ++_size;
        }
    }
    bool Contains(const std::uint64_t& key) const { return !_slots.empty() && _slots[SlotOf(key)] == key; }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
    std::size_t SlotOf(const std::uint64_t& key) const
    {
        const std::size_t mask = _slots.size() - 1;
        std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
        std::size_t i = static_cast<std::size_t>(h ^ (h >> 29)) & mask;
        while (_slots[i] != key && _slots[i] != kEmpty)
            i = (i + 1) & mask;
        return i;
    }
    void Grow()
    {
        std::vector<std::uint64_t> old(std::max<std::size_t>(64, 2 * _slots.size()), kEmpty);
        std::swap(old, _slots);
        for (const std::uint64_t& key : old)
            if (key != kEmpty)
                _slots[SlotOf(key)] = key;
    }
    std::vector<std::uint64_t> _slots;
    std::size_t _size = 0;
};

// Calls f with boxes that together hold the segment's box grown by grow wherever the segment
// runs, each piece about step long along it, so that the cells filed and searched for a long
// slanted line are those along it rather than all those of its box. A segment of a few steps is
// one box, its grown box; the points between pieces are rounded off the line, which a margin
// many times the rounding takes back in.
template <class F>
void AlongSegment(const JovTreeSegment& s, const double& grow, const double& step, F&& f)
{
    const Point_2& a = s.GetPoint(0)->GetPoint();
    const Point_2& b = s.GetPoint(1)->GetPoint();
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double pieces = step > 0.0 ? std::floor(std::max(std::fabs(dx), std::fabs(dy)) / step) : 0.0;
    if (!(pieces >= 2.0))
    {
        f(Grown(SegmentBox(s), grow));
        return;
    }
    const std::size_t n = static_cast<std::size_t>(std::min(pieces, 4096.0));
    const double margin =
        grow + 1e-9 * std::max({std::fabs(a.x()), std::fabs(a.y()), std::fabs(b.x()), std::fabs(b.y()), 1.0});
    double px = a.x(), py = a.y();
    for (std::size_t k = 1; k <= n; ++k)
    {
        const double t = static_cast<double>(k) / static_cast<double>(n);
        const double qx = k == n ? b.x() : a.x() + dx * t;
        const double qy = k == n ? b.y() : a.y() + dy * t;
        f(Bbox_2(std::min(px, qx) - margin, std::min(py, qy) - margin, std::max(px, qx) + margin,
                 std::max(py, qy) + margin));
        px = qx;
        py = qy;
    }
}

// A segment's line, to pass over the boxes of segments that cannot meet it in the splitting pass:
// a box wholly on one side of the line, further from it than twice the tolerance, holds no point
// of a segment that crosses the segment lengthened by the tolerance (its ends would lie on one
// side, as JovTreeSegment::Intersect settles first) or that has an end within the tolerance of it
// or along it. The test asks for twice that distance, so that rounding never decides it, and is
// left out where the tolerance is too small against the coordinates for that.
class FarSide
{
public:
    FarSide(const JovTreeSegment& s, const double& tolerance, const bool& enabled)
        : _p(s.GetPoint(0)->GetPoint()), _dx(s.GetPoint(1)->GetPoint().x() - _p.x()),
          _dy(s.GetPoint(1)->GetPoint().y() - _p.y())
    {
        const double length = std::sqrt(_dx * _dx + _dy * _dy);
        _far = enabled && length > 0.0 ? 4.0 * std::fabs(tolerance) * (1.0 + 1e-9) * length
                                       : std::numeric_limits<double>::infinity();
    }
    bool Holds(const Bbox_2& box) const
    {
        // The cross product with the line's direction is linear in the point, so its least and
        // greatest over the box are at corners.
        const double low = _dx * ((_dx >= 0.0 ? box.ymin() : box.ymax()) - _p.y()) -
                           _dy * ((_dy >= 0.0 ? box.xmax() : box.xmin()) - _p.x());
        const double high = _dx * ((_dx >= 0.0 ? box.ymax() : box.ymin()) - _p.y()) -
                            _dy * ((_dy >= 0.0 ? box.xmin() : box.xmax()) - _p.x());
        return low > _far || high < -_far;
    }

private:
    Point_2 _p;
    double _dx, _dy;
    double _far;
};

// How many threads InChunks uses for count items: one for a small graph, where starting threads
// costs more than it saves (and a busy machine may start them late), else up to kMaxChunks. The
// passes that search ahead do about half their work twice, which only pays on many threads.
// A drawing has about twice as many points as segments, so the point pass starts threads from
// twice as many items, at the size of drawing where the segment passes do (below it, on a busy
// machine, waiting for the threads to start cost more than the search they share).
constexpr std::size_t kMaxChunks = 8;
constexpr std::size_t kParallelFrom = 16384;
constexpr std::size_t kParallelPointsFrom = 2 * kParallelFrom;
// Segments from which a graph left scattered is laid out again (a megabyte or two of points and
// segments, past what the caches nearest a core hold).
constexpr std::size_t kRelayoutFrom = 16384;
std::size_t ChunksFor(const std::size_t& count, const std::size_t& parallelFrom = kParallelFrom)
{
    if (count < parallelFrom)
        return 1;
    // Asked once: the answer reads system files, which a small build would pay for on every pass.
    static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min(cores, kMaxChunks);
}

// Runs work(begin, end, chunk) over [0, count) in ChunksFor(count) contiguous chunks, each on
// its own thread. Each chunk writes only its own results, so what the caller makes of them does
// not depend on how many threads ran.
template <class F>
void InChunks(const std::size_t& count, F&& work, const std::size_t& parallelFrom = kParallelFrom)
{
    const std::size_t chunks = ChunksFor(count, parallelFrom);
    if (chunks <= 1)
    {
        work(std::size_t(0), count, std::size_t(0));
        return;
    }
    const std::size_t step = (count + chunks - 1) / chunks;
    std::vector<std::exception_ptr> failures(chunks);
    std::vector<std::thread> threads;
    const auto run = [&](const std::size_t& chunk) {
        try
        {
            work(std::min(count, chunk * step), std::min(count, (chunk + 1) * step), chunk);
        }
        catch (...)
        {
            failures[chunk] = std::current_exception();
        }
    };
    for (std::size_t chunk = 1; chunk < chunks; ++chunk)
        threads.emplace_back(run, chunk);
    run(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

// Room, taken on the calling thread, for what each of InChunks' threads lists about its share of
// count items (about perItem entries each): what a short-lived thread allocates comes from its
// own arena, which is trimmed back to the system when freed, and the next build would fault the
// pages in again.
void ReserveShares(std::vector<std::vector<std::size_t>>& lists, const std::size_t& count, const std::size_t& perItem,
                   const std::size_t& parallelFrom = kParallelFrom)
{
    const std::size_t chunks = ChunksFor(count, parallelFrom);
    const std::size_t step = (count + chunks - 1) / chunks;
    for (std::size_t chunk = 0; chunk < chunks && chunk < lists.size(); ++chunk)
        lists[chunk].reserve(perItem * step);
}

// A strict weak order even with NaN coordinates (NaN after every number), so sorting never
// runs off the end of the list.
bool Before(const double& a, const double& b)
{
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}
} // namespace

JovTree::JovTree() = default;

JovTree::JovTree(const JovTree& other) { CopyFrom(other); }

JovTree& JovTree::operator=(const JovTree& other)
{
    if (this != &other)
    {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

JovTree::~JovTree() { Clear(); }

void JovTree::CopyFrom(const JovTree& other)
{
    std::vector<JovTreePoint*> points;
    std::vector<JovTreeSegment*> segments;
    points.reserve(other._points.size());
    segments.reserve(other._segments.size());
    for (const JovTreePoint* p : other._points)
        if (p != nullptr)
            points.push_back(new (_pointStore.Take()) JovTreePoint(*p));
    // The other tree's lists have holes only inside a pass, so its indices address them here.
    for (const JovTreeSegment* s : other._segments)
        if (s != nullptr)
        {
            JovTreeSegment* copy = new (_segmentStore.Take()) JovTreeSegment(*s);
            copy->_first = points[s->_first->_index];
            copy->_second = points[s->_second->_index];
            segments.push_back(copy);
        }
    for (JovTreePoint* p : points)
        for (JovTreeSegment*& s : p->_segments)
            s = segments[s->_index];
    _points = std::move(points);
    _segments = std::move(segments);
    _noPoints = _points.size();
    _noSegments = _segments.size();
    _noMergedDuplicates = other._noMergedDuplicates;
    _noSplits = other._noSplits;
    _asInserted = false;
    Compact();
}

void JovTree::Relayout()
{
    JovTree fresh;
    std::swap(fresh._pointStore, _sparePointStore);
    std::swap(fresh._segmentStore, _spareSegmentStore);
    fresh.CopyFrom(*this);
    std::swap(_points, fresh._points);
    std::swap(_segments, fresh._segments);
    std::swap(_pointStore, fresh._pointStore);
    std::swap(_segmentStore, fresh._segmentStore);
    // The scattered copies go; their blocks serve the next relayout.
    fresh.Clear();
    std::swap(fresh._pointStore, _sparePointStore);
    std::swap(fresh._segmentStore, _spareSegmentStore);
}

void JovTree::Clear()
{
    // Everything goes: segments need not detach from their ends one by one, nor points check
    // that none is left, and the room goes back to the stores all at once.
    for (JovTreeSegment* s : _segments)
        if (s != nullptr)
        {
            s->_first = s->_second = nullptr;
            s->~JovTreeSegment();
        }
    for (JovTreePoint* p : _points)
        if (p != nullptr)
        {
            p->_segments.clear();
            p->~JovTreePoint();
        }
    _segments.clear();
    _points.clear();
    _segmentStore.Release();
    _pointStore.Release();
    _noPoints = 0;
    _noSegments = 0;
    _noMergedDuplicates = 0;
    _noSplits = 0;
    _halves.clear();
    _asInserted = true;
}

void JovTree::InsertSegment(const Segment_2& segment, const unsigned char& type)
{
    JovTreePoint* target = InsertPoint(segment.target());
    JovTreePoint* source = InsertPoint(segment.source());
    InsertSegment(source, target, type);
}

JovTreePoint* JovTree::InsertPoint(const Point_2& point)
{
    JovTreePoint* p = new (_pointStore.Take()) JovTreePoint(static_cast<unsigned int>(_noPoints), point);
    p->_index = _points.size();
    _points.push_back(p);
    ++_noPoints;
    return p;
}

JovTreeSegment* JovTree::InsertSegment(JovTreePoint* first, JovTreePoint* second, const unsigned char& type)
{
    JovTreeSegment* s = new (_segmentStore.Take()) JovTreeSegment(first, second, type);
    s->_index = _segments.size();
    _segments.push_back(s);
    ++_noSegments;
    return s;
}

std::pair<JovTreeSegment*, JovTreeSegment*> JovTree::SplitSegment(JovTreeSegment* segment, JovTreePoint* point)
{
    JovTreeSegment* a = InsertSegment(segment->_first, point, segment->_type);
    JovTreeSegment* b = InsertSegment(point, segment->_second, segment->_type);
    RemoveSegment(segment);
    ++_noSplits;
    return {a, b};
}

void JovTree::ReplacePointWith(JovTreePoint* oldPoint, JovTreePoint* newPoint)
{
    for (JovTreeSegment* shrinking : JovTreePoint::GetSegmentsByPoints(oldPoint, newPoint))
        RemoveSegment(shrinking);
    oldPoint->ReplaceWith(newPoint);
    RemovePoint(oldPoint);
}

void JovTree::RemoveSegment(JovTreeSegment* segment)
{
    _segments[segment->_index] = nullptr;
    DestroySegment(segment);
    --_noSegments;
}

void JovTree::RemovePoint(JovTreePoint* point)
{
    _points[point->_index] = nullptr;
    DestroyPoint(point);
    --_noPoints;
}

void JovTree::DestroyPoint(JovTreePoint* point)
{
    point->~JovTreePoint();
    _pointStore.GiveBack(point);
}

void JovTree::DestroySegment(JovTreeSegment* segment)
{
    segment->~JovTreeSegment();
    _segmentStore.GiveBack(segment);
}

void JovTree::Compact()
{
    _points.erase(std::remove(_points.begin(), _points.end(), nullptr), _points.end());
    for (std::size_t i = 0; i < _points.size(); ++i)
        _points[i]->_index = i;
    _segments.erase(std::remove(_segments.begin(), _segments.end(), nullptr), _segments.end());
    for (std::size_t i = 0; i < _segments.size(); ++i)
        _segments[i]->_index = i;
}

unsigned int JovTree::GetNoPoints() const { return static_cast<unsigned int>(_noPoints); }
unsigned int JovTree::GetNoSegments() const { return static_cast<unsigned int>(_noSegments); }

const JovTreeSegment* JovTree::CheckedSegment(const unsigned int& index) const
{
    if (index >= _segments.size())
        throw std::out_of_range("Index is out of bounds");
    return _segments[index];
}

void JovTree::GetSegment(const unsigned int& index, Segment_2& segment, unsigned char& type) const
{
    const JovTreeSegment* s = CheckedSegment(index);
    segment = s->GetSegment();
    type = s->_type;
}

std::string JovTree::GetSegmentDescription(const unsigned int& index)
{
    const JovTreeSegment* s = CheckedSegment(index);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "Segment Id=" << index << " Pts=(" << s->_first->_point.x() << "," << s->_first->_point.y() << ")<->("
        << s->_second->_point.x() << "," << s->_second->_point.y() << ")";
    return out.str();
}

std::string JovTree::ToString() const
{
    // A line joined early still counts as its two pieces until the joining pass, as they
    // would have been.
    return "Number of points : " + std::to_string(_noPoints + 2 * _halves.size()) + " - " +
           " - Number of segments : " + std::to_string(_noSegments + _halves.size()) + " - ";
}

void JovTree::ToLogFile(const std::string& title) const
{
    JOV_LOG(nsCLog::INFO, kLogFunction, title);
    JOV_LOG(nsCLog::INFO, kLogFunction, ToString());
}

void JovTree::Build(const double& distanceTolerance, const double& angleTolerance)
{
    ToLogFile("*** Initial ***");
    bool titled = false;
    if (JoinDrawnHalves(distanceTolerance, _given))
    {
        if (Passes(distanceTolerance, angleTolerance, titled))
            return;
        // Some line joined early meets the others otherwise than its pieces would: the
        // drawing is built again as drawn.
        Clear();
        for (const auto& [segment, type] : _given)
            InsertSegment(segment, type);
    }
    Passes(distanceTolerance, angleTolerance, titled);
}

bool JovTree::Passes(const double& distanceTolerance, const double& angleTolerance, bool& titled)
{
    _asInserted = false;
    _noSplits = 0;
    if (!MergePoints(distanceTolerance) || !HalvesStillAlone())
        return false;
    // Lines drawn twice go before the splitting, which would split both copies; the pieces of
    // lines that overlap only meet as duplicates once split.
    _noMergedDuplicates = RemoveDuplicateSegments();
    Compact();
    if (!titled)
        ToLogFile("*** After MergePoints ***");
    titled = true;
    // A line drawn in overlapping pieces is one line again before the splitting, which would
    // cut every piece where the others end and file the pieces again.
    bool apart = false;
    const std::size_t joined = JoinOverlappingSegments(distanceTolerance, apart);
    if (apart)
        return false;
    _noMergedDuplicates += joined;
    Compact();
    // A small graph stays in the caches however scattered, and the copy would only cost.
    if (4 * joined > _segments.size() && _segments.size() >= kRelayoutFrom)
        Relayout();
    AddSegmentSplittingForNearPoints(distanceTolerance);
    _noMergedDuplicates += RemoveDuplicateSegments();
    Compact();
    ToLogFile("*** After AddSegmentSplittingForNearPoints ***");
    MergeColinearSegments(angleTolerance);
    Compact();
    ToLogFile("*** After MergeColinearSegments ***");
    RemoveDisconnectedSegments();
    Compact();
    ToLogFile("*** After RemoveDisconnectedSegments ***");
    SortByTypeAndPosition();
    ToLogFile("*** After SortByTypeAndPosition ***");
    return true;
}

// The first piece runs from its first end to its loose end; the second starts at its loose end
// inside the first and ends past it, both along the first's line. Whether joining them early
// gives what the passes would is checked as they go.
bool JovTree::DrawnHalves(const JovTreeSegment& s, const JovTreeSegment& t, const double& distanceTolerance)
{
    if (s._type != t._type)
        return false;
    const Point_2& p = s._first->_point;
    const Point_2& a = s._second->_point;
    const Point_2& b = t._first->_point;
    const double ux = a.x() - p.x(), uy = a.y() - p.y();
    const double l2 = ux * ux + uy * uy;
    const auto along = [&](const Point_2& x) { return (x.x() - p.x()) * ux + (x.y() - p.y()) * uy; };
    // Most strokes follow on from the one before or lie elsewhere: settled by one product.
    const double from = along(b);
    if (!(from > 0.0 && from < l2))
        return false;
    const Point_2& q = t._second->_point;
    if (!std::isfinite(l2) || !std::isfinite(b.x()) || !std::isfinite(b.y()) || !std::isfinite(q.x()) ||
        !std::isfinite(q.y()))
        return false;
    const auto off = [&](const Point_2& x) {
        const double cross = ux * (x.y() - p.y()) - uy * (x.x() - p.x());
        return cross * cross / l2;
    };
    const double near = 0.0625 * distanceTolerance * distanceTolerance;
    if (!(along(q) > l2 && off(b) < near && off(q) < near))
        return false;
    // Loose ends near each other or near an end would be merged with it: the pieces would then
    // abut, or one of them shrink.
    const double apart = 4.0 * distanceTolerance * distanceTolerance;
    return CGAL::squared_distance(a, b) > apart && CGAL::squared_distance(p, b) > apart &&
           CGAL::squared_distance(a, q) > apart;
}

bool JovTree::JoinDrawnHalves(const double& distanceTolerance, std::vector<std::pair<Segment_2, unsigned char>>& given)
{
    _halves.clear();
    const std::size_t n = _segments.size();
    // Only a graph as inserted (each segment with its own two points, the target's first) is
    // the same when inserted again.
    if (!_asInserted || !(distanceTolerance > 0.0) || !std::isfinite(distanceTolerance) || n < 2 ||
        _points.size() != 2 * n)
        return false;
    std::vector<std::size_t> pairs;
    for (std::size_t k = 0; k + 1 < n; ++k)
        if (DrawnHalves(*_segments[k], *_segments[k + 1], distanceTolerance))
            pairs.push_back(k++);
    if (pairs.empty())
        return false;
    given.clear();
    given.reserve(n);
    for (const JovTreeSegment* s : _segments)
        given.emplace_back(Segment_2(s->_first->_point, s->_second->_point), s->_type);
    _halves.reserve(pairs.size());
    for (const std::size_t k : pairs)
    {
        JovTreeSegment* s = _segments[k];
        JovTreeSegment* t = _segments[k + 1];
        JovTreePoint* loose = s->_second;
        JovTreePoint* start = t->_first;
        JovTreePoint* end = t->_second;
        _halves.push_back({s, k, loose->_point, start->_point});
        // As inserted, each of the three points holds only its piece: they let go without a
        // search.
        end->_segments[0] = s;
        s->_second = end;
        loose->_segments.clear();
        start->_segments.clear();
        t->_first = t->_second = nullptr;
        RemoveSegment(t);
        RemovePoint(loose);
        RemovePoint(start);
    }
    // The points' list without holes, for the merging; the segments' holes go with the
    // duplicates' removal, as the pieces would have gone in the joining.
    _points.erase(std::remove(_points.begin(), _points.end(), nullptr), _points.end());
    for (std::size_t i = 0; i < _points.size(); ++i)
        _points[i]->_index = i;
    return true;
}

bool JovTree::HalvesStillAlone() const
{
    for (const Halves& h : _halves)
    {
        // Gone when its two ends were merged into one (the pieces would have stayed).
        const JovTreeSegment* s = _segments[h.slot];
        if (s != h.joined)
            return false;
        for (const JovTreeSegment* u : s->_first->_segments)
            if (u != s && u->HasPoint(s->_second))
                return false;
    }
    return true;
}

// Each point in list order takes in every later point closer than d, in list order, keeping
// its own position: the outcome of rescanning from the first point after every merge. Points
// never move here, so on a large sheet every point's later neighbours are found first, all at
// once and on several threads; the merges then go in list order, passing over the points already
// taken in.
//
// Points at one spot (the ends meeting at a node, more so where lines are drawn twice) go
// together: whichever point takes in one of them takes in all that are left, and the first of
// them is the only one left to take in others. So only the first of each spot is filed and
// searched from, and a spot found near brings all its points.
//
// The loose ends of the halves joined early are not in the list: each is filed after the spots
// (never taken in nor searched from by them) and must find no other point closer than d.
bool JovTree::MergePoints(const double& distanceTolerance)
{
    const double reach = std::fabs(distanceTolerance);
    const double d2 = distanceTolerance * distanceTolerance;
    const std::size_t count = _points.size();
    // Indices of 32 bits: the lists below are read at random, and half their size is half the
    // memory fetched and the pages touched.
    using Index = std::uint32_t;
    constexpr Index kNone = std::numeric_limits<Index>::max();
    if (count >= kNone)
        throw std::length_error("JovTree::MergePoints: too many points");
    // For the first point of each spot the next one there, in list order, and so on; kNone
    // ends a chain and marks a point that is not first of its spot.
    std::vector<Index> nextAt(count, kNone);
    std::vector<char> first(count, 0);
    {
        // A point lies at a spot with another only when they are equal and the distance between
        // them counts as near (not with infinite or NaN coordinates, nor without a tolerance).
        const auto spot = [](const JovTreePoint* p) {
            return std::isfinite(p->_point.x()) && std::isfinite(p->_point.y());
        };
        const auto bits = [](const double& v) {
            const double normal = v + 0.0; // -0 and 0 are one spot
            std::uint64_t b;
            std::memcpy(&b, &normal, sizeof b);
            return b;
        };
        // Each point's hash and the part of the table it goes to, worked out on several threads
        // (kLone for a point that is a spot of its own or already done); each part is then filled
        // on its own thread, in list order, and only ever sees its own points.
        constexpr unsigned char kLone = 0xFF;
        const std::size_t parts = d2 > 0.0 ? ChunksFor(count, kParallelPointsFrom) : 1;
        std::vector<std::uint64_t> hashes(d2 > 0.0 ? count : 0);
        std::vector<unsigned char> partOf(count, kLone);
        // How many points each chunk sends to each part.
        std::vector<std::size_t> sent(kMaxChunks * parts, 0);
        InChunks(
            count,
            [&](const std::size_t& begin, const std::size_t& end, const std::size_t& chunk) {
                for (std::size_t i = begin; i < end; ++i)
                {
                    const JovTreePoint* p = _points[i];
                    if (p->_done)
                        continue;
                    if (d2 <= 0.0 || !spot(p))
                    {
                        first[i] = 1;
                        continue;
                    }
                    // Drawn coordinates keep their low bits zero: every bit is mixed in.
                    const std::uint64_t y = bits(p->_point.y());
                    std::uint64_t h = bits(p->_point.x()) ^ ((y << 32) | (y >> 32));
                    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
                    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
                    h ^= h >> 31;
                    hashes[i] = h;
                    const std::size_t part = static_cast<std::uint32_t>(h >> 32) % parts;
                    partOf[i] = static_cast<unsigned char>(part);
                    ++sent[chunk * parts + part];
                }
            },
            kParallelPointsFrom);
        // One table for all parts, taken here rather than on the parts' threads: memory freed
        // by short-lived threads goes back to the system, and the next build faults it in again.
        // Each part has a power of two of slots, at least twice its points, from its offset on.
        std::vector<std::size_t> slotsOf(parts, 16), offset(parts + 1, 0);
        for (std::size_t part = 0; part < parts; ++part)
        {
            std::size_t mine = 0;
            for (std::size_t chunk = 0; chunk < kMaxChunks; ++chunk)
                mine += sent[chunk * parts + part];
            while (slotsOf[part] < 2 * mine)
                slotsOf[part] *= 2;
            offset[part + 1] = offset[part] + slotsOf[part];
        }
        // A slot holds the spot's first point and the high half of its hash, so that probing past
        // other spots reads no point.
        constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
        // Left unset here: each part's thread marks its own slots empty.
        const std::unique_ptr<std::uint64_t[]> tables(d2 > 0.0 ? new std::uint64_t[offset[parts]] : nullptr);
        std::vector<Index> last(d2 > 0.0 ? count : 0, kNone);
        const auto fill = [&](const std::size_t& part) {
            const std::size_t slots = slotsOf[part];
            std::uint64_t* const table = tables.get() + offset[part];
            std::fill(table, table + slots, kEmpty);
            for (std::size_t i = 0; i < count; ++i)
            {
                if (partOf[i] != part)
                    continue;
                const std::uint64_t h = hashes[i];
                const std::uint64_t tag = h & 0xFFFFFFFF00000000ull;
                const Point_2& at = _points[i]->_point;
                std::size_t k = static_cast<std::size_t>(h) & (slots - 1);
                while (table[k] != kEmpty &&
                       ((table[k] & 0xFFFFFFFF00000000ull) != tag || _points[Index(table[k])]->_point != at))
                    k = (k + 1) & (slots - 1);
                if (table[k] == kEmpty)
                {
                    // The index stays below kNone, so no full slot reads as empty.
                    table[k] = tag | i;
                    first[i] = 1;
                    last[i] = Index(i);
                    continue;
                }
                const Index lead = Index(table[k]);
                nextAt[last[lead]] = Index(i);
                last[lead] = Index(i);
            }
        };
        if (parts > 1)
            InChunks(
                parts,
                [&](const std::size_t& begin, const std::size_t& end, const std::size_t&) {
                    for (std::size_t part = begin; part < end; ++part)
                        fill(part);
                },
                // a thread for each part
                std::size_t(0));
        else if (d2 > 0.0)
            fill(0);
    }

    Bbox_2 extent = EmptyBox();
    std::size_t leads = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (first[i])
        {
            extent += _points[i]->_point.bbox();
            ++leads;
        }
    const std::size_t loose = d2 > 0.0 ? 2 * _halves.size() : 0;
    const auto looseEnd = [&](const std::size_t& r) -> const Point_2& {
        return r % 2 == 0 ? _halves[r / 2].firstEnd : _halves[r / 2].secondStart;
    };
    SpatialHashGrid grid(extent, reach, DenseSize(extent, 0.0, leads));
    grid.Reserve(leads + loose);
    for (std::size_t i = 0; i < count; ++i)
        if (first[i])
            grid.Insert(i, _points[i]->_point.bbox());
    for (std::size_t r = 0; r < loose; ++r)
        grid.Insert(count + r, looseEnd(r).bbox());
    if (loose > 0)
    {
        std::vector<char> crowded(kMaxChunks, 0);
        InChunks(
            loose,
            [&](const std::size_t& begin, const std::size_t& end, const std::size_t& chunk) {
                for (std::size_t r = begin; r < end && !crowded[chunk]; ++r)
                {
                    const Point_2& at = looseEnd(r);
                    grid.ForEachIn(Grown(at.bbox(), reach), [&](const std::size_t& j) {
                        if (j != count + r &&
                            CGAL::squared_distance(j < count ? _points[j]->_point : looseEnd(j - count), at) < d2)
                            crowded[chunk] = 1;
                    });
                }
            },
            kParallelPointsFrom);
        if (std::find(crowded.begin(), crowded.end(), 1) != crowded.end())
            return false;
    }

    // The later points closer than d to the first point i of its spot, in increasing order, at
    // the end of partners.
    const auto findPartners = [&](const std::size_t& i, std::vector<std::size_t>& partners) {
        const JovTreePoint* q = _points[i];
        const std::size_t from = partners.size();
        const auto spotOf = [&](std::size_t j) {
            for (; j != kNone; j = nextAt[j])
                partners.push_back(j);
        };
        spotOf(nextAt[i]);
        grid.ForEachAfter(Grown(q->_point.bbox(), reach), i, [&](const std::size_t& j) {
            if (j >= count)
                return;
            const JovTreePoint* r = _points[j];
            if (r != nullptr && CGAL::squared_distance(q->_point, r->_point) < d2)
                spotOf(j);
        });
        std::sort(partners.begin() + from, partners.end());
        partners.erase(std::unique(partners.begin() + from, partners.end()), partners.end());
    };
    // Found ahead: for the first point of each spot its partners, then the point's index's
    // complement (so that the merges can read the list in step).
    const bool ahead = ChunksFor(leads, kParallelPointsFrom) > 1;
    std::vector<std::vector<std::size_t>> found(kMaxChunks);
    if (ahead)
    {
        ReserveShares(found, count, 2, std::size_t(0));
        InChunks(
            count,
            [&](const std::size_t& begin, const std::size_t& end, const std::size_t& chunk) {
                for (std::size_t i = begin; i < end; ++i)
                    if (first[i])
                    {
                        findPartners(i, found[chunk]);
                        found[chunk].push_back(~i);
                    }
            },
            // threads as the number of spots decided above
            std::size_t(0));
    }
    std::size_t chunk = 0, next = 0;
    std::vector<std::size_t> partners;
    for (std::size_t i = 0; i < count; ++i)
    {
        // A point not first at its spot has been taken in by now.
        if (!first[i])
            continue;
        JovTreePoint* q = _points[i];
        partners.clear();
        if (ahead)
        {
            while (next == found[chunk].size())
                ++chunk, next = 0;
            for (; found[chunk][next] != ~i; ++next)
                partners.push_back(found[chunk][next]);
            ++next;
        }
        else if (q != nullptr)
            findPartners(i, partners);
        if (q == nullptr)
            continue;
        for (const std::size_t j : partners)
            if (_points[j] != nullptr)
                ReplacePointWith(_points[j], q);
        q->_done = true;
    }
    return true;
}

// What the splitting pass makes of a segment s and a later one t: nothing; s split at an end of
// t (split s); t split at an end of s (split t); or both split where they cross, at t's end
// there when it has one (cross).
struct JovTree::Meeting
{
    enum Kind
    {
        Nothing,
        SplitS,
        SplitT,
        Cross
    } kind = Nothing;
    JovTreePoint* at = nullptr;
    Point_2 crossing;
};

JovTree::Meeting JovTree::Meet(const JovTreeSegment& s, const JovTreeSegment& t, const double& distanceTolerance)
{
    Meeting m;
    if (t.HasPoint(s._first) || t.HasPoint(s._second) ||
        !JovTreeSegment::Intersect(s, t, m.crossing, distanceTolerance))
    {
        // Lines along one another meet in no single point: each is split where the other ends
        // on it, which leaves the shared stretch drawn twice.
        if ((m.at = EndAlong(t, s, distanceTolerance)) != nullptr)
            m.kind = Meeting::SplitS;
        else if ((m.at = EndAlong(s, t, distanceTolerance)) != nullptr)
            m.kind = Meeting::SplitT;
        return m;
    }
    JovTreePoint* endOfS = s.GetCloseExtremity(m.crossing, distanceTolerance);
    JovTreePoint* endOfT = t.GetCloseExtremity(m.crossing, distanceTolerance);
    if (endOfS != nullptr && endOfT != nullptr)
        return m;
    if (endOfS != nullptr)
    {
        m.kind = Meeting::SplitT;
        m.at = endOfS;
        return m;
    }
    m.kind = Meeting::Cross;
    m.at = endOfT;
    return m;
}

// Every segment before the current one is settled, so starting the sweep again after a change
// means going on with the current segment (when it survived) against the later ones in list
// order, the new halves included.
//
// Most segments of a drawing meet the later ones only where they end, and the sweep leaves those
// alone. Which later segments as given each segment as given meets other than so is found first,
// all at once and on several threads: what the sweep makes of two segments depends only on their
// ends, so a later neighbour still there (and so unchanged) that met it in no way changes nothing
// when tried again. The sweep tries those it met and the halves made since, and the halves are
// dealt with the same way, round by round, while there are enough of them for threads.
void JovTree::AddSegmentSplittingForNearPoints(const double& distanceTolerance)
{
    const double reach = std::fabs(distanceTolerance);
    const double d2 = distanceTolerance * distanceTolerance;
    Bbox_2 extent = EmptyBox();
    for (const JovTreePoint* p : _points)
        extent += p->_point.bbox();
    const double meanLength = MeanLength(_segments);
    // A tolerance many times the rounding of the largest coordinate.
    const double largest = std::max(
        {std::fabs(extent.xmin()), std::fabs(extent.xmax()), std::fabs(extent.ymin()), std::fabs(extent.ymax())});
    const bool sided = std::isfinite(largest) && reach > 1e-9 * largest;

    SpatialHashGrid pointGrid(extent, reach, DenseSize(extent, 0.0, _points.size()));
    pointGrid.Reserve(_points.size());
    for (const JovTreePoint* p : _points)
        pointGrid.Insert(p->_index, p->_point.bbox());
    // On one thread the search would only be done twice.
    const std::size_t given = _segments.size();
    const bool searched = ChunksFor(given) > 1;

    // On one thread every segment is filed in one grid, and the sweep searches it. On threads the
    // sweep goes in rounds: the segments as given, then the halves cut in that round, then those
    // cut in the next, and so on. Each round's segments are filed in a grid of their own, and the
    // later ones of its round each of them meets are found first, all at once; the halves cut
    // meanwhile go in the grid of the next round, which the sweep searches.
    const auto newGrid = [&]() {
        SpatialHashGrid grid(extent, 2.0 * reach, meanLength);
        // A segment of the mean length touches about two cells.
        grid.Reserve(2 * given);
        return grid;
    };
    SpatialHashGrid segmentGrid = newGrid();
    SpatialHashGrid halfGrid(extent, 2.0 * reach, meanLength);
    if (searched)
        halfGrid = newGrid();
    // The grids have cells of one size.
    const double step = segmentGrid.CellSize();
    // The filed boxes, by segment index: a candidate whose box misses the current one's is
    // too far to cross it or end on it, and is not queued.
    std::vector<Bbox_2> filed;
    const auto fileSegment = [&](const JovTreeSegment* s, SpatialHashGrid& grid) {
        const Bbox_2 box = Grown(SegmentBox(*s), reach);
        AlongSegment(*s, reach, step, [&](const Bbox_2& piece) { grid.Insert(s->_index, piece); });
        if (filed.size() <= s->_index)
            filed.resize(s->_index + 1);
        filed[s->_index] = box;
    };
    for (const JovTreeSegment* s : _segments)
        if (!s->_done)
            fileSegment(s, segmentGrid);
    // The sweep files halves as it goes: the cells it searches are laid out again each time their
    // entries have doubled, which costs a few passes over the entries in all.
    segmentGrid.LayOutCells();
    // Whether the sweep still goes in rounds.
    bool rounds = searched;
    std::size_t laidOut = searched ? 0 : segmentGrid.Filings();
    const auto layOutAgain = [&]() {
        SpatialHashGrid& grid = rounds ? halfGrid : segmentGrid;
        if (grid.Filings() >= 2 * laidOut + 1024)
        {
            grid.LayOutCells();
            laidOut = grid.Filings();
        }
    };

    // Each segment as given becomes a chain of pieces, and a chain goes through a point at most
    // once. Lines shorter than the tolerance (the strokes of a small text, the chords of a
    // tight curve) lie along one another from any end: a triangle of them would otherwise cut
    // each side at the corner across, again and again, every cut making the pieces the next one
    // cuts. So a point a chain holds already cuts none of its pieces, and the cuts of the whole
    // pass are at most the given segments times the points.
    std::vector<std::uint32_t> chainOf(given);
    for (std::size_t i = 0; i < given; ++i)
        chainOf[i] = static_cast<std::uint32_t>(i);
    KeySet inChain;
    const auto chainKey = [](const std::size_t& chain, const JovTreePoint* p) {
        return (static_cast<std::uint64_t>(chain) << 32) ^ static_cast<std::uint64_t>(p->_index);
    };
    const auto mayCut = [&](const JovTreeSegment* segment, const JovTreePoint* p) {
        const std::size_t chain = chainOf[segment->_index];
        const JovTreeSegment* origin = chain < given ? _segments[chain] : nullptr;
        // The chain's own ends: the given segment's, while it is whole, else recorded below.
        if (origin != nullptr && origin->HasPoint(p))
            return false;
        return !inChain.Contains(chainKey(chain, p));
    };
    // Found ahead, for the round [roundBegin, roundEnd): for each of its segments still there the
    // later ones of the round it meets, in increasing order, then its index's complement (so that
    // the sweep reads the lists in step).
    std::vector<std::vector<std::size_t>> met(kMaxChunks);
    std::size_t roundBegin = 0, roundEnd = 0, chunk = 0, next = 0;
    const auto searchRound = [&](const SpatialHashGrid& grid, const std::size_t& begin, const std::size_t& end) {
        roundBegin = begin;
        roundEnd = end;
        chunk = next = 0;
        for (std::vector<std::size_t>& list : met)
            list.clear();
        ReserveShares(met, end - begin, 2);
        InChunks(end - begin, [&](const std::size_t& from, const std::size_t& to, const std::size_t& share) {
            std::vector<std::size_t>& list = met[share];
            for (std::size_t i = begin + from; i < begin + to; ++i)
            {
                const JovTreeSegment* s = _segments[i];
                if (s != nullptr && !s->_done)
                {
                    const Bbox_2 reachOfS = Grown(SegmentBox(*s), reach);
                    const FarSide farSide(*s, distanceTolerance, sided);
                    const std::size_t first = list.size();
                    AlongSegment(*s, reach, step, [&](const Bbox_2& piece) {
                        grid.ForEachAfter(piece, i, [&](const std::size_t& j) {
                            if (CGAL::do_overlap(filed[j], reachOfS) && !farSide.Holds(filed[j]) &&
                                _segments[j] != nullptr &&
                                Meet(*s, *_segments[j], distanceTolerance).kind != Meeting::Nothing)
                                list.push_back(j);
                        });
                    });
                    std::sort(list.begin() + first, list.end());
                    list.erase(std::unique(list.begin() + first, list.end()), list.end());
                }
                list.push_back(~i);
            }
        });
    };
    if (searched)
        searchRound(segmentGrid, 0, given);

    // The first point in list order closer than d to p.
    const auto findPoint = [&](const Point_2& p) {
        JovTreePoint* found = nullptr;
        pointGrid.ForEachIn(Grown(p.bbox(), reach), [&](const std::size_t& j) {
            JovTreePoint* candidate = _points[j];
            if ((found == nullptr || j < found->_index) && CGAL::squared_distance(candidate->_point, p) < d2)
                found = candidate;
        });
        return found;
    };

    std::vector<std::size_t> queuedFor;
    // The later segments to try against the current one, smallest index first: those the search
    // finds, sorted, then the halves cut meanwhile, which come after every one of them. The list
    // keeps its room from one segment to the next.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < _segments.size(); ++i)
    {
        if (rounds && i == roundEnd)
        {
            // The halves of the round just ended make the next one. Once they are too few for
            // threads, the search ahead would only be done twice: the sweep goes on as on one
            // thread, in their grid, which holds every segment left.
            SpatialHashGrid round = std::move(halfGrid);
            round.LayOutCells();
            if (ChunksFor(_segments.size() - i) > 1)
            {
                halfGrid = newGrid();
                laidOut = 0;
                searchRound(round, i, _segments.size());
            }
            else
            {
                rounds = false;
                segmentGrid = std::move(round);
                laidOut = segmentGrid.Filings();
            }
        }
        // The later segments of its round that segment i met, as it was when the round began.
        std::size_t metFrom = 0, metTo = 0;
        if (rounds)
        {
            while (next == met[chunk].size())
                ++chunk, next = 0;
            metFrom = next;
            while (met[chunk][next] != ~i)
                ++next;
            metTo = next++;
        }
        // The segments next in the list, and the ends of those nearer, are fetched from memory
        // while this one is tried: the list holds them in no order of memory.
        if (i + 16 < _segments.size())
            __builtin_prefetch(_segments[i + 16]);
        if (i + 8 < _segments.size() && _segments[i + 8] != nullptr)
        {
            __builtin_prefetch(_segments[i + 8]->_first);
            __builtin_prefetch(_segments[i + 8]->_second);
        }
        JovTreeSegment* s = _segments[i];
        if (s == nullptr || s->_done)
            continue;
        layOutAgain();
        const Bbox_2 reachOfS = Grown(SegmentBox(*s), reach);
        const FarSide farSide(*s, distanceTolerance, sided);
        const auto offer = [&](const std::size_t& j) {
            if (queuedFor.size() < _segments.size())
                queuedFor.resize(_segments.size(), 0);
            // The boxes first: most candidates a walk meets are too far, and their marks need not
            // be read.
            if (j > i && CGAL::do_overlap(filed[j], reachOfS) && !farSide.Holds(filed[j]) && queuedFor[j] != i + 1)
            {
                queuedFor[j] = i + 1;
                candidates.push_back(j);
            }
        };
        // Cuts segment at p, which must pass mayCut, and files the halves.
        const auto cut = [&](JovTreeSegment* segment, JovTreePoint* p) {
            const std::size_t chain = chainOf[segment->_index];
            if (chain == segment->_index)
                for (const JovTreePoint* end : {segment->_first, segment->_second})
                    inChain.Insert(chainKey(chain, end));
            inChain.Insert(chainKey(chain, p));
            // A box that meets none: the grids keep the cut segment filed, and the walks pass it.
            filed[segment->_index] = EmptyBox();
            const std::pair<JovTreeSegment*, JovTreeSegment*> halves = SplitSegment(segment, p);
            if (chainOf.size() <= halves.second->_index)
                chainOf.resize(halves.second->_index + 1);
            chainOf[halves.first->_index] = chainOf[halves.second->_index] = static_cast<std::uint32_t>(chain);
            for (const JovTreeSegment* half : {halves.first, halves.second})
            {
                fileSegment(half, rounds ? halfGrid : segmentGrid);
                offer(half->_index);
            }
        };
        // Segments are filed in index order (halves get the next indices), so the walk can
        // stop at the earlier ones. Of the segments of its round, those found ahead come first;
        // the others would change nothing: only the halves cut since are searched.
        if (rounds)
        {
            for (std::size_t k = metFrom; k < metTo; ++k)
                offer(met[chunk][k]);
            AlongSegment(*s, reach, step, [&](const Bbox_2& piece) { halfGrid.ForEachAfter(piece, i, offer); });
        }
        else
            AlongSegment(*s, reach, step, [&](const Bbox_2& piece) { segmentGrid.ForEachAfter(piece, i, offer); });

        std::sort(candidates.begin(), candidates.end());
        // Their segments are fetched from memory all at once rather than one by one as tried.
        for (const std::size_t& j : candidates)
            __builtin_prefetch(_segments[j]);

        bool split = false;
        for (std::size_t k = 0; k < candidates.size() && !split; ++k)
        {
            JovTreeSegment* t = _segments[candidates[k]];
            if (t == nullptr || t->_done)
                continue;
            const Meeting m = Meet(*s, *t, distanceTolerance);
            switch (m.kind)
            {
            case Meeting::Nothing:
                break;
            case Meeting::SplitS:
                if (mayCut(s, m.at))
                {
                    cut(s, m.at);
                    split = true;
                }
                break;
            case Meeting::SplitT:
                if (mayCut(t, m.at))
                    cut(t, m.at);
                break;
            case Meeting::Cross:
            {
                JovTreePoint* node = m.at;
                if (node == nullptr)
                    node = findPoint(m.crossing);
                // A new point is in no chain yet.
                const bool cutS = node == nullptr || mayCut(s, node);
                const bool cutT = m.at == nullptr && (node == nullptr || mayCut(t, node));
                if (node == nullptr)
                {
                    node = InsertPoint(m.crossing);
                    pointGrid.Insert(node->_index, m.crossing.bbox());
                }
                if (cutS)
                {
                    cut(s, node);
                    split = true;
                }
                if (cutT)
                    cut(t, node);
                break;
            }
            }
        }
        candidates.clear();
        if (!split)
            s->_done = true;
    }
}

// An end of a, not one of b's, lying on b away from b's ends, when a and b run along one line
// (each one's ends within d of the other's line).
JovTreePoint* JovTree::EndAlong(const JovTreeSegment& a, const JovTreeSegment& b, const double& distanceTolerance)
{
    const double d2 = distanceTolerance * distanceTolerance;
    // Only an end of a that is not one of b's can be found, and one closer than d to b lies in
    // b's box grown by d: most pairs (those meeting at a node above all) are settled before the
    // distances to the lines are worked out.
    const Bbox_2 near = Grown(SegmentBox(b), std::fabs(distanceTolerance) * (1.0 + 1e-9));
    const auto mayLieOn = [&](const JovTreePoint* end) {
        const Point_2& p = end->_point;
        return !b.HasPoint(end) && p.x() >= near.xmin() && p.x() <= near.xmax() && p.y() >= near.ymin() &&
               p.y() <= near.ymax();
    };
    if (!mayLieOn(a._first) && !mayLieOn(a._second))
        return nullptr;
    const auto onLine = [&](const JovTreeSegment& u, const JovTreeSegment& v) {
        return SquaredDistanceToLine(u._first->_point, v) < d2 && SquaredDistanceToLine(u._second->_point, v) < d2;
    };
    if (a._first->_point == a._second->_point || b._first->_point == b._second->_point || !onLine(a, b) ||
        !onLine(b, a))
        return nullptr;
    const Segment_2 onto = b.GetSegment();
    for (JovTreePoint* end : {a._first, a._second})
        if (!b.HasPoint(end) && CGAL::squared_distance(end->_point, onto) < d2 &&
            b.GetCloseExtremity(end->_point, distanceTolerance) == nullptr)
            return end;
    return nullptr;
}

// The same as joining, again and again, the first segment in list order that has a partner (a
// segment of its type along its line with an end on it) with its first partner. Only the
// segment that last grew can have a partner among the ones already passed, so the walk goes on
// from it: it joins its first partner, or is joined into that partner when the partner comes
// first, until nothing overlaps it.
//
// The partners of every segment as given are found first, all at once and on several threads. A
// segment that has not grown keeps those of them still there and unchanged, and can find no
// other partner but among the segments that grew since, so only those are tried: most segments
// of a drawing have no partner, and a line drawn in two overlapping halves is joined without
// searching the grid on one thread for the first half's partner.
//
// A line joined early from two pieces stands for them only if no search before its turn meets
// it or its pieces as a partner, its first piece has no partner before it, and the pieces are
// each other's partners and span it: apart is set otherwise.
std::size_t JovTree::JoinOverlappingSegments(const double& distanceTolerance, bool& apart)
{
    const double reach = std::fabs(distanceTolerance);
    const double d2 = distanceTolerance * distanceTolerance;
    Bbox_2 extent = EmptyBox();
    for (const JovTreePoint* p : _points)
        extent += p->_point.bbox();
    const double cellSize = DenseSize(extent, MeanLength(_segments), 2 * _segments.size());
    SpatialHashGrid grid(extent, 2.0 * reach, cellSize);
    grid.Reserve(2 * _segments.size());
    SpatialHashGrid grownGrid(extent, 2.0 * reach, cellSize);
    // The box of each segment as last filed, and the last query that met it: a segment filed in
    // several cells is tried once, and most of a cell's segments are too far to try at all. A
    // box is filed as it is: a query tries only the boxes that meet its own, and those share a
    // cell with it.
    std::vector<Bbox_2> boxes(_segments.size());
    std::vector<std::size_t> metBy(_segments.size(), 0);
    std::vector<char> grew(_segments.size(), 0);
    std::size_t query = 0;
    // The boxes read each segment's ends from memory at random, which threads share out; the
    // filing reads them in order.
    InChunks(_segments.size(), [&](const std::size_t& begin, const std::size_t& end, const std::size_t&) {
        for (std::size_t i = begin; i < end; ++i)
            boxes[i] = SegmentBox(*_segments[i]);
    });
    // The lines joined early, by index, while their turn has not come; their pieces' loose ends.
    constexpr std::uint32_t kWhole = ~std::uint32_t(0);
    std::vector<std::uint32_t> halvesOf(_halves.empty() ? 0 : _segments.size(), kWhole);
    for (std::size_t r = 0; r < _halves.size(); ++r)
        halvesOf[_halves[r].joined->_index] = static_cast<std::uint32_t>(r);
    // Piece which (0 or 1) of the line joined early r, its loose end at loose, not attached.
    const auto piece = [&](const std::size_t& r, const int& which, JovTreePoint& loose) {
        JovTreeSegment p(*_halves[r].joined);
        (which == 0 ? p._second : p._first) = &loose;
        return p;
    };
    const auto release = [](JovTreeSegment& p) { p._first = p._second = nullptr; };
    const auto grownBox = [&](const Bbox_2& box) { return Grown(box, reach * (1.0 + 1e-9)); };
    for (std::size_t r = 0; r < _halves.size(); ++r)
    {
        const JovTreeSegment& joined = *_halves[r].joined;
        const Point_2& from = joined._first->_point;
        const Point_2& to = joined._second->_point;
        const Point_2& end = _halves[r].firstEnd;
        const Point_2& start = _halves[r].secondStart;
        // The pieces' span, as the joining would work it out.
        const Vector_2 direction = end - from;
        const auto along = [&](const Point_2& p) { return (p - from) * direction; };
        const bool spans =
            !(along(start) < 0.0) && !(along(to) < 0.0) && !(along(start) > along(end)) && along(to) > along(end);
        // Pieces along one axis, each one's loose end well inside the other: partners, within
        // the box of the line.
        const auto inside = [&](const double& a, const double& b, const double& c, const double& e) {
            const double gap = 2.0 * reach;
            return (a + gap < b && b + gap < c && c + gap < e) || (a - gap > b && b - gap > c && c - gap > e);
        };
        bool partners = (from.y() == to.y() && end.y() == from.y() && start.y() == from.y() &&
                         inside(from.x(), start.x(), end.x(), to.x())) ||
                        (from.x() == to.x() && end.x() == from.x() && start.x() == from.x() &&
                         inside(from.y(), start.y(), end.y(), to.y()));
        if (!partners)
        {
            JovTreePoint looseEnd(0, end), looseStart(0, start);
            JovTreeSegment first = piece(r, 0, looseEnd), second = piece(r, 1, looseStart);
            partners = CGAL::do_overlap(SegmentBox(second), grownBox(SegmentBox(first))) &&
                       (EndAlong(second, first, distanceTolerance) != nullptr ||
                        EndAlong(first, second, distanceTolerance) != nullptr);
            // Filed by the box of both pieces, which a search meeting either of them meets.
            boxes[joined._index] = boxes[joined._index] + SegmentBox(first) + SegmentBox(second);
            release(first);
            release(second);
        }
        if (!partners || !spans)
        {
            apart = true;
            return 0;
        }
    }
    for (std::size_t i = 0; i < _segments.size(); ++i)
        grid.Insert(i, boxes[i]);

    // Whether searcher, meeting a line joined early j of its type, whose box meets around,
    // before j's turn, would find otherwise among j's pieces. Every segment before j that is
    // still there when j's turn comes has searched as it then is, so this also tells whether
    // j's first piece has a partner before it, which it would have taken in before the second.
    std::atomic<bool> tellsApart(false);
    const auto check = [&](const JovTreeSegment& searcher, const Bbox_2& around, const std::size_t& j) {
        if (j <= searcher._index || halvesOf[j] == kWhole)
            return;
        const JovTreeSegment* t = _segments[j];
        if (t == nullptr || t == &searcher || t->_type != searcher._type || !CGAL::do_overlap(boxes[j], around))
            return;
        const auto meets = [&](const JovTreeSegment& u, const JovTreeSegment& v) {
            return EndAlong(u, v, distanceTolerance) != nullptr || EndAlong(v, u, distanceTolerance) != nullptr;
        };
        // Segments that run along one another have the ends of each within d of the other's
        // line: most pairs (lines meeting at a node above all) are settled by a few distances,
        // taken a little wide so that none is settled that the exact test would not settle.
        const auto nearLine = [&](const JovTreeSegment& line) {
            const Point_2& a = line._first->_point;
            const Point_2& b = line._second->_point;
            const double dx = b.x() - a.x(), dy = b.y() - a.y();
            const double wide = d2 * (dx * dx + dy * dy) * (1.0 + 1e-6);
            return [a, dx, dy, wide](const Point_2& p) {
                const double cross = dx * (p.y() - a.y()) - dy * (p.x() - a.x());
                return !(cross * cross >= wide);
            };
        };
        bool differs = false;
        {
            const std::size_t r = halvesOf[j];
            const Point_2& from = t->_first->_point;
            const Point_2& to = t->_second->_point;
            const auto near = nearLine(searcher);
            const bool atTo = near(to);
            if (searcher._first->_point != searcher._second->_point &&
                (near(from) ? atTo || near(_halves[r].firstEnd) : atTo && near(_halves[r].secondStart)))
            {
                differs = meets(*t, searcher);
                for (int which = 0; which < 2 && !differs; ++which)
                {
                    JovTreePoint loose(0, which == 0 ? _halves[r].firstEnd : _halves[r].secondStart);
                    JovTreeSegment p = piece(r, which, loose);
                    differs = CGAL::do_overlap(SegmentBox(p), around) && meets(p, searcher);
                    release(p);
                }
            }
        }
        if (differs)
            tellsApart.store(true, std::memory_order_relaxed);
    };

    // A partner has an end within d of the segment or the segment one within d of it, so its
    // box meets the segment's box grown by d; a segment that grew is filed again, by its new box.
    const auto near = [&](const JovTreeSegment* s) { return Grown(boxes[s->_index], reach * (1.0 + 1e-9)); };
    const auto partners = [&](const JovTreeSegment* s, const Bbox_2& around, const std::size_t& j) {
        const JovTreeSegment* t = _segments[j];
        return t != nullptr && t != s && t->_type == s->_type && CGAL::do_overlap(boxes[j], around) &&
               (EndAlong(*t, *s, distanceTolerance) != nullptr || EndAlong(*s, *t, distanceTolerance) != nullptr);
    };
    // The first partner filed in the grid in, and also in the grid of the segments that grew
    // when andGrown.
    const auto firstPartner = [&](const SpatialHashGrid& in, const JovTreeSegment* s, const bool& andGrown) {
        JovTreeSegment* first = nullptr;
        const Bbox_2 around = near(s);
        ++query;
        const auto meet = [&](const std::size_t& j) {
            if (metBy[j] == query)
                return;
            metBy[j] = query;
            if (!halvesOf.empty())
                check(*s, around, j);
            if ((first == nullptr || j < first->_index) && partners(s, around, j))
                first = _segments[j];
        };
        in.ForEachIn(around, meet);
        if (andGrown)
            grownGrid.ForEachIn(around, meet);
        return first;
    };

    // On one thread the search would only be done twice. Found ahead: for each segment its
    // partners among the segments as given, in increasing order, then its index's complement
    // (so that the walk below reads the lists in step).
    const bool searched = ChunksFor(_segments.size()) > 1;
    if (searched)
        grownGrid.Reserve(_segments.size());
    std::vector<std::vector<std::size_t>> found(kMaxChunks);
    // Also found ahead, for a segment whose first partner comes after it: the partners, among
    // the segments as given, of the segment the two make once joined (as the walk below joins
    // them when both are still as given), in increasing order, then the index's complement. The
    // walk then needs only the segments that grew since, where the whole grid would be searched
    // again once per line drawn in two pieces.
    std::vector<std::vector<std::size_t>> foundJoined(kMaxChunks);
    constexpr std::size_t kNoPartner = ~std::size_t(0);
    std::vector<std::size_t> joinedWith(searched ? _segments.size() : 0, kNoPartner);
    // Not searched ahead: the first partner foreseen for an earlier segment of the same share
    // (the second half of a line drawn in two, above all). The walk joins it into that segment
    // before it comes to it; one that is left when the walk comes to it is searched then, in
    // the whole grid.
    std::vector<char> unsearched(searched ? _segments.size() : 0, 0);
    if (searched)
    {
        ReserveShares(found, _segments.size(), 2);
        ReserveShares(foundJoined, _segments.size(), 2);
    }
    const auto partnersAround = [&](const JovTreeSegment& s, const Bbox_2& around, std::vector<std::size_t>& list,
                                    const std::size_t& except) {
        const std::size_t first = list.size();
        grid.ForEachIn(around, [&](const std::size_t& j) {
            if (!halvesOf.empty() && j != except)
                check(s, around, j);
            const JovTreeSegment* t = _segments[j];
            if (t != nullptr && j != s._index && j != except && t->_type == s._type &&
                CGAL::do_overlap(boxes[j], around) &&
                (EndAlong(*t, s, distanceTolerance) != nullptr || EndAlong(s, *t, distanceTolerance) != nullptr))
                list.push_back(j);
        });
        std::sort(list.begin() + first, list.end());
        list.erase(std::unique(list.begin() + first, list.end()), list.end());
    };
    if (searched)
        InChunks(_segments.size(), [&](const std::size_t& begin, const std::size_t& end, const std::size_t& chunk) {
            std::vector<std::size_t>& list = found[chunk];
            for (std::size_t i = begin; i < end; ++i)
            {
                const JovTreeSegment* s = _segments[i];
                const std::size_t first = list.size();
                if (!unsearched[i])
                    partnersAround(*s, near(s), list, kNoPartner);
                if (list.size() > first && list[first] > i)
                {
                    // The joined segment, not attached to its ends.
                    JovTreeSegment joined(*s);
                    joined._index = i;
                    std::tie(joined._first, joined._second) = SpanEnds(*s, *_segments[list[first]]);
                    partnersAround(joined, Grown(SegmentBox(joined), reach * (1.0 + 1e-9)), foundJoined[chunk],
                                   list[first]);
                    joined._first = joined._second = nullptr;
                    joinedWith[i] = list[first];
                    if (list[first] < end)
                        unsearched[list[first]] = 1;
                }
                foundJoined[chunk].push_back(~i);
                list.push_back(~i);
            }
        });
    if (tellsApart.load(std::memory_order_relaxed))
    {
        apart = true;
        return 0;
    }

    std::size_t joined = 0, chunk = 0, next = 0, chunkJoined = 0, nextJoined = 0;
    for (std::size_t i = 0; i < _segments.size(); ++i)
    {
        // A segment that has not grown keeps, of the partners found ahead, those still there
        // and unchanged; of the others only those that grew since can be partners now.
        JovTreeSegment* ahead = nullptr;
        JovTreeSegment* aheadJoined = nullptr;
        if (searched)
        {
            while (next == found[chunk].size())
                ++chunk, next = 0;
            for (; found[chunk][next] != ~i; ++next)
            {
                const std::size_t j = found[chunk][next];
                if (ahead == nullptr && _segments[j] != nullptr && !grew[j])
                    ahead = _segments[j];
            }
            ++next;
            while (nextJoined == foundJoined[chunkJoined].size())
                ++chunkJoined, nextJoined = 0;
            for (; foundJoined[chunkJoined][nextJoined] != ~i; ++nextJoined)
            {
                const std::size_t j = foundJoined[chunkJoined][nextJoined];
                if (aheadJoined == nullptr && _segments[j] != nullptr && !grew[j])
                    aheadJoined = _segments[j];
            }
            ++nextJoined;
        }
        JovTreeSegment* s = _segments[i];
        if (s == nullptr)
            continue;
        const bool halves = !halvesOf.empty() && halvesOf[i] != kWhole;
        if (halves)
        {
            // As when the first piece takes in the second: the line comes last among the
            // segments at its far end.
            s->_second->DetachSegment(s);
            s->_second->AttachSegment(s);
        }
        JovTreeSegment* partner = nullptr;
        if (searched && !grew[i] && !unsearched[i])
        {
            partner = firstPartner(grownGrid, s, false);
            if (ahead != nullptr && (partner == nullptr || ahead->_index < partner->_index))
                partner = ahead;
        }
        else
            partner = firstPartner(grid, s, searched);
        if (halves)
        {
            halvesOf[i] = kWhole;
            ++joined;
        }
        // Joined as foreseen: the segment as given and the first partner found ahead, both
        // still as given.
        bool foreseen =
            searched && !grew[i] && partner != nullptr && partner->_index == joinedWith[i] && !grew[partner->_index];
        while (partner != nullptr)
        {
            if (partner->_index < s->_index)
                std::swap(s, partner);
            SpanBoth(s, partner);
            // On threads a segment that grew is filed only with those that grew, and the walk
            // searches that grid too wherever it searches the whole one.
            boxes[s->_index] = SegmentBox(*s);
            (searched ? grownGrid : grid).Insert(s->_index, boxes[s->_index]);
            grew[s->_index] = 1;
            ++joined;
            if (foreseen)
            {
                partner = firstPartner(grownGrid, s, false);
                if (aheadJoined != nullptr && (partner == nullptr || aheadJoined->_index < partner->_index))
                    partner = aheadJoined;
                foreseen = false;
            }
            else
                partner = firstPartner(grid, s, searched);
        }
        if (tellsApart.load(std::memory_order_relaxed))
        {
            apart = true;
            return joined;
        }
    }
    _halves.clear();
    return joined;
}

// Keeps keep's direction: its ends become the two of the four furthest apart along it. Ends
// that no segment uses any more go.
std::pair<JovTreePoint*, JovTreePoint*> JovTree::SpanEnds(const JovTreeSegment& keep, const JovTreeSegment& gone)
{
    const Point_2 origin = keep._first->_point;
    const Vector_2 direction = keep._second->_point - origin;
    const auto along = [&](const JovTreePoint* p) { return (p->_point - origin) * direction; };
    JovTreePoint* first = keep._first;
    JovTreePoint* second = keep._second;
    for (JovTreePoint* end : {gone._first, gone._second})
    {
        if (along(end) < along(first))
            first = end;
        if (along(end) > along(second))
            second = end;
    }
    return {first, second};
}

void JovTree::SpanBoth(JovTreeSegment* keep, JovTreeSegment* gone)
{
    const auto [first, second] = SpanEnds(*keep, *gone);
    JovTreePoint* ends[] = {keep->_first, keep->_second, gone->_first, gone->_second};
    RemoveSegment(gone);
    if (first != keep->_first)
    {
        keep->_first->DetachSegment(keep);
        keep->_first = first;
        first->AttachSegment(keep);
    }
    if (second != keep->_second)
    {
        keep->_second->DetachSegment(keep);
        keep->_second = second;
        second->AttachSegment(keep);
    }
    for (std::size_t k = 0; k < 4; ++k)
        if (std::find(ends, ends + k, ends[k]) == ends + k && ends[k]->_segments.empty())
            RemovePoint(ends[k]);
}

std::size_t JovTree::RemoveDuplicateSegments()
{
    std::size_t removed = 0;
    std::vector<JovTreeSegment*> twins;
    for (JovTreeSegment* s : _segments)
    {
        if (s == nullptr || s->_first == s->_second)
            continue;
        twins.clear();
        for (JovTreeSegment* t : s->_first->_segments)
            if (t != s && t->_index > s->_index && t->HasPoint(s->_second))
                twins.push_back(t);
        std::sort(twins.begin(), twins.end(),
                  [](const JovTreeSegment* a, const JovTreeSegment* b) { return a->_index < b->_index; });
        for (JovTreeSegment* t : twins)
        {
            // A crease drawn over a cut still folds, as the arrangement has always read it.
            if (s->_type == 1 && t->_type != 1)
                s->_type = t->_type;
            RemoveSegment(t);
            ++removed;
        }
    }
    return removed;
}

void JovTree::MergeColinearSegments(const double& angleTolerance)
{
    std::vector<JovTreePoint*> joints;
    for (JovTreePoint* p : _points)
        if (p->IsSimpleNode() && JovTreeSegment::AreMergeable(p->_segments[0], p->_segments[1], angleTolerance))
            joints.push_back(p);
    for (JovTreePoint* p : joints)
        MergeSegmentsAtPoint(p);
}

void JovTree::MergeSegmentsAtPoint(JovTreePoint* point)
{
    if (point->_segments.size() < 2)
        return;
    JovTreeSegment* s = point->_segments[0];
    JovTreeSegment* t = point->_segments[1];
    if (s->_type != t->_type)
        throw std::exception();
    JovTreePoint* a = s->GetOtherPoint(point);
    JovTreePoint* b = t->GetOtherPoint(point);
    // The two ends may be joined already: a stretch of a line cut where the ends of another lie
    // along it, when a third end close to that stretch was made after the stretch was passed.
    // The graph keeps one segment between two points, as the duplicates' removal does.
    JovTreeSegment* twin = nullptr;
    for (JovTreeSegment* u : a->_segments)
        if (u != s && u->HasPoint(b))
            twin = u;
    if (twin == nullptr)
        InsertSegment(a, b, s->_type);
    else
    {
        if (twin->_type == 1 && s->_type != 1)
            twin->_type = s->_type;
        ++_noMergedDuplicates;
    }
    RemoveSegment(s);
    RemoveSegment(t);
    RemovePoint(point);
}

// Always prunes the dangling end that comes first in the point list.
void JovTree::RemoveDisconnectedSegments()
{
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<std::size_t>> ends;
    for (const JovTreePoint* p : _points)
        if (p->IsDisconnectedExtremity())
            ends.push(p->_index);
    JOV_LOG(nsCLog::INFO, kPruneFunction, "No of unconnected extremities : " + std::to_string(ends.size()));
    while (!ends.empty())
    {
        JovTreePoint* p = _points[ends.top()];
        ends.pop();
        if (!p->IsDisconnectedExtremity())
            continue;
        JovTreeSegment* segment = p->_segments[0];
        JovTreePoint* other = segment->GetOtherPoint(p);
        // A line per segment: built only when something takes it.
        if (Journal::CGlobalLog::IsWriting())
            JOV_LOG(nsCLog::INFO, kPruneFunction, "Removing unconnected segment : " + segment->ToString());
        RemoveSegment(segment);
        if (other != nullptr && other->IsDisconnectedExtremity())
            ends.push(other->_index);
    }
}

void JovTree::SortByTypeAndPosition()
{
    struct Keyed
    {
        double x;
        double y;
        JovTreeSegment* segment;
    };
    std::vector<Keyed> cuts, others;
    for (JovTreeSegment* s : _segments)
        (s->_type == 1 ? cuts : others).push_back({s->GetLeftPoint()->_point.x(), s->GetBottomPoint()->_point.y(), s});
    const auto byPosition = [](const Keyed& a, const Keyed& b) {
        if (Before(a.x, b.x))
            return true;
        if (Before(b.x, a.x))
            return false;
        return Before(a.y, b.y);
    };
    std::sort(cuts.begin(), cuts.end(), byPosition);
    std::sort(others.begin(), others.end(), byPosition);
    _segments.clear();
    for (const auto* group : {&cuts, &others})
        for (const Keyed& k : *group)
            _segments.push_back(k.segment);
    Compact();
}
} // namespace JovBasics

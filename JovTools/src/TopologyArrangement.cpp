#include <JovTools/TopologyArrangement.h>

#include <JovTools/ArrangementSegmentCheck.h>

#include <JovBasics/SpatialHashGrid.h>

#include <CGAL/Arr_consolidated_curve_data_traits_2.h>
#include <CGAL/Arr_curve_data_traits_2.h>
#include <CGAL/Arr_landmarks_point_location.h>
#include <CGAL/Arr_non_caching_segment_traits_2.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace JovTools
{
namespace
{
typedef CGAL::Exact_predicates_exact_constructions_kernel ExactKernel;
typedef CGAL::Arr_segment_traits_2<ExactKernel> SegmentTraits;
typedef std::pair<int, int> SegmentId;
typedef CGAL::Arr_consolidated_curve_data_traits_2<SegmentTraits, SegmentId> Traits;
typedef CGAL::Arrangement_2<Traits> Arrangement;
typedef CGAL::Arr_landmarks_point_location<Arrangement> PointLocation;

// Inputs that meet only at their ends need no crossing computed: every vertex is an input end,
// so exact predicates on the doubles given build the same subdivision, with one input per edge.
typedef CGAL::Exact_predicates_inexact_constructions_kernel EndKernel;
typedef CGAL::Arr_non_caching_segment_traits_2<EndKernel> EndSegmentTraits;
typedef CGAL::Arr_curve_data_traits_2<EndSegmentTraits, SegmentId> EndTraits;

// The memory of one such subdivision and of the sweep that builds it, taken in blocks and given
// back all at once when the subdivision goes: tens of thousands of small nodes would otherwise
// each be allocated and freed (and the heap consolidated) for every build. The allocator is
// stateless, as the subdivision makes its own; every allocation happens inside a Scope of the
// arena that owns the subdivision, and a freed node stays in its block until the arena goes.
class Arena
{
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    void* Take(const std::size_t& bytes)
    {
        const std::size_t size = (bytes + kAlign - 1) & ~(kAlign - 1);
        if (size > _left)
        {
            const std::size_t block = std::max(size, _blocks.empty() ? kFirstBlock : std::min(2 * _last, kMaxBlock));
            // Left uninitialised: every node is constructed in place.
            _blocks.emplace_back(new std::max_align_t[block / sizeof(std::max_align_t)]);
            _next = reinterpret_cast<char*>(_blocks.back().get());
            _left = block;
            _last = block;
        }
        void* p = _next;
        _next += size;
        _left -= size;
        return p;
    }
    // Makes the arena the one the allocator takes from, for its lifetime.
    class Scope
    {
    public:
        explicit Scope(Arena& arena) : _previous(current) { current = &arena; }
        ~Scope() { current = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Arena* _previous;
    };
    static thread_local Arena* current;

private:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kFirstBlock = std::size_t(1) << 16;
    static constexpr std::size_t kMaxBlock = std::size_t(1) << 22;
    std::vector<std::unique_ptr<std::max_align_t[]>> _blocks;
    char* _next = nullptr;
    std::size_t _left = 0;
    std::size_t _last = 0;
};
thread_local Arena* Arena::current = nullptr;

template <typename T>
struct ArenaAllocator
{
    typedef T value_type;
    ArenaAllocator() = default;
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>&)
    {
    }
    T* allocate(const std::size_t n)
    {
        if (Arena::current == nullptr)
            throw std::logic_error("Subdivision memory taken outside its arena.");
        return static_cast<T*>(Arena::current->Take(n * sizeof(T)));
    }
    void deallocate(T*, std::size_t) {}
    template <typename U>
    bool operator==(const ArenaAllocator<U>&) const
    {
        return true;
    }
    template <typename U>
    bool operator!=(const ArenaAllocator<U>&) const
    {
        return false;
    }
};

template <typename Tr>
class EndDcel : public CGAL::Arr_dcel_base<CGAL::Arr_vertex_base<typename Tr::Point_2>,
                                           CGAL::Arr_halfedge_base<typename Tr::X_monotone_curve_2>,
                                           CGAL::Arr_face_base, ArenaAllocator<int>>
{
public:
    template <typename T>
    struct rebind
    {
        typedef EndDcel<T> other;
    };
};
typedef CGAL::Arrangement_2<EndTraits, EndDcel<EndTraits>> EndArrangement;

Traits::Curve_2 ToCurve(const TopologyArrangement::Input& input)
{
    CheckArrangementSegment(input.segment);
    const Point_2& s = input.segment.source();
    const Point_2& t = input.segment.target();
    return Traits::Curve_2(
        SegmentTraits::Curve_2(ExactKernel::Point_2(s.x(), s.y()), ExactKernel::Point_2(t.x(), t.y())),
        SegmentId(input.index, input.kind));
}

// A vertex where input ends meet holds its doubles exactly in its approximation; reading them
// there spares making a lazy number for each coordinate. Other vertices convert as before.
Point_2 ToDouble(const ExactKernel::Point_2& p)
{
    const auto& approx = p.approx();
    const auto &x = approx.x(), &y = approx.y();
    if (x.inf() == x.sup() && y.inf() == y.sup())
        return Point_2(x.inf(), y.inf());
    return Point_2(CGAL::to_double(p.x()), CGAL::to_double(p.y()));
}

Point_2 ToDouble(const EndKernel::Point_2& p) { return Point_2(p.x(), p.y()); }
ExactKernel::Point_2 ToExact(const EndKernel::Point_2& p) { return ExactKernel::Point_2(p.x(), p.y()); }

void AssignIds(const CGAL::_Unique_list<SegmentId>& data, std::vector<SegmentId>& ids)
{
    ids.assign(data.begin(), data.end());
}
void AssignIds(const SegmentId& data, std::vector<SegmentId>& ids) { ids.assign(1, data); }
void AppendIds(const CGAL::_Unique_list<SegmentId>& data, std::vector<SegmentId>& ids)
{
    ids.insert(ids.end(), data.begin(), data.end());
}
void AppendIds(const SegmentId& data, std::vector<SegmentId>& ids) { ids.push_back(data); }

// Whether two segments, neither degenerate, have no common point but shared ends, decided
// exactly on their doubles. Sharing one end, they meet elsewhere only along one line on the
// same side of it; sharing both, they are one segment twice.
bool MeetAtMostAtEnds(const EndKernel::Point_2& a0, const EndKernel::Point_2& a1, const EndKernel::Point_2& b0,
                      const EndKernel::Point_2& b1)
{
    const bool shared0 = a0 == b0 || a0 == b1;
    const bool shared1 = a1 == b0 || a1 == b1;
    if (shared0 && shared1)
        return false;
    if (shared0 || shared1)
    {
        const EndKernel::Point_2& p = shared0 ? a0 : a1;
        const EndKernel::Point_2& u = shared0 ? a1 : a0;
        const EndKernel::Point_2& v = (b0 == p) ? b1 : b0;
        return CGAL::orientation(p, u, v) != CGAL::COLLINEAR || CGAL::angle(u, p, v) == CGAL::OBTUSE;
    }
    return !CGAL::do_intersect(EndKernel::Segment_2(a0, a1), EndKernel::Segment_2(b0, b1));
}

// Marks in meets the segments that meet another one elsewhere than at shared ends, and returns
// how many there are, or kTooMany past most of them. Pairs come from a grid of cells about as
// large as a typical segment; past a budget of cells and pairs linear in the count (a drawing
// of long lines crossing many cells) the answer is kTooMany, and the full sweep decides.
constexpr std::size_t kTooMany = ~std::size_t(0);
std::size_t MeetElsewhere(const std::vector<EndKernel::Segment_2>& segments, const Bbox_2& extent,
                          std::vector<char>& meets, const std::size_t& most)
{
    const std::size_t n = segments.size();
    meets.assign(n, 0);
    if (n < 2)
        return 0;
    double total = 0.0;
    for (const EndKernel::Segment_2& s : segments)
        total += std::sqrt(CGAL::to_double(s.squared_length()));
    const double span = std::max(extent.xmax() - extent.xmin(), extent.ymax() - extent.ymin());
    const double cell = std::max(total / static_cast<double>(n), span / 4096.0);
    if (!(cell > 0.0) || !std::isfinite(cell))
        return kTooMany;
    const double budget = 16.0 * static_cast<double>(n) + 1024.0;
    double cells = 0.0;
    for (const EndKernel::Segment_2& s : segments)
    {
        const Bbox_2 b = s.bbox();
        cells += (std::floor((b.xmax() - b.xmin()) / cell) + 2.0) * (std::floor((b.ymax() - b.ymin()) / cell) + 2.0);
    }
    if (cells > budget)
        return kTooMany;
    JovBasics::SpatialHashGrid grid(extent, cell, cell);
    for (std::size_t i = 0; i < n; ++i)
        grid.Insert(i, segments[i].bbox());
    std::size_t tests = 0, count = 0;
    const std::size_t maxTests = static_cast<std::size_t>(budget) * 4;
    for (std::size_t i = 0; i + 1 < n && count <= most && tests <= maxTests; ++i)
    {
        const EndKernel::Segment_2& a = segments[i];
        const Bbox_2 box = a.bbox();
        grid.ForEachAfter(box, i, [&](const std::size_t& j) {
            if (count > most || tests > maxTests)
                return;
            const EndKernel::Segment_2& b = segments[j];
            if (!CGAL::do_overlap(box, b.bbox()))
                return;
            ++tests;
            if (MeetAtMostAtEnds(a.source(), a.target(), b.source(), b.target()))
                return;
            for (const std::size_t k : {i, j})
                if (!meets[k])
                {
                    meets[k] = 1;
                    ++count;
                }
        });
    }
    return count > most || tests > maxTests ? kTooMany : count;
}

// Fills edges with the boundary, reusing the room of the edges and id lists already there: a
// sheet has tens of thousands of faces, and new lists for each cost more than the walk.
template <typename Circulator>
void Boundary(Circulator first, std::vector<TopologyArrangement::Edge>& edges)
{
    std::size_t count = 0;
    Circulator current = first;
    do
    {
        if (count == edges.size())
            edges.emplace_back();
        TopologyArrangement::Edge& edge = edges[count++];
        edge.segment = Segment_2(ToDouble(current->source()->point()), ToDouble(current->target()->point()));
        AssignIds(current->curve().data(), edge.ids);
    } while (++current != first);
    edges.resize(count);
}

template <typename Arr, typename Visit>
void VisitBoundedFaces(const Arr& arrangement, const Visit& visit)
{
    TopologyArrangement::Face region;
    for (auto face = arrangement.faces_begin(); face != arrangement.faces_end(); ++face)
    {
        if (face->is_unbounded())
            continue;
        Boundary(face->outer_ccb(), region.outer);
        region.holes.resize(face->number_of_inner_ccbs());
        std::size_t k = 0;
        for (auto hole = face->inner_ccbs_begin(); hole != face->inner_ccbs_end(); ++hole)
            Boundary(*hole, region.holes[k++]);
        visit(region);
    }
}

template <typename Arr, typename Visit>
void VisitVertices(const Arr& arrangement, const Visit& visit)
{
    std::vector<SegmentId> ids;
    for (auto vertex = arrangement.vertices_begin(); vertex != arrangement.vertices_end(); ++vertex)
    {
        if (vertex->is_isolated() || vertex->degree() == 0)
            continue;
        ids.clear();
        auto first = vertex->incident_halfedges();
        auto current = first;
        do
            AppendIds(current->curve().data(), ids);
        while (++current != first);
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        visit(ToDouble(vertex->point()), ids);
    }
}
} // namespace

struct TopologyArrangement::Impl
{
    Arrangement arrangement;
    // Filled instead of arrangement when the inputs meet only at their ends; its memory lives
    // in the arena, so the arena goes after it.
    Arena arena;
    std::optional<EndArrangement> ends;
};

TopologyArrangement::TopologyArrangement() : _impl(std::make_unique<Impl>()) {}

TopologyArrangement::~TopologyArrangement() = default;

bool TopologyArrangement::Insert(const std::vector<Input>& inputs, const Progress& progress, const Failure& failure)
{
    Arrangement& arrangement = _impl->arrangement;
    std::vector<EndKernel::Segment_2> segments;
    std::vector<std::size_t> curveInput;
    std::vector<std::size_t> refused;
    segments.reserve(inputs.size());
    curveInput.reserve(inputs.size());
    bool first = true;
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        try
        {
            CheckArrangementSegment(inputs[i].segment);
            const Point_2& s = inputs[i].segment.source();
            const Point_2& t = inputs[i].segment.target();
            segments.emplace_back(EndKernel::Point_2(s.x(), s.y()), EndKernel::Point_2(t.x(), t.y()));
            curveInput.push_back(i);
            const Bbox_2 box = inputs[i].segment.bbox();
            _extent = first ? box : _extent + box;
            first = false;
        }
        catch (const std::exception& e)
        {
            failure(inputs[i], e.what());
            refused.push_back(i);
        }
        if (!progress(static_cast<int>(i)))
            return false;
    }

    // A refused input is retried through the full sweep's insertion, so only a first call whose
    // inputs all went in takes the road of ends.
    std::vector<char> meets;
    // A graph cleaned of crossings may keep a few: up to this many segments that meet others
    // elsewhere than at their ends go in one by one after the others.
    const std::size_t fewMeeting = 64;
    const std::size_t meeting = refused.empty() && !_impl->ends && arrangement.is_empty()
                                    ? MeetElsewhere(segments, _extent, meets, fewMeeting)
                                    : kTooMany;
    if (meeting == 0)
    {
        std::vector<EndTraits::X_monotone_curve_2> curves;
        curves.reserve(segments.size());
        for (std::size_t k = 0; k < segments.size(); ++k)
        {
            const Input& input = inputs[curveInput[k]];
            curves.emplace_back(segments[k], SegmentId(input.index, input.kind));
        }
        const Arena::Scope scope(_impl->arena);
        EndArrangement& ends = _impl->ends.emplace();
        try
        {
            CGAL::insert_non_intersecting_curves(ends, curves.begin(), curves.end());
            return true;
        }
        catch (const std::exception&)
        {
            _impl->ends.reset();
        }
    }

    if (meeting != 0 && meeting != kTooMany)
    {
        // The others meet only at their ends: the sweep that computes no intersection takes
        // them, exactly, and the few are inserted into what it built.
        try
        {
            std::vector<Traits::X_monotone_curve_2> quiet;
            quiet.reserve(segments.size());
            for (std::size_t k = 0; k < segments.size(); ++k)
                if (!meets[k])
                {
                    const Input& input = inputs[curveInput[k]];
                    quiet.emplace_back(
                        SegmentTraits::X_monotone_curve_2(ToExact(segments[k].source()), ToExact(segments[k].target())),
                        CGAL::_Unique_list<SegmentId>(SegmentId(input.index, input.kind)));
                }
            CGAL::insert_non_intersecting_curves(arrangement, quiet.begin(), quiet.end());
            for (std::size_t k = 0; k < segments.size(); ++k)
                if (meets[k])
                    CGAL::insert(arrangement, ToCurve(inputs[curveInput[k]]));
            return true;
        }
        catch (const std::exception&)
        {
            arrangement.clear();
        }
    }

    std::vector<Traits::Curve_2> curves;
    curves.reserve(curveInput.size());
    if (_impl->ends)
    {
        // A later call: what the road of ends built goes into the full sweep first, one input
        // per edge.
        for (auto edge = _impl->ends->edges_begin(); edge != _impl->ends->edges_end(); ++edge)
            curves.emplace_back(
                SegmentTraits::Curve_2(ToExact(edge->source()->point()), ToExact(edge->target()->point())),
                edge->curve().data());
        _impl->ends.reset();
    }
    for (const std::size_t& i : curveInput)
        curves.push_back(ToCurve(inputs[i]));
    const auto insertOne = [&](const std::size_t& i, PointLocation& location) {
        try
        {
            CGAL::insert(arrangement, ToCurve(inputs[i]), location);
            return true;
        }
        catch (const std::exception& e)
        {
            failure(inputs[i], e.what());
            return false;
        }
    };
    try
    {
        CGAL::insert(arrangement, curves.begin(), curves.end());
    }
    catch (const std::exception&)
    {
        // One bad curve spoils the sweep: fall back to one at a time, in input order.
        arrangement.clear();
        PointLocation location(arrangement);
        for (const std::size_t& i : curveInput)
            if (!insertOne(i, location))
                refused.push_back(i);
    }
    if (!refused.empty())
    {
        // Retried in the order of the inputs, as one pass over them would have refused them.
        std::sort(refused.begin(), refused.end());
        PointLocation location(arrangement);
        for (const std::size_t& i : refused)
            insertOne(i, location);
    }
    return true;
}

void TopologyArrangement::ForEachBoundedFace(const std::function<void(const Face&)>& visit) const
{
    if (_impl->ends)
        VisitBoundedFaces(*_impl->ends, visit);
    else
        VisitBoundedFaces(_impl->arrangement, visit);
}

void TopologyArrangement::ForEachVertex(
    const std::function<void(const Point_2&, const std::vector<std::pair<int, int>>&)>& visit) const
{
    if (_impl->ends)
        VisitVertices(*_impl->ends, visit);
    else
        VisitVertices(_impl->arrangement, visit);
}

std::size_t TopologyArrangement::GetNoFaces() const
{
    return _impl->ends ? _impl->ends->number_of_faces() : _impl->arrangement.number_of_faces();
}
} // namespace JovTools

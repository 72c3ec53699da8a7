#include <JovTools/TopologyArrangement.h>

#include <JovTools/ArrangementSegmentCheck.h>

#include <CGAL/Arr_consolidated_curve_data_traits_2.h>
#include <CGAL/Arr_landmarks_point_location.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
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
        edge.ids.assign(current->curve().data().begin(), current->curve().data().end());
    } while (++current != first);
    edges.resize(count);
}
} // namespace

struct TopologyArrangement::Impl
{
    Arrangement arrangement;
};

TopologyArrangement::TopologyArrangement() : _impl(std::make_unique<Impl>()) {}

TopologyArrangement::~TopologyArrangement() = default;

bool TopologyArrangement::Insert(const std::vector<Input>& inputs, const Progress& progress, const Failure& failure)
{
    Arrangement& arrangement = _impl->arrangement;
    std::vector<Traits::Curve_2> curves;
    std::vector<std::size_t> curveInput;
    std::vector<std::size_t> refused;
    curves.reserve(inputs.size());
    bool first = true;
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        try
        {
            curves.push_back(ToCurve(inputs[i]));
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
    const Arrangement& arrangement = _impl->arrangement;
    Face region;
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

void TopologyArrangement::ForEachVertex(
    const std::function<void(const Point_2&, const std::vector<std::pair<int, int>>&)>& visit) const
{
    const Arrangement& arrangement = _impl->arrangement;
    std::vector<SegmentId> ids;
    for (auto vertex = arrangement.vertices_begin(); vertex != arrangement.vertices_end(); ++vertex)
    {
        if (vertex->is_isolated() || vertex->degree() == 0)
            continue;
        ids.clear();
        auto first = vertex->incident_halfedges();
        auto current = first;
        do
        {
            for (const SegmentId& id : current->curve().data())
                ids.push_back(id);
        } while (++current != first);
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        visit(ToDouble(vertex->point()), ids);
    }
}

std::size_t TopologyArrangement::GetNoFaces() const { return _impl->arrangement.number_of_faces(); }
} // namespace JovTools

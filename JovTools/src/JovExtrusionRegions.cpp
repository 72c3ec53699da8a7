#include "JovExtrusionRegions.h"

#include <JovTools/ArrangementSegmentCheck.h>

#include <JovBasics/JovJob.h>

#include <Journal/CGlobalLog.h>

#include <CGAL/Arr_landmarks_point_location.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace JovTools
{
namespace
{
typedef CGAL::Exact_predicates_exact_constructions_kernel ExactKernel;
typedef CGAL::Arr_segment_traits_2<ExactKernel> Traits;
typedef CGAL::Arrangement_2<Traits> Arrangement;
typedef CGAL::Arr_landmarks_point_location<Arrangement> PointLocation;

const char* const DoWorkName = "JovTools::JovVisitorExtrusionShapeBuilder::DoWork";

Traits::Curve_2 ToExact(const Segment_2& segment)
{
    CheckArrangementSegment(segment);
    const Point_2& s = segment.source();
    const Point_2& t = segment.target();
    return Traits::Curve_2(ExactKernel::Point_2(s.x(), s.y()), ExactKernel::Point_2(t.x(), t.y()));
}

template <typename Circulator>
std::unique_ptr<Polygon_2> ToPolygon(Circulator first)
{
    auto polygon = std::make_unique<Polygon_2>();
    Circulator current = first;
    do
    {
        const ExactKernel::Point_2& p = current->source()->point();
        polygon->push_back(Point_2(CGAL::to_double(p.x()), CGAL::to_double(p.y())));
    } while (++current != first);
    return polygon;
}

// Reversal keeps the first vertex.
void MakeCounterClockwise(Polygon_2& polygon)
{
    if (polygon.size() >= 3 && polygon.is_simple() && polygon.orientation() == CGAL::CLOCKWISE)
        polygon.reverse_orientation();
}

bool IsHoleOfAny(const Polygon_2& outer, std::vector<JovLoopSet>& loopSets)
{
    for (JovLoopSet& set : loopSets)
        for (std::size_t h = 1; h < set.size(); ++h)
        {
            MakeCounterClockwise(*set[h]);
            if (JovExtrusionRegions::AreSameLoop(outer, *set[h]))
                return true;
        }
    return false;
}
} // namespace

bool JovExtrusionRegions::ComputeFaces(const std::vector<Segment_2>& segments, JovBasics::JovJob& job,
                                       std::vector<JovLoopSet>& loopSets)
{
    loopSets.clear();
    const int count = static_cast<int>(segments.size());
    job.OnBegin(count, "");

    Arrangement arrangement;
    PointLocation pointLocation(arrangement);
    for (int i = 0; i < count; ++i)
    {
        try
        {
            CGAL::insert(arrangement, ToExact(segments[static_cast<std::size_t>(i)]), pointLocation);
        }
        catch (const std::exception& e)
        {
            JOV_LOG(nsCLog::ERROR, DoWorkName, std::string("Exception (insert_curve) : ") + e.what());
        }
        job.OnProgress(i, "");
        if (job.IsAbortRequested())
            return false;
    }

    for (auto face = arrangement.faces_begin(); face != arrangement.faces_end(); ++face)
    {
        if (face->is_unbounded())
            continue;
        JovLoopSet set;
        set.push_back(ToPolygon(face->outer_ccb()));
        for (auto hole = face->inner_ccbs_begin(); hole != face->inner_ccbs_end(); ++hole)
            set.push_back(ToPolygon(*hole));
        loopSets.push_back(std::move(set));
    }
    return true;
}

void JovExtrusionRegions::RemoveHoleFillers(std::vector<JovLoopSet>& loopSets)
{
    bool removed = true;
    while (removed)
    {
        removed = false;
        for (auto set = loopSets.begin(); set != loopSets.end(); ++set)
        {
            MakeCounterClockwise(*set->front());
            if (IsHoleOfAny(*set->front(), loopSets))
            {
                loopSets.erase(set);
                removed = true;
                break;
            }
        }
    }
}

bool JovExtrusionRegions::AreSameLoop(const Polygon_2& a, const Polygon_2& b)
{
    const std::size_t n = a.size();
    if (n != b.size() || n == 0)
        return false;
    std::size_t start = 0;
    while (start < n && !(b[start] == a[0]))
        ++start;
    if (start == n)
        return false;
    for (std::size_t k = 0; k < n; ++k)
        if (!(b[(start + k) % n] == a[k]))
            return false;
    return true;
}
} // namespace JovTools

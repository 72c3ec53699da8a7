/*
 * Cuts the rectangle of a flat face into strips along the lines of a bending law, then turns them
 * into bent meshes or wire lines. CreateSlices must come first, then BuildSliceMeshes, which works
 * in the flat. GetMeshes and GetWireFrameSegments fold the strips themselves, so they can be
 * called repeatedly on one build. Without slices these later steps do nothing.
 */
#include <JovBasics/BendingFaceMesher.h>
#include <JovBasics/BendingFunction.h>
#include <JovBasics/BendingSlice.h>
#include <JovBasics/CGALFailureScope.h>
#include <JovBasics/GBbox_2.h>
#include <JovBasics/JovLoop.h>
#include <JovBasics/JovMesh3D.h>

#include <Journal/CGlobalLog.h>

#include <stdexcept>
#include <string>

namespace JovBasics
{
namespace
{
// Not counter-clockwise (clockwise or without area) when wantCounterClockwise, else not
// clockwise: reversed. The signed area needs no simple polygon.
Polygon_2 Oriented(const JovLoop& loop, bool wantCounterClockwise)
{
    Polygon_2 polygon = loop.GetPolygon();
    const double area = polygon.area();
    // The clipping counts windings: an outline of +1 and a hole of -1 leave 0 inside the hole.
    // Turned the same way they would add up to 2 and the hole would be filled.
    if (wantCounterClockwise ? area <= 0 : area >= 0)
        polygon.reverse_orientation();
    return polygon;
}
} // namespace

// Only logs; the exception itself comes from the THROW_EXCEPTION behaviour set in
// BuildSliceMeshes.
void _CGAL_error_handler(const char* type, const char* expression, const char* file, int line, const char* explanation)
{
    JOV_LOG(nsCLog::ERROR, "JovBasics::_CGAL_error_handler",
            CGALFailureText(type, expression, file, line, explanation));
}

BendingFaceMesher::BendingFaceMesher(const GBbox_2& box)
    : m_pt00(box.Pt00()), m_pt01(box.Pt01()), m_pt10(box.Pt10()), m_pt11(box.Pt11())
{
}

BendingFaceMesher::~BendingFaceMesher() = default;

void BendingFaceMesher::CreateSlices(const BendingFunction* law, const int& count)
{
    // Both checks come before the reset, so a bad call leaves the present slices in place.
    if (!law)
        throw std::invalid_argument("BendingFaceMesher::CreateSlices needs a bending law");
    if (count < 2)
        throw std::invalid_argument("BendingFaceMesher::CreateSlices needs at least 2 slices, got " +
                                    std::to_string(count));
    // m_lastSlice points into the chain that m_firstSlice owns, so both are cleared together.
    m_firstSlice.reset();
    m_lastSlice = nullptr;

    const double width = std::sqrt(CGAL::squared_distance(m_pt00, m_pt01));
    std::vector<double> angles;
    law->BuildAngleVector(width, static_cast<unsigned int>(count), angles);
    // One line alone bounds no strip, and would put its point at 0 / 0.
    const std::size_t n = angles.size();
    if (n < 2)
        return;

    const Vector_2 lower = m_pt01 - m_pt00;
    const Vector_2 upper = m_pt11 - m_pt10;
    // Spacing follows the number of angles received, not count, so the lines still span the whole
    // width: 5 angles over a width of 100 put them at 0, 25, 50, 75 and 100.
    const double last = static_cast<double>(n - 1);
    BendingSlice* previous = nullptr;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i);
        const Point_2 p((t * lower.x()) / last + m_pt00.x(), (t * lower.y()) / last + m_pt00.y());
        const Point_2 q((t * upper.x()) / last + m_pt10.x(), (t * upper.y()) / last + m_pt10.y());
        // The first slice is held by m_firstSlice; each later one belongs to its predecessor once
        // SetPrev has linked it.
        BendingSlice* slice = new BendingSlice(p, q, angles[i]);
        if (previous)
            slice->SetPrev(previous);
        else
            m_firstSlice.reset(slice);
        previous = slice;
    }
    m_lastSlice = previous;
}

// loops[0] is the outline and the rest are holes. A null hole is skipped; a null outline builds
// nothing.
void BendingFaceMesher::BuildSliceMeshes(const std::vector<JovLoop*>& loops)
{
    if (loops.empty() || !loops[0])
        return;
    // Failures are thrown (caught per strip) and logged.
    const CGALFailureScope scope(CGAL::THROW_EXCEPTION, _CGAL_error_handler);
    std::vector<Polygon_2> holes;
    for (std::size_t i = 1; i < loops.size(); ++i)
        if (loops[i])
            holes.push_back(Oriented(*loops[i], false));
    const Polygon_with_holes_2 face(Oriented(*loops[0], true), holes.begin(), holes.end());
    if (m_firstSlice)
        m_firstSlice->BuildMesh(face);
}

void BendingFaceMesher::GetMeshes(const double& factor, const double& thickness, JovMesh3D& exterior,
                                  JovMesh3D& interior, JovMesh3D& edges)
{
    if (!m_firstSlice)
        return;
    m_firstSlice->ApplyTransformation(Aff_transformation_3(CGAL::IDENTITY), factor);
    unsigned int points = 0, triangles = 0, segments = 0;
    // Counted before filling, because the meshes are written by index. Each border segment needs a
    // wall of 4 points and 2 triangles, so 6 segments reserve 24 and 12.
    m_firstSlice->GetMeshSize(points, triangles, segments);
    exterior.Initialize(points, triangles);
    interior.Initialize(points, triangles);
    edges.Initialize(4 * segments, 2 * segments);
    unsigned int point = 0, triangle = 0, edgePoint = 0, edgeTriangle = 0;
    m_firstSlice->InsertMeshContrib(thickness, point, triangle, edgePoint, edgeTriangle, &exterior, &interior, &edges);
}

void BendingFaceMesher::GetWireFrameSegments(const double& factor, const double& thickness,
                                             std::vector<Segment_3>& segments)
{
    if (!m_firstSlice)
        return;
    m_firstSlice->ApplyTransformation(Aff_transformation_3(CGAL::IDENTITY), factor);
    // Cleared here because InsertSegmentContrib appends. Without slices the caller's list stays as
    // it was.
    segments.clear();
    m_firstSlice->InsertSegmentContrib(thickness, segments);
}
} // namespace JovBasics

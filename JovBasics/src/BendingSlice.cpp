/*
 * Turns a flat face into folded strips, each reaching from its own slice's line to the line of the
 * next slice. The slices form a doubly linked chain in which each owns the one after it, and the
 * chain-wide methods walk forward from the slice they are called on. The last slice only closes
 * the last strip and gets no mesh. BuildMesh clips and triangulates in the flat and collects the
 * border segments. ApplyTransformation must then place the strips before the Insert methods write
 * them out in space.
 */
#include <JovBasics/BendingFunction.h>
#include <JovBasics/BendingSlice.h>
#include <JovBasics/JovMesh2D.h>
#include <JovBasics/JovMesh3D.h>
#include <JovBasics/TransformationHelpers.h>
#include <JovBasics/VectorHelpers.h>

#include "Mesh2DTriangulation.h"

#include <Journal/CGlobalLog.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace JovBasics
{
namespace
{
const char* const BUILD_MESH_FUNCTION = "JovBasics::BendingSlice::BuildMesh";
// Clipper works on integers, so coordinates are kept to a thousandth: 12.3456 becomes 12345 and
// comes back as 12.345.
constexpr double CLIPPER_SCALE = 1000.0;
// Clipper's largest coordinate, with room to spare.
constexpr double CLIPPER_LIMIT = 4.0e18;
// Pieces come back from Clipper's grid slightly moved, so edges are matched with a tolerance of
// ten grid steps.
constexpr double SHARED_SEGMENT_EPS = 0.01;

// Truncated toward zero, as the strips have always been cut; a coordinate that is not a
// number or out of Clipper's range fails the strip rather than wrapping.
ClipperLib::cInt ToClipper(double v)
{
    const double scaled = v * CLIPPER_SCALE;
    if (!std::isfinite(scaled) || std::fabs(scaled) > CLIPPER_LIMIT)
        throw std::range_error("Coordinate out of range for clipping: " + std::to_string(v));
    return static_cast<ClipperLib::cInt>(scaled);
}

ClipperLib::Path ToPath(const Polygon_2& polygon)
{
    ClipperLib::Path path;
    path.reserve(polygon.size());
    for (const Point_2& p : polygon.container())
        path.emplace_back(ToClipper(p.x()), ToClipper(p.y()));
    return path;
}

Polygon_2 FromPath(const ClipperLib::Path& path)
{
    Polygon_2 polygon;
    for (const ClipperLib::IntPoint& p : path)
        polygon.push_back(Point_2(p.X / CLIPPER_SCALE, p.Y / CLIPPER_SCALE));
    return polygon;
}

// Each outer path with the holes Clipper nested in it; islands inside those holes are
// pieces of their own. Holes must stay attached so that they are seeded, not filled.
void CollectPieces(const ClipperLib::PolyNode& node, std::vector<Polygon_with_holes_2>& pieces)
{
    // Levels alternate: the children of an outline are its holes, and the children of a hole are
    // outlines again, hence the recursion from each hole. A plate whose hole contains an island
    // gives two pieces.
    for (const ClipperLib::PolyNode* outer : node.Childs)
    {
        std::vector<Polygon_2> holes;
        for (const ClipperLib::PolyNode* hole : outer->Childs)
            holes.push_back(FromPath(hole->Contour));
        pieces.emplace_back(FromPath(outer->Contour), holes.begin(), holes.end());
        for (const ClipperLib::PolyNode* hole : outer->Childs)
            CollectPieces(*hole, pieces);
    }
}

// One strip can cut a U-shaped face into several pieces. The non-zero rule keeps holes empty only
// if the outline runs counter-clockwise and the holes clockwise, as BuildSliceMeshes prepares
// them.
std::vector<Polygon_with_holes_2> IntersectWithStrip(const Polygon_with_holes_2& face, const Polygon_2& strip)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(ToPath(face.outer_boundary()), ClipperLib::ptSubject, true);
    for (auto hole = face.holes_begin(); hole != face.holes_end(); ++hole)
        clipper.AddPath(ToPath(*hole), ClipperLib::ptSubject, true);
    clipper.AddPath(ToPath(strip), ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    std::vector<Polygon_with_holes_2> pieces;
    CollectPieces(tree, pieces);
    return pieces;
}

// The centroid when it lies strictly inside the hole, else another inside point.
bool HoleSeed(const Polygon_2& hole, Point_2& seed)
{
    // bounded_side needs a simple polygon, so this is tested first. The centroid of a C-shaped
    // hole can fall outside it, which is why a second search follows.
    if (hole.size() < 3 || !hole.is_simple())
        return false;
    const Point_2 centroid = PolygonHelpers::Centroid(hole);
    if (hole.bounded_side(centroid) == CGAL::ON_BOUNDED_SIDE)
    {
        seed = centroid;
        return true;
    }
    return PolygonHelpers::FindPointInside(hole, seed);
}

Point_3 Lift(const Point_2& p, double z) { return Point_3(p.x(), p.y(), z); }
} // namespace

BendingSlice::BendingSlice(const Point_2& p, const Point_2& q, const double& angle) : m_angle(angle), m_p(p), m_q(q) {}

BendingSlice::~BendingSlice()
{
    // Unlinked one by one so that a long chain does not recurse as deep as it is long.
    while (BendingSlice* next = m_next)
    {
        // next is cut off from its own successor before the delete, so its destructor finds
        // nothing to free.
        m_next = next->m_next;
        next->m_next = nullptr;
        delete next;
    }
}

// Also hands this slice over to prev, whose destructor will delete it. prev must not have a next
// yet, since that pointer is simply overwritten.
void BendingSlice::SetPrev(BendingSlice* prev)
{
    m_prev = prev;
    if (prev)
        prev->m_next = this;
}

// Unit vector along the slice's line; p and q must differ, or this divides by zero.
Vector_2 BendingSlice::Direction() const
{
    const Vector_2 d = m_q - m_p;
    return d / std::sqrt(d.squared_length());
}

// Foot of the perpendicular on the endless line through p and q, so it may lie outside the
// segment.
Point_2 BendingSlice::Project(const Point_2& pt) const
{
    const Vector_2 u = Direction();
    return m_p + ((pt - m_p) * u) * u;
}

// For parallel lines this is 0 on this slice's line and 1 on the next one's: with lines at x = 10
// and x = 30, a point at x = 15 gives 0.25. The two lines must not coincide, or the division is 0
// / 0.
double BendingSlice::GetInterpFactor(const Point_2& pt) const
{
    if (!m_next)
        return 0;
    const Point_2 a = Project(pt);
    const Vector_2 ab = m_next->Project(pt) - a;
    return (ab * (pt - a)) / ab.squared_length();
}

// Mean direction of the strips on both sides of this line, so that both shade alike along the
// fold. The first slice has only its own. Valid only after ApplyTransformation.
Vector_3 BendingSlice::LocalNormal() const
{
    const Vector_3 up(0, 0, 1);
    const Vector_3 n = m_transformation.transform(up);
    const Vector_3 m = m_prev ? m_prev->m_transformation.transform(up) : CGAL::NULL_VECTOR;
    return VectorHelpers::Normalize(n + m);
}

// Slides across the strip from this line's normal to the next line's, which keeps shading
// continuous over the folds. A factor of 0.25 takes three quarters from this line and one quarter
// from the next.
Vector_3 BendingSlice::Normal(const Point_2& pt) const
{
    const double f = GetInterpFactor(pt);
    const Vector_3 next = m_next ? m_next->LocalNormal() : CGAL::NULL_VECTOR;
    return VectorHelpers::Normalize(f * next + (1 - f) * LocalNormal());
}

Aff_transformation_3 BendingSlice::GetLocalTransf(const double&) const
{
    const Vector_3 o(m_p.x(), m_p.y(), 0);
    const Vector_3 axis = VectorHelpers::Normalize(Vector_3(m_q.x() - m_p.x(), m_q.y() - m_p.y(), 0));
    const Aff_transformation_3 r =
        TransformationHelpers::ComputeAngleAxisRotationRad(BendingFunction::pi() * m_angle / 180.0, axis, CGAL::ORIGIN);
    // Read from right to left: move the line to the origin, turn, move back. Points on the line
    // stay where they are, which keeps the strip joined to the one before it.
    return Aff_transformation_3(CGAL::TRANSLATION, o) * r * Aff_transformation_3(CGAL::TRANSLATION, -o);
}

// Each slice turns within the frame of the slice before it, so the angles add up: 30, -3, -4 tilt
// the strips by 30, 27 and 23 degrees. The walk must go forward, as each product reads its
// predecessor's new result. It starts from t every time, so repeated calls do not pile up.
void BendingSlice::ApplyTransformation(const Aff_transformation_3& t, const double& factor)
{
    m_transformation = t * GetLocalTransf(factor);
    for (BendingSlice* s = m_next; s; s = s->m_next)
        s->m_transformation = s->m_prev->m_transformation * s->GetLocalTransf(factor);
}

// Adds to the counters, so the caller must zero them. The totals have to match what
// InsertMeshContrib writes, because that fills meshes sized from them.
void BendingSlice::GetMeshSize(unsigned int& points, unsigned int& triangles, unsigned int& segments) const
{
    for (const BendingSlice* s = this; s; s = s->m_next)
    {
        if (!s->m_mesh)
            continue;
        points += s->m_mesh->GetNoPoints();
        triangles += s->m_mesh->GetNoTriangles();
        segments += static_cast<unsigned int>(s->m_outlineSegments.size() + s->m_holeSegments.size());
    }
}

// Builds each strip of the chain but returns only this slice's mesh, which may be null. A strip
// that throws a standard exception is logged and the rest go on.
JovMesh2D* BendingSlice::BuildMesh(const Polygon_with_holes_2& face)
{
    // Every strip asks about the same outline: it is tested once, when a strip first needs it,
    // and a failure of the test fails each strip that asks, as its own test would.
    std::optional<bool> simple;
    std::exception_ptr failure;
    const std::function<bool()> outerSimple = [&]() {
        if (!simple && !failure)
            try
            {
                simple = face.outer_boundary().is_simple();
            }
            catch (...)
            {
                failure = std::current_exception();
            }
        if (failure)
            std::rethrow_exception(failure);
        return *simple;
    };
    for (BendingSlice* s = this; s->m_next; s = s->m_next)
    {
        try
        {
            s->BuildOwnMesh(face, outerSimple);
        }
        catch (const std::exception& e)
        {
            // A half-collected strip would draw walls without a face: drop it whole.
            s->m_mesh.reset();
            s->m_outlineSegments.clear();
            s->m_holeSegments.clear();
            JOV_LOG(nsCLog::ERROR, BUILD_MESH_FUNCTION, std::string("Strip not meshed: ") + e.what());
        }
    }
    return m_mesh.get();
}

void BendingSlice::BuildOwnMesh(const Polygon_with_holes_2& face, const std::function<bool()>& outerSimple)
{
    // A second build replaces what the first collected.
    m_outlineSegments.clear();
    m_holeSegments.clear();

    // The corners run p, next p, next q, q. If that is clockwise, reversing all but the first
    // gives p, q, next q, next p.
    std::vector<Point_2> corners{m_p, m_next->m_p, m_next->m_q, m_q};
    if (Polygon_2(corners.begin(), corners.end()).area() <= 0)
        std::reverse(corners.begin() + 1, corners.end()); // the first corner stays first
    const Polygon_2 strip(corners.begin(), corners.end());

    const std::vector<Polygon_with_holes_2> pieces = IntersectWithStrip(face, strip);
    // The strip misses the face, so a mesh left from an earlier build must go.
    if (pieces.empty())
    {
        m_mesh.reset();
        return;
    }

    // The segments gathered here later become the walls and wire lines. They are those a piece
    // shares with the face's own borders, so that the cuts between strips get no wall.
    for (const Polygon_with_holes_2& piece : pieces)
    {
        PolygonHelpers::EvalSharedSegments(face.outer_boundary(), piece.outer_boundary(), m_outlineSegments,
                                           SHARED_SEGMENT_EPS);
        // A face hole that reaches the strip's sides is part of the piece's outline; one
        // wholly inside the strip is a hole of the piece.
        for (auto hole = face.holes_begin(); hole != face.holes_end(); ++hole)
        {
            PolygonHelpers::EvalSharedSegments(*hole, piece.outer_boundary(), m_holeSegments, SHARED_SEGMENT_EPS);
            for (auto inner = piece.holes_begin(); inner != piece.holes_end(); ++inner)
                PolygonHelpers::EvalSharedSegments(*hole, *inner, m_holeSegments, SHARED_SEGMENT_EPS);
        }
    }

    Mesh2DTriangulation cdt;
    std::vector<Point_2> seeds;
    // If the outline crosses itself, the outlines of its pieces are not added as constraints; the
    // holes still are.
    const bool simple = outerSimple();
    for (const Polygon_with_holes_2& piece : pieces)
    {
        if (simple)
            cdt.InsertClosedConstraint(piece.outer_boundary().container());
        for (auto hole = piece.holes_begin(); hole != piece.holes_end(); ++hole)
        {
            Point_2 seed;
            // A hole without a seed adds no constraint either, so seeds and hole constraints stay
            // paired.
            if (!HoleSeed(*hole, seed))
                continue;
            seeds.push_back(seed);
            cdt.InsertClosedConstraint(hole->container());
        }
    }
    cdt.MarkDomain(seeds);
    if (cdt.Triangulation().number_of_faces() == 0)
        return; // nothing triangulated: the strip keeps the mesh it had

    std::unique_ptr<JovMesh2D> mesh(new JovMesh2D(0u, 0u));
    cdt.Emit(mesh->m_points, mesh->m_triangles);
    // The count is kept apart from the vector, so it can only be set once Emit has filled the
    // triangles.
    mesh->m_noTriangles = static_cast<unsigned int>(mesh->m_triangles.size());
    m_mesh = std::move(mesh);
}

Point_3 BendingSlice::Place(const Point_2& p) const { return m_transformation.transform(Lift(p, 0)); }

// The four counters run on from strip to strip, so each strip writes behind the one before. Strips
// without a mesh are skipped just as in GetMeshSize.
void BendingSlice::InsertMeshContrib(const double& thickness, unsigned int& point, unsigned int& triangle,
                                     unsigned int& edgePoint, unsigned int& edgeTriangle, JovMesh3D* exterior,
                                     JovMesh3D* interior, JovMesh3D* edges) const
{
    for (const BendingSlice* s = this; s->m_next; s = s->m_next)
    {
        if (!s->m_mesh)
            continue;
        s->InsertOwnMesh(thickness, point, triangle, edgePoint, edgeTriangle, *exterior, *interior, *edges);
    }
}

void BendingSlice::InsertOwnMesh(const double& thickness, unsigned int& point, unsigned int& triangle,
                                 unsigned int& edgePoint, unsigned int& edgeTriangle, JovMesh3D& exterior,
                                 JovMesh3D& interior, JovMesh3D& edges) const
{
    // Offset from the strip's own indices to the shared mesh. With first = 40, triangle (0, 1, 2)
    // becomes (40, 41, 42) outside and (41, 40, 42) inside; the swap reverses the winding, so the
    // interior faces the other way.
    const unsigned int first = point;
    for (unsigned int i = 0; i < m_mesh->GetNoPoints(); ++i, ++point)
    {
        const Point_2& p = m_mesh->GetPoint(i);
        const Vector_3 n = Normal(p);
        // The thickness is added in the flat, before folding, so the exterior point lies square
        // above its own strip.
        exterior.SetPoint(point, m_transformation.transform(Lift(p, thickness)));
        exterior.SetNormal(point, n);
        exterior.SetTextureCoord(point, p);
        interior.SetPoint(point, Place(p));
        interior.SetNormal(point, -n);
        interior.SetTextureCoord(point, p);
    }
    for (unsigned int i = 0; i < m_mesh->GetNoTriangles(); ++i, ++triangle)
    {
        const Tri_& t = m_mesh->GetTriangle(i);
        exterior.SetTriangle(triangle, Tri_(first + t.first, first + t.second, first + t.third));
        interior.SetTriangle(triangle, Tri_(first + t.second, first + t.first, first + t.third));
    }
    InsertOwnWalls(thickness, edgePoint, edgeTriangle, edges);
}

void BendingSlice::InsertOwnWalls(const double& thickness, unsigned int& edgePoint, unsigned int& edgeTriangle,
                                  JovMesh3D& edges) const
{
    const Point_2 noTexture(0, 0);
    for (const std::vector<Segment_2>* list : {&m_outlineSegments, &m_holeSegments})
        for (const Segment_2& s : *list)
        {
            const Point_2& a = s.source();
            const Point_2& b = s.target();
            const Vector_3 w = VectorHelpers::Normalize(Vector_3(b.y() - a.y(), -(b.x() - a.x()), 0));
            const unsigned int e = edgePoint;
            const Point_3 e0 = Place(a);
            const Point_3 e1 = Place(b);
            // Corners 0 and 1 lie on the interior face, 2 and 3 over them at the exterior. Both
            // triangles below share the diagonal from 0 to 3 and wind the same way, so this order
            // and their indices must change together.
            const Point_3 corners[4] = {e0, e1, e0 + thickness * Normal(a), e1 + thickness * Normal(b)};
            for (unsigned int k = 0; k < 4; ++k)
            {
                edges.SetPoint(e + k, corners[k]);
                edges.SetNormal(e + k, w);
                edges.SetTextureCoord(e + k, noTexture);
            }
            edges.SetTriangle(edgeTriangle++, Tri_(e, e + 3, e + 2));
            edges.SetTriangle(edgeTriangle++, Tri_(e + 1, e + 3, e));
            // Four points and two triangles per segment, exactly what GetMeshes reserves.
            edgePoint += 4;
        }
}

// Appends two lines per border segment, one on the interior face and one at the given thickness,
// with no uprights between them. Strips that failed or missed the face have empty lists and add
// nothing.
void BendingSlice::InsertSegmentContrib(const double& thickness, std::vector<Segment_3>& segments) const
{
    for (const BendingSlice* s = this; s->m_next; s = s->m_next)
        for (const std::vector<Segment_2>* list : {&s->m_outlineSegments, &s->m_holeSegments})
            for (const Segment_2& seg : *list)
            {
                const Point_3 a = s->Place(seg.source());
                const Point_3 b = s->Place(seg.target());
                segments.emplace_back(a, b);
                segments.emplace_back(a + thickness * s->Normal(seg.source()), b + thickness * s->Normal(seg.target()));
            }
}
} // namespace JovBasics

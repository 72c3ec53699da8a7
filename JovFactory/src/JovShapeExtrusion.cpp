/*
 * Sweeps a flat outline along the y axis: an outline point (x, y) becomes (x, height, y). The
 * segments give the walls, cut into _steps bands, and the first loop set gives a triangulated cap
 * that is used at both ends when the extremities are closed. GetBand and GetCapTriangles fix
 * corners and winding in one place, and the triangle lists, the index buffers and the wall and cap
 * drawing take them from there. The cap mesh is built on first need and kept.
 */
#include <JovFactory/JovShapeExtrusion.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGraphics.h>

#include <JovBasics/BboxHelpers.h>
#include <JovBasics/JovMesh2DBuilder.h>
#include <JovBasics/TriangleHelpers.h>

#include <cmath>

namespace JovEntities
{
using JovBasics::BboxHelpers;
using JovBasics::TriangleHelpers;

namespace
{
const Vector_3 DOWN(0.0, -1.0, 0.0);
const Vector_3 UP(0.0, 1.0, 0.0);
const Point_2 NO_TEXTURE(0.0, 0.0);

Point_3 At(const Point_2& p, const double& height) { return Point_3(p.x(), height, p.y()); }
} // namespace

JovShapeExtrusion::JovShapeExtrusion(const unsigned int& id, JovFactoryBase* factory) : JovShapeTessellated(id, factory)
{
}

JovShapeExtrusion::~JovShapeExtrusion() = default;

JovEntity* JovShapeExtrusion::Clone(JovFactory* target) const
{
    auto clone = std::make_unique<JovShapeExtrusion>(target->GetNewTypeId(), target);
    CopyShapeInto(*clone);
    clone->_segments = _segments;
    clone->_length = _length;
    clone->_steps = _steps;
    clone->_closed = _closed;
    for (const PolygonSet& set : _loopSets)
    {
        // Polygons are held by unique_ptr, so they are duplicated one by one and the clone shares
        // none with its source.
        PolygonSet copy;
        for (const auto& polygon : set)
            copy.push_back(std::make_unique<Polygon_2>(*polygon));
        clone->_loopSets.push_back(std::move(copy));
    }
    // The mesh may have come from CreateExtremityMeshFromTriangles, in which case the loops could
    // not rebuild it.
    if (_capMesh)
        clone->_capMesh = std::make_unique<JovBasics::JovMesh2D>(*_capMesh);
    return clone.release();
}

JovEntity::enuCode JovShapeExtrusion::GetCode() const { return CODE_SHAPE_EXTRUSION; }

void JovShapeExtrusion::SetLength(const double& length)
{
    _length = length;
    Clear();
}

void JovShapeExtrusion::SetExtremitiesClosed(const bool& closed)
{
    _closed = closed;
    Clear();
}

// Zero is allowed and gives no walls: the band loops then do not run, so GetBand is not asked to
// divide by a zero _steps. A request for -3 is stored as 0.
void JovShapeExtrusion::SetNumberOfSteps(const int& steps) { _steps = steps < 0 ? 0 : steps; }

void JovShapeExtrusion::AddSegments(const std::vector<Segment_2>& segments)
{
    _segments.insert(_segments.end(), segments.begin(), segments.end());
    Clear();
}

// Takes ownership of the polygons; the caller must not delete them afterwards.
void JovShapeExtrusion::AddLoopSet(const std::vector<Polygon_2*>& polygons)
{
    PolygonSet set;
    for (Polygon_2* polygon : polygons)
        set.emplace_back(polygon);
    _loopSets.push_back(std::move(set));
}

// Const, yet it fills _capMesh on first need. Only the first loop set is meshed; with no loops and
// no supplied triangles the result is nullptr, which callers test for. The shape keeps ownership
// of the mesh.
const JovBasics::JovMesh2D* JovShapeExtrusion::GetMesh2D() const
{
    if (!_capMesh && !_loopSets.empty())
    {
        std::vector<Polygon_2*> polygons;
        for (const auto& polygon : _loopSets.front())
            polygons.push_back(polygon.get());
        _capMesh.reset(JovBasics::JovMesh2DBuilder(polygons).GetMesh());
    }
    return _capMesh.get();
}

void JovShapeExtrusion::CreateExtremityMeshFromTriangles(const std::vector<Triangle_2>& triangles)
{
    _capMesh = std::make_unique<JovBasics::JovMesh2D>(triangles);
}

// Works from GetMesh2D rather than GetCaps, so the flat triangles come back even when the
// extremities are open.
std::vector<Triangle_2> JovShapeExtrusion::GetExtremityTriangles() const
{
    std::vector<Triangle_2> triangles;
    if (const JovBasics::JovMesh2D* mesh = GetMesh2D())
        for (unsigned int i = 0; i < mesh->GetNoTriangles(); ++i)
            triangles.push_back(mesh->GetTriangleFull(i));
    return triangles;
}

const JovBasics::JovMesh2D* JovShapeExtrusion::GetCaps() const { return _closed ? GetMesh2D() : nullptr; }

// With _length 10 and 4 steps, band 1 runs from height 2.5 to 5. A segment from (0, 0) to (3, 4)
// has length 5 and gives the wall direction (0.8, 0, -0.6).
JovShapeExtrusion::Band JovShapeExtrusion::GetBand(const Segment_2& s, const int& i) const
{
    const double h0 = (i * _length) / _steps;
    const double h1 = ((i + 1) * _length) / _steps;
    const Vector_2 d = s.target() - s.source();
    const double length = std::sqrt(d.squared_length());
    // A segment of zero length has no direction to turn, so a fixed unit vector avoids dividing by
    // zero.
    const Vector_3 w = length > 0.0 ? Vector_3(d.y(), 0.0, -d.x()) / length : Vector_3(1.0, 0.0, 0.0);
    return Band{At(s.source(), h0), At(s.target(), h0), At(s.source(), h1), At(s.target(), h1), w};
}

void JovShapeExtrusion::GetCapTriangles(const Triangle_2& t, Triangle_3& bottom, Triangle_3& top) const
{
    bottom = Triangle_3(At(t[0], 0.0), At(t[1], 0.0), At(t[2], 0.0));
    // Swapping the last two corners reverses the winding: a counter-clockwise triangle faces down
    // at the bottom and up at the top.
    top = Triangle_3(At(t[0], _length), At(t[2], _length), At(t[1], _length));
}

unsigned int JovShapeExtrusion::GetNoTriangles() const
{
    // Must agree with what GetTrianglesNoOffset emits: 4 segments, 3 steps and a cap of 2
    // triangles give 24 + 4 = 28.
    unsigned int count = 2u * static_cast<unsigned int>(_steps) * static_cast<unsigned int>(_segments.size());
    if (const JovBasics::JovMesh2D* caps = GetCaps())
        count += 2u * caps->GetNoTriangles();
    return count;
}

std::vector<Triangle_3> JovShapeExtrusion::GetTrianglesNoOffset(const Aff_transformation_3& T) const
{
    std::vector<Triangle_3> triangles;
    for (int i = 0; i < _steps; ++i)
        for (const Segment_2& s : _segments)
        {
            const Band b = GetBand(s, i);
            triangles.push_back(Triangle_3(T(b.a0), T(b.b1), T(b.b0)));
            triangles.push_back(Triangle_3(T(b.a0), T(b.a1), T(b.b1)));
        }
    if (const JovBasics::JovMesh2D* caps = GetCaps())
        for (unsigned int c = 0; c < caps->GetNoTriangles(); ++c)
        {
            Triangle_3 bottom, top;
            GetCapTriangles(caps->GetTriangleFull(c), bottom, top);
            triangles.push_back(bottom.transform(T));
            triangles.push_back(top.transform(T));
        }
    return triangles;
}

bool JovShapeExtrusion::GetTriangles(std::vector<Point_3>& points, std::vector<Vector_3>& normals,
                                     std::vector<Point_2>& textureCoords, std::vector<int>& indices) const
{
    int base = 0;
    for (int i = 0; i < _steps; ++i)
        for (const Segment_2& s : _segments)
        {
            const Band b = GetBand(s, i);
            points.insert(points.end(), {b.a0, b.b0, b.a1, b.b1});
            normals.insert(normals.end(), 4, b.w);
            textureCoords.insert(textureCoords.end(), 4, NO_TEXTURE);
            // The four points are a0, b0, a1, b1, so this spells a0 b1 b0 and a0 a1 b1, the same
            // winding as in GetTrianglesNoOffset.
            indices.insert(indices.end(), {base, base + 3, base + 1, base, base + 2, base + 3});
            base += 4;
        }
    if (const JovBasics::JovMesh2D* caps = GetCaps())
        for (unsigned int c = 0; c < caps->GetNoTriangles(); ++c)
        {
            Triangle_3 bottom, top;
            GetCapTriangles(caps->GetTriangleFull(c), bottom, top);
            points.insert(points.end(), {bottom[0], bottom[1], bottom[2], top[0], top[1], top[2]});
            normals.insert(normals.end(), {DOWN, DOWN, DOWN, UP, UP, UP});
            textureCoords.insert(textureCoords.end(), 6, NO_TEXTURE);
            for (int k = 0; k < 6; ++k)
                indices.push_back(base + k);
            base += 6;
        }
    return true;
}

Bbox_3 JovShapeExtrusion::Bbox(const Aff_transformation_3& T) const
{
    Bbox_3 box;
    BboxHelpers::Initialize(box);
    // The bands lie between the two end heights, so the ends suffice. Taking just segment starts
    // relies on an outline that closes, where an end is also a start.
    for (const double height : {0.0, _length})
        for (const Segment_2& s : _segments)
            BboxHelpers::Extend(box, T(At(s.source(), height)));
    return box;
}

void JovShapeExtrusion::DrawWireframe(JovGraphics* renderer, const JovEntity3D*) const
{
    Point_2 previousEnd(0.0, 0.0);
    for (const Segment_2& segment : _segments)
    {
        const Point_2& s = segment.source();
        const Point_2& t = segment.target();
        renderer->DrawSegment3D(At(s, 0.0), At(t, 0.0));
        renderer->DrawSegment3D(At(s, _length), At(t, _length));
        // A vertical edge shared with the previous segment is drawn once, by that segment.
        if (CGAL::squared_distance(s, previousEnd) > 1e-7)
            renderer->DrawSegment3D(At(s, 0.0), At(s, _length));
        renderer->DrawSegment3D(At(t, 0.0), At(t, _length));
        // The next segment compares its start with this point; the limit is on the squared
        // distance, so gaps up to about 0.0003 count as joined.
        previousEnd = t;
    }
}

void JovShapeExtrusion::DrawWalls(JovGraphics* renderer, const bool& safeNormals) const
{
    for (int i = 0; i < _steps; ++i)
        for (const Segment_2& s : _segments)
        {
            const Band b = GetBand(s, i);
            // Solid drawing derives the normal from the corners, flat drawing takes the ready
            // direction of the band; both triangles of a band share one normal.
            const Vector_3 n = safeNormals ? TriangleHelpers::SafeNormal(b.a0, b.b1, b.b0) : b.w;
            renderer->DrawTriangle(b.a0, n, b.b1, n, b.b0, n);
            renderer->DrawTriangle(b.a0, n, b.a1, n, b.b1, n);
        }
}

void JovShapeExtrusion::DrawCaps(JovGraphics* renderer) const
{
    const JovBasics::JovMesh2D* caps = GetCaps();
    if (caps == nullptr)
        return;
    for (unsigned int c = 0; c < caps->GetNoTriangles(); ++c)
    {
        Triangle_3 bottom, top;
        GetCapTriangles(caps->GetTriangleFull(c), bottom, top);
        renderer->DrawTriangle(bottom[0], DOWN, bottom[1], DOWN, bottom[2], DOWN);
        renderer->DrawTriangle(top[0], UP, top[1], UP, top[2], UP);
    }
}

void JovShapeExtrusion::DrawFlat(JovGraphics* renderer, const JovEntity3D* entity) const
{
    renderer->EnableOffsetFill(true);
    renderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
    DrawWireframe(renderer, entity);
    renderer->SetPen(0xffffff, 1.0f, JovGraphics::PenStyleSolid);
    DrawWalls(renderer, false);
    DrawCaps(renderer);
    // The fill offset is a renderer state and has to be switched off again, or it would carry over
    // into what is drawn next.
    renderer->EnableOffsetFill(false);
}

void JovShapeExtrusion::DrawSolid(JovGraphics* renderer, const JovEntity3D*) const
{
    renderer->SetMaterial(_material, nullptr);
    DrawWalls(renderer, true);
    DrawCaps(renderer);
}
} // namespace JovEntities

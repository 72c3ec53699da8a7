/*
 * Holds a shape as triangular facets whose corners point into a vertex list owned by the same
 * object. Adding facets fills both lists; queries, drawing and intersection tests then walk the
 * facets and transform each triangle as they go. GetTrianglesNoOffset gives triangles under T
 * alone, while GetTriangles puts the shape's offset transformation in between. Because facets
 * refer to vertices by plain pointer, a vertex must not be removed while a facet uses it.
 */
#include <JovFactory/JovShapeTessellated.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/BboxHelpers.h>
#include <JovBasics/IntersectionHelpers.h>
#include <JovBasics/JovContactPoint.h>
#include <JovBasics/JovRay.h>
#include <JovBasics/TriangleHelpers.h>

#include <CGAL/intersections.h>

#include <limits>
#include <ostream>
#include <stdexcept>

namespace JovEntities
{
using JovBasics::BboxHelpers;
using JovBasics::TriangleHelpers;

namespace
{
// Used where triangles are wanted in the shape's own coordinates.
const Aff_transformation_3 IDENTITY_T(CGAL::IDENTITY);
// Fills the side of a contact point, as the ray test does not work out a side.
const CGAL::eSide NO_SIDE = static_cast<CGAL::eSide>(-1);
} // namespace

JovShapeTessellated::JovShapeTessellated(const unsigned int& id, JovFactoryBase* factory) : JovShape(id, factory) {}

// Facets first: a vertex never outlives a facet that points at it.
JovShapeTessellated::~JovShapeTessellated()
{
    _facets.clear();
    _vertices.clear();
}

// Copies what is independent of the geometry, so that each Clone can add its own data. The clone
// keeps the GUID of the source although it was created with a new id.
void JovShapeTessellated::CopyShapeInto(JovShapeTessellated& clone) const
{
    clone.SetName(GetName());
    clone.SetGuid(GetGuid());
    clone._offsetPosition = _offsetPosition;
    clone._material = _material;
}

// Drops cached results and marks the shape as modified; in spite of the name, facets and vertices
// stay.
void JovShapeTessellated::Clear()
{
    ClearCache();
    SetModified(true);
}

JovEntity* JovShapeTessellated::Clone(JovFactory* target) const
{
    auto clone = std::make_unique<JovShapeTessellated>(target->GetNewTypeId(), target);
    CopyShapeInto(*clone);
    // Facets are copied by their points, so corners shared in the source become separate: two
    // facets over 4 common vertices have 6 in the clone. Vertices that no facet uses are not
    // carried over.
    for (const auto& facet : _facets)
        clone->AddFacet(facet->GetPoint(0), facet->GetPoint(1), facet->GetPoint(2), CGAL::NULL_VECTOR);
    // Has to wait until the facets exist, since AddFacet takes no notice of the normal passed to
    // it.
    clone->buildNormals();
    return clone.release();
}

JovEntity::enuCode JovShapeTessellated::GetCode() const { return CODE_SHAPE_TESSELLATED; }

void JovShapeTessellated::EvaluateDrawingPoints(const JovFoldingStrategy*) const {}

Bbox_3 JovShapeTessellated::Bbox(const Aff_transformation_3& T) const
{
    Bbox_3 box;
    BboxHelpers::Initialize(box);
    // Goes over the vertices, so one that no facet uses still counts. Each point is transformed
    // before the box is extended, because turning a finished box would give a looser one.
    for (const auto& vertex : _vertices)
        BboxHelpers::Extend(box, T(vertex->Point()));
    return box;
}

unsigned int JovShapeTessellated::GetNoTriangles() const { return static_cast<unsigned int>(_facets.size()); }

std::vector<Triangle_3> JovShapeTessellated::GetTrianglesNoOffset(const Aff_transformation_3& T) const
{
    std::vector<Triangle_3> triangles;
    triangles.reserve(_facets.size());
    for (const auto& facet : _facets)
        triangles.push_back(facet->GetTriangle(T));
    return triangles;
}

bool JovShapeTessellated::GetTriangles(std::vector<Point_3>&, std::vector<Vector_3>&, std::vector<Point_2>&,
                                       std::vector<int>&) const
{
    return true;
}

std::vector<Triangle_3> JovShapeTessellated::GetTriangles(const Aff_transformation_3& T) const
{
    // The offset transformation is applied first, then T.
    return GetTrianglesNoOffset(T * GetOffsetTransformation());
}

std::vector<Triangle_3> JovShapeTessellated::GetTriangles(const JovFoldingStrategy*,
                                                          const Aff_transformation_3& T) const
{
    return GetTriangles(T);
}

Bbox_3 JovShapeTessellated::Bbox(const JovFoldingStrategy*, const Aff_transformation_3& T, const JovEntity3D*) const
{
    return CachedBbox(T, [&]() { return Bbox(T * GetOffsetTransformation()); });
}

// Gives every triangle three points of its own, all with the facet's normal, so nothing is shared
// between neighbours. Triangle 2 uses points 6, 7 and 8. The points are in local coordinates,
// without the offset transformation.
JovBasics::JovMesh3D JovShapeTessellated::GetMesh() const
{
    const std::vector<Triangle_3> triangles = GetTrianglesNoOffset(IDENTITY_T);
    const unsigned int m = static_cast<unsigned int>(triangles.size());
    JovBasics::JovMesh3D mesh(3 * m, m);
    for (unsigned int t = 0; t < m; ++t)
    {
        const Vector_3 n = TriangleHelpers::Normal(triangles[t]);
        for (unsigned int k = 0; k < 3; ++k)
        {
            mesh.SetPoint(3 * t + k, triangles[t].vertex(static_cast<int>(k)));
            mesh.SetNormal(3 * t + k, n);
        }
        mesh.SetTriangle(t, JovBasics::Tri_(3 * t, 3 * t + 1, 3 * t + 2));
    }
    return mesh;
}

// Tests every triangle and keeps the hit nearest to the ray's point. Squared distances are
// compared, which gives the same order without a root. On a tie the first triangle found stays. If
// nothing is hit, hit and localHit are left as they were, so the result must be checked before
// they are read.
bool JovShapeTessellated::GetRayIntersection(const JovEntity3D*, const Aff_transformation_3& T,
                                             const JovFoldingStrategy*, const int&, const JovBasics::JovRay& ray,
                                             JovBasics::JovContactPoint& hit,
                                             JovBasics::JovContactPoint& localHit) const
{
    // T must be invertible. The inverse brings the hit point and normal back into the coordinates
    // that T starts from.
    const Aff_transformation_3 inverse = T.inverse();
    const std::vector<Triangle_3> triangles = GetTrianglesNoOffset(T);
    double best = std::numeric_limits<double>::max();
    bool found = false;
    for (const Triangle_3& triangle : triangles)
    {
        Point_3 p;
        if (!TriangleHelpers::Intersect(triangle, ray, p))
            continue;
        const double distance = CGAL::squared_distance(p, ray.Point());
        if (distance < best)
        {
            const Vector_3 n = TriangleHelpers::Normal(triangle);
            best = distance;
            hit = JovBasics::JovContactPoint(p, n, NO_SIDE);
            localHit = JovBasics::JovContactPoint(inverse(p), inverse(n), NO_SIDE);
            found = true;
        }
    }
    return found;
}

Point_3 JovShapeTessellated::GetPointCoord(const JovEntity3D* entity, const JovFoldingStrategy* strategy,
                                           const Point_3& point, const JovPointAdditionalData&) const
{
    // The cast gives null for a null entity as well as for one that is not a JovSolid; both then
    // get the origin, which a caller cannot tell from a real point there.
    if (const JovSolid* solid = dynamic_cast<const JovSolid*>(entity))
        return solid->GetTransformation(strategy)(point);
    return Point_3(0.0, 0.0, 0.0);
}

void JovShapeTessellated::DrawSolid(JovGraphics* renderer, const JovEntity3D*) const
{
    renderer->SetMaterial(_material, nullptr);
    for (const auto& facet : _facets)
    {
        const Triangle_3 t = facet->GetTriangle(IDENTITY_T);
        // One normal serves all three corners, so each facet is shaded flat.
        const Vector_3 n = TriangleHelpers::Normal(t);
        renderer->DrawTriangle(t[0], n, t[1], n, t[2], n);
    }
}

void JovShapeTessellated::DrawWireframe(JovGraphics* renderer, const JovEntity3D*) const
{
    renderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
    for (const auto& facet : _facets)
    {
        const Triangle_3 t = facet->GetTriangle(IDENTITY_T);
        // Draws each facet's outline by itself, so an edge common to two facets is drawn twice.
        renderer->DrawSegment3D(t[0], t[1]);
        renderer->DrawSegment3D(t[1], t[2]);
        renderer->DrawSegment3D(t[2], t[0]);
    }
}

void JovShapeTessellated::DrawFlat(JovGraphics* renderer, const JovEntity3D* entity) const
{
    renderer->EnableOffsetFill(true);
    renderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
    DrawWireframe(renderer, entity);
    renderer->SetPen(0xffffff, 1.0f, JovGraphics::PenStyleSolid);
    for (const auto& facet : _facets)
    {
        const Triangle_3 t = facet->GetTriangle(IDENTITY_T);
        const Vector_3 n = TriangleHelpers::Normal(t);
        renderer->DrawTriangle(t[0], n, t[1], n, t[2], n);
    }
    // Switched off again so that the setting does not carry over to whatever is drawn next with
    // this renderer.
    renderer->EnableOffsetFill(false);
}

void JovShapeTessellated::AddFacet(const Point_3& p0, const Point_3& p1, const Point_3& p2, const Vector_3&)
{
    _facets.push_back(std::make_unique<Facet>());
    Facet* facet = _facets.back().get();
    facet->SetVertex(0, GetVertexByPoint(p0));
    facet->SetVertex(1, GetVertexByPoint(p1));
    facet->SetVertex(2, GetVertexByPoint(p2));
}

// Builds a facet on vertices already in the list, which lets facets share corners. All three
// indices are checked before anything is added, so a bad one throws and leaves the facets
// unchanged. With 4 vertices the valid indices are 0 to 3.
void JovShapeTessellated::AddFacet(const int& i, const int& j, const int& k)
{
    const int corners[3] = {i, j, k};
    for (const int c : corners)
        if (c < 0 || static_cast<std::size_t>(c) >= _vertices.size())
            throw std::out_of_range("Facet vertex index " + std::to_string(c) + " exceeds number of vertices (" +
                                    std::to_string(_vertices.size()) + ")");
    _facets.push_back(std::make_unique<Facet>());
    for (int corner = 0; corner < 3; ++corner)
        _facets.back()->SetVertex(corner, _vertices[static_cast<std::size_t>(corners[corner])].get());
}

// Always adds a new vertex, even if one with the same coordinates exists; its id is its index in
// the list. The returned pointer stays valid when the vector grows, because growth moves the
// unique_ptr and not the Vertex it owns.
Vertex* JovShapeTessellated::GetVertexByPoint(const Point_3& point)
{
    _vertices.push_back(std::make_unique<Vertex>(static_cast<unsigned int>(_vertices.size()), point));
    return _vertices.back().get();
}

void JovShapeTessellated::buildNormals()
{
    for (const auto& facet : _facets)
        facet->BuildNormals();
}

// Puts each corner into the plane equation and reads only the sign. A facet misses the plane only
// if all three corners lie strictly on one side. Values of 1, 2, 3 are a miss; -1, 1, 2 cross it,
// and 0, 1, 1 touch it, which counts as a hit, as does a facet lying in the plane.
bool JovShapeTessellated::DoIntersect(const Plane_3& plane, const Aff_transformation_3& T) const
{
    for (const auto& facet : _facets)
    {
        const Triangle_3 t = facet->GetTriangle(T);
        int below = 0, above = 0;
        for (int c = 0; c < 3; ++c)
        {
            const Point_3& p = t[c];
            const double value = plane.a() * p.x() + plane.b() * p.y() + plane.c() * p.z() + plane.d();
            below += value < 0.0;
            above += value > 0.0;
        }
        if (below < 3 && above < 3)
            return true;
    }
    return false;
}

bool JovShapeTessellated::DoIntersect(const Triangle_3& triangle, const Aff_transformation_3& T) const
{
    for (const auto& facet : _facets)
        if (CGAL::do_intersect(triangle, facet->GetTriangle(T)))
            return true;
    return false;
}

// Appends to out without emptying it, and keeps only results that are segments. A contact in a
// single point or an overlap within one plane adds nothing, so DoIntersect can be true for a
// triangle that yields no entry here.
void JovShapeTessellated::Intersection(const Triangle_3& triangle, const Aff_transformation_3& T,
                                       std::vector<CGAL::Object>& out) const
{
    for (const auto& facet : _facets)
    {
        const CGAL::Object result = JovBasics::IntersectionHelpers::intersection_3(triangle, facet->GetTriangle(T));
        if (CGAL::object_cast<Segment_3>(&result) != nullptr)
            out.push_back(result);
    }
}

// Writes both counts and then one line per facet, with its corners in local coordinates, such as
// {(0, 0, 0) (1, 0, 0) (0, 1, 0) }.
std::ostream& operator<<(std::ostream& out, const JovShapeTessellated& shape)
{
    out << "--" << std::endl;
    out << "Vertices : " << shape._vertices.size() << std::endl;
    out << "Facets : " << shape.GetFacets().size() << std::endl;
    for (const auto& facet : shape.GetFacets())
    {
        out << "{";
        for (int c = 0; c < 3; ++c)
        {
            const Point_3& p = facet->GetPoint(c);
            out << "(" << p.x() << ", " << p.y() << ", " << p.z() << ")"
                << " ";
        }
        out << "}" << std::endl;
    }
    out << "--" << std::endl;
    return out;
}
} // namespace JovEntities

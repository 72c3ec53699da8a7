#pragma once

#include <JovFactory/Facet.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/Vertex.h>

#include <JovBasics/JovMesh3D.h>

#include <iosfwd>
#include <memory>
#include <vector>

namespace JovEntities
{
// A shape given as triangular facets over a list of vertices. Also the base of the extrusion
// and the revolution, which compute their triangles from a profile and keep both lists empty:
// the box cache, GetTriangles under the offset, GetMesh and picking work on the triangles of
// the virtual GetTrianglesNoOffset, so they serve those kinds too.
//
// Nothing here marks the shape modified: a caller that changes the geometry of a drawn shape
// calls SetModified(true), and BuildNormals again after moving vertices or adding facets.
class JovShapeTessellated : public JovShape
{
public:
    JovShapeTessellated(const unsigned int& id, JovFactoryBase* factory);
    JovShapeTessellated(const JovShapeTessellated&) = delete;
    JovShapeTessellated& operator=(const JovShapeTessellated&) = delete;
    ~JovShapeTessellated() override;

    // A copy with the next type id of target, three unshared vertices per facet and corner
    // normals rebuilt.
    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;

    using JovShape::Bbox;
    using JovShape::GetTriangles;

    // The entity's own evaluation stays callable beside the one for a folding strategy.
    using JovShape::EvaluateDrawingPoints;
    virtual void EvaluateDrawingPoints(const JovFoldingStrategy* strategy) const;
    // The box of the geometry under T, the offset left out; the inverted empty box when there
    // is nothing.
    virtual Bbox_3 Bbox(const Aff_transformation_3& T) const;
    virtual unsigned int GetNoTriangles() const;
    // The triangles under T, the offset left out.
    virtual std::vector<Triangle_3> GetTrianglesNoOffset(const Aff_transformation_3& T) const;
    // An indexed triangle list appended to the four lists (indices count from 0, so they are
    // expected empty). A plain tessellated shape appends nothing.
    virtual bool GetTriangles(std::vector<Point_3>& points, std::vector<Vector_3>& normals,
                              std::vector<Point_2>& textureCoords, std::vector<int>& indices) const;
    // The triangles under T x O.
    virtual std::vector<Triangle_3> GetTriangles(const Aff_transformation_3& T) const;
    // Three points of their own per triangle, each with the triangle's normal.
    virtual JovBasics::JovMesh3D GetMesh() const;

    std::vector<Triangle_3> GetTriangles(const JovFoldingStrategy* strategy,
                                         const Aff_transformation_3& T) const override;
    // The box under T x O, cached while the shape is unmodified and T the same.
    Bbox_3 Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                const JovEntity3D* parent) const override;
    // The nearest crossing of the ray's line with a triangle placed by T (the earliest
    // triangle among equally near ones); hit in scene coordinates, localHit in the shape's.
    bool GetRayIntersection(const JovEntity3D* entity, const Aff_transformation_3& T,
                            const JovFoldingStrategy* strategy, const int& selector, const JovBasics::JovRay& ray,
                            JovBasics::JovContactPoint& hit, JovBasics::JovContactPoint& localHit) const override;
    // The point placed by the solid (entity) under strategy; the origin for any other entity.
    Point_3 GetPointCoord(const JovEntity3D* entity, const JovFoldingStrategy* strategy, const Point_3& point,
                          const JovPointAdditionalData& data) const override;

    void DrawSolid(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawWireframe(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawFlat(JovGraphics* renderer, const JovEntity3D* entity) const override;

    // Three new vertices at the points (the normal is not used).
    void AddFacet(const Point_3& p0, const Point_3& p1, const Point_3& p2, const Vector_3& normal);
    // Over the vertices at those positions of the vertex list; a position outside it throws
    // std::out_of_range and adds nothing.
    void AddFacet(const int& i, const int& j, const int& k);
    // Always a new vertex at the end of the list, its position as id.
    Vertex* GetVertexByPoint(const Point_3& point);
    void buildNormals();
    const std::vector<std::unique_ptr<Facet>>& GetFacets() const { return _facets; }

    // Whether a facet under T touches or crosses the plane.
    bool DoIntersect(const Plane_3& plane, const Aff_transformation_3& T) const;
    bool DoIntersect(const Triangle_3& triangle, const Aff_transformation_3& T) const;
    // Appends the segments where the facets under T cross the triangle.
    void Intersection(const Triangle_3& triangle, const Aff_transformation_3& T, std::vector<CGAL::Object>& out) const;

    // The loader appends vertices here directly, each with its position as id.
    std::vector<std::unique_ptr<Vertex>> _vertices;

protected:
    // Drops the drawing and marks the shape modified after a change of what it shows.
    void Clear();
    // The offset, material, name and GUID of this shape given to a new shape of target.
    void CopyShapeInto(JovShapeTessellated& clone) const;

    std::vector<std::unique_ptr<Facet>> _facets;
};

// "--", the vertex and facet counts, one "{(x, y, z) (x, y, z) (x, y, z) }" line per facet, "--".
std::ostream& operator<<(std::ostream& out, const JovShapeTessellated& shape);
} // namespace JovEntities

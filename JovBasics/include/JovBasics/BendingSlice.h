#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/PolygonHelpers.h>

#include <CGAL/Polygon_with_holes_2.h>

#include <functional>
#include <memory>
#include <vector>

typedef CGAL::Polygon_with_holes_2<JovKernel::K, std::vector<Point_2>> Polygon_with_holes_2;

namespace JovBasics
{
class JovMesh2D;
class JovMesh3D;

// One slice line P-Q of a bent face together with the strip up to the next slice line. The
// chain is owned from its first slice on; the last slice has no strip.
class BendingSlice
{
public:
    BendingSlice(const Point_2& p, const Point_2& q, const double& angle);
    // The chain and the meshes have one owner: slices are not copied.
    BendingSlice(const BendingSlice&) = delete;
    BendingSlice& operator=(const BendingSlice&) = delete;
    // Deletes the following slices and the mesh.
    virtual ~BendingSlice();

    // Links this slice after prev (prev's next becomes this slice, owned by prev).
    void SetPrev(BendingSlice* prev);

    // (Q - P) of unit length.
    Vector_2 Direction() const;
    // Where pt lies between this slice line (0) and the next (1); 0 without a next slice.
    double GetInterpFactor(const Point_2& pt) const;
    // The smooth normal of the bent surface at a point of this slice's strip.
    Vector_3 Normal(const Point_2& pt) const;
    // The rotation of this slice's strip by its angle about its own line; the factor plays
    // no part.
    Aff_transformation_3 GetLocalTransf(const double& factor) const;
    // Places this slice at t times its local rotation, each following slice at its
    // predecessor's placement times its own rotation.
    void ApplyTransformation(const Aff_transformation_3& t, const double& factor);
    // Adds, over this and the following slices that have a mesh, the mesh points, triangles
    // and boundary segments to the counters (which are not reset).
    void GetMeshSize(unsigned int& points, unsigned int& triangles, unsigned int& segments) const;
    // Triangulates the part of the face in this strip and in every following strip; returns
    // this strip's mesh (owned by the slice) or null. A strip that fails is logged and gets
    // no mesh and no boundary segments; the others go on.
    JovMesh2D* BuildMesh(const Polygon_with_holes_2& face);
    // Writes both board sides and the edge walls of this and the following strips from the
    // given indices on, advancing them.
    void InsertMeshContrib(const double& thickness, unsigned int& point, unsigned int& triangle,
                           unsigned int& edgePoint, unsigned int& edgeTriangle, JovMesh3D* exterior,
                           JovMesh3D* interior, JovMesh3D* edges) const;
    // Appends two segments (interior and exterior side) per boundary segment of this and the
    // following strips.
    void InsertSegmentContrib(const double& thickness, std::vector<Segment_3>& segments) const;

protected:
    Point_2 Project(const Point_2& pt) const;
    Vector_3 LocalNormal() const;

private:
    // outerSimple tells whether the face's outer boundary is simple (it may throw as the test
    // itself would).
    void BuildOwnMesh(const Polygon_with_holes_2& face, const std::function<bool()>& outerSimple);
    void InsertOwnMesh(const double& thickness, unsigned int& point, unsigned int& triangle, unsigned int& edgePoint,
                       unsigned int& edgeTriangle, JovMesh3D& exterior, JovMesh3D& interior, JovMesh3D& edges) const;
    void InsertOwnWalls(const double& thickness, unsigned int& edgePoint, unsigned int& edgeTriangle,
                        JovMesh3D& edges) const;
    Point_3 Place(const Point_2& p) const;

    double m_angle;
    Point_2 m_p;
    Point_2 m_q;
    BendingSlice* m_next = nullptr; // owned
    BendingSlice* m_prev = nullptr;
    std::unique_ptr<JovMesh2D> m_mesh;
    Aff_transformation_3 m_transformation;
    std::vector<Segment_2> m_outlineSegments;
    std::vector<Segment_2> m_holeSegments;
};
} // namespace JovBasics

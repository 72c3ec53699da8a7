#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/Tri_.h>

#include <string>
#include <vector>

namespace JovBasics
{
class JovContactPoint;
class JovRay;

// An indexed triangle mesh with one position, normal and texture coordinate per point.
// Callers keep every triangle index below the point count.
class JovMesh3D
{
public:
    JovMesh3D() = default;
    JovMesh3D(const unsigned int& noPoints, const unsigned int& noTriangles);
    JovMesh3D(const JovMesh3D& other) = default;
    JovMesh3D& operator=(const JovMesh3D& other) = default;
    virtual ~JovMesh3D() = default;

    // Clear(), then every entry zero.
    void Initialize(const unsigned int& noPoints, const unsigned int& noTriangles);
    void Clear();
    // No triangles (points may exist).
    bool IsEmpty() const { return m_noTriangles == 0; }
    unsigned int GetNoPoints() const { return m_noPoints; }
    const unsigned int& GetNoTriangles() const { return m_noTriangles; }

    // Indices are validated: std::out_of_range "Index i exceeds number of points (n)".
    const Point_3& GetPoint(const unsigned int& i) const;
    const Vector_3& GetNormal(const unsigned int& i) const;
    const Point_2& GetTextureCoord(const unsigned int& i) const;
    void SetPoint(const unsigned int& i, const Point_3& p);
    void SetNormal(const unsigned int& i, const Vector_3& n);
    void SetTextureCoord(const unsigned int& i, const Point_2& t);

    // std::out_of_range "Index i exceeds number of triangles (n)".
    const Tri_& GetTriangle(const unsigned int& i) const;
    void SetTriangle(const unsigned int& i, const Tri_& t);
    // Fills three entries of each array with the triangle's first, second and third vertex.
    void GetTriangle(const unsigned int& i, Point_3* points, Vector_3* normals, Point_2* textureCoords) const;
    Vector_3 GetTriangleNormal(const unsigned int& i) const;

    void ValidatePointIndex(const unsigned int& i) const;
    void ValidateTriangleIndex(const unsigned int& i) const;

    // The mesh placed by T against a scene ray; the whole line of the ray counts and the hit
    // nearest to its start wins. hit is in scene coordinates, localHit in the mesh's own;
    // both are left alone on a miss.
    bool RayIntersect(const JovRay& ray, const Aff_transformation_3& T, JovContactPoint& hit,
                      JovContactPoint& localHit) const;
    // Points by T, normals by T's linear part (not renormalised), the rest copied.
    JovMesh3D Transform(const Aff_transformation_3& T) const;
    // Counts, then points whose normal is not of unit length and triangles of tiny area.
    std::string ToString() const;

private:
    unsigned int m_noPoints = 0;
    unsigned int m_noTriangles = 0;
    std::vector<Point_3> m_points;
    std::vector<Vector_3> m_normals;
    std::vector<Point_2> m_textureCoords;
    std::vector<Tri_> m_triangles;
};
} // namespace JovBasics

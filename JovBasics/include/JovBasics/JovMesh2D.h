#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/Tri_.h>

#include <vector>

namespace JovBasics
{
class JovMesh2DBuilder;
class BendingSlice;

// An indexed 2D triangle mesh.
class JovMesh2D
{
public:
    // Vertices closer than 1e-4 in both coordinates are merged into the first one seen;
    // every triangle keeps its orientation.
    explicit JovMesh2D(const std::vector<Triangle_2>& triangles);
    JovMesh2D(const JovMesh2D& other) = default;
    JovMesh2D& operator=(const JovMesh2D& other) = default;
    virtual ~JovMesh2D() = default;

    unsigned int GetNoPoints() const { return static_cast<unsigned int>(m_points.size()); }
    // The caller keeps i below the point count.
    const Point_2& GetPoint(const unsigned int& i) const { return m_points[i]; }
    const unsigned int& GetNoTriangles() const { return m_noTriangles; }
    // The caller keeps i below the triangle count.
    const Tri_& GetTriangle(const unsigned int& i) const { return m_triangles[i]; }
    Triangle_2 GetTriangleFull(const unsigned int& i) const;

private:
    friend class JovMesh2DBuilder;
    friend class BendingSlice;

    // noPoints points at (0, 0) and noTriangles triangles (0, 0, 0), filled by index.
    JovMesh2D(const unsigned int& noPoints, const unsigned int& noTriangles);

    // Index of p after merging: the first point within the tolerance, or p appended.
    unsigned int SetPoint(const Point_2& p);
    void SetPoint(const unsigned int& i, const Point_2& p) { m_points[i] = p; }
    void SetTriangle(const unsigned int& i, const Tri_& t) { m_triangles[i] = t; }
    // The first point within the tolerance of p; 0 when none is.
    unsigned int GetIndexOfVertex(const Point_2& p) const;

    std::vector<Point_2> m_points;
    unsigned int m_noTriangles = 0;
    std::vector<Tri_> m_triangles;
};
} // namespace JovBasics

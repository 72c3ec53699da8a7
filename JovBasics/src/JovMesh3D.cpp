/*
 * Stores a triangle mesh as parallel arrays of points, normals and texture coordinates that share
 * one index, plus triangles holding three such indices. Initialize sizes everything, and the
 * setters then fill the slots in any order. The indexed accessors check their index against the
 * stored counts and throw std::out_of_range, so the counts must match the array sizes. Ray
 * queries, transformed copies and a diagnostic text are built on these arrays.
 */
#include <JovBasics/JovContactPoint.h>
#include <JovBasics/JovMesh3D.h>
#include <JovBasics/JovRay.h>
#include <JovBasics/TriangleHelpers.h>

#include "TriangleIntersection.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace JovBasics
{
namespace
{
const double UNIT_NORMAL_TOLERANCE = 0.001;
const double SMALL_TRIANGLE_AREA = 0.001;
const CGAL::eSide NO_SIDE = static_cast<CGAL::eSide>(-1);

void ToArray(const Point_3& p, double a[3])
{
    a[0] = p.x();
    a[1] = p.y();
    a[2] = p.z();
}
} // namespace

JovMesh3D::JovMesh3D(const unsigned int& noPoints, const unsigned int& noTriangles)
{
    Initialize(noPoints, noTriangles);
}

// Drops the old content, then fills the vertex arrays with zeros. The normals stay zero vectors
// until they are set.
void JovMesh3D::Initialize(const unsigned int& noPoints, const unsigned int& noTriangles)
{
    Clear();
    m_points.assign(noPoints, Point_3(0, 0, 0));
    m_normals.assign(noPoints, Vector_3(0, 0, 0));
    m_textureCoords.assign(noPoints, Point_2(0, 0));
    m_triangles.assign(noTriangles, Tri_());
    m_noPoints = noPoints;
    m_noTriangles = noTriangles;
}

// Assigning new vectors gives the memory back, which clear() would not do.
void JovMesh3D::Clear()
{
    m_points = std::vector<Point_3>();
    m_normals = std::vector<Vector_3>();
    m_textureCoords = std::vector<Point_2>();
    m_triangles = std::vector<Tri_>();
    m_noPoints = 0;
    m_noTriangles = 0;
}

void JovMesh3D::ValidatePointIndex(const unsigned int& i) const
{
    if (i >= m_noPoints)
        throw std::out_of_range("Index " + std::to_string(i) + " exceeds number of points (" +
                                std::to_string(m_noPoints) + ")");
}

void JovMesh3D::ValidateTriangleIndex(const unsigned int& i) const
{
    if (i >= m_noTriangles)
        throw std::out_of_range("Index " + std::to_string(i) + " exceeds number of triangles (" +
                                std::to_string(m_noTriangles) + ")");
}

const Point_3& JovMesh3D::GetPoint(const unsigned int& i) const
{
    ValidatePointIndex(i);
    return m_points[i];
}

const Vector_3& JovMesh3D::GetNormal(const unsigned int& i) const
{
    ValidatePointIndex(i);
    return m_normals[i];
}

const Point_2& JovMesh3D::GetTextureCoord(const unsigned int& i) const
{
    ValidatePointIndex(i);
    return m_textureCoords[i];
}

void JovMesh3D::SetPoint(const unsigned int& i, const Point_3& p)
{
    ValidatePointIndex(i);
    m_points[i] = p;
}

void JovMesh3D::SetNormal(const unsigned int& i, const Vector_3& n)
{
    ValidatePointIndex(i);
    m_normals[i] = n;
}

void JovMesh3D::SetTextureCoord(const unsigned int& i, const Point_2& t)
{
    ValidatePointIndex(i);
    m_textureCoords[i] = t;
}

const Tri_& JovMesh3D::GetTriangle(const unsigned int& i) const
{
    ValidateTriangleIndex(i);
    return m_triangles[i];
}

// Only i is checked here. The three indices in t must be below the number of points, because the
// readers use them directly.
void JovMesh3D::SetTriangle(const unsigned int& i, const Tri_& t)
{
    ValidateTriangleIndex(i);
    m_triangles[i] = t;
}

// Each output array needs room for three elements, filled in the triangle's corner order.
void JovMesh3D::GetTriangle(const unsigned int& i, Point_3* points, Vector_3* normals, Point_2* textureCoords) const
{
    ValidateTriangleIndex(i);
    const Tri_& t = m_triangles[i];
    const unsigned int index[3] = {t.first, t.second, t.third};
    for (int k = 0; k < 3; ++k)
    {
        points[k] = m_points[index[k]];
        normals[k] = m_normals[index[k]];
        textureCoords[k] = m_textureCoords[index[k]];
    }
}

// Worked out from the corner positions; the normals stored per point play no part.
Vector_3 JovMesh3D::GetTriangleNormal(const unsigned int& i) const
{
    ValidateTriangleIndex(i);
    const Tri_& t = m_triangles[i];
    return TriangleHelpers::Normal(m_points[t.first], m_points[t.second], m_points[t.third]);
}

// Tests each triangle, moved by T, and keeps the hit nearest to the ray's point. The result is
// given twice: hit in the space of the ray, localHit taken back through the inverse of T into the
// mesh's own space. Neither is touched when nothing is hit.
bool JovMesh3D::RayIntersect(const JovRay& ray, const Aff_transformation_3& T, JovContactPoint& hit,
                             JovContactPoint& localHit) const
{
    if (IsEmpty())
        return false;
    double origin[3], direction[3];
    ray.ToArray(origin, direction);
    bool found = false;
    Point_3 nearest;
    Vector_3 nearestNormal;
    double nearestDistance = 0;
    for (unsigned int i = 0; i < m_noTriangles; ++i)
    {
        const Tri_& t = m_triangles[i];
        const Point_3 p0 = T.transform(m_points[t.first]);
        const Point_3 p1 = T.transform(m_points[t.second]);
        const Point_3 p2 = T.transform(m_points[t.third]);
        double v0[3], v1[3], v2[3], s, u, v;
        ToArray(p0, v0);
        ToArray(p1, v1);
        ToArray(p2, v2);
        if (!IntersectRayTriangle(origin, direction, v0, v1, v2, &s, &u, &v))
            continue;
        // u and v weigh the two edges from p0: with corners (0,0,0), (4,0,0) and (0,4,0), u = 0.25
        // and v = 0.5 give (1,2,0).
        const Point_3 h = p0 + u * (p1 - p0) + v * (p2 - p0);
        const double distance = CGAL::squared_distance(h, ray.Point());
        // Squared distances order the hits just as distances would. On a tie the earlier triangle
        // stays.
        if (!found || distance < nearestDistance)
        {
            found = true;
            nearest = h;
            nearestDistance = distance;
            nearestNormal = TriangleHelpers::Normal(p0, p1, p2);
        }
    }
    if (!found)
        return false;
    hit = JovContactPoint(nearest, nearestNormal, NO_SIDE);
    localHit = hit.Transform(T.inverse());
    return true;
}

JovMesh3D JovMesh3D::Transform(const Aff_transformation_3& T) const
{
    JovMesh3D result(*this);
    for (unsigned int i = 0; i < m_noPoints; ++i)
    {
        result.m_points[i] = T.transform(m_points[i]);
        // CGAL leaves the translation out for vectors, so moving the mesh does not change its
        // normals.
        result.m_normals[i] = T.transform(m_normals[i]);
    }
    return result;
}

// After the two counts, lists just the suspect items: points whose normal is not of unit length
// and triangles of tiny area.
std::string JovMesh3D::ToString() const
{
    std::ostringstream out;
    out << "number of points : " << m_noPoints << "\n";
    out << "number of triangles : " << m_noTriangles << "\n";
    for (unsigned int i = 0; i < m_noPoints; ++i)
    {
        const Vector_3& n = m_normals[i];
        // The squared length is tested: a length of 1.001 squares to 1.002001 and is listed,
        // 1.0004 squares to about 1.0008 and is not.
        if (std::fabs(n.squared_length() - 1.0) > UNIT_NORMAL_TOLERANCE)
        {
            const Point_3& p = m_points[i];
            out << "( (" << p.x() << " " << p.y() << " " << p.z() << ") - (" << n.x() << " " << n.y() << " " << n.z()
                << ") )\n";
        }
    }
    for (unsigned int i = 0; i < m_noTriangles; ++i)
    {
        const Tri_& t = m_triangles[i];
        const Point_3& p0 = m_points[t.first];
        const double area =
            0.5 * std::sqrt(CGAL::cross_product(m_points[t.second] - p0, m_points[t.third] - p0).squared_length());
        // Right-angled legs of 0.04 give an area of 0.0008, which is listed.
        if (area < SMALL_TRIANGLE_AREA)
            out << i << " -> " << area << "\n";
    }
    return out.str();
}
} // namespace JovBasics

#pragma once

#include <JovBasics/JovKernel.h>

#include <array>

namespace JovEntities
{
class Vertex;

// A triangle of a tessellated shape over three vertices (not owned), counter-clockwise seen
// from the side its normal points to, with one normal per corner set by BuildNormals.
// Corner indices run from 0 to 2; others throw std::out_of_range.
class Facet
{
public:
    Facet();
    Facet(const Facet&) = delete;
    Facet& operator=(const Facet&) = delete;
    virtual ~Facet() = default;

    const Point_3& GetPoint(const int& corner) const;
    const unsigned int& GetVertexId(const int& corner) const;
    const Vector_3& GetNormalAtVertex(const int& corner) const;
    Vertex* GetVertex(const int& corner) const;
    // Also registers this facet with the vertex.
    void SetVertex(const int& corner, Vertex* vertex);

    // Unit normal by the right-hand rule; (0, 0, 0) for collinear corners.
    Vector_3 GetNormal() const;
    // Each corner normal becomes its vertex's normal.
    void BuildNormals();
    Triangle_3 GetTriangle(const Aff_transformation_3& T) const;

private:
    std::array<Vertex*, 3> _vertices;
    std::array<Vector_3, 3> _normals;
};
} // namespace JovEntities

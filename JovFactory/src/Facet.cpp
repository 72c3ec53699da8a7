/*
 * Ties three vertices into a triangle and keeps one normal per corner. Setting a corner also
 * registers the facet with that vertex, and the corner normals are later asked back from the
 * vertices, so all three corners must be set before normals or points are read.
 */
#include <JovFactory/Facet.h>

#include <JovFactory/Vertex.h>

#include <cmath>
#include <stdexcept>

namespace JovEntities
{
namespace
{
std::size_t Corner(const int& corner)
{
    // Checked before the cast, which would turn -1 into a huge index.
    if (corner < 0 || corner > 2)
        throw std::out_of_range("Facet corner index out of range");
    return static_cast<std::size_t>(corner);
}
} // namespace

Facet::Facet() : _vertices{nullptr, nullptr, nullptr}, _normals{CGAL::NULL_VECTOR, CGAL::NULL_VECTOR, CGAL::NULL_VECTOR}
{
}

const Point_3& Facet::GetPoint(const int& corner) const { return _vertices[Corner(corner)]->Point(); }
const unsigned int& Facet::GetVertexId(const int& corner) const { return _vertices[Corner(corner)]->GetId(); }
const Vector_3& Facet::GetNormalAtVertex(const int& corner) const { return _normals[Corner(corner)]; }
Vertex* Facet::GetVertex(const int& corner) const { return _vertices[Corner(corner)]; }

void Facet::SetVertex(const int& corner, Vertex* vertex)
{
    _vertices[Corner(corner)] = vertex;
    vertex->AddFacet(this);
}

// The corner order decides the side: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). A triangle without
// area yields the zero vector instead of a division by zero.
Vector_3 Facet::GetNormal() const
{
    const Vector_3 n = CGAL::cross_product(GetPoint(1) - GetPoint(0), GetPoint(2) - GetPoint(0));
    const double length = std::sqrt(n.squared_length());
    return length > 0.0 ? n / length : Vector_3(0.0, 0.0, 0.0);
}

void Facet::BuildNormals()
{
    for (std::size_t i = 0; i < 3; ++i)
        _normals[i] = _vertices[i]->GetNormal(this);
}

Triangle_3 Facet::GetTriangle(const Aff_transformation_3& T) const
{
    return Triangle_3(T(GetPoint(0)), T(GetPoint(1)), T(GetPoint(2)));
}
} // namespace JovEntities

/*
 * Gives a vertex a normal of length one from the unweighted sum of its facets' normals, or the
 * zero vector when there are no facets or they cancel out.
 */
#include <JovFactory/Vertex.h>

#include <JovFactory/Facet.h>

#include <cmath>

namespace JovEntities
{
Vertex::Vertex(const unsigned int& id) : Vertex(id, Point_3(0.0, 0.0, 0.0)) {}

Vertex::Vertex(const unsigned int& id, const Point_3& point) : _point(point), _id(id) {}

Vector_3 Vertex::GetNormal(const Facet*) const
{
    Vector_3 sum(0.0, 0.0, 0.0);
    for (const Facet* facet : _facets)
        sum = sum + facet->GetNormal();
    const double length = std::sqrt(sum.squared_length());
    return length > 0.0 ? sum / length : Vector_3(0.0, 0.0, 0.0);
}
} // namespace JovEntities

#pragma once

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovEntities
{
class Facet;

// A corner point of a tessellated shape with the facets that use it (not owned).
class Vertex
{
public:
    explicit Vertex(const unsigned int& id);
    Vertex(const unsigned int& id, const Point_3& point);
    // Facets point at their vertices: a copy would be listed by none of them.
    Vertex(const Vertex&) = delete;
    Vertex& operator=(const Vertex&) = delete;
    virtual ~Vertex() = default;

    const unsigned int& GetId() const { return _id; }
    const Point_3& Point() const { return _point; }
    void SetPoint(const Point_3& point) { _point = point; }
    void OffsetPoint(const Vector_3& offset) { _point = _point + offset; }

    void AddFacet(Facet* facet) { _facets.push_back(facet); }
    const std::vector<Facet*>& GetFacets() const { return _facets; }
    // The unit sum of the normals of every facet registered here, whichever facet is given;
    // (0, 0, 0) when they cancel out or the facets are degenerate.
    Vector_3 GetNormal(const Facet* facet) const;

private:
    Point_3 _point;
    std::vector<Facet*> _facets;
    unsigned int _id;
};
} // namespace JovEntities

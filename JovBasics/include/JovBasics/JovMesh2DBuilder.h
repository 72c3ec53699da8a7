#pragma once

#include <JovBasics/PolygonHelpers.h>

#include <vector>

namespace JovBasics
{
class JovLoop;
class JovMesh2D;

// Triangulates the region inside the first polygon and outside every later one (the holes)
// with a constrained Delaunay triangulation of the polygons' edges, without Steiner points.
class JovMesh2DBuilder
{
public:
    explicit JovMesh2DBuilder(const std::vector<Polygon_2*>& polygons);
    // The loops' points in loop order; the fold flags play no part.
    explicit JovMesh2DBuilder(const std::vector<JovLoop*>& loops);

    // A new mesh owned by the caller, with counter-clockwise triangles; null when the
    // domain could not be marked. Every call triangulates afresh.
    const JovMesh2D* GetMesh() const;

private:
    std::vector<Polygon_2> m_polygons;
};
} // namespace JovBasics

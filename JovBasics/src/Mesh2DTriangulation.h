#pragma once

// The constrained Delaunay triangulation behind the 2D mesh builder. Kept out of the public
// headers: the triangulation headers are slow to compile.

#include <JovBasics/JovKernel.h>
#include <JovBasics/Tri_.h>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <vector>

namespace JovBasics
{
class Mesh2DTriangulation
{
public:
    // Double coordinates with exact predicates, so that an orientation is never misjudged;
    // crossing constraints are split at their (constructed) crossing.
    typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
    // The vertex's index in the emitted mesh, set as the points are emitted.
    typedef CGAL::Triangulation_vertex_base_with_info_2<unsigned int, Kernel> Vb;
    typedef CGAL::Delaunay_mesh_face_base_2<Kernel> Fb;
    typedef CGAL::Triangulation_data_structure_2<Vb, Fb> Tds;
    typedef CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag> Cdt;

    // Inserts the closed chain: last vertex first, then every vertex from the first, each
    // joined to the previous by a constrained edge (equal consecutive vertices add none).
    void InsertClosedConstraint(const std::vector<Point_2>& vertices);
    // Every face in the domain, then the faces reachable from each seed's face and from the
    // infinite face without crossing a constraint out of it. Only in dimension 2.
    void MarkDomain(const std::vector<Point_2>& seeds);
    // Points: every finite vertex in iteration order. Triangles: the finite faces in the
    // domain, counter-clockwise, indexed through the vertices' own numbers.
    void Emit(std::vector<Point_2>& points, std::vector<Tri_>& triangles);

    const Cdt& Triangulation() const { return m_cdt; }

private:
    void Propagate(Cdt::Face_handle start, bool inDomain);

    Cdt m_cdt;
};
} // namespace JovBasics

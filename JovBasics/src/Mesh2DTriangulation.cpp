/*
 * Turns closed outlines into an indexed triangle mesh through one shared triangulation. All
 * outlines are inserted first, since insertion changes the faces; MarkDomain then decides which
 * faces count as inside, and Emit copies out the vertices and the marked faces.
 */
#include "Mesh2DTriangulation.h"

#include <deque>

namespace JovBasics
{
namespace
{
inline Mesh2DTriangulation::Kernel::Point_2 ToCdt(const Point_2& p)
{
    return Mesh2DTriangulation::Kernel::Point_2(p.x(), p.y());
}
} // namespace

void Mesh2DTriangulation::InsertClosedConstraint(const std::vector<Point_2>& vertices)
{
    if (vertices.empty())
        return;
    // Starting from the last vertex makes the closing edge the first one added: A, B, C gives C-A,
    // A-B, B-C.
    Cdt::Vertex_handle previous = m_cdt.insert(ToCdt(vertices.back()));
    for (const Point_2& p : vertices)
    {
        // The previous vertex's face is a hint where to start the search, as consecutive vertices
        // tend to be close. Inserting an existing point returns its existing vertex, which the
        // next test relies on.
        const Cdt::Vertex_handle current = m_cdt.insert(ToCdt(p), previous->face());
        if (current != previous)
            m_cdt.insert_constraint(previous, current);
        previous = current;
    }
}

void Mesh2DTriangulation::Propagate(Cdt::Face_handle start, bool inDomain)
{
    std::deque<Cdt::Face_handle> queue{start};
    while (!queue.empty())
    {
        const Cdt::Face_handle f = queue.front();
        queue.pop_front();
        // A face can be queued by several neighbours before its turn comes; later visits end here.
        if (f->is_in_domain() == inDomain)
            continue;
        f->set_in_domain(inDomain);
        for (int i = 0; i < 3; ++i)
        {
            const Cdt::Face_handle n = f->neighbor(i);
            // Edge (f, i) lies opposite vertex i and is the one shared with neighbor(i), so a
            // constraint on it stops the spread.
            if (n->is_in_domain() != inDomain && !m_cdt.is_constrained(Cdt::Edge(f, i)))
                queue.push_back(n);
        }
    }
}

void Mesh2DTriangulation::MarkDomain(const std::vector<Point_2>& seeds)
{
    if (m_cdt.dimension() != 2)
        return;
    // The infinite faces have to be marked too: Propagate stops at once on a face that already has
    // the target mark, and the outside would never be cleared.
    for (Cdt::All_faces_iterator f = m_cdt.all_faces_begin(); f != m_cdt.all_faces_end(); ++f)
        f->set_in_domain(true);
    for (const Point_2& seed : seeds)
        Propagate(m_cdt.locate(ToCdt(seed)), false);
    Propagate(m_cdt.infinite_face(), false);
}

void Mesh2DTriangulation::Emit(std::vector<Point_2>& points, std::vector<Tri_>& triangles)
{
    points.clear();
    points.reserve(m_cdt.number_of_vertices());
    unsigned int index = 0;
    for (Cdt::Finite_vertices_iterator v = m_cdt.finite_vertices_begin(); v != m_cdt.finite_vertices_end(); ++v)
    {
        // Numbers are set before the triangles are built, because those read their indices from
        // the vertices.
        v->info() = index++;
        points.emplace_back(v->point().x(), v->point().y());
    }
    triangles.clear();
    if (m_cdt.dimension() != 2)
        return; // collinear input: points only; faces carry no domain mark
    triangles.reserve(m_cdt.number_of_faces());
    for (Cdt::Finite_faces_iterator f = m_cdt.finite_faces_begin(); f != m_cdt.finite_faces_end(); ++f)
    {
        if (!f->is_in_domain())
            continue;
        const Kernel::Point_2& p0 = f->vertex(0)->point();
        const Kernel::Point_2& p1 = f->vertex(1)->point();
        const Kernel::Point_2& p2 = f->vertex(2)->point();
        const unsigned int i0 = f->vertex(0)->info();
        const unsigned int i1 = f->vertex(1)->info();
        const unsigned int i2 = f->vertex(2)->info();
        // Twice the signed area: (0,0), (0,1), (1,0) gives -1, clockwise, so the last two indices
        // are swapped.
        const double d = (p1.x() - p0.x()) * (p2.y() - p0.y()) - (p1.y() - p0.y()) * (p2.x() - p0.x());
        triangles.push_back(d < 0 ? Tri_(i0, i2, i1) : Tri_(i0, i1, i2));
    }
}
} // namespace JovBasics

#pragma once

#include <JovBasics/JovKernel.h>

namespace CGAL
{
// A 3D triangle with one flag per edge: flag k belongs to the edge from vertex k to vertex
// (k + 1) mod 3 and says whether that edge is drawn (a cut or fold) or is only a mesh edge.
template <class R>
class Triangle_3EdgesOf
{
public:
    typedef typename R::Point_3 Point_3;
    typedef typename R::Triangle_3 Triangle_3;

    Triangle_3EdgesOf() : m_vertices{Point_3(0, 0, 0), Point_3(0, 0, 0), Point_3(0, 0, 0)} {}
    Triangle_3EdgesOf(const Point_3& p0, const Point_3& p1, const Point_3& p2, bool edge0 = false, bool edge1 = false,
                      bool edge2 = false)
        : m_vertices{p0, p1, p2}, m_edges{edge0, edge1, edge2}
    {
    }

    // Indices are taken modulo 3, as CGAL's triangles do.
    const Point_3& vertex(int i) const { return m_vertices[Index(i)]; }
    const Point_3& operator[](int i) const { return vertex(i); }
    void set_vertex(int i, const Point_3& p) { m_vertices[Index(i)] = p; }
    bool edge(int k) const { return m_edges[Index(k)]; }
    void set_edge(int k, bool drawn) { m_edges[Index(k)] = drawn; }

    Triangle_3 triangle() const { return Triangle_3(m_vertices[0], m_vertices[1], m_vertices[2]); }

    bool operator==(const Triangle_3EdgesOf& o) const
    {
        for (int i = 0; i < 3; ++i)
            if (m_vertices[i] != o.m_vertices[i] || m_edges[i] != o.m_edges[i])
                return false;
        return true;
    }
    bool operator!=(const Triangle_3EdgesOf& o) const { return !(*this == o); }

private:
    static int Index(int i) { return ((i % 3) + 3) % 3; }

    Point_3 m_vertices[3];
    bool m_edges[3] = {false, false, false};
};

typedef Triangle_3EdgesOf<JovKernel::K> Triangle_3Edges;
} // namespace CGAL

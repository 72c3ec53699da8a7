#pragma once

#include <JovBasics/Triangle_3Edges.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace JovBasics
{
// A plain list of edge-flagged 3D triangles with a text file that reads back what it writes:
// the triangle count on its own line, then one line per triangle,
//   (x, y, z) - (x, y, z) - (x, y, z) f0 f1 f2
// with each coordinate in the shortest form that reads back to the same double (C locale)
// and each edge flag 0 or 1.
class Mesh
{
public:
    typedef std::vector<CGAL::Triangle_3Edges>::const_iterator const_iterator;

    Mesh() = default;
    Mesh(const Mesh& other) = default;
    Mesh& operator=(const Mesh& other) = default;
    virtual ~Mesh() = default;

    unsigned int size() const { return static_cast<unsigned int>(m_triangles.size()); }
    void addTriangle(const CGAL::Triangle_3Edges& t) { m_triangles.push_back(t); }
    // No range check: callers keep i below size().
    CGAL::Triangle_3Edges getTriangle(const unsigned int& i) const { return m_triangles[i]; }
    const_iterator begin() const { return m_triangles.begin(); }
    const_iterator end() const { return m_triangles.end(); }

    // Writes a temporary file beside path and renames it over path; false when any step
    // fails (path is then left as it was).
    bool exportFile(const std::string& path) const;
    // Appends the triangles of the file in order. Reading stops at the first record that
    // cannot be read or at the end of the file, whatever count the file announces; the
    // triangles read until then stay appended and the result is false.
    bool importFile(const std::string& path);

private:
    std::vector<CGAL::Triangle_3Edges> m_triangles;
};
} // namespace JovBasics

namespace CGAL
{
// One triangle line of the triangle list file (without the line end). Independent of the
// stream's locale.
std::ostream& operator<<(std::ostream& out, const Triangle_3Edges& t);
// Reads one triangle as written by operator<<, leading white space skipped. On a malformed
// record the stream's failbit is set and t is left unchanged.
std::istream& operator>>(std::istream& in, Triangle_3Edges& t);
} // namespace CGAL

/*
 * Helpers that judge a triangle mesh with outside means: CGAL's polygon mesh processing and the
 * assimp command line tool. Inspect welds a plain triangle list into a surface and reports whether
 * it builds, whether it is closed, and its volume and border edges. WriteAsciiStl and
 * AssimpFaceCount work through the disk: the first writes a mesh as text STL, and the second has
 * assimp convert a file to OBJ and counts the faces found there.
 */
#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/JovMesh3D.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>

#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/boost/graph/helpers.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace MeshChecks
{
typedef CGAL::Simple_cartesian<double> CheckKernel;
typedef CGAL::Surface_mesh<CheckKernel::Point_3> CheckMesh;

// What CGAL's polygon mesh processing makes of a triangle list whose corners are welded
// where they agree to 1e-9.
struct Surface
{
    // These defaults are also the answer for a triangle list that cannot form a mesh, so a caller
    // should look at built before trusting the other values.
    bool built = false;
    bool closed = false;
    double volume = 0.0;
    std::size_t faces = 0;
    std::size_t borderEdges = 0;
};

inline Surface Inspect(const std::vector<Triangle_3>& triangles)
{
    std::vector<CheckKernel::Point_3> points;
    std::vector<std::array<std::size_t, 3>> polygons;
    std::map<std::tuple<long long, long long, long long>, std::size_t> welded;
    auto index = [&](const Point_3& p) {
        // Coordinates are rounded to multiples of 1e-9, so 0.3 and 0.3000000001 share a key, and
        // the first point seen supplies the stored coordinates. The scaled value must fit a long
        // long, which limits coordinates to about 9.2e9.
        const auto key =
            std::make_tuple(std::llround(p.x() * 1e9), std::llround(p.y() * 1e9), std::llround(p.z() * 1e9));
        auto it = welded.find(key);
        if (it != welded.end())
            return it->second;
        points.emplace_back(p.x(), p.y(), p.z());
        return welded[key] = points.size() - 1;
    };
    for (const Triangle_3& t : triangles)
        polygons.push_back({index(t[0]), index(t[1]), index(t[2])});

    Surface s;
    namespace PMP = CGAL::Polygon_mesh_processing;
    // The conversion below requires a soup that passes this test. Triangles with repeated corners,
    // or neighbours wound in opposite directions, fail it.
    if (!PMP::is_polygon_soup_a_polygon_mesh(polygons))
        return s;
    CheckMesh mesh;
    PMP::polygon_soup_to_polygon_mesh(points, polygons, mesh);
    s.built = mesh.is_valid();
    s.closed = CGAL::is_closed(mesh);
    s.faces = mesh.number_of_faces();
    // A border edge has one halfedge without a face, so adding up the border halfedges counts it
    // once.
    for (auto h : mesh.halfedges())
        s.borderEdges += mesh.is_border(h);
    // Volume is defined for a closed mesh; for an open one it stays 0. Its sign follows the
    // orientation of the triangles.
    if (s.closed)
        s.volume = PMP::volume(mesh);
    return s;
}

inline void WriteAsciiStl(const std::filesystem::path& path, const JovBasics::JovMesh3D& mesh)
{
    std::ofstream out(path);
    out.imbue(std::locale::classic());
    // Seventeen significant digits are enough to read a double back unchanged.
    out.precision(17);
    out << "solid shape\n";
    for (unsigned int t = 0; t < mesh.GetNoTriangles(); ++t)
    {
        const JovBasics::Tri_& tri = mesh.GetTriangle(t);
        const Vector_3 n = mesh.GetTriangleNormal(t);
        out << "facet normal " << n.x() << ' ' << n.y() << ' ' << n.z() << "\nouter loop\n";
        for (unsigned int i : {tri.first, tri.second, tri.third})
        {
            const Point_3& p = mesh.GetPoint(i);
            out << "vertex " << p.x() << ' ' << p.y() << ' ' << p.z() << '\n';
        }
        out << "endloop\nendfacet\n";
    }
    out << "endsolid shape\n";
}

// The number of faces assimp reads from the file (through its OBJ export), -1 when
// `assimp info` refuses the file.
inline int AssimpFaceCount(const std::filesystem::path& path)
{
    if (!TestSupport::RunAssimpInfo(path.string()).Read())
        return -1;
    const std::filesystem::path obj = path.string() + ".obj";
    if (TestSupport::RunProcess({"assimp", "export", path.string(), obj.string()}) != 0)
        return -1;
    // Each face in an OBJ file is a line beginning with "f ". The export stays on disk next to the
    // input, named after it with .obj added.
    std::ifstream in(obj);
    int faces = 0;
    for (std::string line; std::getline(in, line);)
        faces += line.rfind("f ", 0) == 0;
    return faces;
}
} // namespace MeshChecks

/*
 * Writes a mesh as Wavefront OBJ text and gets the vertex and face counts of a model file from an
 * Assimp report.
 */
#include <TestSupport/ObjWriter.h>

#include <TestSupport/PeerToolReports.h>

#include <fstream>
#include <locale>
#include <sstream>
#include <string>

namespace TestSupport
{
void WriteObj(const std::filesystem::path& path, const JovBasics::JovMesh3D& mesh)
{
    std::ofstream out(path);
    // The classic locale keeps the decimal point a point, and 17 digits let a double be read back
    // exactly.
    out.imbue(std::locale::classic());
    out.precision(17);
    for (unsigned int i = 0; i < mesh.GetNoPoints(); ++i)
    {
        const Point_3& p = mesh.GetPoint(i);
        out << "v " << p.x() << ' ' << p.y() << ' ' << p.z() << '\n';
    }
    for (unsigned int i = 0; i < mesh.GetNoPoints(); ++i)
    {
        const Vector_3& n = mesh.GetNormal(i);
        out << "vn " << n.x() << ' ' << n.y() << ' ' << n.z() << '\n';
    }
    for (unsigned int i = 0; i < mesh.GetNoTriangles(); ++i)
    {
        const JovBasics::Tri_& t = mesh.GetTriangle(i);
        out << "f";
        // OBJ counts from 1, and point and normal share an index: triangle 0, 1, 2 becomes "f 1//1
        // 2//2 3//3".
        for (unsigned int index : {t.first, t.second, t.third})
            out << ' ' << index + 1 << "//" << index + 1;
        out << '\n';
    }
}

// Both counts are set even when the result is false, so test the result first.
bool AssimpInfoCounts(const std::filesystem::path& path, int& vertices, int& faces)
{
    const AssimpInfo info = RunAssimpInfo(path.string());
    vertices = static_cast<int>(info.vertices);
    faces = static_cast<int>(info.faces);
    return info.Read();
}
} // namespace TestSupport

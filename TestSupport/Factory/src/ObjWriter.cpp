#include <TestSupport/ObjWriter.h>

#include <TestSupport/RunProcess.h>

#include <fstream>
#include <locale>
#include <sstream>
#include <string>

namespace TestSupport
{
void WriteObj(const std::filesystem::path& path, const JovBasics::JovMesh3D& mesh)
{
    std::ofstream out(path);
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
        for (unsigned int index : {t.first, t.second, t.third})
            out << ' ' << index + 1 << "//" << index + 1;
        out << '\n';
    }
}

bool AssimpInfoCounts(const std::filesystem::path& path, int& vertices, int& faces)
{
    const std::filesystem::path report = path.string() + ".txt";
    if (RunProcess({"sh", "-c", "assimp info \"$0\" > \"$1\"", path.string(), report.string()}) != 0)
        return false;
    std::ifstream in(report);
    std::string line;
    vertices = faces = -1;
    while (std::getline(in, line))
    {
        std::istringstream text(line);
        text.imbue(std::locale::classic());
        std::string label;
        if (line.rfind("Vertices:", 0) == 0)
            text >> label >> vertices;
        else if (line.rfind("Faces:", 0) == 0)
            text >> label >> faces;
    }
    return vertices >= 0 && faces >= 0;
}
} // namespace TestSupport

/*
 * Holds the conventions that the model and movement walks share: how nodes are named, how a
 * transformation is laid out for the kit and how a mesh becomes a model's arrays. Movements refer
 * to nodes by name, so both walks must build their names through these functions or a movement
 * would miss its node.
 */
#include <Jov3DToPDF3D/ModelConventions.h>

#include <JovFactory/JovEntity3D.h>
#include <JovFactory/JovFace.h>

#include <JovBasics/JovMesh3D.h>

#include <cstdint>
#include <vector>

namespace PDF3DExport
{
// Twelve values, column by column, without the constant bottom row of an affine matrix. A pure
// translation by (5, 6, 7) puts 1 at indices 0, 4 and 8 and the shift at 9, 10 and 11.
PDF3DModel::Matrix ToKitMatrix(const Aff_transformation_3& T)
{
    PDF3DModel::Matrix m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            m[static_cast<std::size_t>(3 * c + r)] = T.m(r, c);
    return m;
}

std::string SolidNodeName(const std::string& prefix, const JovEntities::JovEntity3D* solid)
{
    return prefix + "_" + solid->GetNameExt();
}

std::string FaceNodeName(const std::string& prefix, const JovEntities::JovFace* face)
{
    return prefix + "_f" + std::to_string(face->GetId());
}

// Copy (1, 0, 2) of "a" is named "a_1_0_2".
std::string RepetitionCopyName(const std::string& prefix, unsigned int i, unsigned int j, unsigned int k)
{
    return prefix + "_" + std::to_string(i) + "_" + std::to_string(j) + "_" + std::to_string(k);
}

// A parent of -1 means none: the parent index is then left unset.
PDF3DModel MakeModel(const std::string& name, int parent)
{
    PDF3DModel model;
    model.SetName(name);
    if (parent != -1)
        model.SetParentIndex(parent);
    return model;
}

// The mesh needs a normal for each point and, when textured, a texture coordinate too. Four points
// and two triangles give 12 position values, 12 normal values and 6 triangle indices, plus 8
// texture values and 4 texture indices.
void SetMeshGeometry(PDF3DModel& model, const JovBasics::JovMesh3D& mesh, bool textured)
{
    const unsigned int points = mesh.GetNoPoints();
    std::vector<double> positions;
    std::vector<double> normals;
    positions.reserve(3 * static_cast<std::size_t>(points));
    normals.reserve(3 * static_cast<std::size_t>(points));
    for (unsigned int i = 0; i < points; ++i)
    {
        const Point_3& p = mesh.GetPoint(i);
        const Vector_3& n = mesh.GetNormal(i);
        positions.insert(positions.end(), {p.x(), p.y(), p.z()});
        normals.insert(normals.end(), {n.x(), n.y(), n.z()});
    }
    std::vector<int32_t> triangles;
    triangles.reserve(3 * static_cast<std::size_t>(mesh.GetNoTriangles()));
    for (unsigned int i = 0; i < mesh.GetNoTriangles(); ++i)
    {
        const JovBasics::Tri_& t = mesh.GetTriangle(i);
        triangles.insert(triangles.end(), {static_cast<int32_t>(t.first), static_cast<int32_t>(t.second),
                                           static_cast<int32_t>(t.third)});
    }
    model.SetMode(1);
    model.SetPositions(std::move(positions));
    model.SetNormals(std::move(normals));
    if (textured)
    {
        std::vector<double> uv;
        std::vector<int32_t> indices;
        uv.reserve(2 * static_cast<std::size_t>(points));
        indices.reserve(points);
        // Texture coordinates are stored per point, so their index list is simply 0, 1, 2 and so
        // on.
        for (unsigned int i = 0; i < points; ++i)
        {
            const Point_2& t = mesh.GetTextureCoord(i);
            uv.insert(uv.end(), {t.x(), t.y()});
            indices.push_back(static_cast<int32_t>(i));
        }
        model.SetTextureMode(1);
        model.SetTextureCoordinates(std::move(uv));
        model.SetTextureCoordinateIndices(std::move(indices));
    }
    model.SetTriangles(std::move(triangles));
}
} // namespace PDF3DExport

/*
 * Merges the meshes of one solid into shared point, normal and texture coordinate lists, then
 * writes them as a COLLADA geometry element. MergeMeshes produces one triangle group per material
 * mesh, with indices that run across all the meshes it merged. InsertGeometry turns the lists into
 * three sources, a vertices element and one triangles element per group. The parts refer to each
 * other by ids built from the geometry's name, so a suffix changed in one place must change
 * wherever it is referred to.
 */
#include <ColladaWriter/ColladaGeometry.h>
#include <ColladaWriter/ColladaText.h>

#include "ColladaNodes.h"

namespace Collada
{
namespace
{
struct SourceLayout
{
    // Suffixes put after the geometry's name to form the source and array ids. InsertGeometry
    // spells the source suffixes out again in its inputs, so both must agree.
    const char* source;
    const char* array;
    int dimension;
    // Only the first dimension entries are read; the texture coordinates leave the third one null.
    const char* params[3];
};

const SourceLayout SOURCES[3] = {{"_position", "_position_float_array", 3, {"X", "Y", "Z"}},
                                 {"_normal", "_normal_float_array", 3, {"X", "Y", "Z"}},
                                 {"_uv", "_UV_float_array", 2, {"S", "T"}}};

void InsertSource(CXmlNodeWrapper& mesh, int position, const std::string& name, const SourceLayout& layout,
                  std::size_t entries, const std::string& text)
{
    CXmlNodeWrapper source = InsertAt(mesh, position, "source");
    source.SetAttribute("id", name + layout.source);
    CXmlNodeWrapper array = InsertAt(source, 0, "float_array");
    array.SetAttribute("id", name + layout.array);
    // The array counts single numbers, the accessor below counts whole entries: 4 positions of
    // dimension 3 give 12 here, then count 4 and stride 3.
    array.SetAttribute("count", std::to_string(layout.dimension * entries));
    array.SetText(text);
    CXmlNodeWrapper technique = InsertAt(source, 1, "technique_common");
    CXmlNodeWrapper accessor = InsertAt(technique, 0, "accessor");
    accessor.SetAttribute("source", "#" + name + layout.array);
    accessor.SetAttribute("count", std::to_string(entries));
    accessor.SetAttribute("stride", std::to_string(layout.dimension));
    for (int d = 0; d < layout.dimension; ++d)
    {
        CXmlNodeWrapper param = Append(accessor, "param");
        param.SetAttribute("name", layout.params[d]);
        param.SetAttribute("type", "float");
    }
}

// The callback appends one item without a separator. The blank left after the last item is
// trimmed, and an empty list gives an empty text.
template <typename Items, typename Write>
std::string ArrayText(const Items& items, Write write)
{
    std::string text;
    for (const auto& item : items)
    {
        write(text, item);
        text += ' ';
    }
    return Trimmed(text);
}

// Each corner gives its vertex, normal and texture coordinate index in that order, matching the
// offsets 0, 1 and 2 of the inputs in InsertGeometry. A triangle with corners 4, 5, 6 gives "4 4 4
// 5 5 5 6 6 6".
std::string IndexText(const std::vector<TriangleDesc>& triangles)
{
    std::string text;
    for (const TriangleDesc& t : triangles)
        for (int k = 0; k < 3; ++k)
        {
            text += std::to_string(t.vertexIndices[k]) + ' ';
            text += std::to_string(t.normalIndices[k]) + ' ';
            text += std::to_string(t.texCoordIndices[k]) + ' ';
        }
    return text;
}

CXmlNodeWrapper InsertInput(CXmlNodeWrapper& parent, int position, const char* semantic, const std::string& source,
                            const char* offset)
{
    CXmlNodeWrapper input = InsertAt(parent, position, "input");
    input.SetAttribute("semantic", semantic);
    input.SetAttribute("source", source);
    // A null offset leaves the attribute out, as for the POSITION input inside vertices; the
    // inputs of triangles each need one.
    if (offset)
        input.SetAttribute("offset", offset);
    return input;
}
} // namespace

void MergeMeshes(const std::vector<MaterialMesh>& meshes, const Vector_3& offset, std::vector<Point_3>& positions,
                 std::vector<Vector_3>& normals, std::vector<Point_2>& texCoords, std::vector<TriangleGroup>& groups)
{
    // Indices are counted from what this call added, whatever the vectors held before.
    const std::size_t start = positions.size();
    for (const MaterialMesh& m : meshes)
    {
        // Number of points added by the meshes before this one. If the first mesh has 4 points,
        // the triangle 0, 1, 2 of the second becomes 4, 5, 6.
        const uint32_t base = static_cast<uint32_t>(positions.size() - start);
        for (unsigned int i = 0; i < m.mesh.GetNoPoints(); ++i)
        {
            positions.push_back(m.mesh.GetPoint(i) + offset);
            // The offset moves points only; a normal is a direction and stays as it is.
            normals.push_back(m.mesh.GetNormal(i));
            const Point_2& uv = m.mesh.GetTextureCoord(i);
            // Turns the vertical texture axis round: a v of 0.25 is stored as 0.75.
            texCoords.emplace_back(uv.x(), 1.0 - uv.y());
        }
        TriangleGroup group;
        group.material = m.material;
        group.triangles.reserve(m.mesh.GetNoTriangles());
        for (unsigned int t = 0; t < m.mesh.GetNoTriangles(); ++t)
        {
            const JovBasics::Tri_& tri = m.mesh.GetTriangle(t);
            TriangleDesc desc;
            const uint32_t corners[3] = {tri.first + base, tri.second + base, tri.third + base};
            // One index serves all three lists because each point pushed exactly one position, one
            // normal and one texture coordinate.
            for (int k = 0; k < 3; ++k)
                desc.vertexIndices[k] = desc.normalIndices[k] = desc.texCoordIndices[k] = corners[k];
            group.triangles.push_back(desc);
        }
        // A mesh without triangles still adds its group, so the groups added match the meshes one
        // to one and in order.
        groups.push_back(std::move(group));
    }
}

CXmlNodeWrapper InsertGeometry(const CXmlNodeWrapper& root, const std::string& name,
                               const std::vector<Point_3>& positions, const std::vector<Vector_3>& normals,
                               const std::vector<Point_2>& texCoords, const std::vector<TriangleGroup>& groups)
{
    const auto writeVector = [](std::string& out, const auto& v) { out += VectorToString(v); };
    const std::string texts[3] = {ArrayText(positions, writeVector), ArrayText(normals, writeVector),
                                  ArrayText(texCoords, [](std::string& out, const Point_2& p) {
                                      out += FormatNumber(p.x()) + ' ' + FormatNumber(p.y());
                                  })};
    const std::size_t entries[3] = {positions.size(), normals.size(), texCoords.size()};

    CXmlNodeWrapper library = FindChild(root, "library_geometries");
    CXmlNodeWrapper geometry = InsertAt(library, 0, "geometry");
    geometry.SetAttribute("id", "mesh_" + name);
    geometry.SetAttribute("name", "mesh_" + name);
    CXmlNodeWrapper mesh = InsertAt(geometry, 0, "mesh");
    for (int s = 0; s < 3; ++s)
        InsertSource(mesh, s, name, SOURCES[s], entries[s], texts[s]);

    // The schema wants the sources first, then vertices, then the primitives: the sources take
    // positions 0 to 2, vertices 3, and group g goes to 4 + g.
    CXmlNodeWrapper vertices = InsertAt(mesh, 3, "vertices");
    vertices.SetAttribute("id", name + "_vertex");
    InsertInput(vertices, 0, "POSITION", "#" + name + "_position", nullptr);

    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        CXmlNodeWrapper triangles = InsertAt(mesh, static_cast<int>(4 + g), "triangles");
        triangles.SetAttribute("material", groups[g].material);
        triangles.SetAttribute("count", std::to_string(groups[g].triangles.size()));
        InsertInput(triangles, 0, "VERTEX", "#" + name + "_vertex", "0");
        InsertInput(triangles, 1, "NORMAL", "#" + name + "_normal", "1");
        InsertInput(triangles, 2, "TEXCOORD", "#" + name + "_uv", "2").SetAttribute("set", "0");
        InsertText(triangles, 3, "p", IndexText(groups[g].triangles));
    }
    return mesh;
}
} // namespace Collada

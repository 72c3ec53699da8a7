#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/JovMesh3D.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Collada
{
// One triangle of a geometry: corner k is (vertexIndices[k], normalIndices[k], texCoordIndices[k]).
class TriangleDesc
{
public:
    virtual ~TriangleDesc() = default;

    uint32_t vertexIndices[3] = {0, 0, 0};
    uint32_t normalIndices[3] = {0, 0, 0};
    uint32_t texCoordIndices[3] = {0, 0, 0};
};

// The triangles of one material, under the material symbol written into their element.
struct TriangleGroup
{
    std::string material;
    std::vector<TriangleDesc> triangles;
};

// A mesh whose triangles all show one material.
struct MaterialMesh
{
    JovBasics::JovMesh3D mesh;
    std::string material;
};

// Lays the meshes one after the other into shared arrays (positions moved by offset, texture
// coordinates as (u, 1 - v)) and one group per mesh, appending to the output vectors.
void MergeMeshes(const std::vector<MaterialMesh>& meshes, const Vector_3& offset, std::vector<Point_3>& positions,
                 std::vector<Vector_3>& normals, std::vector<Point_2>& texCoords, std::vector<TriangleGroup>& groups);

// Writes the geometry "mesh_"+name first in library_geometries and returns its mesh element.
CXmlNodeWrapper InsertGeometry(const CXmlNodeWrapper& root, const std::string& name,
                               const std::vector<Point_3>& positions, const std::vector<Vector_3>& normals,
                               const std::vector<Point_2>& texCoords, const std::vector<TriangleGroup>& groups);
} // namespace Collada

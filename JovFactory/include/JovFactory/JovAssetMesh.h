#pragma once

#include <JovFactory/JovAssetFace.h>

#include <JovBasics/JovKernel.h>
#include <JovBasics/JovMesh3D.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace JovEntities
{
class JovShapeAsset;

// One mesh of an imported asset: vertices with normals and up to four layers of texture
// coordinates, polygonal faces over them, and the index of its material in the asset. It is
// allocated once and then written element by element by its creator.
class JovAssetMesh
{
public:
    static const int TEXTURE_LAYERS = 4;

    explicit JovAssetMesh(JovShapeAsset* asset);
    virtual ~JovAssetMesh();

    // Points and normals (0, 0, 0), empty faces, and all four coordinate layers (0, 0),
    // whatever the dimensions say. dimensions may be null (all 0).
    void Allocate(const uint32_t& vertexCount, const uint32_t& faceCount, const uint32_t* dimensions);
    void Clear();

    const uint32_t& GetMaterialIndex() const { return _materialIndex; }
    void SetMaterialIndex(const uint32_t& index) { _materialIndex = index; }
    const uint32_t& GetSpare() const { return _spare; }
    void SetSpare(const uint32_t& spare) { _spare = spare; }
    // The number of faces, whatever their vertex counts.
    const uint32_t& GetNoTriangles() const { return _faceCount; }
    const uint32_t& GetNoVertices() const { return _vertexCount; }

    const Point_3* GetPoints() const { return _points.data(); }
    const Vector_3* GetNormals() const { return _normals.data(); }
    const JovAssetFace* GetFaces() const { return _faces.data(); }
    const Point_3& GetPoint(const uint32_t& i) const { return _points[i]; }
    const Vector_3& GetNormal(const uint32_t& i) const { return _normals[i]; }
    const JovAssetFace& GetFace(const uint32_t& i) const { return _faces[i]; }
    const uint32_t& GetTextureCoordDimension(const int& layer) const { return _dimensions[layer]; }
    const Point_2* GetTextureCoords(const int& layer) const { return _layers[layer].data(); }
    const Point_2& GetTextureCoord(const int& layer, const uint32_t& i) const { return _layers[layer][i]; }
    void SetPoint(const uint32_t& i, const Point_3& p) { _points[i] = p; }
    void SetNormal(const uint32_t& i, const Vector_3& n) { _normals[i] = n; }
    void SetFace(const uint32_t& i, const JovAssetFace& face) { _faces[i] = face; }
    void SetTextureCoord(const int& layer, const uint32_t& i, const Point_2& uv) { _layers[layer][i] = uv; }
    // True when every index of the face names a vertex of the mesh.
    bool IsFaceInside(const uint32_t& i) const;

    JovShapeAsset* GetAsset() const { return _pAsset; }
    void SetAsset(JovShapeAsset* asset) { _pAsset = asset; }

    // The mesh's material has a texture in that layer and the layer has two coordinates per
    // vertex.
    bool HasTexture(const int& layer) const;
    int32_t GetNumberOfTextureLayers() const;
    // " has no vertex.", " has no triangle." or " has null normal(s)." replace message when
    // false; exporters put the mesh's designation in front.
    bool IsValid() const;
    bool IsValid(std::string& message) const;
    bool HasNullNormals() const;
    // One triangle per face of its first three vertices; texture coordinates (u, 1 - v) of
    // layer (or (0, 0) for layer -1). Faces with fewer than three valid indices give the
    // triangle (0, 0, 0).
    JovBasics::JovMesh3D BuildJovMesh3D(const int32_t& layer) const;
    // No asset; the spare field is not carried.
    JovAssetMesh* Clone() const;

private:
    JovAssetMesh(const JovAssetMesh&) = delete;
    JovAssetMesh& operator=(const JovAssetMesh&) = delete;

    uint32_t _materialIndex;
    uint32_t _spare;
    uint32_t _vertexCount;
    std::vector<Point_3> _points;
    std::vector<Vector_3> _normals;
    uint32_t _faceCount;
    std::vector<JovAssetFace> _faces;
    std::array<uint32_t, TEXTURE_LAYERS> _dimensions;
    std::array<std::vector<Point_2>, TEXTURE_LAYERS> _layers;
    JovShapeAsset* _pAsset;
};
} // namespace JovEntities

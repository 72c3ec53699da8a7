/*
 * Holds the vertex, normal, texture coordinate and face arrays of one mesh and converts them into
 * a JovMesh3D. Allocate sets the counts and sizes the arrays together, and the loops here run on
 * those counts, so the two must stay in step. Texture queries go through the asset to the material
 * at _materialIndex, so a mesh with a null asset reports no textures.
 */
#include <JovFactory/JovAssetMesh.h>

#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovShapeAsset.h>

namespace JovEntities
{
namespace
{
// The squared length is compared, so the limit is a length of 0.001: (0.0005, 0, 0) gives 2.5e-7
// and counts as null, (0.002, 0, 0) gives 4e-6 and does not.
bool IsNull(const Vector_3& n) { return n.squared_length() < 1e-6; }
} // namespace

JovAssetMesh::JovAssetMesh(JovShapeAsset* asset)
    : _materialIndex(0), _spare(0), _vertexCount(0), _faceCount(0), _dimensions{0, 0, 0, 0}, _pAsset(asset)
{
}

JovAssetMesh::~JovAssetMesh() { Clear(); }

// Earlier contents are discarded. A null dimensions pointer sets each layer to 0, which makes
// HasTexture answer false.
void JovAssetMesh::Allocate(const uint32_t& vertexCount, const uint32_t& faceCount, const uint32_t* dimensions)
{
    _vertexCount = vertexCount;
    _faceCount = faceCount;
    for (int layer = 0; layer < TEXTURE_LAYERS; ++layer)
    {
        _dimensions[layer] = dimensions != nullptr ? dimensions[layer] : 0;
        // Even a layer with dimension 0 gets one coordinate per vertex, so a vertex index is valid
        // in each layer.
        _layers[layer].assign(vertexCount, Point_2(0, 0));
    }
    _points.assign(vertexCount, Point_3(0, 0, 0));
    _normals.assign(vertexCount, Vector_3(0, 0, 0));
    // Without the clear, resize would keep the old faces that fit into the new count.
    _faces.clear();
    _faces.resize(faceCount);
}

void JovAssetMesh::Clear()
{
    _vertexCount = 0;
    _faceCount = 0;
    _points.clear();
    _normals.clear();
    _faces.clear();
    for (std::vector<Point_2>& layer : _layers)
        layer.clear();
}

// The index i is not checked and must be below the face count. A face without corners passes, so
// callers test the corner count as well.
bool JovAssetMesh::IsFaceInside(const uint32_t& i) const
{
    const JovAssetFace& face = _faces[i];
    for (uint32_t k = 0; k < face.GetCount(); ++k)
        if (face.GetIndex(k) >= _vertexCount)
            return false;
    return true;
}

bool JovAssetMesh::HasTexture(const int& layer) const
{
    if (layer < 0 || layer >= TEXTURE_LAYERS || _dimensions[layer] != 2 || _pAsset == nullptr)
        return false;
    const JovAssetMaterial* material = _pAsset->FindMaterial(_materialIndex);
    return material != nullptr && material->HasTexture(layer);
}

int32_t JovAssetMesh::GetNumberOfTextureLayers() const
{
    int32_t count = 0;
    for (int layer = 0; layer < TEXTURE_LAYERS; ++layer)
        count += HasTexture(layer) ? 1 : 0;
    return count;
}

bool JovAssetMesh::IsValid() const
{
    std::string message;
    return IsValid(message);
}

// The first failing test sets the message, and success leaves it untouched. The texts start with a
// space so that a name can be put in front.
bool JovAssetMesh::IsValid(std::string& message) const
{
    if (_vertexCount == 0)
    {
        message = " has no vertex.";
        return false;
    }
    if (_faceCount == 0)
    {
        message = " has no triangle.";
        return false;
    }
    if (HasNullNormals())
    {
        message = " has null normal(s).";
        return false;
    }
    return true;
}

// Allocate fills the normals with zeros, so a mesh whose normals were never set is caught here.
bool JovAssetMesh::HasNullNormals() const
{
    for (const Vector_3& n : _normals)
        if (IsNull(n))
            return true;
    return false;
}

JovBasics::JovMesh3D JovAssetMesh::BuildJovMesh3D(const int32_t& layer) const
{
    JovBasics::JovMesh3D mesh(_vertexCount, _faceCount);
    const bool textured = layer >= 0 && layer < TEXTURE_LAYERS && _layers[layer].size() == _vertexCount;
    for (uint32_t i = 0; i < _vertexCount; ++i)
    {
        mesh.SetPoint(i, _points[i]);
        mesh.SetNormal(i, _normals[i]);
        const Point_2 uv = textured ? _layers[layer][i] : Point_2(0, 0);
        // The v axis is flipped, so 0.25 becomes 0.75. Without usable coordinates the vertex gets
        // a plain (0, 0), not (0, 1).
        mesh.SetTextureCoord(i, textured ? Point_2(uv.x(), 1.0 - uv.y()) : uv);
    }
    for (uint32_t i = 0; i < _faceCount; ++i)
    {
        const JovAssetFace& face = _faces[i];
        // A skipped face leaves slot i as the constructor made it, so triangle numbers keep
        // matching face numbers.
        if (face.GetCount() >= 3 && IsFaceInside(i))
            mesh.SetTriangle(i, JovBasics::Tri_(face.GetIndex(0), face.GetIndex(1), face.GetIndex(2)));
    }
    return mesh;
}

// The caller owns the result. Its asset is null, so HasTexture is false on it even where the
// source has textures.
JovAssetMesh* JovAssetMesh::Clone() const
{
    auto* clone = new JovAssetMesh(nullptr);
    clone->_materialIndex = _materialIndex;
    clone->Allocate(_vertexCount, _faceCount, _dimensions.data());
    clone->_points = _points;
    clone->_normals = _normals;
    clone->_faces = _faces;
    clone->_layers = _layers;
    return clone;
}
} // namespace JovEntities

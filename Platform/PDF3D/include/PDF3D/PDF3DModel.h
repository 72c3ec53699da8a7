#pragma once

#include <PDF3D/PDF3DTexture.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class PDF3DMaterial;

// One node of the scene's model tree. A group model has no geometry; a mesh model has flat
// arrays: three doubles per position and per normal, three vertex indices per triangle, and,
// when textured, two doubles (u, v) per texture coordinate and one coordinate index per vertex.
// The matrix is 12 numbers: the three columns of the rotation part, then the translation.
class PDF3DModel
{
public:
    typedef std::array<double, 12> Matrix;
    static constexpr int NO_PARENT = -1;

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetParentIndex(int index) { m_parent = index; }
    int GetParentIndex() const { return m_parent; }
    void SetMatrix(const Matrix& matrix);
    bool HasMatrix() const { return m_hasMatrix; }
    // The identity when no matrix was set.
    const Matrix& GetMatrix() const { return m_matrix; }

    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }
    void SetPositions(std::vector<double> positions) { m_positions = std::move(positions); }
    void SetNormals(std::vector<double> normals) { m_normals = std::move(normals); }
    void SetTriangles(std::vector<int32_t> triangles) { m_triangles = std::move(triangles); }
    const std::vector<double>& GetPositions() const { return m_positions; }
    const std::vector<double>& GetNormals() const { return m_normals; }
    const std::vector<int32_t>& GetTriangles() const { return m_triangles; }
    std::size_t GetNoVertices() const { return m_positions.size() / 3; }
    bool HasGeometry() const { return !m_positions.empty() || !m_triangles.empty(); }

    void SetTextureMode(int mode) { m_textureMode = mode; }
    int GetTextureMode() const { return m_textureMode; }
    void SetTextureCoordinates(std::vector<double> uv) { m_textureCoordinates = std::move(uv); }
    void SetTextureCoordinateIndices(std::vector<int32_t> indices) { m_textureIndices = std::move(indices); }
    const std::vector<double>& GetTextureCoordinates() const { return m_textureCoordinates; }
    const std::vector<int32_t>& GetTextureCoordinateIndices() const { return m_textureIndices; }

    // Not owned: the scene owns its materials.
    void SetMaterial(const PDF3DMaterial* material) { m_material = material; }
    const PDF3DMaterial* GetMaterial() const { return m_material; }
    void SetTexture(const PDF3DTexture& texture);
    bool HasTexture() const { return m_hasTexture; }
    const PDF3DTexture& GetTexture() const { return m_texture; }

    // The first inconsistency of the geometry (array sizes, an index at or above the vertex
    // count, a negative index), empty when there is none.
    std::string CheckGeometry() const;

private:
    std::string m_name;
    int m_parent = NO_PARENT;
    bool m_hasMatrix = false;
    Matrix m_matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int m_mode = 0;
    std::vector<double> m_positions;
    std::vector<double> m_normals;
    std::vector<int32_t> m_triangles;
    int m_textureMode = 0;
    std::vector<double> m_textureCoordinates;
    std::vector<int32_t> m_textureIndices;
    const PDF3DMaterial* m_material = nullptr;
    bool m_hasTexture = false;
    PDF3DTexture m_texture;
};

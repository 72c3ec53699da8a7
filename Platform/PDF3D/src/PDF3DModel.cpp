/*
 * Stores a model's matrix and texture, each with a flag that tells a given value from the default,
 * and checks that its geometry arrays fit together.
 */
#include <PDF3D/PDF3DModel.h>

void PDF3DModel::SetMatrix(const Matrix& matrix)
{
    m_matrix = matrix;
    m_hasMatrix = true;
}

void PDF3DModel::SetTexture(const PDF3DTexture& texture)
{
    m_texture = texture;
    m_hasTexture = true;
}

std::string PDF3DModel::CheckGeometry() const
{
    // The first mismatch is returned. Empty arrays pass every test, so a group without geometry is
    // consistent.
    if (m_positions.size() % 3 != 0)
        return "positions are not triples";
    if (m_normals.size() != m_positions.size())
        return "normals do not match the positions one to one";
    if (m_triangles.size() % 3 != 0)
        return "triangles are not triples";
    const std::size_t vertices = GetNoVertices();
    // With 3 vertices, 0 to 2 pass and 3 fails; the sign is tested before the cast, which would
    // turn -1 into a huge number.
    for (const int32_t index : m_triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= vertices)
            return "triangle index " + std::to_string(index) + " outside " + std::to_string(vertices) + " vertices";
    if (m_textureCoordinates.size() % 2 != 0)
        return "texture coordinates are not pairs";
    const std::size_t coordinates = m_textureCoordinates.size() / 2;
    for (const int32_t index : m_textureIndices)
        if (index < 0 || static_cast<std::size_t>(index) >= coordinates)
            return "texture coordinate index " + std::to_string(index) + " outside " + std::to_string(coordinates);
    return std::string();
}

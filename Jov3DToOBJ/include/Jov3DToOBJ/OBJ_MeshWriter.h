#pragma once

#include <Jov3DToOBJ/OBJ_TextFile.h>

#include <string>

namespace JovBasics
{
class JovMesh3D;
}

namespace OBJ
{
// The OBJ text of one file: the header naming the material library, then one block per mesh
// with file-wide 1-based indices. The index offsets start at 1 for every file opened.
class OBJ_MeshWriter
{
public:
    bool Open(const std::string& path, const std::string& materialLibraryName);
    // Appends one mesh block; false once the file has failed.
    bool WriteMesh(const JovBasics::JovMesh3D& mesh, const bool& hasTextureCoords, const std::string& materialName,
                   const std::string& groupName, const std::string& meshName);
    // Writes out what was collected (see OBJ_TextFile::Flush).
    bool Flush() { return m_file.Flush(); }
    bool Close();
    void Discard() { m_file.Discard(); }
    const std::string& GetError() const { return m_file.GetError(); }

    // A name as one OBJ/MTL token: blanks and control characters would split or break the line.
    static std::string TokenName(const std::string& name);
    // Six significant digits in general notation, "." as decimal mark, whatever the locale.
    static void AppendNumber(std::string& out, double value);

private:
    OBJ_TextFile m_file;
    unsigned int m_vertexOffset = 1;
    unsigned int m_normalOffset = 1;
    unsigned int m_textureOffset = 1;
};
} // namespace OBJ

#pragma once

#include <Jov3DToOBJ/OBJ_TextFile.h>

#include <string>
#include <vector>

namespace JovEntities
{
class JovMaterial;
}

namespace OBJ
{
// The material library of one OBJ file: each material name once, in writing order. The file is
// only made when a material is written; Close without one removes the library an earlier export
// left, and a write that fails leaves that library as it was.
class MTL_MaterialWriter
{
public:
    // The library is written at path; its messages name shown (path when empty), the file it
    // is to become.
    bool Open(const std::string& path, const std::string& shown = std::string());
    // Nothing for a name written before; textureFileName empty: no "map_Kd" line.
    bool WriteMaterial(const JovEntities::JovMaterial& material, const std::string& textureFileName,
                       const std::string& materialName);
    // Writes out what was collected (see OBJ_TextFile::Flush).
    bool Flush() { return m_error.empty() && (m_file.IsOpen() ? m_file.Flush() : m_file.IsGood()); }
    bool Close();
    // Gives up: the library an earlier export left stays.
    void Discard() { m_file.Discard(); }
    const std::string& GetError() const;
    const std::vector<std::string>& GetWrittenNames() const { return m_written; }

private:
    std::string m_path;
    std::string m_shown;
    std::string m_error;
    OBJ_TextFile m_file;
    std::vector<std::string> m_written;
};
} // namespace OBJ

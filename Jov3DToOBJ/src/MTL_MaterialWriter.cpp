/*
 * Writes the MTL library that the OBJ file names. Open only notes the paths, the first
 * WriteMaterial creates the file, and Close either commits it or, when no material came, removes
 * the library already at that path. Failures are held as text, from the file or from the removal,
 * and GetError gives whichever there is.
 */
#include <Jov3DToOBJ/MTL_MaterialWriter.h>

#include <Jov3DToOBJ/OBJ_MeshWriter.h>

#include <JovFactory/JovMaterial.h>

#include <algorithm>
#include <filesystem>

namespace OBJ
{
namespace
{
// rgb must point to at least three floats. The comment text brings the line break that ends the
// statement.
void AppendColor(std::string& out, const char* key, const float* rgb, const char* comment)
{
    out += key;
    for (int i = 0; i < 3; ++i)
    {
        out += ' ';
        OBJ_MeshWriter::AppendNumber(out, rgb[i]);
    }
    out += comment;
}
} // namespace

bool MTL_MaterialWriter::Open(const std::string& path, const std::string& shown)
{
    m_path = path;
    m_shown = shown.empty() ? path : shown;
    m_error.clear();
    m_written.clear();
    // The library an earlier export left goes only in Close: a failed export keeps it.
    return true;
}

bool MTL_MaterialWriter::WriteMaterial(const JovEntities::JovMaterial& material, const std::string& textureFileName,
                                       const std::string& materialName)
{
    // Names are compared as tokens, the form in which they reach the file, so two names that
    // become the same token give one newmtl. The first material written under it stands, and a
    // repeat counts as success.
    const std::string name = OBJ_MeshWriter::TokenName(materialName);
    if (std::find(m_written.begin(), m_written.end(), name) != m_written.end())
        return true;
    // A failed Open leaves its error in m_file, so IsGood stops the next material from trying
    // again.
    if (!m_error.empty() || !m_file.IsGood() || (!m_file.IsOpen() && !m_file.Open(m_path, m_shown)))
        return false;
    std::string& out = m_file.Text();
    out += "# MATERIAL FOR " + name + "\nnewmtl " + name + '\n';
    AppendColor(out, "Ka", material.ambiMat, " # ambient values\n");
    AppendColor(out, "Kd", material.diffMat, " # diffuse values\n");
    AppendColor(out, "Ks", material.specMat, " # specular values\n");
    out += "Ns 10 # sharpness of specular highlight\n";
    if (!textureFileName.empty())
        out += "map_Kd " + textureFileName + '\n';
    out += "r ";
    OBJ_MeshWriter::AppendNumber(out, material.reflectivity);
    out += " # reflection amount (non-standard)\nsharpness 30 # sharpness of reflection\n"
           "d 1 # transparency amount\nNi 1.33 # index of refraction\n#\n";
    m_written.push_back(name);
    return m_file.IsGood();
}

bool MTL_MaterialWriter::Close()
{
    if (!m_error.empty())
        return false;
    // No material written: no library, as an assembly without solids has none.
    if (!m_file.IsOpen())
    {
        // Not open but with an error means that creating the file failed, so the library already
        // there must not be removed.
        if (!m_file.IsGood())
            return false;
        std::error_code ec;
        // A file that is not there is no error for remove: ec stays clear and Close succeeds.
        std::filesystem::remove(m_path, ec);
        if (ec)
            m_error = "Cannot remove " + m_shown + ": " + ec.message();
        return !ec;
    }
    return m_file.Commit();
}

const std::string& MTL_MaterialWriter::GetError() const { return m_error.empty() ? m_file.GetError() : m_error; }
} // namespace OBJ

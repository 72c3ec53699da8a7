#pragma once

#include <Jov3DToOBJ/MTL_MaterialWriter.h>
#include <Jov3DToOBJ/OBJ_MeshWriter.h>

#include <JovTools/JovGenericExporter.h>

#include <memory>
#include <string>

namespace JovBasics
{
class JovMesh3D;
}

namespace JovEntities
{
class JovImageStore;
class JovMaterial;
class JovTextureWrapperBase;
} // namespace JovEntities

namespace OBJ
{
// Writes one assembly of a design as an OBJ file with its MTL library and PNG textures beside
// it. ProcessFactory is true only when every file was written.
class OBJ_Exporter : public JovTools::JovGenericExporter
{
public:
    static OBJ_Exporter* GetInstance();
    ~OBJ_Exporter() override;

    bool ProcessFactory(const JovEntities::JovFactory& factory) override;

    bool WriteMesh(const JovBasics::JovMesh3D& mesh, const bool& hasTextureCoords, const std::string& materialName,
                   const std::string& groupName, const std::string& meshName);
    bool WriteMaterial(const JovEntities::JovMaterial& material, const std::string& textureFileName,
                       const std::string& materialName);
    // Writes a texture image into the output folder, named after the output (GetImageFileName),
    // and returns that name for the MTL file, or an empty name (and the export fails) when it
    // was not written.
    std::string WriteTexture(const JovEntities::JovTextureWrapperBase& wrapper, const std::string& fileName,
                             const bool& flipVertically);

    // The output path with the extension "mtl", its file name, and the output's folder.
    std::string GetMaterialLibraryPath() const;
    std::string GetMaterialLibraryName() const;
    std::string GetOutputDirectoryPath() const;

private:
    OBJ_Exporter();
    void Failed(const std::string& function, const std::string& message);

    OBJ_MeshWriter _obj;
    MTL_MaterialWriter _mtl;
    bool _failed = false;
};
} // namespace OBJ

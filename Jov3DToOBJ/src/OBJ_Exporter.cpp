/*
 * Runs one export and holds what its parts share: the model file, the material library and the
 * failure flag. ProcessFactory opens both files and sends a visitor through the assembly; the
 * visitors call back into WriteMesh, WriteMaterial and WriteTexture on the singleton. Failures on
 * the way only set the flag, so the traversal runs to its end before the outcome is judged. The
 * files then take their places in a fixed order, library and images first, the model last.
 */
#include <Jov3DToOBJ/OBJ_Exporter.h>

#include <Jov3DToOBJ/JovAssemblyVisitor_OBJ.h>

#include <JovTools/JovConverterFrame.h>

#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <SafeSave/StagedFiles.h>

#include <filesystem>

namespace OBJ
{
namespace
{
// Lives as long as the process, as the exporter that hands it to every loaded design.
JovEntities::JovImageStore* ProcessImageStore()
{
    static JovImageStoreGdiplus store;
    return &store;
}
} // namespace

OBJ_Exporter* OBJ_Exporter::GetInstance()
{
    static std::unique_ptr<OBJ_Exporter> instance(new OBJ_Exporter());
    return instance.get();
}

OBJ_Exporter::OBJ_Exporter() : JovTools::JovGenericExporter(ProcessImageStore())
{
    // Texture wrappers come from a factory set for the whole process, so the exporter has to exist
    // before a design with textures is loaded.
    JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
}

OBJ_Exporter::~OBJ_Exporter() = default;

std::string OBJ_Exporter::GetMaterialLibraryPath() const
{
    // "out/box.obj" gives "out/box.mtl".
    return std::filesystem::path(GetOutputPath()).replace_extension("mtl").string();
}

std::string OBJ_Exporter::GetMaterialLibraryName() const
{
    // The model names its library without a folder, "box.mtl", so the two can be moved together.
    return std::filesystem::path(GetMaterialLibraryPath()).filename().string();
}

// Empty when the output path has no folder part, as with "box.obj".
std::string OBJ_Exporter::GetOutputDirectoryPath() const
{
    return std::filesystem::path(GetOutputPath()).parent_path().string();
}

void OBJ_Exporter::Failed(const std::string& function, const std::string& message)
{
    // The flag outlives the call, so a visitor may ignore a false result and the export still
    // fails at the end.
    _failed = true;
    writeError(__FILE__, __LINE__, function, message);
}

bool OBJ_Exporter::ProcessFactory(const JovEntities::JovFactory& factory)
{
    // The singleton serves one export after another; a failure of the last one must not count
    // against this one.
    _failed = false;
    // Throws for an assembly the design lacks, before any file is begun.
    JovEntities::JovAssembly* assembly = GetAssembly(const_cast<JovEntities::JovFactory*>(&factory));
    // The library and the images are the model's companions: written under staged names, they
    // take their places only with the model, so that an export that fails leaves the folder as
    // it was.
    SafeSave::StagedFiles staged;
    // run holds on to staged, so it is declared after it and destroyed before it.
    const JovTools::StagedRun run(*this, staged);
    const std::string library = CompanionPath(GetMaterialLibraryPath());
    if (library.empty())
        Failed("OBJ::OBJ_Exporter::ProcessFactory", CompanionFailure("material library", GetMaterialLibraryPath()));
    else if (!_mtl.Open(library, GetMaterialLibraryPath()))
        Failed("OBJ::OBJ_Exporter::ProcessFactory", _mtl.GetError());
    // Tried even when the library has no path, so one run reports both failures.
    if (!_obj.Open(GetOutputPath(), GetMaterialLibraryName()))
    {
        Failed("OBJ::OBJ_Exporter::ProcessFactory", _obj.GetError());
        return false;
    }
    if (library.empty())
    {
        _obj.Discard();
        return false;
    }
    JovAssemblyVisitor_OBJ visitor(GetListener());
    assembly->ProcessVisitor(&visitor);
    for (const std::string& shape : visitor.Unwritten())
        Failed("OBJ::OBJ_Exporter::ProcessFactory", "Cannot write shape " + shape);

    // Both files are written out before either takes an earlier one's place.
    if (!_obj.Flush())
        Failed("OBJ::OBJ_Exporter::ProcessFactory", _obj.GetError());
    else if (!_mtl.Flush())
        Failed("OBJ::OBJ_Exporter::ProcessFactory", _mtl.GetError());
    // Covers the visitors' failures too, which until here were only recorded. Nothing has been
    // renamed yet, so discarding both files is enough.
    if (_failed)
    {
        _obj.Discard();
        _mtl.Discard();
        return false;
    }
    // This puts the library under its staged name only; staged.Commit then moves the companions to
    // their real names.
    if (!_mtl.Close())
    {
        Failed("OBJ::OBJ_Exporter::ProcessFactory", _mtl.GetError());
        _obj.Discard();
        return false;
    }
    if (!staged.Commit())
    {
        Failed("OBJ::OBJ_Exporter::ProcessFactory", staged.GetError());
        _obj.Discard();
        return false;
    }
    // The model comes last, so it never appears before the library and images it refers to.
    if (!_obj.Close())
    {
        Failed("OBJ::OBJ_Exporter::ProcessFactory", _obj.GetError());
        return false;
    }
    // Reached only with the model in place. Each earlier return skips Keep, and the companions do
    // not stay without their model.
    staged.Keep();
    return true;
}

bool OBJ_Exporter::WriteMesh(const JovBasics::JovMesh3D& mesh, const bool& hasTextureCoords,
                             const std::string& materialName, const std::string& groupName, const std::string& meshName)
{
    if (_obj.WriteMesh(mesh, hasTextureCoords, materialName, groupName, meshName))
        return true;
    // No message here: _obj keeps its first error and ProcessFactory reports it once after Flush,
    // where a message per mesh would repeat it.
    _failed = true;
    return false;
}

bool OBJ_Exporter::WriteMaterial(const JovEntities::JovMaterial& material, const std::string& textureFileName,
                                 const std::string& materialName)
{
    if (_mtl.WriteMaterial(material, textureFileName, materialName))
        return true;
    Failed("OBJ::OBJ_Exporter::WriteMaterial", _mtl.GetError());
    return false;
}

std::string OBJ_Exporter::WriteTexture(const JovEntities::JovTextureWrapperBase& wrapper, const std::string& fileName,
                                       const bool& flipVertically)
{
    // The plain file name is returned for map_Kd, while the image itself is written under the
    // staged path, which must not show up in the library.
    const std::string name = GetImageFileName(fileName, std::string());
    const std::string path = JovTools::JovConverterFrame::JoinInsideFolder(GetOutputDirectoryPath(), name);
    const std::string written = CompanionPath(path);
    if (!written.empty() && wrapper.Write(written, 100, false, flipVertically))
        return name;
    // The empty result lets the caller write the material without an image, but the export as a
    // whole already counts as failed.
    Failed("OBJ::OBJ_Exporter::WriteTexture", CompanionFailure("texture image", path));
    return "";
}
} // namespace OBJ

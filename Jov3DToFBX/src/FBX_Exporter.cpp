/*
 * Turns the assembly of a design into an Assimp scene and saves it, with its images, through a
 * writer picked by index. ProcessFactory drives a run: it sets the fold position, stages the image
 * folder, lets the visitor fill _scene, then commits the images and hands the released scene to
 * SaveScene. WriteTexture adds images to the staged run, and Failed notes an error that makes the
 * run return false. The strategy, the scene and the failure flag belong to the run in progress but
 * live in one shared instance, so runs must not overlap.
 */
#include <Jov3DToFBX/FBX_Exporter.h>

#include <Jov3DToFBX/FBX_Scene.h>
#include <Jov3DToFBX/JovAssemblyVisitor_FBX.h>

#include "FBX_BinaryRecords.h"
#include "FBX_SafeIOSystem.h"

#include <JovTools/JovConverterFrame.h>

#include <JovMFCUtilities/JovImageStoreGdiplus.h>

#include <SafeSave/StagedFiles.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <assimp/Exporter.hpp>
#include <assimp/scene.h>
#include <assimp/version.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace FBX
{
namespace
{
// Lives as long as the process, as the exporter that hands it to every loaded design.
JovEntities::JovImageStore* ProcessImageStore()
{
    // First reached from the exporter's constructor, so the store is complete before the exporter
    // is and is destroyed after it at process exit.
    static JovImageStoreGdiplus store;
    return &store;
}

} // namespace

FBX_Exporter* FBX_Exporter::GetInstance()
{
    static std::unique_ptr<FBX_Exporter> instance(new FBX_Exporter());
    return instance.get();
}

FBX_Exporter::FBX_Exporter() : JovTools::JovGenericExporter(ProcessImageStore())
{
    JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
}

// Defined here because unique_ptr needs the complete types of FBX_Scene and the strategy to delete
// them, and the header only declares both.
FBX_Exporter::~FBX_Exporter() = default;

// The position in the list is the format index, so inserting or reordering entries changes what an
// index means to callers. An entry without a writer needs an empty assimpId, not a null one,
// because its first character is read.
const std::vector<FBX_Exporter::WriterFormat>& FBX_Exporter::WriterFormats()
{
    // The format list the export page offers; Assimp writes four of them.
    static const std::vector<WriterFormat> formats = {
        {"FBX binary (*.fbx)", "fbx", "fbx"},       {"FBX ascii (*.fbx)", "fbx", "fbxa"},
        {"FBX encrypted (*.fbx)", "fbx", ""},       {"FBX 6.0 binary (*.fbx)", "fbx", ""},
        {"FBX 6.0 ascii (*.fbx)", "fbx", ""},       {"FBX 6.0 encrypted (*.fbx)", "fbx", ""},
        {"AutoCAD DXF (*.dxf)", "dxf", ""},         {"Alias OBJ (*.obj)", "obj", "obj"},
        {"Collada DAE (*.dae)", "dae", "collada"},  {"Biovision BVH (*.bvh)", "bvh", ""},
        {"Motion Analysis HTR (*.htr)", "htr", ""}, {"Motion Analysis TRC (*.trc)", "trc", ""},
        {"Acclaim ASF (*.asf)", "asf", ""},         {"Acclaim AMC (*.amc)", "amc", ""},
        {"Vicon C3D (*.c3d)", "c3d", ""},           {"Adaptive Optics AOA (*.aoa)", "aoa", ""},
        {"Superfluo MCD (*.mcd)", "mcd", ""},
    };
    return formats;
}

// An index inside the list comes back even if its entry has no writer; ProcessFactory and
// SaveScene refuse it themselves. With the present 17 entries, -1 and 17 both give 1, the first of
// the two ascii FBX entries.
int FBX_Exporter::ChooseWriter(const int& index)
{
    const std::vector<WriterFormat>& formats = WriterFormats();
    if (index >= 0 && index < static_cast<int>(formats.size()))
        return index;
    for (size_t i = 0; i < formats.size(); ++i)
        if (std::string(formats[i].extension) == "fbx" &&
            std::string(formats[i].description).find("ascii") != std::string::npos)
            return static_cast<int>(i);
    return 0;
}

// Unlike ChooseWriter, this treats an index outside the list as an error. Binary FBX is built in
// memory, rewritten and saved as one file; the other formats, ascii FBX among them, write through
// FBX_SafeIOSystem, which can hold several files for one export.
bool FBX_Exporter::SaveScene(const aiScene& scene, const std::string& path, const int& writer, std::string& error)
{
    const std::vector<WriterFormat>& formats = WriterFormats();
    if (writer < 0 || writer >= static_cast<int>(formats.size()) || formats[writer].assimpId[0] == '\0')
    {
        error = "No writer for format index " + std::to_string(writer);
        return false;
    }
    Assimp::Exporter exporter;
    if (std::string(formats[writer].assimpId) == "fbx")
    {
        // The binary records are rewritten before anything reaches the disk.
        const aiExportDataBlob* blob = exporter.ExportToBlob(&scene, "fbx");
        // The blob belongs to exporter, so it is copied for the rewrite and not freed here.
        if (blob == nullptr || blob->data == nullptr)
        {
            error = std::string("The writer failed: ") + exporter.GetErrorString();
            return false;
        }
        std::string records;
        if (!RewriteAsVersion7400(std::string(static_cast<const char*>(blob->data), blob->size), records, error))
            return false;
        std::string failure;
        if (!SafeSave::SaveFile(path, records, &failure))
        {
            error = path + ": " + failure;
            return false;
        }
        return true;
    }
    // The exporter owns the file system it is given and removes what was not committed.
    FBX_SafeIOSystem* files = new FBX_SafeIOSystem();
    exporter.SetIOHandler(files);
    // A successful Export has not put the files in place yet; CommitAll does that. files lives
    // only as long as exporter, so its error text and the commit are both needed before this
    // function returns.
    if (exporter.Export(&scene, formats[writer].assimpId, path) != AI_SUCCESS)
    {
        error = std::string("The writer failed: ") + exporter.GetErrorString() + " " + files->GetError();
        return false;
    }
    return files->CommitAll(path, error);
}

// Notes the failure without stopping the visit, so one run can report several problems. The file
// and line logged are those of this function, which is why the caller passes its own name.
void FBX_Exporter::Failed(const std::string& function, const std::string& message)
{
    _failed = true;
    writeError(__FILE__, __LINE__, function, message);
}

std::string FBX_Exporter::WriteTexture(const JovEntities::JovTextureWrapperBase& wrapper, const std::string& fileName)
{
    const std::string name = GetImageFileName(fileName, "fbx");
    const std::string folder = GetImageDirectoryPath();
    // One image has two paths: path is its final place, from which the returned reference is made,
    // and written is where the data goes during the run. An empty written is handled like a failed
    // write.
    const std::string path = JovTools::JovConverterFrame::JoinInsideFolder(folder, name);
    const std::string written = CompanionPath(path);
    if (!written.empty() && wrapper.Write(written, 100, false, false))
    {
        // Relative to the output's folder, so the file and its images move together.
        const std::filesystem::path relative =
            std::filesystem::path(path).lexically_relative(std::filesystem::path(GetOutputPath()).parent_path().empty()
                                                               ? std::filesystem::path(".")
                                                               : std::filesystem::path(GetOutputPath()).parent_path());
        // With output out/box.fbx and image out/img/a.png the result is img/a.png. Where no
        // relative form exists, for instance when just one of the two paths is absolute, path
        // itself is returned.
        return relative.empty() ? path : relative.generic_string();
    }
    Failed("FBX::FBX_Exporter::WriteTexture", CompanionFailure("texture image", path));
    return "";
}

bool FBX_Exporter::ProcessFactory(const JovEntities::JovFactory& factory)
{
    _failed = false;
    JovEntities::JovAssembly* assembly = GetAssembly(const_cast<JovEntities::JovFactory*>(&factory));
    _strategy = std::make_unique<JovEntities::JovStrategyAnimationAssembly>(assembly);
    // The slider position of the default time (0..255, truncated); a frozen step wins, so the
    // faces fold as the fold meshes do.
    _strategy->SetCurrentPos(static_cast<int>(GetDefaultTime() * 255));
    if (isFreezed())
        _strategy->SetCurrentStep(freezeStep());

    const std::vector<WriterFormat>& formats = WriterFormats();
    const int writer = ChooseWriter(_formatIndex);
    // Checked before anything is staged or visited, so asking for a format without a writer leaves
    // the image folder alone.
    if (formats[writer].assimpId[0] == '\0')
    {
        Failed("FBX::FBX_Exporter::ProcessFactory", std::string("No writer for format index ") +
                                                        std::to_string(_formatIndex) + " (" +
                                                        formats[writer].description + ")");
        _strategy.reset();
        return false;
    }

    // The image folder and its images are the model's companions: they take their places only
    // with the model, so that an export that fails leaves the folder as it was.
    SafeSave::StagedFiles staged;
    const JovTools::StagedRun run(*this, staged);
    const std::string images = GetImageDirectoryPath();
    std::error_code ec;
    if (!std::filesystem::exists(images, ec))
        writeInfo("Creating directory : " + images);
    if (!staged.MakeFolder(images))
    {
        Failed("FBX::FBX_Exporter::ProcessFactory", CompanionFailure("image folder", images));
        _strategy.reset();
        return false;
    }

    std::cout << "Assimp version " << aiGetVersionMajor() << "." << aiGetVersionMinor() << "." << aiGetVersionPatch()
              << "\n";
    std::cout << "\n*** File formats :\n";
    for (size_t i = 0; i < formats.size(); ++i)
        std::cout << i << ". " << formats[i].description << (formats[i].assimpId[0] == '\0' ? " (no writer)" : "")
                  << "\n";
    std::cout << "***\n\n";

    _scene = std::make_unique<FBX_Scene>();
    _scene->SetInformation({{"Title", GetTitle()},
                            {"Subject", ""},
                            {"Author", _author},
                            {"Keywords", "Jovalen3D"},
                            {"Revision", "rev. 1.0"},
                            {"Comment", ""}},
                           0.1);
    JovAssemblyVisitor_FBX visitor(_scene.get(), GetListener());
    assembly->ProcessVisitor(&visitor);
    for (const std::string& shape : visitor.Unwritten())
        Failed("FBX::FBX_Exporter::ProcessFactory", "Cannot write shape " + shape);

    if (_formatIndex < static_cast<int>(formats.size()))
        std::cout << "Using format index : " << _formatIndex << " -> " << formats[writer].description << "\n";
    // The extension follows the writer: index 7 turns box.fbx into box.obj. The folder stays the
    // same, so relative image paths already stored in the scene remain right.
    SetOutputPath(std::filesystem::path(GetOutputPath()).replace_extension(formats[writer].extension).string());

    // Assimp's ASCII writer leaves its connection list open when nothing is connected: an
    // assembly without solids gets one empty node, named after the design, to keep it readable.
    if (_scene->Root()->mNumChildren == 0)
        _scene->AddNode(_scene->Root(), GetTitle());
    const std::unique_ptr<aiScene> scene = _scene->Release();
    _scene.reset();
    _strategy.reset();
    // Failures noted during the visit end the run here, before the images are committed or the
    // model is written.
    if (_failed)
        return false;
    std::string error;
    // The images go into place before the model is saved, and Keep follows only when both have
    // worked. A failing return in between skips Keep, so the images are not kept without their
    // model.
    if (!staged.Commit())
    {
        Failed("FBX::FBX_Exporter::ProcessFactory", "Cannot write " + GetOutputPath() + ": " + staged.GetError());
        return false;
    }
    if (!SaveScene(*scene, GetOutputPath(), writer, error))
    {
        Failed("FBX::FBX_Exporter::ProcessFactory", "\n\nAn error occurred while saving the scene...\n" + error);
        return false;
    }
    staged.Keep();
    std::cout << "Success!\n";
    return true;
}
} // namespace FBX

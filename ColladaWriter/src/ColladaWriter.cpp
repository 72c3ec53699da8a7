#include <ColladaWriter/ColladaWriter.h>

#include "ColladaNodes.h"

#include <ColladaWriter/ColladaScene.h>
#include <ColladaWriter/ColladaSkeleton.h>
#include <ColladaWriter/JovFactoryVisitorCollada.h>

#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <JovTools/JovConverterFrame.h>

#include <XmlDom/CXmlDocumentWrapper.h>

#include <SafeSave/StagedFiles.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <memory>

namespace Collada
{
namespace
{
const char* const kProcessFactory = "Collada::ColladaWriter::ProcessFactory";
const char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// Lives as long as the process, as the exporter that hands it to every loaded design.
JovEntities::JovImageStore* ProcessImageStore()
{
    static JovImageStoreGdiplus store;
    return &store;
}

std::string LocalTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}
// The schema wants at least one entry in every library, and at least one channel in an
// animation: the skeleton's libraries that nothing filled are taken out before saving.
void DropEmptyLibraries(const CXmlNodeWrapper& root)
{
    for (const char* name :
         {"library_images", "library_materials", "library_effects", "library_geometries", "library_cameras"})
    {
        CXmlNodeWrapper library = FindChild(root, name);
        if (library.GetChildCount() == 0)
            library.Remove();
    }
    CXmlNodeWrapper animations = FindChild(root, "library_animations");
    if (FindChild(animations, "animation").GetChildCount() == 0)
        animations.Remove();
}
} // namespace

ColladaWriter* ColladaWriter::GetInstance()
{
    static std::unique_ptr<ColladaWriter> instance(new ColladaWriter());
    return instance.get();
}

ColladaWriter::ColladaWriter() : JovTools::JovGenericExporter(ProcessImageStore())
{
    JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
}

ColladaWriter::~ColladaWriter() = default;

std::string ColladaWriter::GetImageShortDirectoryPath() const
{
    return std::filesystem::path(GetOutputPath()).stem().string() + kSeparator;
}

std::string ColladaWriter::GetOutDirectoryPath() const
{
    const std::string folder = std::filesystem::path(GetOutputPath()).parent_path().string();
    if (folder.empty() || folder.back() == kSeparator)
        return folder;
    return folder + kSeparator;
}

bool ColladaWriter::ProcessFactory(const JovEntities::JovFactory& factory)
{
    // The image folder and its images are the document's companions: they take their places only
    // with the document, so that an export that fails leaves the folder as it was.
    const std::string images = GetImageDirectoryPath();
    SafeSave::StagedFiles staged;
    const JovTools::StagedRun run(*this, staged);
    std::error_code ec;
    const bool existed = std::filesystem::exists(images, ec);
    if (!staged.MakeFolder(images))
        writeError(__FILE__, __LINE__, kProcessFactory, CompanionFailure("image folder", images));
    else if (!existed)
        writeInfo("Successfully created directory " + images);

    CXmlDocumentWrapper document;
    if (!document.IsValid() || !LoadSkeleton(document))
    {
        writeError(__FILE__, __LINE__, kProcessFactory, "Invalid xml document");
        return false;
    }
    CXmlNodeWrapper root(document.GetRootElement());

    CXmlNodeWrapper asset = FindChild(root, "asset");
    CXmlNodeWrapper contributor = FindChild(asset, "contributor");
    InsertText(contributor, 0, "author", _author);
    InsertText(contributor, 1, "authoring_tool", _authoringTool);
    const std::string now = LocalTimestamp();
    InsertText(asset, 1, "created", now);
    InsertText(asset, 2, "keywords", "packaging Dravino Jovalen3D");
    InsertText(asset, 3, "modified", now);

    // Throws for an id the design does not have: no other assembly stands in for it. A design
    // without any (a 2D drawing) is told as the other converters tell it.
    if (factory.GetAssemblies().empty())
        throw std::runtime_error(JovTools::JovConverterFrame::AssemblyMissing(&factory, GetAssemblyId()));
    const JovEntities::JovAssembly* assembly = factory.GetAssemblyById(GetAssemblyId());
    if (!assembly->HasLookPositions())
    {
        writeError(__FILE__, __LINE__, kProcessFactory, "No lookposition defined");
        return false;
    }
    InsertCamera(root, "Camera-Camera", assembly->GetLookPositions().front().second);
    ResolveFrozenTime(*assembly);

    JovFactoryVisitorCollada visitor(root, GetListener());
    const_cast<JovEntities::JovAssembly*>(assembly)->ProcessVisitor(&visitor);

    DropEmptyLibraries(root);
    // A document naming an image that is not there would show nothing in its place.
    if (visitor.HasFailed())
        return false;
    if (!staged.Commit())
    {
        writeError(__FILE__, __LINE__, kProcessFactory, "Failed to save " + GetOutputPath() + ": " + staged.GetError());
        return false;
    }
    if (document.SaveIndented(GetOutputPath()))
        writeInfo(GetOutputPath() + " successfully saved formated.\n");
    else if (document.Save(GetOutputPath()))
        writeInfo(GetOutputPath() + " successfully saved but unformated.\n");
    else
    {
        writeError(__FILE__, __LINE__, kProcessFactory,
                   "Failed to save " + GetOutputPath() + ": " + document.GetSaveError() + "\n");
        return false;
    }
    staged.Keep();
    return true;
}
} // namespace Collada

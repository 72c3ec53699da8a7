#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>

#include <JovBasics/JovGUIDGenerator.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryListener.h>
#include <JovFactory/JovTextureWrapperBase.h>
#include <JovMFCUtilities/JovGUIDGeneratorWin32.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>
#include <JovTools/AttributeInterpretorByLayer.h>
#include <JovTools/JovDesLoader.h>
#include <JovTools/JovDxfLoader.h>
#include <JovTools/JovVisitorDesSerializer.h>
#include <Journal/CGlobalLog.h>

#include <dl_dxf.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

namespace
{
constexpr const char* kOpenFunction = "CJov3DDoc::OnOpenDocument";
constexpr const char* kSaveFunction = "CJov3DDoc::OnSaveDocument";
constexpr const char* kLoad2DFunction = "CJov3DDoc::Load2DFile";
// String 102.
constexpr const char* kUnknownFormat = "Unknown file format.";
constexpr const char* kNativeExtension = ".des3";
constexpr const char* kNativeFilter = "3D designs (*.des3)";

JovEntities::JovFactoryListener*& ModelTree()
{
    static JovEntities::JovFactoryListener* tree = nullptr;
    return tree;
}

// The extension of the file name (not of a folder), upper case, without the dot.
std::string UpperExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension;
}

std::unique_ptr<JovEntities::JovFactory> NewFactory()
{
    auto factory = std::make_unique<JovEntities::JovFactory>();
    factory->SetImageStore(new JovImageStoreGdiplus());
    return factory;
}

// current, set to the first of the list while it is null and the list is not empty.
template <class T> const T* FirstWhenUnset(const T*& current, const std::vector<const T*>& list)
{
    if (current == nullptr && !list.empty())
        current = list.front();
    return current;
}

void Tell(const std::string& text) { CJov3DMessages::Get().ShowMessage(text, CJov3DMessages::Buttons::Ok); }
} // namespace

CJov3DDoc::CJov3DDoc()
    : _factory(NewFactory()), _history(UNDO::CommandHistory::kDefaultLimit), _currentGroup(nullptr),
      _currentLayer(nullptr), _convertedFile(false), _modified(false)
{
}

CJov3DDoc::~CJov3DDoc() = default;

void CJov3DDoc::InstallProcessServices()
{
    JovBasics::JovGUIDGenerator::SetGeneratorImplementation(new JovGUIDGeneratorWin32());
    JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
}

void CJov3DDoc::SetModelTree(JovEntities::JovFactoryListener* tree) { ModelTree() = tree; }

void CJov3DDoc::AttachModelTree()
{
    if (JovEntities::JovFactoryListener* tree = ModelTree())
        _factory->AttachListener(tree);
}

bool CJov3DDoc::OnNewDocument()
{
    AttachModelTree();
    return true;
}

bool CJov3DDoc::OnOpenDocument(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
    {
        Tell("File does not exist.");
        return false;
    }
    const std::string extension = UpperExtension(path);
    if (extension == "DXF" || extension == "DES" || extension == "CF2" || extension == "PDF" || extension == "AI" ||
        extension == "EPS")
    {
        // The loader has told the user why; a design that was not read does not open.
        if (!Load2DFile(path))
            return false;
    }
    else if (extension == "DES3")
    {
        if (!OpenNativeDesign(path))
            return false;
    }
    else
    {
        JOV_LOG(nsCLog::ERROR, kOpenFunction, "Unknown file extension : " + extension);
        return false;
    }
    SetPathName(path);
    AttachModelTree();
    return true;
}

// A damaged file must not leave half a design in the document: the read goes into a factory of
// its own, which replaces the document's only when the whole file was read.
bool CJov3DDoc::OpenNativeDesign(const std::string& path)
{
    std::unique_ptr<JovEntities::JovFactory> fresh = NewFactory();
    std::string reason;
    bool read = false;
    try
    {
        read = JovTools::JovDesLoader::LoadDocument(path, *fresh, reason);
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, kOpenFunction, e.what());
        return false;
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, kOpenFunction, "Unknown exception");
        return false;
    }
    if (!read)
    {
        JOV_LOG(nsCLog::ERROR, kOpenFunction, "Failed to read " + path + " : " + reason);
        Tell(kUnknownFormat);
        return false;
    }
    // The commands and the current group and layer point into the design being replaced.
    _history.Clear();
    _currentGroup = nullptr;
    _currentLayer = nullptr;
    _factory.swap(fresh);
    _modified = false;
    return true;
}

bool CJov3DDoc::Load2DFile(const std::string& path)
{
    _flatDesignPath = path;
    const std::string extension = UpperExtension(path);
    bool read = false;
    try
    {
        if (extension == "DXF")
        {
            // The reader first destroys every 2D entity, which the commands may refer to.
            _history.Clear();
            // Layer "20" is crease, everything else cut.
            const JovTools::AttributeInterpretorByLayer interpretor;
            JovTools::JovDxfLoader loader(_factory.get(), &interpretor, _convertedFile);
            DL_Dxf dxf;
            read = dxf.in(path, &loader);
            // A file cut short of its EOF still gets its inserts placed.
            loader.Finish();
        }
        else if (extension == "DES" || extension == "DES3")
        {
            std::string reason;
            read = JovTools::JovDesLoader::LoadDocument(path, *_factory, reason);
            if (read)
                _modified = false;
            else
                JOV_LOG(nsCLog::ERROR, kLoad2DFunction, "Failed to read " + path + " : " + reason);
        }
        else
        {
            JOV_LOG(nsCLog::ERROR, kLoad2DFunction, "No reader for " + extension + " files");
        }
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, kLoad2DFunction, e.what());
        read = false;
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, kLoad2DFunction, "Unknown exception");
        read = false;
    }
    if (!read)
        Tell(kUnknownFormat);
    return read;
}

bool CJov3DDoc::OnSaveDocument(const std::string& path)
{
    std::string reason;
    bool saved = false;
    try
    {
        saved = JovTools::JovVisitorDesSerializer::SaveDocument(*_factory, path, reason);
        if (!saved)
            JOV_LOG(nsCLog::ERROR, kSaveFunction, "Failed to save " + path + " : " + reason);
    }
    catch (const std::exception& e)
    {
        reason = e.what();
        JOV_LOG(nsCLog::ERROR, kSaveFunction, std::string("Exception (CJov3DDoc::OnSaveDocument) : ") + e.what());
    }
    catch (...)
    {
        reason = "Unknown exception";
        JOV_LOG(nsCLog::ERROR, kSaveFunction, "Unknown exception (CJov3DDoc::OnSaveDocument)");
    }
    if (!saved)
    {
        // The writer left any earlier file of that name as it was; the design is still unsaved.
        Tell("Failed to save \"" + path + "\" : " + reason);
        return false;
    }
    _modified = false;
    return true;
}

bool CJov3DDoc::DoSave(const std::string* path, bool replace)
{
    std::string newName = path != nullptr ? *path : std::string();
    const bool native = UpperExtension(newName) == "DES3";
    if (!native)
    {
        newName.clear();
        if (!_pathName.empty())
            newName = std::filesystem::path(_pathName).replace_extension(kNativeExtension).string();
        if (replace && newName.empty())
        {
            newName = _title.substr(0, _title.find_first_of(":/\\"));
            if (!newName.empty())
                newName += kNativeExtension;
        }
        std::error_code ignored;
        const bool saveAs = path == nullptr || path->empty();
        if (saveAs || newName.empty() || std::filesystem::exists(newName, ignored))
        {
            newName = CJov3DMessages::Get().PromptFileName(replace ? "Save As" : "Save a Copy", newName, kNativeFilter);
            if (newName.empty())
                return false;
        }
    }
    // A failed save never deletes the file of the new name: it may be the design the user
    // chose to overwrite, and the writer only replaces it once everything was written.
    if (!OnSaveDocument(newName))
        return false;
    if (replace)
        SetPathName(newName);
    return true;
}

bool CJov3DDoc::HasSolids()
{
    try
    {
        const std::vector<JovEntities::JovAssembly*>& assemblies = _factory->GetAssemblies();
        return !assemblies.empty() && assemblies.front()->HasEntities();
    }
    catch (...)
    {
        return false;
    }
}

const JovEntities::JovGroup* CJov3DDoc::GetCurrentGroup() { return FirstWhenUnset(_currentGroup, _factory->GetGroups()); }

const JovEntities::JovLayer* CJov3DDoc::GetCurrentLayer() { return FirstWhenUnset(_currentLayer, _factory->GetLayers()); }

void CJov3DDoc::SetPathName(const std::string& path)
{
    _pathName = path;
    _title = std::filesystem::path(path).filename().string();
}

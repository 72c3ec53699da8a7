#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <JovBasics/JovGUIDGenerator.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryListener.h>
#include <JovFactory/JovFactoryVisitor.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperBase.h>
#include <JovMFCUtilities/JovGUIDGeneratorWin32.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>
#include <Interchange/CF2_FileReader.h>
#include <JovTools/AttributeInterpretorByColour.h>
#include <JovTools/AttributeInterpretorByLayer.h>
#include <JovTools/AttributeInterpretorSuiteLayers.h>
#include <JovTools/JovDesLoader.h>
#include <JovTools/JovDxfLoader.h>
#include <JovTools/JovVisitorDesSerializer.h>
#include <Journal/CGlobalLog.h>
#include <SafeSave/SafeSaveFile.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* kOpenFunction = "CJov3DDoc::OnOpenDocument";
constexpr const char* kSaveFunction = "CJov3DDoc::OnSaveDocument";
constexpr const char* kLoad2DFunction = "CJov3DDoc::Load2DFile";
constexpr const char* kTempFileFunction = "CJov3DDoc::GetTempFilePath";
constexpr const char* kTempDirFunction = "CJov3DDoc::GetTempDirPath";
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
template <class T>
const T* FirstWhenUnset(const T*& current, const std::vector<const T*>& list)
{
    if (current == nullptr && !list.empty())
        current = list.front();
    return current;
}

void Tell(const std::string& text) { CJov3DMessages::Get().ShowMessage(text, CJov3DMessages::Buttons::Ok); }

// The pieces of a ';' list, empty pieces dropped, each taken as it stands.
std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= list.size())
    {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            pieces.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The colour numbers of a list; a piece that is not a decimal integer is skipped with a warning.
std::vector<int> ColourList(const std::string& key, const std::string& list)
{
    std::vector<int> colours;
    for (const std::string& piece : SplitList(list))
    {
        const char* first = piece.data();
        const char* last = piece.data() + piece.size();
        if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
            ++first;
        int value = 0;
        const auto result = std::from_chars(first, last, value);
        if (result.ec != std::errc() || result.ptr != last)
        {
            JOV_LOG(nsCLog::WARNING, kLoad2DFunction,
                    "DxfImport " + key + ": \"" + piece + "\" is not a colour number and is ignored");
            continue;
        }
        colours.push_back(value);
    }
    return colours;
}

std::string Setting(QSettings& settings, const char* key, const char* fallback)
{
    return settings.value(key, QString::fromUtf8(fallback)).toString().toStdString();
}

// The process's own work folder (mode 0700), so that no other user can foresee or replace the
// work files; empty when it cannot be made. Made again when it has gone (a cleaner of the
// temporary folder may remove it while the program runs).
// On exit the process takes back the scratch files it reserved, then the folder if nothing else is
// left in it: intermediate files the user asked to keep stay where the log said they are.
struct WorkFolderOwner
{
    std::string folder;
    std::vector<std::string> scratch;
    pid_t owner = ::getpid();

    ~WorkFolderOwner()
    {
        // A forked reader child shares this object but not the folder's life.
        if (folder.empty() || ::getpid() != owner)
            return;
        std::error_code error;
        for (const std::string& file : scratch)
            std::filesystem::remove(file, error);
        std::filesystem::remove(folder, error);
    }
};

WorkFolderOwner& WorkFolderState()
{
    static WorkFolderOwner state;
    return state;
}

const std::string& WorkFolder()
{
    std::string& folder = WorkFolderState().folder;
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(folder, error))
        return folder;
    folder.clear();
    const std::filesystem::path system = std::filesystem::temp_directory_path(error);
    if (error || system.empty())
        return folder;
    std::string name = QCoreApplication::applicationName().toStdString();
    std::replace(name.begin(), name.end(), '/', '_');
    if (name.empty())
        name = "Jovalen3D";
    std::string pattern = (system / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr)
        folder = pattern;
    return folder;
}

// The 2D entities of a factory, in its order.
std::vector<const JovEntities::JovEntity*> FlatEntities(JovEntities::JovFactory& factory)
{
    struct Collect : JovEntities::JovFactoryVisitor
    {
        void Initialize(JovEntities::JovFactoryBase*) override {}
        bool Process(JovEntities::JovEntity* entity) override
        {
            if (entity->Is2D())
                found.push_back(entity);
            return true;
        }
        void Finish() override {}
        std::vector<const JovEntities::JovEntity*> found;
    } collect;
    factory.ProcessVisitor(&collect, JovEntities::JovFilter());
    return collect.found;
}

// The first three characters of prefix, without separators.
std::string ShortPrefix(const std::string& prefix)
{
    std::string shortPrefix = prefix.substr(0, 3);
    std::replace(shortPrefix.begin(), shortPrefix.end(), '/', '_');
    return shortPrefix;
}

CJov3DDoc::FileWritten& FileWrittenListener()
{
    static CJov3DDoc::FileWritten listener;
    return listener;
}
} // namespace

// What the design tells of its changes, whoever made them (a window's form, a property page, a
// state of a view, a pane, a command run without a window), marks the document modified: no
// edit depends on a window being open to be asked about on Close.
class CJov3DDoc::DesignWatch : public JovEntities::JovFactoryListener
{
public:
    explicit DesignWatch(bool& modified) : _modified(modified) {}

    void OnAttached(JovEntities::JovFactory*) override {}
    void OnShapeAdded(JovEntities::JovFactory*, JovEntities::JovShape*) override { Changed(); }
    void OnAssemblyAdded(JovEntities::JovFactory*, JovEntities::JovAssembly*) override { Changed(); }
    void OnFactoryDestroyed(JovEntities::JovFactory*) override {}
    void OnEntityRemoved(JovEntities::JovFactory*, JovEntities::JovEntity*) override { Changed(); }
    void OnAssemblyRemoved(JovEntities::JovFactory*, JovEntities::JovAssembly*) override { Changed(); }
    void OnNameChanged(JovEntities::JovFactory*, JovEntities::JovEntity*) override { Changed(); }
    void OnGroupsLayersModified() override { Changed(); }
    void OnModifications(JovEntities::JovFactory*) override { Changed(); }

private:
    void Changed() { _modified = true; }

    bool& _modified;
};

CJov3DDoc::CJov3DDoc()
    : _factory(NewFactory()), _history(UNDO::CommandHistory::kDefaultLimit), _currentGroup(nullptr),
      _currentLayer(nullptr), _convertedFile(false), _modified(false)
{
    _watch = std::make_unique<DesignWatch>(_modified);
    // The model tree reaches a factory's document through its container.
    _factory->SetContainer(this);
    _factory->AttachListener(_watch.get());
    // Every 2D edit kept, undone or redone changes the design.
    _history.SetChangeListener([this] { _modified = true; });
}

CJov3DDoc::~CJov3DDoc()
{
    // The factory tells its listeners (the model tree) that it goes, and they may still ask the
    // document its title: the factory goes while the document is whole, after the undo history
    // whose commands hold its entities, in the order the members alone would take.
    _history.Clear();
    _factory->DetachListener(_watch.get());
    _factory.reset();
}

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
        Tell(TranslateJov3DText("File does not exist."));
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
        // What a save killed midway left beside the design goes: the file read is the last whole one.
        SafeSave::RemoveStaleTemporaries(path);
    }
    else
    {
        JOV_LOG(nsCLog::ERROR, kOpenFunction, "Unknown file extension : " + extension);
        return false;
    }
    // The design now is the file's, whichever reader made it: what the reading told of is no
    // change of the user's.
    _modified = false;
    SetPathName(path);
    AttachModelTree();
    return true;
}

bool CJov3DDoc::OnOpenDocument(const std::string& path, std::unique_ptr<JovEntities::JovFactory> design)
{
    if (design == nullptr)
        return OnOpenDocument(path);
    if (UpperExtension(path) != "DES3")
    {
        // Only a ".des3" is read by the native reader whatever window shows it.
        JOV_LOG(nsCLog::ERROR, kOpenFunction, "A design read beforehand is only taken for a .des3 file: " + path);
        return false;
    }
    TakeOverDesign(std::move(design));
    SafeSave::RemoveStaleTemporaries(path);
    SetPathName(path);
    AttachModelTree();
    return true;
}

std::unique_ptr<JovEntities::JovFactory> CJov3DDoc::ReadNativeDesign(const std::string& path)
{
    std::unique_ptr<JovEntities::JovFactory> fresh = NewFactory();
    std::string reason;
    try
    {
        if (JovTools::JovDesLoader::LoadDocument(path, *fresh, reason))
            return fresh;
    }
    catch (const std::exception& e)
    {
        reason = e.what();
    }
    catch (...)
    {
        reason = "Unknown exception";
    }
    JOV_LOG(nsCLog::ERROR, kOpenFunction, "Failed to read " + path + " : " + reason);
    return nullptr;
}

// A damaged file must not leave half a design in the document: the read goes into a factory of
// its own, which replaces the document's only when the whole file was read.
bool CJov3DDoc::OpenNativeDesign(const std::string& path)
{
    std::unique_ptr<JovEntities::JovFactory> fresh = ReadNativeDesign(path);
    if (fresh == nullptr)
    {
        Tell(TranslateJov3DText(kUnknownFormat));
        return false;
    }
    TakeOverDesign(std::move(fresh));
    return true;
}

void CJov3DDoc::TakeOverDesign(std::unique_ptr<JovEntities::JovFactory> design)
{
    // The commands and the current group and layer point into the design being replaced.
    _history.Clear();
    _currentGroup = nullptr;
    _currentLayer = nullptr;
    _factory->DetachListener(_watch.get());
    _factory.swap(design);
    _factory->SetContainer(this);
    _factory->AttachListener(_watch.get());
    _modified = false;
}

bool CJov3DDoc::Load2DFile(const std::string& path)
{
    _flatDesignPath = path;
    const std::string extension = UpperExtension(path);
    if (extension == "PDF" || extension == "AI" || extension == "EPS")
        return LoadPostScript(path);
    bool read = false;
    try
    {
        if (extension == "DXF")
            read = LoadDxf(path);
        else if (extension == "DES" || extension == "DES3")
        {
            // The reader replaces the 2D entities once it has begun, and the commands of the
            // history point at them: then the history goes (a file refused at once leaves both).
            const std::vector<const JovEntities::JovEntity*> before = FlatEntities(*_factory);
            std::string reason;
            read = JovTools::JovDesLoader::LoadDocument(path, *_factory, reason);
            if (read || FlatEntities(*_factory) != before)
                _history.Clear();
            if (!read)
                JOV_LOG(nsCLog::ERROR, kLoad2DFunction, "Failed to read " + path + " : " + reason);
        }
        else if (extension == "CF2")
        {
            // The reader first destroys every 2D entity, which the commands may refer to.
            _history.Clear();
            JovTools::JovDesLoader loader(_factory.get());
            deslib::CF2_FileReader reader;
            read = reader.ReadFile(path, &loader);
        }
        else
        {
            // A file that nothing reads is not a design that was read.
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
        Tell(TranslateJov3DText(kUnknownFormat));
    return read;
}

bool CJov3DDoc::LoadDxf(const std::string& path)
{
    QSettings settings;
    settings.beginGroup("DxfImport");
    const int mode = settings.value("Mode", 0).toInt();
    const std::vector<int> cutColours = ColourList("ColorCut", Setting(settings, "ColorCut", "1;"));
    const std::vector<int> creaseColours = ColourList("ColorCrease", Setting(settings, "ColorCrease", "2;"));
    const std::vector<std::string> cutLayers = SplitList(Setting(settings, "LayersCut", ""));
    const std::vector<std::string> creaseLayers = SplitList(Setting(settings, "LayersCrease", "20;"));
    const int layerDefault = settings.value("LayerDefaultInterp", 1).toInt();

    // Held by their own types: the interpreters' base has no public destructor.
    std::optional<JovTools::AttributeInterpretorByLayer> byLayer;
    std::optional<JovTools::AttributeInterpretorByColour> byColour;
    const JovTools::JovDxfAttributeInterpretor* settingsInterpretor = nullptr;
    std::vector<std::string> listedLayers;
    if (mode == 0)
    {
        settingsInterpretor = &byLayer.emplace(cutLayers, creaseLayers, layerDefault);
        listedLayers = cutLayers;
        listedLayers.insert(listedLayers.end(), creaseLayers.begin(), creaseLayers.end());
    }
    else if (mode == 1)
        settingsInterpretor = &byColour.emplace(cutColours, creaseColours);
    else
        settingsInterpretor = &byLayer.emplace(); // layer "20" crease, everything else cut
    // The 2D program's own drawings keep their creases whatever the settings; a layer the user
    // listed is typed as listed.
    const JovTools::AttributeInterpretorSuiteLayers interpretor(*settingsInterpretor, listedLayers);

    // The reader first destroys every 2D entity, which the commands may refer to.
    _history.Clear();
    JovTools::JovDxfLoader loader(_factory.get(), &interpretor, _convertedFile);
    const JovTools::DxfReadResult result = JovTools::ReadDxfFile(path, loader);
    if (result == JovTools::DxfReadResult::NoDrawing)
        JOV_LOG(nsCLog::ERROR, kLoad2DFunction, "no drawing in " + path);
    return result == JovTools::DxfReadResult::Read;
}

bool CJov3DDoc::LoadPostScript(const std::string& path)
{
    const std::string target = GetTempFilePath("TEMPDXF", "dxf");
    std::string reason;
    if (target.empty())
        reason = "no work file could be made";
    else if (ConvertPostScriptToDxf(path, target, reason))
    {
        _convertedFile = true;
        const bool read = Load2DFile(target);
        _convertedFile = false;
        return read;
    }
    Tell(FormatLoadFailedText(path, reason));
    return false;
}

std::string CJov3DDoc::GetTempFilePath(const std::string& prefix, const std::string& extension)
{
    const std::string& folder = WorkFolder();
    if (folder.empty())
    {
        JOV_LOG(nsCLog::ERROR, kTempFileFunction, "Failed to retrieve %TEMP% path");
        return std::string();
    }
    // Created exclusively, so the name is this call's alone.
    std::string name = (std::filesystem::path(folder) / (ShortPrefix(prefix) + "XXXXXX.tmp")).string();
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
    {
        JOV_LOG(nsCLog::ERROR, kTempFileFunction, "Failed to create temp file name");
        return std::string();
    }
    ::close(fd);
    std::string path = std::filesystem::path(name).replace_extension(extension).string();
    WorkFolderState().scratch.push_back(name);
    WorkFolderState().scratch.push_back(path);
    return path;
}

std::string CJov3DDoc::GetTempDirPath()
{
    const std::string& folder = WorkFolder();
    if (folder.empty())
    {
        JOV_LOG(nsCLog::ERROR, kTempDirFunction, "Failed to retrieve %TEMP% path");
        return std::string();
    }
    std::string name = (std::filesystem::path(folder) / (ShortPrefix(_title) + "XXXXXX")).string();
    JOV_LOG(nsCLog::INFO, kTempDirFunction, "Creating directory " + name + "...");
    if (::mkdtemp(name.data()) == nullptr)
    {
        JOV_LOG(nsCLog::ERROR, kTempDirFunction, "Failed to create temp file name");
        return std::string();
    }
    return name;
}

bool ConvertPostScriptToDxf(const std::string& source, const std::string& target, std::string& error)
{
    const QString program = QStandardPaths::findExecutable("pstoedit");
    if (program.isEmpty())
    {
        error = "pstoedit and/or its drivers missing";
        return false;
    }
    const std::string extension = UpperExtension(source);
    if (extension != "PDF" && extension != "EPS" && extension != "AI")
    {
        error = "Unexpected file extension";
        return false;
    }
    std::string input = source;
    if (extension == "AI")
    {
        // A work copy, never a file beside the user's.
        input = CJov3DDoc::GetTempFilePath("TEMPEPS", "eps");
        std::error_code copyError;
        if (input.empty() ||
            !std::filesystem::copy_file(source, input, std::filesystem::copy_options::overwrite_existing, copyError))
        {
            error = "Failed to copy the file for the conversion";
            return false;
        }
    }
    // An argument vector, no shell: names reach pstoedit as they are. pstoedit runs Ghostscript
    // with -dSAFER unless told otherwise.
    QStringList arguments{"-f", "dxf_s", "-ndt", QString::fromStdString(input), QString::fromStdString(target)};
    // Ghostscript 10's newer PDF interpreter hands pstoedit no drawing at all: PDF goes through
    // the former one.
    if (extension == "PDF")
        arguments = QStringList{"-psarg", "-dNEWPDF=false"} + arguments;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForStarted() && process.waitForFinished(-1);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    {
        error = "pstoedit failed to convert the file";
        return false;
    }
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(target, sizeError);
    if (sizeError || size == 0)
    {
        error = "pstoedit wrote no DXF file";
        return false;
    }
    return true;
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
        Tell(FormatJov3DText("Failed to save \"%s\" : ", path) + reason);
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
    if (FileWrittenListener())
        FileWrittenListener()(*this, newName);
    return true;
}

void CJov3DDoc::SetFileWrittenListener(FileWritten listener) { FileWrittenListener() = std::move(listener); }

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

const JovEntities::JovGroup* CJov3DDoc::GetCurrentGroup()
{
    return FirstWhenUnset(_currentGroup, _factory->GetGroups());
}

const JovEntities::JovLayer* CJov3DDoc::GetCurrentLayer()
{
    return FirstWhenUnset(_currentLayer, _factory->GetLayers());
}

namespace
{
CJov3DDoc::ShapeExporter& ShapeExport()
{
    static CJov3DDoc::ShapeExporter exporter;
    return exporter;
}

CJov3DDoc::MaterialsExporter& MaterialsExport()
{
    static CJov3DDoc::MaterialsExporter exporter;
    return exporter;
}
} // namespace

void CJov3DDoc::SetWindowExports(ShapeExporter shape, MaterialsExporter materials)
{
    ShapeExport() = std::move(shape);
    MaterialsExport() = std::move(materials);
}

void CJov3DDoc::ExportShape(int kind, CJov3DView* view)
{
    if (ShapeExport())
    {
        ShapeExport()(*this, kind, view);
        return;
    }
    JOV_LOG(nsCLog::ERROR, "CJov3DDoc::ExportShape",
            "The export of kind " + std::to_string(kind) + " is not available");
}

bool CJov3DDoc::SaveDocumentWithShape(const std::string& path, const JovEntities::JovShape& shape,
                                      const JovEntities::JovLookPosition& look, unsigned int& lastStep)
{
    using namespace JovEntities;
    std::string reason;
    try
    {
        JovFactory design;
        design.SetImageStore(new JovImageStoreGdiplus());
        auto* clone = dynamic_cast<JovShape*>(design.CreateClone(&shape));
        if (clone == nullptr)
            throw std::runtime_error("The shape could not be copied");
        const auto* foldable = dynamic_cast<const JovShapeFoldable*>(clone);
        const int steps = foldable != nullptr ? foldable->GetMaxStep() : 0;
        std::vector<JovPositionLink> positions;
        if (steps > 0)
            for (int step = 0; step <= steps; ++step)
                positions.emplace_back(JovPosition(Point_3(0, 0, 0), _3dmath::unitquaternion(), JovPosition::VISIBLE,
                                                   static_cast<double>(step) / steps));
        else
            positions.emplace_back();
        JovAssembly* assembly = design.CreateNewAssembly(0, 0, "Default");
        assembly->CreateNewSolid(clone, clone->GetName(), positions);
        assembly->AddLookPosition(0, look);
        lastStep = static_cast<unsigned>(std::max(steps, 0));
        if (JovTools::JovVisitorDesSerializer::SaveDocument(design, path, reason))
            return true;
    }
    catch (const std::exception& e)
    {
        reason = e.what();
    }
    JOV_LOG(nsCLog::ERROR, "CJov3DDoc::SaveDocumentWithShape",
            "Exception (CJov3DDoc::SaveDocumentWithShape) : " + reason);
    return false;
}

void CJov3DDoc::On3dtoolsExportMaterials(unsigned int assemblyId)
{
    if (MaterialsExport())
    {
        MaterialsExport()(*this, assemblyId);
        return;
    }
    JOV_LOG(nsCLog::ERROR, "CJov3DDoc::On3dtoolsExportMaterials", "The export of materials is not available");
}

void CJov3DDoc::AddView(QWidget* view)
{
    if (view != nullptr && std::find(_views.begin(), _views.end(), view) == _views.end())
        _views.push_back(view);
}

void CJov3DDoc::RemoveView(QWidget* view)
{
    _views.erase(std::remove(_views.begin(), _views.end(), view), _views.end());
}

void CJov3DDoc::SetPathName(const std::string& path)
{
    _pathName = path;
    _title = std::filesystem::path(path).filename().string();
}

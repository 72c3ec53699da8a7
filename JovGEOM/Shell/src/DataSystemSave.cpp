// Saving the drawing for the product-data system.
#include <Shell/CJovGEOMDoc.h>

#include <Files/GestFic.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Framework/DocumentFrame.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/TraceLog.h>

#include <dlfcn.h>
#include <exception>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int32_t kArchiveNotWritten = 234;
DataSystemPlugin* g_plugin = nullptr;

// The product-data system's own library (it is not among this system's files). Its export for
// the save, with plain C strings:
//   int FichierNouveau(const char* workFolder, const char* computerName, const char* userName,
//                      char* path, int32_t pathSize, int32_t* reserved);
// non-zero on success with the full path, zero-terminated, in path (at most pathSize bytes).
class LibraryDataSystemPlugin : public DataSystemPlugin
{
public:
    using NewFileFunction = int (*)(const char*, const char*, const char*, char*, int32_t, int32_t*);

    // The library once per process: the first look finds it or not, and a library found stays
    // loaded for the rest of the run.
    static LibraryDataSystemPlugin* Get()
    {
        static LibraryDataSystemPlugin* const loaded = Load();
        return loaded;
    }

    bool NewFile(const std::string& workFolder, const std::string& computerName, const std::string& userName,
                 std::string& path) override
    {
        std::vector<char> buffer(kPathSize, '\0');
        int32_t reserved = 0;
        const int answer = m_newFile(workFolder.c_str(), computerName.c_str(), userName.c_str(), buffer.data(),
                                     static_cast<int32_t>(buffer.size()), &reserved);
        buffer.back() = '\0';
        path = buffer.data();
        return answer != 0;
    }

private:
    static constexpr std::size_t kPathSize = 4096;

    explicit LibraryDataSystemPlugin(NewFileFunction newFile) : m_newFile(newFile) {}

    static LibraryDataSystemPlugin* Load()
    {
        void* library = OpenDataSystemLibrary();
        if (library == nullptr)
            return nullptr;
        auto newFile = reinterpret_cast<NewFileFunction>(::dlsym(library, "FichierNouveau"));
        if (newFile == nullptr)
        {
            // A library of that name without the export is not the plug-in: the command stays
            // as without one.
            TraceLog(std::string(kDataSystemLibrary) + ": no FichierNouveau");
            ::dlclose(library);
            return nullptr;
        }
        return new LibraryDataSystemPlugin(newFile);
    }

    NewFileFunction m_newFile;
};

DataSystemPlugin* CurrentPlugin() { return g_plugin != nullptr ? g_plugin : LibraryDataSystemPlugin::Get(); }

CEG* ActiveEngine()
{
    DocumentFrame* frame = GetDocumentFrame();
    DocumentView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    return view != nullptr ? view->GetEngine() : nullptr;
}
} // namespace

void* OpenDataSystemLibrary()
{
    const std::string installed = Pathes::FindPlugin(kDataSystemLibrary);
    void* library = ::dlopen(installed.empty() ? kDataSystemLibrary : installed.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr && !installed.empty())
        TraceLog(installed + ": " + ::dlerror());
    return library;
}

void SetDataSystemPlugin(DataSystemPlugin* plugin) { g_plugin = plugin; }
DataSystemPlugin* GetDataSystemPlugin() { return CurrentPlugin(); }

std::string DataSystemComputerName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "invalid";
    std::string text(name);
    if (text.size() > 15)
        text.resize(15);
    return text;
}

bool CJovGEOMDoc::CanSaveToDataSystem() const
{
    return (m_startMode == StartModeQlx && !m_readOnly) || CurrentPlugin() != nullptr;
}

void CJovGEOMDoc::OnSaveToDataSystem()
{
    DataSystemPlugin* plugin = CurrentPlugin();
    if (plugin != nullptr && m_startMode != StartModeQlx)
    {
        std::string folder = GetProgramProfile().GetProfileString("files", "REP TRAVAUX", "");
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
            folder += '/';
        const std::string user = GetProgramProfile().GetProfileString("Preferences", "utilisateur", "");
        std::string path;
        // A save that failed (message 3078) or was never made leaves the drawing modified.
        if (plugin->NewFile(folder, DataSystemComputerName(), user, path) && !path.empty() && DoSave(path, true))
            m_path = path;
        return;
    }
    if (!DoFileSave())
        return;
    const std::string path = GetPathName();
    for (const std::string& extension : m_archiveFormats)
    {
        // The extension of the file name only, whatever dots the folders have.
        const std::string copy = Pathes::ChangeExtension(path, extension);
        bool written = false;
        try
        {
            written = GestFicWrite(ActiveEngine(), copy, 0) != 0;
        }
        catch (const std::exception& error)
        {
            TraceLog(std::string("Archive ") + copy + ": " + error.what());
        }
        if (!written)
            AskNumberedMessage(kArchiveNotWritten, copy, MB_OK);
    }
    std::vector<BOMLine> rows;
    CollectBomTexts(rows);
    m_billOfMaterials = rows;
    ExportXmlMapping(m_billOfMaterials);
}

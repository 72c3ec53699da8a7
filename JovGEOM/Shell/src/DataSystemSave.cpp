// Saving the drawing for the product-data system.
#include <Shell/CJovGEOMDoc.h>

#include <Files/GestFic.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Framework/DocumentFrame.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/TraceLog.h>

#include <exception>
#include <unistd.h>

namespace
{
constexpr int32_t kArchiveNotWritten = 234;
DataSystemPlugin* g_plugin = nullptr;

CEG* ActiveEngine()
{
    DocumentFrame* frame = GetDocumentFrame();
    DocumentView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    return view != nullptr ? view->GetEngine() : nullptr;
}
} // namespace

void SetDataSystemPlugin(DataSystemPlugin* plugin) { g_plugin = plugin; }
DataSystemPlugin* GetDataSystemPlugin() { return g_plugin; }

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
    return (m_startMode == StartModeQlx && !m_readOnly) || g_plugin != nullptr;
}

void CJovGEOMDoc::OnSaveToDataSystem()
{
    if (g_plugin != nullptr && m_startMode != StartModeQlx)
    {
        std::string folder = GetProgramProfile().GetProfileString("files", "REP TRAVAUX", "");
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
            folder += '/';
        const std::string user = GetProgramProfile().GetProfileString("Preferences", "utilisateur", "");
        std::string path;
        // A save that failed (message 3078) or was never made leaves the drawing modified.
        if (g_plugin->NewFile(folder, DataSystemComputerName(), user, path) && !path.empty() && DoSave(path, true))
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

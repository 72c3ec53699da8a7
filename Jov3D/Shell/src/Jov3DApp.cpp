/*
 * Runs the application object: it starts the program, owns the main frame and the document
 * manager, picks the language and decides who handles a command. InitInstance sets these up in a
 * fixed order, language first and windows after. From then on a triggered action goes through
 * ExecuteCommand, which asks GetCommandStatus and then tries the active window, the application's
 * own table and the active document in turn. UpdateCommandStates uses the same status to enable or
 * grey the actions, so what is shown and what runs agree. Language choices from the menu and the
 * dialog share one list, m_languages, and one command id range.
 */
#include <Jov3DShell/Jov3DApp.h>

#include <Jov3DShell/AboutDlg.h>
#include <Jov3DShell/DlgSelectLanguage.h>
#include <Jov3DShell/LanguageIds.h>
#include <Jov3DShell/MainFrame.h>
#include <Jov3DShell/ShellFileType.h>
#include <Jov3DShell/SplashWnd.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>
#include <Jov3DImport/DlgEntityTransfer.h>
#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/DocumentCommands.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/SplitFrame3D.h>
#include <Jov3DFrames/Jov3DDocTemplate.h>
#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/Jov3DView.h>
#include <Jov3DViews/JovStateManager3D.h>
#include <JovTools/JovState.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>
#include <Jov3DExporterJob/ExporterJobGenerator.h>
#include <DataPaths/DataPaths.h>
#include <Journal/CGlobalLog.h>
#include <LanguageFile/LanguageFile.h>
#include <LanguageFile/LanguageIds.h>
#include <LanguageFile/LanguageLibraries.h>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QOpenGLWidget>
#include <QToolBar>
#include <QSettings>
#include <QTranslator>

#include <algorithm>
#include <clocale>
#include <iostream>
#include <set>
#include <locale>
#include <ostream>

namespace
{
constexpr const char* kInitFunction = "CJov3DApp::InitInstance";
constexpr const char* kExitFunction = "CJov3DApp::ExitInstance";
constexpr const char* kOpenFunction = "CJov3DApp::OpenDocumentFile";
constexpr const char* kLogFileName = "Jovalen3D.log";
constexpr const char* kSchemaPath = "/../Schemas/Jov3DExporter.xsd";
constexpr const char* kSchemaFile = "Schemas/Jov3DExporter.xsd";
constexpr const char* kShellExtension = "des3";
constexpr int kFileNotFound = 162;
constexpr int kNewCommand = 57600;
constexpr int kOpenCommand = 57601;
constexpr int kAboutCommand = 57664;
constexpr int kEntityTransferCommand = 32843;

// The framework's own texts (the standard buttons of the dialogs and message boxes) from the
// language file, where the program's table numbers them.
class FrameworkTexts : public QTranslator
{
public:
    // A null string tells Qt that this translator has no such text, and Qt falls back to its own
    // source text. An empty but non-null string would be shown as a blank.
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        (void)context, (void)disambiguation, (void)n;
        if (sourceText == nullptr)
            return QString();
        const std::optional<std::string> text = FindJov3DText(sourceText);
        return text ? QString::fromStdString(*text) : QString();
    }
    // The base class calls itself empty while no translation file is loaded, and installTranslator
    // then answers false. The texts come from the string lookup instead, so the answer here is
    // fixed.
    bool isEmpty() const override { return false; }
};

void InstallFrameworkTexts()
{
    static FrameworkTexts texts;
    // Once for each application object (a test program may make another one).
    static const QCoreApplication* installedIn = nullptr;
    // The application object is remembered only after a successful install, so a failed one is
    // tried again on the next call.
    if (installedIn != QCoreApplication::instance() && QCoreApplication::installTranslator(&texts))
        installedIn = QCoreApplication::instance();
}

CJov3DApp*& Instance()
{
    // The one place that holds the current application; it is returned by reference so that the
    // constructor and destructor can write it.
    static CJov3DApp* app = nullptr;
    return app;
}

// A shipped file the program needs and did not find: the log and the console name it, once.
void ReportMissingData(const std::filesystem::path& relative)
{
    static std::set<std::filesystem::path> reported;
    // The insert fails for a path already in the set, so trying a language several times gives one
    // message per file.
    if (!reported.insert(relative).second)
        return;
    const std::string message = DataPaths::MissingDataMessage(relative);
    JOV_LOG(nsCLog::ERROR, kInitFunction, message);
    std::cerr << "Jovalen3D: " << message << std::endl;
}

// The exporter's schema: the build tree keeps it above the programs, an installed tree in its
// data folder.
std::string ExporterSchemaPath(const std::filesystem::path& programFile)
{
    const std::string beside = programFile.parent_path().string() + kSchemaPath;
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error))
        return beside;
    if (const std::filesystem::path found = DataPaths::FindDataFile(kSchemaFile); !found.empty())
        return found.string();
    ReportMissingData(kSchemaFile);
    // The path beside the program is returned even when no file was found, so the result still
    // names a place.
    return beside;
}

// Where the language files lie: beside the program (the build tree), then the data folders of an
// installed tree.
std::vector<std::filesystem::path> LanguageFolders(const std::filesystem::path& programFile)
{
    // The program's own folder comes first, so a file there wins over one of the same name in a
    // data folder. The loop skips that folder and the running program's folder.
    std::vector<std::filesystem::path> folders{programFile.parent_path()};
    const std::filesystem::path running = DataPaths::ProgramDir();
    for (const std::filesystem::path& folder : DataPaths::DataDirs())
        if (folder != running && folder != folders.front())
            folders.push_back(folder);
    return folders;
}

std::string WithoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}
} // namespace

CJov3DApp::CJov3DApp(std::filesystem::path programFile) : m_programFile(std::move(programFile))
{
    // The upper half of the translation is the language: 0x040904B0 shifted right by 16 gives
    // 0x0409. If the values do not load, m_builtinLanguage keeps its initial value.
    if (CFileVersionInfo info; info.Load())
        m_builtinLanguage = static_cast<uint16_t>(info.GetTranslation() >> 16);
    CJov3DDoc::InstallProcessServices();
    Instance() = this;
}

CJov3DApp::~CJov3DApp()
{
    // The document manager goes before the frame, since it was built on the frame's window area.
    // The language library goes last, when no window is left to ask for texts.
    m_docManager.reset();
    m_mainFrame.reset();
    UnloadLanguageLibrary();
    // Another application object may have been made since; its entry must not be cleared by this
    // one.
    if (Instance() == this)
        Instance() = nullptr;
}

CJov3DApp* CJov3DApp::Get() { return Instance(); }

std::filesystem::path CJov3DApp::RunningProgramFile() { return QCoreApplication::applicationFilePath().toStdString(); }

// Starts the program, or tries again after a failed start. The version values are loaded first and
// released at the end, so each use of them has to stand between those two points. False means that
// the frame could not be created or that the design on the command line did not open.
bool CJov3DApp::InitInstance(const QStringList& arguments)
{
    // Settings are read from here on (the imaging layer reads them through these names).
    const bool haveVersion = m_versionInfo.Load();
    const std::string company = haveVersion ? m_versionInfo.QueryValue("CompanyName") : kFallbackCompany;
    QCoreApplication::setOrganizationName(QString::fromStdString(company));
    QCoreApplication::setApplicationName(kApplicationName);

    Journal::CGlobalLog::Initialize(kLogFileName);
    const std::string name = QCoreApplication::applicationName().toStdString();
    JOV_LOG(nsCLog::DEBUG, kInitFunction, "---- Starting " + name);
    const uint16_t systemLanguage = m_systemLanguages.value_or(LanguageIds::QuerySystemLanguages()).userDefault;
    JOV_LOG(nsCLog::DEBUG, kInitFunction,
            std::string("Initial locale: ") + Jov3DLanguages::InitialLocaleWord(systemLanguage));

    // Before the splash and the first window, so that every text after it is the chosen language's.
    DetectLanguage();

    // Numbers in files, settings and command lines never follow the user's language.
    std::locale::global(std::locale::classic());
    // In a locale with a decimal comma, C functions such as strtod would stop at the point and
    // read "2.5" as 2.
    std::setlocale(LC_NUMERIC, "C");

    g_strExporterSchemaPath = ExporterSchemaPath(m_programFile);

    QString document;
    // The first argument without a leading dash is the design to open; later ones are ignored.
    // With "-x a.des b.des" the document is a.des.
    for (const QString& argument : arguments)
        if (!argument.startsWith('-') && document.isEmpty())
            document = argument;

    m_listingOnly = arguments.contains(kListCommandsOption);
    // The splash is left out when a design was named or only the command list is wanted.
    if (document.isEmpty() && !m_listingOnly)
        RunSplashScreen();

    // A start-up tried again replaces the windows of the one before.
    m_docManager.reset();
    // Installed before the new frame is made, so dialogs from here on find the translated button
    // texts.
    InstallFrameworkTexts();
    // Destroys the frame of an earlier start, if there is one. The manager built on that frame was
    // dropped just above, so it does not outlive its window area.
    m_mainFrame = std::make_unique<CMainFrame>(m_programFile, m_currentLanguage);
    // On failure the frame is dropped too. The methods that test both pointers then see a program
    // without a window.
    if (!m_mainFrame->OnCreate(m_versionInfo.QueryValue("InternalName")))
    {
        m_mainFrame.reset();
        return false;
    }
    m_mainFrame->setAcceptDrops(true);
    m_docManager = std::make_unique<CJov3DDocManager>(m_mainFrame->MdiArea(), m_mainFrame.get());
    m_docManager->AddStandardTemplates();
    // Both steps need the frame and the manager, because the handlers keep pointers to them.
    ConnectApplicationCommands();
    ConnectCommands();
    if (m_listingOnly)
    {
        // Listing stops here: no file type is registered, and the main window is not shown.
        m_versionInfo.Release();
        return true;
    }

    // Must come before the version values are released; without a product name the description is
    // empty and nothing is registered. The result is not looked at, so a failed registration does
    // not stop the start.
    RegisterShellFileType(kShellExtension, m_versionInfo.QueryValue("ProductName"));

    m_mainFrame->ShowWithStoredPlacement();
    m_mainFrame->ResetMenuBar();
    // The design named on the command line opens once the main window is shown: a window opened
    // before that never becomes the window area's active one, and every window command is routed
    // to the active window.
    if (!document.isEmpty() && !OpenDocumentFile(document.toStdString()))
        return false;
    // Brings the actions in line with the state after start-up, whether or not a design was
    // opened.
    UpdateCommandStates();
    m_versionInfo.Release();
    return true;
}

int CJov3DApp::ExitInstance(int exitCode)
{
    JOV_LOG(nsCLog::DEBUG, kExitFunction, "---- Exiting " + QCoreApplication::applicationName().toStdString());
    return exitCode;
}

bool CJov3DApp::RegisterShellFileType(std::string extension, std::string description)
{
    extension = WithoutBlanks(std::move(extension));
    description = WithoutBlanks(std::move(description));
    extension.erase(std::remove(extension.begin(), extension.end(), '.'), extension.end());
    // Blanks and dots are gone by now: ".des 3" has become "des3". A text made up of nothing else
    // ends up empty, and the call returns false without installing.
    if (extension.empty() || description.empty())
        return false;
    return InstallShellFileType(m_programFile, extension, description);
}

bool CJov3DApp::OpenDocumentFile(const std::string& path)
{
    // An opener given through SetDocumentOpener takes precedence over the document manager. With
    // neither, the failure is logged and false returned.
    if (!m_openDocument && m_docManager != nullptr)
        return m_docManager->OpenDocumentFile(path) != nullptr;
    if (!m_openDocument)
    {
        JOV_LOG(nsCLog::ERROR, kOpenFunction, "No document window can open " + path);
        return false;
    }
    return m_openDocument(path);
}

void CJov3DApp::ConnectApplicationCommands()
{
    BuildLanguageMenu(m_mainFrame->Command(kLanguagesCommand));
    // Documents come and go with their windows; the command follows them.
    QObject::connect(m_mainFrame->MdiArea(), &QMdiArea::subWindowActivated, m_mainFrame.get(),
                     [this] { OnUpdateEntityTransfer(); });
    OnUpdateEntityTransfer();
}

bool CJov3DApp::OnFileNew()
{
    CJov3DDocTemplate* assembly =
        m_docManager ? m_docManager->GetTemplate(CJov3DDocManager::kAssemblyTemplate) : nullptr;
    return assembly != nullptr && assembly->OpenNewDocument(true) != nullptr;
}

bool CJov3DApp::CreateFlat2DDocument(const std::vector<std::pair<Point_2, Point_2>>& segments,
                                     const std::string& groupName, const std::string& layerName)
{
    return m_docManager != nullptr && m_docManager->CreateFlat2DDocument(segments, groupName, layerName);
}

void CJov3DApp::OnFileOpen()
{
    // The path is empty when the user cancels.
    const QString path = QFileDialog::getOpenFileName(m_mainFrame.get(), QString(), QString(), QString(kOpenFilter));
    if (!path.isEmpty())
        OpenChosenFile(path.toStdString());
}

bool CJov3DApp::OpenChosenFile(const std::string& path)
{
    std::error_code error;
    // With the error code this call does not throw; a path that cannot be examined counts as not
    // found. Recent files come through here as well, so an entry whose file has been deleted ends
    // in the message.
    if (!std::filesystem::exists(path, error))
    {
        CJov3DMessages::Get().ShowMessage(FormatJov3DString(kFileNotFound, path), CJov3DMessages::Buttons::Ok);
        return false;
    }
    return OpenDocumentFile(path);
}

void CJov3DApp::OnAppAbout()
{
    // Loaded afresh because m_versionInfo is released at the end of start-up. Passing the bare
    // marker as the contact makes the dialog show the maker's lines.
    CFileVersionInfo version;
    version.Load();
    CAboutDlg about(version, CAboutDlg::kContactMarker, m_mainFrame.get());
    about.exec();
}

bool CJov3DApp::CanTransferEntities() const
{
    if (m_docManager == nullptr)
        return false;
    std::vector<CJov3DDoc*> documents = m_docManager->GetDocuments();
    // Sorting brings equal pointers together so that unique can drop repeats. A list of A, B, A
    // counts as two designs and allows the transfer; A, A counts as one and does not.
    std::sort(documents.begin(), documents.end());
    return std::unique(documents.begin(), documents.end()) - documents.begin() >= 2;
}

void CJov3DApp::OnUpdateEntityTransfer()
{
    if (QAction* action = m_mainFrame ? m_mainFrame->Command(kEntityTransferCommand) : nullptr)
        action->setEnabled(CanTransferEntities());
}

void CJov3DApp::OnEntityTransfer()
{
    if (!CanTransferEntities())
        return;
    CJov3DDocManager* manager = m_docManager.get();
    // The dialog gets a function, not a finished list, so it can ask for the open documents again
    // while it runs.
    CDlgEntityTransfer transfer([manager] { return manager->GetDocuments(); }, nullptr, m_mainFrame.get());
    transfer.exec();
}

namespace
{
// The commands whose handlers are the main frame's own (connected by the frame).
bool IsFrameCommand(int id)
{
    // These ids are passed over when ConnectCommands wires the actions, so their handlers do not
    // run through ExecuteCommand. An id moved out of this list needs an entry in one of the
    // command tables.
    switch (id)
    {
    case 57665: // Exit
    case 57669: // Help
    case 32874: // Remote support
    case 32880: // Settings
    case 59393: // Status bar
    case 32888: // Model view bar
    case 32967: // Log console
        return true;
    default:
        // The recent files take a half-open range: with a count of 4, the offsets 0 to 3 belong to
        // it and 4 does not.
        return id >= CMainFrame::kFirstRecentFile && id < CMainFrame::kFirstRecentFile + CMainFrame::kRecentFileCount;
    }
}

constexpr const char* kNeedsWindow = "needs a document window";
constexpr const char* kNeedsDesign = "needs an open design";
constexpr int kPrintCommand = 57607;
} // namespace

void CJov3DApp::ConnectCommands()
{
    CMainFrame* frame = m_mainFrame.get();
    CJov3DDocManager* manager = m_docManager.get();
    // A reason function returns an empty text when the command may run, and otherwise the text
    // shown to the user.
    const auto always = [] { return std::string(); };
    const auto needsDesign = [manager] {
        return manager->GetActiveDocument() != nullptr ? std::string() : std::string(kNeedsDesign);
    };
    const auto needsWindow = [manager] {
        return manager->GetActiveFrame() != nullptr ? std::string() : std::string(kNeedsWindow);
    };
    // Each entry pairs what to run with its reason function. The lambdas hold plain pointers to
    // the frame and the manager, so the table must be built again whenever these are replaced, as
    // InitInstance does.
    m_appCommands = {
        {kNewCommand, {[this] { OnFileNew(); }, always}},
        {kOpenCommand, {[this] { OnFileOpen(); }, always}},
        {kAboutCommand, {[this] { OnAppAbout(); }, always}},
        {kLanguagesCommand, {[this] { OnSelectLanguage(); }, always}},
        {kEntityTransferCommand,
         {[this] { OnEntityTransfer(); },
          [this] { return CanTransferEntities() ? std::string() : std::string("needs two open designs"); }}},
        {57603, {[this] { OnFileSave(false); }, needsDesign}},
        {57604, {[this] { OnFileSave(true); }, needsDesign}},
        {57602, {[this] { OnFileClose(); }, needsDesign}},
        {57606, {[frame] { frame->OnPrintSetup(); }, always}},
        {kPrintCommand, {[this] { OnFilePrint(); }, needsWindow}},
        {57648,
         {[manager] { manager->OpenNewWindow(); },
          [manager] {
              // A 2D window and an assembly window can be opened a second time; other kinds of
              // window are refused with their own reason.
              CJov3DFrame* active = manager->GetActiveFrame();
              if (active == nullptr)
                  return std::string(kNeedsWindow);
              return dynamic_cast<CChildFrame*>(active) || dynamic_cast<CSplitFrameAssembly*>(active)
                         ? std::string()
                         : std::string("a shape window has one window only");
          }}},
        {32887, {[frame] { frame->OnCustomize(); }, always}},
        {32989,
         {[frame] { frame->OnTileVertically(); },
          [frame] { return frame->CanTileVertically() ? std::string() : std::string("no window is open"); }}},
        {32907, {[frame] { frame->OnWindowsDialog(); }, always}},
        {57680, {[frame] { frame->OnNextPane(true); }, needsWindow}},
        {57681, {[frame] { frame->OnNextPane(false); }, needsWindow}},
    };
    for (QAction* action : frame->Commands())
    {
        const int id = action->data().toInt();
        if (IsFrameCommand(id))
            continue;
        // The action is also the context object, so the connection ends with it. The states are
        // refreshed after each command, even one that was refused, because it may have changed the
        // document or the active window.
        QObject::connect(action, &QAction::triggered, action, [this, id] {
            ExecuteCommand(id);
            UpdateCommandStates();
        });
    }
    // A change of the active window can change the menu, the prompt and which commands are
    // allowed, and OnActiveWindowChanged renews all three.
    QObject::connect(frame->MdiArea(), &QMdiArea::subWindowActivated, frame, [this] { OnActiveWindowChanged(); });
    frame->SetCommandUpdater([this] { UpdateCommandStates(); });
    frame->SetCloseGuard([manager] { return manager->SaveAllModified(); });
    frame->SetRecentFileOpener([this](const QString& path) { OpenChosenFile(path.toStdString()); });
    manager->SetFileListener([frame](const std::string& path) { frame->AddRecentFile(QString::fromStdString(path)); });
    // Gives the actions their first state; until now none has been checked against its handler.
    UpdateCommandStates();
}

void CJov3DApp::OnActiveWindowChanged()
{
    if (m_mainFrame == nullptr || m_docManager == nullptr)
        return;
    // Null when no window is active. Both casts below then fail and the main menu is shown.
    CJov3DFrame* active = m_docManager->GetActiveFrame();
    int menu = CMainFrame::kMainMenu;
    if (dynamic_cast<CSplitFrameAssembly*>(active) != nullptr)
        menu = CMainFrame::kAssemblyMenu;
    else if (dynamic_cast<CChildFrame*>(active) != nullptr)
        menu = CMainFrame::k2DMenu;
    m_mainFrame->ShowMenu(menu);
    // The prompt is the active view's, or "Ready" once no window is left: never a closed one's.
    const JovTools::JovState* state = nullptr;
    QWidget* view = active != nullptr ? active->GetActiveView() : nullptr;
    // A 3D view can be without a state manager, hence the second test. In that case, and for other
    // kinds of view, state stays null and the prompt text is empty.
    if (auto* view3D = dynamic_cast<CJov3DView*>(view); view3D != nullptr && view3D->GetStateManager() != nullptr)
        state = view3D->GetStateManager()->GetCurrentState();
    else if (auto* view2D = dynamic_cast<CJov2DView*>(view))
        state = view2D->GetStateManager().GetCurrentState();
    m_mainFrame->UpdateStatusText(state != nullptr ? state->GetStatusText() : std::string());
    UpdateCommandStates();
}

// Finds who would handle a command and whether it can run now. The order of the tests matters:
// window, application and document are asked in the same order as in ExecuteCommand, so the status
// speaks for the handler that would run. When enabled, detail names that handler; when disabled,
// it gives the reason.
CJov3DApp::CommandStatus CJov3DApp::GetCommandStatus(int id) const
{
    CommandStatus status;
    if (m_mainFrame == nullptr || m_docManager == nullptr)
    {
        status.detail = "the program has no window";
        return status;
    }
    if (IsFrameCommand(id))
    {
        status.enabled = true;
        status.detail = "main frame";
        // The place in the list is the id less the first id. With three recent files, offsets 0 to
        // 2 are enabled and offset 3 is not.
        if (id >= CMainFrame::kFirstRecentFile && id < CMainFrame::kFirstRecentFile + CMainFrame::kRecentFileCount &&
            id - CMainFrame::kFirstRecentFile >= m_mainFrame->RecentFiles().size())
        {
            status.enabled = false;
            status.detail = "no recent file in this place";
        }
        return status;
    }
    // The active window first: a 2D window prints itself.
    if (m_docManager->CanRouteCommand(id))
    {
        // The split needs a repeated or composite solid in the design.
        status.detail = DocumentCommands::ContentReason(m_docManager->GetActiveDocument(), id);
        // An empty reason means the command can run. The field is then used again for the
        // handler's name, a wording that UpdateCommandStates compares.
        status.enabled = status.detail.empty();
        if (status.enabled)
            status.detail = "active window";
        return status;
    }
    if (const auto found = m_appCommands.find(id); found != m_appCommands.end())
    {
        status.detail = found->second.disabledReason();
        status.enabled = status.detail.empty();
        if (status.enabled)
            status.detail = "application";
        return status;
    }
    const std::vector<int>& documentCommands = DocumentCommands::Ids();
    if (std::find(documentCommands.begin(), documentCommands.end(), id) != documentCommands.end())
    {
        // A document command stays listed without an open design; the reason function is handed
        // the null document and gives the text.
        status.detail = DocumentCommands::DisabledReason(m_docManager->GetActiveDocument(), id);
        status.enabled = status.detail.empty();
        if (status.enabled)
            status.detail = "active design";
        return status;
    }
    const std::vector<int>& windowCommands = CJov3DDocManager::WindowCommands();
    if (std::find(windowCommands.begin(), windowCommands.end(), id) != windowCommands.end())
    {
        // Reached when the active window did not take the command, so this branch only supplies
        // the reason and does not enable anything. The general text serves where no particular
        // window is named.
        status.detail = CJov3DDocManager::WindowNeededFor(id);
        if (status.detail.empty())
            status.detail = kNeedsWindow;
        return status;
    }
    // The pen type, group and layer lists stand on the 2D tools toolbar in place of their
    // buttons; the 2D view fills and reads them.
    if (id == CMainFrame::kSelectPenType || id == CMainFrame::kSelectGroup || id == CMainFrame::kSelectLayer)
    {
        // The detail is set either way, as these lists work without passing through
        // ExecuteCommand's tables.
        status.enabled = dynamic_cast<CChildFrame*>(m_docManager->GetActiveFrame()) != nullptr;
        status.detail = status.enabled ? "the 2D view's list on the 2D tools toolbar" : "needs a 2D window";
        return status;
    }
    status.detail = "no handler";
    return status;
}

// Runs a command through the first handler that takes it. The status is worked out again here and
// not read from the action, so a call from code is held to the same conditions as a click. True
// means that a handler was called; for the application's commands it does not tell whether the
// user cancelled.
bool CJov3DApp::ExecuteCommand(int id)
{
    const CommandStatus status = GetCommandStatus(id);
    if (!status.enabled)
        return false;
    // Noted before the handler runs, so it is already set while a dialog opened by the command is
    // up. It goes back to 0 if nobody takes the command.
    m_lastCommandRun = id;
    // A window that declines after all lets the command fall through to the tables below. Printing
    // uses this order: a window that prints itself comes first, and the application's picture
    // print serves the rest.
    if (m_docManager->CanRouteCommand(id) && m_docManager->RouteCommand(id))
        return true;
    if (const auto found = m_appCommands.find(id); found != m_appCommands.end())
    {
        found->second.run();
        return true;
    }
    if (CJov3DDoc* document = m_docManager->GetActiveDocument(); document && DocumentCommands::Run(*document, id))
        return true;
    m_lastCommandRun = 0;
    return false;
}

void CJov3DApp::UpdateCommandStates()
{
    if (m_mainFrame == nullptr || m_docManager == nullptr)
        return;
    // Goes over all the frame's commands with the same status that ExecuteCommand uses. The reason
    // for a disabled action is kept as a property and as its status tip; both are cleared once it
    // is enabled again.
    for (QAction* action : m_mainFrame->Commands())
    {
        const int id = action->data().toInt();
        const CommandStatus status = GetCommandStatus(id);
        action->setEnabled(status.enabled);
        action->setProperty("disabledReason", status.enabled ? QString() : QString::fromStdString(status.detail));
        action->setStatusTip(status.enabled ? QString() : QString::fromStdString(status.detail));
        // Check marks are asked for only where the active window handles the command. The test is
        // on the text set in GetCommandStatus, so the two wordings must change together.
        if (status.enabled && status.detail == "active window")
        {
            const bool checked = m_docManager->IsCommandChecked(id);
            // An action becomes checkable the first time its command is reported as checked and
            // stays so, which lets a later pass take the mark away. Commands that are never
            // checked stay plain.
            if (checked || action->isCheckable())
            {
                action->setCheckable(true);
                action->setChecked(checked);
            }
        }
    }
    // Tiling belongs to the application's table, so the loop above does not set its mark; the
    // frame is asked instead. setChecked does not emit triggered, so this does not run the command
    // again.
    if (QAction* tile = m_mainFrame->Command(32989))
    {
        tile->setCheckable(true);
        tile->setChecked(m_mainFrame->IsTiledVertically());
    }
}

bool CJov3DApp::OnFileSave(bool saveAs)
{
    return m_docManager != nullptr && m_docManager->SaveDocument(m_docManager->GetActiveDocument(), saveAs);
}

bool CJov3DApp::OnFileClose()
{
    return m_docManager != nullptr && m_docManager->CloseDocument(m_docManager->GetActiveDocument());
}

bool CJov3DApp::OnFilePrint()
{
    CJov3DFrame* frame = m_docManager ? m_docManager->GetActiveFrame() : nullptr;
    QWidget* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    if (view == nullptr)
        return false;
    // An OpenGL view gives its rendered picture; any other view its widget's.
    QImage picture;
    if (auto* gl = dynamic_cast<QOpenGLWidget*>(view))
        picture = gl->grabFramebuffer();
    // Covers both a view that is not an OpenGL one and a framebuffer that gave no picture.
    if (picture.isNull())
        picture = view->grab().toImage();
    return m_mainFrame->PrintPicture(picture);
}

// Writes one tab-separated line for each command: id, caption, the places it is reached from, and
// its state with each menu. The states are taken from the live program, so the call opens an
// assembly and a 2D document on the way and leaves them open. It returns the number of lines, or 0
// when the start did not get as far as a window.
int CJov3DApp::ListCommands(std::ostream& out)
{
    if (m_mainFrame == nullptr || m_docManager == nullptr)
        return 0;
    // Where each command is reached.
    std::map<int, std::vector<std::string>> places;
    // Collects the places under the command's id and drops a repeat, such as a command listed
    // twice under one menu title.
    const auto placeOf = [&places](int id, const std::string& place) {
        std::vector<std::string>& list = places[id];
        if (std::find(list.begin(), list.end(), place) == list.end())
            list.push_back(place);
    };
    const int menus[] = {CMainFrame::kMainMenu, CMainFrame::kAssemblyMenu, CMainFrame::k2DMenu};
    for (const int menu : menus)
        for (const auto& [title, ids] : CMainFrame::MenuLayout(menu))
            for (const int id : ids)
                placeOf(id, "menu " + std::to_string(menu) + " " + title.toStdString());
    // A toolbar in the layout that the frame does not have is left out, so a command is not said
    // to be on it.
    for (const auto& [windowId, ids] : CMainFrame::ToolbarLayout())
        for (const int id : ids)
            if (QToolBar* toolbar = m_mainFrame->Toolbar(windowId))
                placeOf(id, "toolbar " + toolbar->windowTitle().toStdString());
    for (QAction* action : m_mainFrame->Commands())
        if (!action->shortcut().isEmpty())
            placeOf(action->data().toInt(), "key " + action->shortcut().toString().toStdString());

    // The state in each menu's window: none, an assembly window, a 2D window.
    std::map<int, std::string> states;
    // Adds the state for one menu to each command's line. With menus 5 and 6 a line could read "5:
    // disabled, needs an open design; 6: handled by active design".
    const auto record = [&](int menu) {
        for (const auto& [id, where] : places)
        {
            (void)where;
            const CommandStatus status = GetCommandStatus(id);
            std::string& line = states[id];
            line += (line.empty() ? "" : "; ") + std::to_string(menu) + ": " +
                    (status.enabled ? "handled by " + status.detail : "disabled, " + status.detail);
        }
    };
    record(CMainFrame::kMainMenu);
    // The state with no window had to be recorded first; from here on there is an active window.
    OnFileNew();
    record(CMainFrame::kAssemblyMenu);
    CreateFlat2DDocument({}, "Group 0", "Layer 0");
    // The empty 2D document was made only for this listing, so it is marked as unmodified and does
    // not count as unsaved work.
    if (CJov3DDoc* flat = m_docManager->GetActiveDocument())
        flat->SetModifiedFlag(false);
    record(CMainFrame::k2DMenu);

    int listed = 0;
    // The map is sorted by id, so the lines come out in rising order whatever place was found
    // first.
    for (const auto& [id, where] : places)
    {
        std::string reached;
        for (const std::string& place : where)
            reached += (reached.empty() ? "" : ", ") + place;
        QAction* action = m_mainFrame->Command(id);
        const std::string caption =
            action != nullptr ? QString(action->text()).remove('&').toStdString() : std::string("(no command)");
        out << id << '\t' << caption << '\t' << reached << '\t' << states[id] << '\n';
        ++listed;
    }
    return listed;
}

void CJov3DApp::SetSplashPause(std::function<void(int)> pause) { m_splashPause = std::move(pause); }

void CJov3DApp::RunSplashScreen()
{
    // A missing picture costs the splash only, never the start-up.
    CSplashLauncher launcher;
    // The launcher lives only for this call, so the splash is started, waited for and stopped
    // before the main frame is made.
    launcher.StartSplashThread(std::make_unique<CMySplashWnd>());
    if (launcher.GetSplash() == nullptr)
        JOV_LOG(nsCLog::WARNING, kInitFunction, std::string("No splash picture ") + CMySplashWnd::kPicture);
    // A pause set from outside replaces the wait; the standard one keeps handling events so that
    // the splash can be drawn.
    if (m_splashPause)
        m_splashPause(kSplashMilliseconds);
    else
        CSplashLauncher::PauseWithEvents(kSplashMilliseconds);
    launcher.StopSplashThread(nullptr);
}

void CJov3DApp::SetDocumentOpener(std::function<bool(const std::string&)> opener)
{
    m_openDocument = std::move(opener);
}

void CJov3DApp::DetectLanguage()
{
    const SystemLanguages system = m_systemLanguages.value_or(LanguageIds::QuerySystemLanguages());
    // A missing setting reads as 0, and so does a text that is no number.
    const uint stored = QSettings().value(kLanguageKey, 0).toUInt();
    // The candidates stand in order of preference: the stored choice, the system's languages, then
    // the built-in one. A stored value above 0xFFFF is replaced by 0, because the cast alone would
    // cut 0x10409 down to 0x0409 and pick a language nobody chose.
    const uint16_t candidates[] = {static_cast<uint16_t>(stored <= 0xFFFF ? stored : 0),
                                   system.userUI,
                                   system.systemUI,
                                   system.userDefault,
                                   system.systemDefault,
                                   m_builtinLanguage};
    for (const uint16_t language : candidates)
    {
        m_currentLanguage = language;
        if (TryLanguageWithFallbacks())
            return;
    }
}

bool CJov3DApp::TryLanguageWithFallbacks()
{
    // The last one tried stays current when none loads.
    for (const uint16_t language : LanguageIds::WithFallbacks(m_currentLanguage))
    {
        m_currentLanguage = language;
        if (LoadLanguageLibrary())
            return true;
    }
    return false;
}

bool CJov3DApp::LoadLanguageLibrary()
{
    if (m_currentLanguage == m_builtinLanguage)
    {
        // The built-in language needs no file: with the library gone, the program's own texts are
        // used again.
        UnloadLanguageLibrary();
        return true;
    }
    const std::filesystem::path path = GetLanguageLibraryPath(m_currentLanguage);
    std::error_code error;
    // A missing file is reported by its bare name. An empty path is not reported, as it names no
    // file.
    if (!path.empty() && !std::filesystem::is_regular_file(path, error))
    {
        ReportMissingData(path.filename());
        return false;
    }
    std::unique_ptr<LanguageFile> library = LanguageLibraries::ReadLibrary(path);
    if (!library)
        return false;
    JOV_LOG(nsCLog::INFO, kInitFunction, "Language file: " + path.string());
    // The old library is given up only after the new one has been read, so a failed load leaves
    // the present texts in use.
    UnloadLanguageLibrary();
    m_languageLibrary = std::move(library);
    SetJov3DStringSource(m_languageLibrary.get());
    return true;
}

void CJov3DApp::UnloadLanguageLibrary()
{
    if (!m_languageLibrary)
        return;
    // The string source is a plain pointer to the library and must be cleared before the library
    // is deleted. A source set by someone else is left alone.
    if (GetJov3DStringSource() == m_languageLibrary.get())
        SetJov3DStringSource(nullptr);
    m_languageLibrary.reset();
}

std::filesystem::path CJov3DApp::GetLanguageLibraryPath(uint16_t language) const
{
    const std::filesystem::path beside =
        LanguageLibraries::LibraryPath(m_programFile, LanguageIds::Abbreviation(language));
    if (beside.empty())
        return beside;
    std::error_code error;
    for (const std::filesystem::path& folder : LanguageFolders(m_programFile))
        if (std::filesystem::is_regular_file(folder / beside.filename(), error))
            return folder / beside.filename();
    // When no folder holds the file, the path beside the program is returned, which gives
    // LoadLanguageLibrary a name to report.
    return beside;
}

uint16_t CJov3DApp::GetFileLanguage(const std::filesystem::path& file) { return LanguageFile::ReadLanguage(file); }

std::string CJov3DApp::GetLanguageDisplayName(uint16_t language) { return LanguageIds::DisplayName(language); }

void CJov3DApp::BuildLanguageMenu(QAction* languagesItem)
{
    m_languages.clear();
    // The built-in language comes first if it is known. The order of this list matters: a
    // language's index here is its offset in the command ids.
    if (m_builtinLanguage != 0)
        m_languages.push_back(m_builtinLanguage);
    // A file name once: the first folder that holds it gives it.
    std::set<std::filesystem::path> names;
    // FindLibraries is given a program path, so the program's file name is put behind each folder,
    // even one where the program itself does not lie.
    for (const std::filesystem::path& folder : LanguageFolders(m_programFile))
        for (const std::filesystem::path& file : LanguageLibraries::FindLibraries(folder / m_programFile.filename()))
            if (names.insert(file.filename()).second)
                // A language once: the built-in one also has its file.
                if (const uint16_t language = GetFileLanguage(file);
                    language != 0 && std::find(m_languages.begin(), m_languages.end(), language) == m_languages.end())
                    m_languages.push_back(language);
    // The list is complete by now; without a menu item only the submenu is left out, and the
    // language dialog still has its entries.
    if (languagesItem == nullptr)
        return;
    // The id range includes both ends, hence the + 1: ids 100 to 109 would leave room for 10
    // entries. Languages beyond that get no menu entry, but stay in the list.
    const std::size_t count =
        std::min<std::size_t>(m_languages.size(), kLastLanguageCommand - kFirstLanguageCommand + 1);
    // The submenu before goes with its entries; the item's owner owns the new one.
    delete languagesItem->menu();
    auto* menu = new QMenu(qobject_cast<QWidget*>(languagesItem->parent()));
    // An action group is exclusive by default, so one language at a time carries the mark.
    auto* group = new QActionGroup(menu);
    for (std::size_t i = 0; i < count; ++i)
    {
        const int id = kFirstLanguageCommand + static_cast<int>(i);
        QAction* entry = menu->addAction(QString::fromStdString(GetLanguageDisplayName(m_languages[i])));
        entry->setObjectName(QString::number(id));
        entry->setCheckable(true);
        entry->setChecked(m_languages[i] == m_currentLanguage);
        group->addAction(entry);
        // The menu is the context object, so these connections go with it when the submenu is
        // built again.
        QObject::connect(entry, &QAction::triggered, menu, [this, id] { SelectLanguageByIndex(id); });
    }
    languagesItem->setMenu(menu);
    languagesItem->setEnabled(true);
}

void CJov3DApp::SelectLanguageByIndex(int commandId)
{
    // Turns the command id back into a place in m_languages. An id outside the list is ignored,
    // with no setting written.
    const int index = commandId - kFirstLanguageCommand;
    if (index < 0 || index >= static_cast<int>(m_languages.size()))
        return;
    const uint16_t chosen = m_languages[static_cast<std::size_t>(index)];
    // Stored before the message appears; DetectLanguage reads it as its first candidate at the
    // next start.
    QSettings().setValue(kLanguageKey, static_cast<int>(chosen));
    // The message in the chosen language, where its texts load; then the running program's
    // texts come back until it is started again.
    const uint16_t previous = m_currentLanguage;
    m_currentLanguage = chosen;
    TryLanguageWithFallbacks();
    // Must be read while the chosen language is loaded. A text that is not found becomes an empty
    // one, and the message is still shown.
    std::string text = LoadJov3DString(kRestartText).value_or(std::string());
    m_currentLanguage = previous;
    // Loads the former language's library again, since trying the chosen one may have replaced it.
    TryLanguageWithFallbacks();
    const std::string name = QCoreApplication::applicationName().toStdString();
    // The search goes on behind the inserted name, so a name that itself held "%1" would not be
    // replaced without end.
    for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + name.size()))
        text.replace(at, 2, name);
    CJov3DMessages::Get().ShowMessage(text, CJov3DMessages::Buttons::Ok);
}

void CJov3DApp::OnSelectLanguage()
{
    // The dialog reads the language list while it is constructed, so BuildLanguageMenu must have
    // run before.
    CDlgSelectLanguage dialog(*this, m_mainFrame.get());
    CJov3DDocManager::RunModal(dialog);
}

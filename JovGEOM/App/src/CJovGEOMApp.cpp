#include <App/CJovGEOMApp.h>

#include <App/AppMenus.h>
#include <App/AppTexts.h>
#include <App/CAboutDlg.h>
#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>
#include <App/CMySplashWnd.h>
#include <App/JovGEOMDocument.h>

#include <Compound/HatchTypes.h>
#include <Database/CSuperBase.h>
#include <DialogWidgets/GroupDialogs.h>
#include <DialogWidgets/QtProgressDlg.h>
#include <Files/CFicDes99.h>
#include <Files/GestFic.h>
#include <Framework/CDiskFile.h>
#include <Services/ProcessMemory.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Input/CSAISIE.h>
#include <Input/SnapSelections.h>
#include <Operations/DeletionCommands.h>
#include <Output/PenTables.h>
#include <Output/StrokeFont.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/TraceLog.h>

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int kFontNotLoaded = 59404;
constexpr int kOpenFilter = 214;
constexpr int kVersionText = 3070;
constexpr int kNoContactPage = 3095;

CJovGEOMApp*& Instance()
{
    static CJovGEOMApp* app = nullptr;
    return app;
}

// The file the stroke font is read from, named in the message when it cannot be read.
std::string StrokeFontFile(const Profile::CProfile& profile)
{
    return profile.GetProfileString("POLICES", DefaultStrokeFontKey, Pathes::GetFontDirectory() + "Police.jov");
}

// Where the Open dialog starts before a drawing was opened.
std::string UserHomeFolder()
{
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? std::string(home) + "/" : std::string();
}
} // namespace

CJovGEOMApp::CJovGEOMApp(std::filesystem::path programFile, CLanguageLibrary::SystemLanguages system)
    : m_programFile(programFile), m_languages(std::move(programFile), system),
      m_documentFactory([] { return std::make_unique<JovGEOMDocument>(); })
{
    Instance() = this;
}

CJovGEOMApp::~CJovGEOMApp()
{
    if (m_inputKeysInstalled)
        GetInputHooks().setLineTypeAt = nullptr;
    m_mainFrame.reset();
    m_document.reset();
    if (m_profile && &GetProgramProfile() == m_profile.get())
        SetProgramProfile(nullptr);
    if (Instance() == this)
        Instance() = nullptr;
}

CJovGEOMApp* CJovGEOMApp::Get() { return Instance(); }

std::filesystem::path CJovGEOMApp::ProfilePath()
{
    // The user's configuration folder, made on first use; the working folder when there is none.
    const std::string folder = Pathes::GetConfigDirectory();
    return std::filesystem::u8path(folder.empty() ? std::string("JovGEOM.INI") : folder + "JovGEOM.INI");
}

std::filesystem::path CJovGEOMApp::ShortcutsPath()
{
    return std::filesystem::path(Pathes::GetInstallDirectory()) / "doc" / "JovShortCuts.pdf";
}

bool CJovGEOMApp::InitInstance(const std::vector<std::string>& arguments)
{
    QCoreApplication::setApplicationName(kApplicationName);
    KeepFreedMemory();
    const std::filesystem::path profilePath = ProfilePath();
    std::error_code error;
    std::filesystem::create_directories(profilePath.parent_path(), error);
    m_profile = std::make_unique<Profile::CProfile>(profilePath);
    SetProgramProfile(m_profile.get());
    Profile::CProfile& profile = *m_profile;
    if (profile.GetProfileString("Windows Size", "Max", "").empty())
    {
        profile.WriteProfileString("Windows Size", "Max", "1");
        profile.WriteProfileString("Windows Size", "Rect", CPersistentFrame::FirstStartRect());
        profile.WriteProfileString("Windows Size", "Icon", "0");
    }
    profile.WriteProfileString("CommandBars16-Bar0", "Visible", "1");
    m_languages.SelectLanguageDll();
    m_languages.PublishRunLanguages();

    if (LoadStrokeFont(1, profilePath, DefaultStrokeFontKey) == 0)
        ShowAppMessage(AppText(kFontNotLoaded, {StrokeFontFile(profile)}), MB_OK | MB_ICONEXCLAMATION);
    LoadParamPen();
    LoadHatchTypesAtStartUp("");
    // The native save's clean-up and duplicate removal, run when the preferences ask for them.
    InstallSaveCleaningSteps();
    // Long commands show their progress and Cancel in a window.
    InstallQtProgressDialogs();
    OpenSessionTrace();

    m_commandLine = CCommandLineInfoAdditional();
    m_commandLine.ParseCommandLine(arguments);
    if (m_commandLine.StartMode == "XML")
        m_commandLine.m_nShellCommand = CCommandLineInfoAdditional::FileNew;

    const auto command = m_commandLine.m_nShellCommand;
    if (command != CCommandLineInfoAdditional::FileOpen && command != CCommandLineInfoAdditional::FilePrint)
    {
        // The splash paints while the time passes; a picture that does not load shows nothing.
        CSplashLauncher splash;
        splash.StartSplashThread(std::make_unique<CMySplashWnd>());
        if (m_splashPause)
            m_splashPause(kSplashMilliseconds);
        else
            CSplashLauncher::PauseWithEvents(kSplashMilliseconds);
        const bool processed = ProcessShellCommand();
        splash.StopSplashThread(m_mainFrame.get());
        if (!processed)
            return false;
    }
    else if (!ProcessShellCommand())
        return false;

    m_mainFrame->setAcceptDrops(true);
    const int orientation = profile.GetProfileInt("MISE EN PAGE", "Orientation", 0);
    if (orientation == 1 || orientation == 2)
        SetPrinterOrientation(orientation);

    const std::string pathName = m_document->GetPathName();
    if (!pathName.empty())
        m_document->SetPathName(PathWithoutForeignExtension(pathName), false);
    RegisterFrameListeners();
    InstallInputKeys();
    m_document->UpdateQuestionnaireTexts();
    ApplyStartMode();

    m_mainFrame->UpdateFrameTitle();
    m_mainFrame->ActivateFrame();
    m_mainFrame->setFocus();
    m_mainFrame->update();
    // Printing from the command line ends the program once the drawing is printed; the print
    // itself belongs to the drawing view.
    return command != CCommandLineInfoAdditional::FilePrint;
}

bool CJovGEOMApp::ProcessShellCommand()
{
    m_mainFrame.reset();
    m_document.reset();
    InstallDefaultMenus();
    auto frame = std::make_unique<CMainFrame>();
    frame->SetLanguageAbbreviation(m_languages.GetLanguageAbbreviation());
    if (!frame->OnCreate() || !m_documentFactory)
        return false;
    std::unique_ptr<AppDocument> document = m_documentFactory();
    if (!document)
        return false;
    m_mainFrame = std::move(frame);
    m_document = std::move(document);
    AppDocument* doc = m_document.get();
    CMainFrame::DocumentHooks hooks;
    hooks.saveModified = [doc] { return doc->SaveModified(); };
    hooks.title = [doc] { return doc->GetTitle(); };
    hooks.readOnly = [doc] { return doc->IsReadOnly(); };
    hooks.openDocument = [this](const std::string& path) { return OpenDocumentFile(path); };
    hooks.updateCommand = [doc](int id, bool& enabled) { return doc->OnUpdateCommand(id, enabled); };
    m_mainFrame->SetDocumentHooks(std::move(hooks));
    m_mainFrame->SetView(new CJovGEOMView(doc));
    ConnectCommands();
    if (m_commandLine.m_nShellCommand == CCommandLineInfoAdditional::FileNew)
    {
        const bool made = m_document->OnNewDocument();
        UpdateViewForNewDrawing(nullptr);
        return made;
    }
    if (!m_document->OnOpenDocument(m_commandLine.m_strFileName))
    {
        UpdateViewForNewDrawing(nullptr);
        return false;
    }
    m_document->SetPathName(m_commandLine.m_strFileName, true);
    UpdateViewForNewDrawing(nullptr);
    // A drawing opened from the command line is fitted at its first draw.
    if (CJovGEOMView* view = m_mainFrame->GetView())
        view->SetFirstDrawState(-1);
    return true;
}

void CJovGEOMApp::UpdateViewForNewDrawing(CSuperBase* before)
{
    if (m_mainFrame == nullptr || m_document == nullptr)
        return;
    CJovGEOMView* view = m_mainFrame->GetView();
    // The view takes every drawing the document made; a refused open keeps the one it shows.
    if (view != nullptr && (view->GetEngine() == nullptr || m_document->GetDatabase() != before))
        view->OnInitialUpdate();
}

void CJovGEOMApp::RegisterFrameListeners()
{
    // The frame's group bar and its group and layer boxes, then the news that the attributes
    // changed.
    m_document->RegisterListeners();
    if (CSuperBase* database = m_document->GetDatabase())
        database->NotifyDocumentEvent(nullptr);
}

void CJovGEOMApp::ApplyStartMode()
{
    const std::string& mode = m_commandLine.StartMode;
    if (mode == "QLX")
    {
        m_document->SetStartMode(1);
        m_document->ImportXmlMapping();
        return;
    }
    if (mode != "XML")
    {
        m_document->SetStartMode(0);
        return;
    }
    m_document->SetStartMode(2);
    m_batchMode = true;
    m_batchOutcome = BatchOutcome{};
    // A run that threw shows its message, as it always did, and then ends the program: nothing
    // would ever ask it to quit.
    m_batchAborted = false;
    // A run of no command file, or of one where the caller named more, runs nothing rather than
    // a guess.
    if (m_commandLine.m_strFileName.empty())
    {
        std::fprintf(stderr, "JovGEOM: -XML takes the command file to run; none was given.\n");
        return;
    }
    if (!m_commandLine.m_extraFileNames.empty())
    {
        std::fprintf(stderr, "JovGEOM: -XML runs one command file: %s after %s is not taken; nothing was run.\n",
                     m_commandLine.m_extraFileNames.front().c_str(), m_commandLine.m_strFileName.c_str());
        return;
    }
    try
    {
        m_batchOutcome = m_document->LoadCommandXML(m_commandLine.m_strFileName);
        if (!m_batchOutcome.read)
            std::fprintf(stderr, "JovGEOM: the command file %s is missing, unreadable or holds no Tasks.\n",
                         m_commandLine.m_strFileName.c_str());
        else if (!m_batchOutcome.succeeded)
            std::fprintf(stderr, "JovGEOM: a task of the command file %s failed; see %s.\n",
                         m_commandLine.m_strFileName.c_str(),
                         Pathes::ChangeExtension(m_commandLine.m_strFileName, "log").c_str());
        return;
    }
    catch (const CFileException& failure)
    {
        m_batchOutcome = BatchOutcome{true, false, false};
        m_batchAborted = true;
        // A file error shows its own message, as far as the first 64 characters.
        const std::string message = std::string(failure.what()).substr(0, 64);
        if (!message.empty())
            ShowAppMessage(message, MB_OK | MB_ICONSTOP);
    }
    catch (const std::exception& failure)
    {
        m_batchOutcome = BatchOutcome{true, false, false};
        m_batchAborted = true;
        ShowAppMessage(failure.what(), MB_OK | MB_ICONSTOP);
    }
    catch (...)
    {
        m_batchOutcome = BatchOutcome{true, false, false};
        m_batchAborted = true;
        ShowAppMessage("Unknown exception thrown in LoadCommandXML...", MB_OK | MB_ICONSTOP);
    }
}

void CJovGEOMApp::InstallInputKeys()
{
    // The snaps of Tab, M and I, and the keys C and F that retype the line under the cursor while
    // a tool waits: the change is the document's like any other.
    InstallSnapSelections();
    m_inputKeysInstalled = true;
    GetInputHooks().setLineTypeAt = [this](CInputView* window, CEG* engine, int32_t x, int32_t y, int32_t lineType) {
        if (GestBddSetLineTypeAt(window, engine, x, y, static_cast<uint8_t>(lineType)) != 0 && m_document)
            m_document->SetModifiedFlag(true);
    };
}

bool CJovGEOMApp::IsBatchStart(const std::vector<std::string>& arguments)
{
    CCommandLineInfoAdditional line;
    line.ParseCommandLine(arguments);
    return line.StartMode == "XML";
}

int CJovGEOMApp::BatchExitCode() const
{
    if (!m_batchMode)
        return 0;
    if (!m_batchOutcome.read)
        return 2;
    return m_batchOutcome.succeeded && !m_batchAborted ? 0 : 1;
}

int CJovGEOMApp::ExitInstance(int exitCode)
{
    // The pens are the program's static tables and go with it.
    ReleaseStrokeFonts();
    CProgressDlg::SetWindowMaker(nullptr);
    CloseSessionTrace();
    return exitCode;
}

void CJovGEOMApp::SetPrinterOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        return;
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    m_printer->setPageOrientation(orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

std::string CJovGEOMApp::PathWithoutForeignExtension(const std::string& path)
{
    std::string base;
    std::string extension;
    // A dot in a folder's name is no extension of the file.
    if (!SplitFileExtensionStr(path, base, extension) || extension.find_first_of("\\/") != std::string::npos)
        return path;
    return strings::EqualsNoCase(extension, "DES") ? path : base;
}

std::string CJovGEOMApp::AboutText(const CFileVersionInfo& version)
{
    if (!version.IsLoaded())
        return {};
    return LanguageLibrary::GetText(kVersionText) + version.QueryValue("ProductVersion");
}

void CJovGEOMApp::ConnectCommands()
{
    const std::pair<int, void (CJovGEOMApp::*)()> commands[] = {
        {kAboutCommand, &CJovGEOMApp::OnAbout},           {kContactCommand, &CJovGEOMApp::OnContact},
        {kNewCommand, &CJovGEOMApp::OnNewDrawing},        {kOpenCommand, &CJovGEOMApp::OnOpenDrawing},
        {kPrintSetupCommand, &CJovGEOMApp::OnPrintSetup}, {kLanguageCommand, &CJovGEOMApp::OnSelectLanguage},
    };
    for (const auto& [id, handler] : commands)
        QObject::connect(m_mainFrame->Command(id), &QAction::triggered, m_mainFrame.get(),
                         [this, handler = handler] { (this->*handler)(); });
    m_mainFrame->Command(kIdleCommand);
    // The key list comes from the same table as the menus, so it cannot drift from them.
    QObject::connect(m_mainFrame->Command(kShortcutsCommand), &QAction::triggered, m_mainFrame.get(),
                     [this] { m_mainFrame->ShowShortcutList(); });
    QObject::connect(m_mainFrame->Command(kSaveAsCommand), &QAction::triggered, m_mainFrame.get(), [this] {
        if (m_document->SaveAs())
            m_mainFrame->UpdateFrameTitle();
    });
    // The document's own commands (save, revert, import, export, the work files, the outside
    // programs) come to it from the frame's actions; the view comes first on the route, so an id
    // the view handles is left to it.
    const std::vector<int32_t> viewIds = ViewHandledCommands();
    for (int id : DocumentCommands())
        if (!std::binary_search(viewIds.begin(), viewIds.end(), id))
            QObject::connect(m_mainFrame->Command(id), &QAction::triggered, m_mainFrame.get(), [this, id] {
                m_document->OnCommand(id);
                m_mainFrame->UpdateFrameTitle();
            });
}

void CJovGEOMApp::OnAbout()
{
    CAboutDlg about(m_mainFrame.get());
    CFileVersionInfo version;
    version.Load();
    about.text = AboutText(version);
    about.DoModal();
}

void CJovGEOMApp::OnContact()
{
    // Only a web address is opened: the setting never names a program to run. The suite has no
    // contact page of its own; whoever installs it names theirs, and until then the user is told
    // where.
    const std::string page = GetProgramProfile().GetProfileString(kContactSection, kContactKey, "");
    if (page.rfind("https://", 0) == 0)
        CMainFrame::OpenWithDesktop(page);
    else
        ShowAppMessage(AppText(kNoContactPage, {kContactSection, kContactKey, ProfilePath().string()}),
                       MB_OK | MB_ICONINFORMATION);
}

void CJovGEOMApp::OnShortcuts() { CMainFrame::OpenWithDesktop(ShortcutsPath().string()); }

void CJovGEOMApp::OnNewDrawing()
{
    if (m_mainFrame == nullptr || m_document == nullptr)
        return;
    StartViewCommand(m_mainFrame.get(), [this] {
        if (m_document->SaveModified() && m_document->OnNewDocument())
        {
            UpdateViewForNewDrawing(nullptr);
            m_mainFrame->UpdateFrameTitle();
        }
    });
}

void CJovGEOMApp::OnOpenDrawing()
{
    if (m_mainFrame == nullptr || m_document == nullptr)
        return;
    StartViewCommand(m_mainFrame.get(), [this] {
        Profile::CProfile& profile = GetProgramProfile();
        const std::string folder = profile.GetProfileString("FILES", "DIRLASTOPENEDFILE", UserHomeFolder());
        FileDialogRequest request;
        request.open = true;
        request.filter = LanguageLibrary::GetText(kOpenFilter);
        request.folder = folder;
        request.defaultExtension = "des";
        const FileDialogAnswer answer = m_mainFrame->ShowFileDialog(request);
        const std::string& path = answer.path;
        if (answer.accepted && !path.empty())
        {
            profile.WriteProfileString("FILES", "DIRLASTOPENEDFILE", GetDirectoryPart(path));
            OpenDocumentFile(path);
        }
        if (CSuperBase* database = m_document->GetDatabase())
            database->NotifyDocumentEvent(nullptr);
    });
}

bool CJovGEOMApp::OpenDocumentFile(const std::string& path)
{
    if (m_document == nullptr)
        return false;
    // A recent or dropped file may come while a tool waits for a point, holding the view's engine
    // and the drawing that the open replaces: the tool is stopped, and the file opened once it
    // has ended.
    if (InputLoopRunning && m_mainFrame)
    {
        StartViewCommand(m_mainFrame.get(), [this, path] { OpenDocumentFile(path); });
        return true;
    }
    if (!m_document->SaveModified())
        return false;
    CSuperBase* before = m_document->GetDatabase();
    const bool opened = m_document->OnOpenDocument(path);
    // An opened drawing is always new to the view (its base may even lie where the last one
    // lay), so it is fitted; a refused open keeps what the view shows.
    UpdateViewForNewDrawing(opened ? nullptr : before);
    if (!opened)
        return false;
    m_document->SetPathName(path, true);
    if (m_mainFrame)
        m_mainFrame->UpdateFrameTitle();
    return true;
}

void CJovGEOMApp::OnPrintSetup()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    QPrintDialog dialog(m_printer.get(), m_mainFrame.get());
    dialog.exec();
}

void CJovGEOMApp::OnSelectLanguage()
{
    CDlgSelectLanguage dialog(m_languages, nullptr);
    dialog.DoModal();
}

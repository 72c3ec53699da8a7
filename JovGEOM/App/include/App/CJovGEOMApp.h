#pragma once

class CSuperBase;

#include <App/AppDocument.h>
#include <App/CCommandLineInfoAdditional.h>

#include <Profile/CProfile.h>
#include <ProgramShell/FileVersionInfo.h>
#include <ProgramShell/SplashWnd.h>
#include <Services/CLanguageLibrary.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class QPrinter;

// The application of the 2D program, made after the QApplication it runs in. InitInstance puts
// the program on its profile, language, fonts, pens and hatch types, opens the trace file, reads
// the command line, shows the splash while the main frame and the drawing are made, and applies
// the start mode; ExitInstance releases what start-up loaded. It also runs the application's
// commands: About, the contact page, the shortcut sheet, new and open drawing, printer set-up
// and the language choice.
class CJovGEOMApp
{
public:
    static constexpr const char* kApplicationName = "JovGEOM";
    static constexpr int kSplashMilliseconds = 2000;
    static constexpr int kAboutCommand = 57664;
    static constexpr int kContactCommand = 33643;
    static constexpr int kShortcutsCommand = 33645;
    static constexpr int kNewCommand = 57600;
    static constexpr int kOpenCommand = 57601;
    static constexpr int kPrintSetupCommand = 57606;
    static constexpr int kLanguageCommand = 33710;
    static constexpr int kSaveAsCommand = 57604;
    static constexpr int kIdleCommand = 105;

    // How a document is made for the frame: the program's own document unless replaced.
    using DocumentFactory = std::function<std::unique_ptr<AppDocument>()>;

    // programFile: the program's own file, beside which the language files lie.
    explicit CJovGEOMApp(std::filesystem::path programFile = CLanguageLibrary::RunningProgramFile(),
                         CLanguageLibrary::SystemLanguages system = LanguageIds::QuerySystemLanguages());
    ~CJovGEOMApp();
    CJovGEOMApp(const CJovGEOMApp&) = delete;
    CJovGEOMApp& operator=(const CJovGEOMApp&) = delete;

    // arguments: the command line without the program. False ends the program.
    bool InitInstance(const std::vector<std::string>& arguments);
    // The exit code to return.
    int ExitInstance(int exitCode);

    // The profile file: "JovGEOM.INI" in the user's configuration folder (~/.config/jov).
    static std::filesystem::path ProfilePath();
    // 1 portrait, 2 landscape for the printer settings; other values do nothing.
    void SetPrinterOrientation(int orientation);
    QPrinter* GetPrinter() const { return m_printer.get(); }
    // The path start-up gives the document: a foreign extension of one to four characters (not
    // "des" in any case) is dropped with its dot.
    static std::string PathWithoutForeignExtension(const std::string& path);
    // The About box text: string 3070 and the program's product version; empty without version
    // values.
    static std::string AboutText(const CFileVersionInfo& version);

    void OnAbout();
    void OnContact();
    void OnShortcuts();
    // New and open stop a waiting command first and come again once it has ended.
    void OnNewDrawing();
    void OnOpenDrawing();
    void OnPrintSetup();
    void OnSelectLanguage();
    // Opens path as the current drawing, the modified one saved first as the user asks. While a
    // command waits for input, it is stopped first and the file opened once it has ended (true).
    bool OpenDocumentFile(const std::string& path);

    void SetDocumentFactory(DocumentFactory factory) { m_documentFactory = std::move(factory); }
    // How start-up lets the splash time pass; by default an event loop that paints the splash.
    void SetSplashPause(std::function<void(int)> pause) { m_splashPause = std::move(pause); }

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    AppDocument* GetDocument() const { return m_document.get(); }
    CLanguageLibrary& GetLanguages() { return m_languages; }
    Profile::CProfile* GetProfile() const { return m_profile.get(); }
    const CCommandLineInfoAdditional& GetCommandLine() const { return m_commandLine; }

    // ----- the XML start mode (batch) -----
    // True when the arguments start the program in the XML mode; the program then answers
    // every box itself from the first one on.
    static bool IsBatchStart(const std::vector<std::string>& arguments);
    // After InitInstance in the XML mode: true, whatever the command file asked. The run is over
    // by then (done, failed, or the file could not be run), and an unattended program that
    // entered its event loop would wait for good: the program ends without it.
    bool BatchEnded() const { return m_batchMode; }
    // The exit status the batch calls for: 0 outside the XML mode and when every task
    // succeeded; 1 when a task failed or a results file could not be written; 2 when the
    // command file could not be run.
    int BatchExitCode() const;
    static CJovGEOMApp* Get();

    // The maker's contact page, an https address of the settings.
    static constexpr const char* kContactSection = "Settings";
    static constexpr const char* kContactKey = "ContactPage";
    static std::filesystem::path ShortcutsPath();

private:
    // The view takes the document's drawing when it is not the one `before` (null: always).
    void UpdateViewForNewDrawing(CSuperBase* before);
    bool ProcessShellCommand();
    void ApplyStartMode();
    void ConnectCommands();
    void RegisterFrameListeners();
    void InstallInputKeys();

    std::filesystem::path m_programFile;
    std::unique_ptr<Profile::CProfile> m_profile;
    CLanguageLibrary m_languages;
    CCommandLineInfoAdditional m_commandLine;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<AppDocument> m_document;
    DocumentFactory m_documentFactory;
    std::function<void(int)> m_splashPause;
    bool m_batchMode = false;
    bool m_batchAborted = false;
    bool m_inputKeysInstalled = false;
    BatchOutcome m_batchOutcome;
};

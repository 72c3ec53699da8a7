#pragma once

#include <LanguageFile/LanguageIds.h>
#include <ProgramShell/FileVersionInfo.h>

#include <JovBasics/JovKernel.h>

#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CJov3DDocManager;
class CMainFrame;
class LanguageFile;
class QAction;

// The application of the 3D program, made after the QApplication it runs in: its construction
// installs the GUID generator and the texture factory every design needs; InitInstance opens
// the log, fixes the locale, names the job schema, takes the settings' organisation and
// application name, shows the splash for a second when no file is named, makes and shows the
// main frame, associates ".des3" with the program and
// opens a file named on the command line; ExitInstance writes the log's last line.
class CJov3DApp
{
public:
    static constexpr const char* kApplicationName = "Jovalen3D";
    static constexpr const char* kFallbackCompany = "Dravino";

    // programFile: the program's own file (the running program's unless given), beside which
    // the schema, help and other programs are found.
    explicit CJov3DApp(std::filesystem::path programFile = RunningProgramFile());
    ~CJov3DApp();
    CJov3DApp(const CJov3DApp&) = delete;
    CJov3DApp& operator=(const CJov3DApp&) = delete;

    // arguments: the command line without the program (an optional document path). False ends
    // the program.
    bool InitInstance(const QStringList& arguments);
    // The exit code to return.
    int ExitInstance(int exitCode);

    // Associates "*.<extension>" with this program for the user (ShellFileType.h); false, with
    // nothing written, when either text is empty once its blanks are gone.
    bool RegisterShellFileType(std::string extension, std::string description);
    // Opens a document through the opener installed with SetDocumentOpener, else through the
    // document manager; false (logged) while there is neither.
    bool OpenDocumentFile(const std::string& path);
    void SetDocumentOpener(std::function<bool(const std::string&)> opener);
    // How start-up lets the given milliseconds pass while the splash shows; by default an event
    // loop that paints and moves the splash for that long.
    void SetSplashPause(std::function<void(int)> pause);

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    // The templates and open documents, made with the main frame by InitInstance.
    CJov3DDocManager* GetDocManager() const { return m_docManager.get(); }
    const std::filesystem::path& GetProgramFile() const { return m_programFile; }
    // The languages the system offers, in the order the start-up choice tries them after the
    // stored one.
    using SystemLanguages = LanguageIds::SystemLanguages;
    // Replaces what the system is asked (tests).
    void SetSystemLanguages(SystemLanguages languages) { m_systemLanguages = languages; }
    void SetBuiltinLanguage(uint16_t language) { m_builtinLanguage = language; }
    void SetCurrentLanguage(uint16_t language) { m_currentLanguage = language; }

    // The languages: each one's texts are a language file beside the program
    // (LanguageLibraries.h); the loaded file is the source of LoadJov3DString, the built-in
    // texts stand in while none is. The choice is "LanguageId" in the application's settings.
    static constexpr int kFirstLanguageCommand = 28416;
    static constexpr int kLastLanguageCommand = 28671;
    static constexpr int kLanguagesCommand = 32788;
    static constexpr int kRestartText = 101;
    static constexpr const char* kLanguageKey = "LanguageId";
    // The start-up choice: the stored language, the system's four, then the built-in one.
    void DetectLanguage();
    // Loads the current language or a close variant (its primary language alone, then with the
    // default sublanguage); the current language keeps the last one tried.
    bool TryLanguageWithFallbacks();
    // Makes the current language's texts active (none needed for the built-in language); on
    // failure the texts loaded before stay active.
    bool LoadLanguageLibrary();
    void UnloadLanguageLibrary();
    bool IsLanguageLibraryLoaded() const { return m_languageLibrary != nullptr; }
    // The file that holds a language, empty for a language without an abbreviation.
    std::filesystem::path GetLanguageLibraryPath(uint16_t language) const;
    // The language a file declares, 0 when none.
    static uint16_t GetFileLanguage(const std::filesystem::path& file);
    static std::string GetLanguageDisplayName(uint16_t language);
    // Refills the language list (the built-in language when not 0, then each language file's,
    // in name order, a language possibly twice) and gives the Languages item a submenu of them,
    // the current one checked.
    void BuildLanguageMenu(QAction* languagesItem);
    // Stores the language of a menu or list entry for the next start and tells the user to
    // restart, in that language where its file loads; an id outside the list does nothing.
    void SelectLanguageByIndex(int commandId);
    // The dialog form of the same choice.
    void OnSelectLanguage();

    uint16_t GetBuiltinLanguage() const { return m_builtinLanguage; }
    uint16_t GetCurrentLanguage() const { return m_currentLanguage; }
    const std::vector<uint16_t>& GetLanguages() const { return m_languages; }

    // The application of the process, null when none stands.
    static CJov3DApp* Get();
    static std::filesystem::path RunningProgramFile();

    static constexpr int kSplashMilliseconds = 1000;
    // The file types Open offers, in the file dialog's form.
    static constexpr const char* kOpenFilter =
        "Jovalen3D (*.des3 *.des);;Autodesk (*.dxf);;Adobe Illustrator (*.ai);;Encapsulated postscript (*.eps);;"
        "Common File Format 2 (*.cf2)";

    // New: an empty document in an assembly window; false when none could be made.
    bool OnFileNew();
    // A new 2D document drawn with the segments (start and end of each) as cuts in one new group
    // on one new layer, its 2D windows fitted to them; false when no document could be made or
    // the drawing failed (the document then stays open with what was drawn).
    bool CreateFlat2DDocument(const std::vector<std::pair<Point_2, Point_2>>& segments, const std::string& groupName,
                              const std::string& layerName);
    // Open: asks for a file and opens it with OpenChosenFile.
    void OnFileOpen();
    // Opens a file the user chose; a file that is not there is named to the user (string 162)
    // and nothing opens.
    bool OpenChosenFile(const std::string& path);
    // About: the About box with the program's version, modal.
    void OnAppAbout();
    // Entity transfer is offered only while two documents or more are open.
    bool CanTransferEntities() const;
    void OnEntityTransfer();
    void OnUpdateEntityTransfer();

    // Every command of the menus and toolbars goes through here: whether it can run in the
    // present state (the active window and its design) and, when not, why; who runs it.
    struct CommandStatus
    {
        bool enabled = false;
        // Who runs it ("application", "main frame", "active window", "active design") or, when
        // disabled, the reason.
        std::string detail;
    };
    CommandStatus GetCommandStatus(int id) const;
    // Runs the command when it is enabled; true when a handler ran.
    bool ExecuteCommand(int id);
    // The last command a handler ran for (0 for none).
    int LastCommandRun() const { return m_lastCommandRun; }
    // The items' enabled and checked states after the state changed.
    void UpdateCommandStates();
    // One line per command of menus 128, 129 and 130 and of the toolbars: id, caption, where it
    // is reached, and in each menu's window whether it is handled or why it is disabled. The
    // windows of menus 129 and 130 are opened for the listing (an empty design and an empty flat
    // design). Returns the number of commands listed.
    int ListCommands(std::ostream& out);
    static constexpr const char* kListCommandsOption = "--list-commands";

    // Save, Save As and Close of the active design; Exit's question for every modified design.
    bool OnFileSave(bool saveAs);
    bool OnFileClose();
    // Print: the active window's picture (a 2D window prints itself).
    bool OnFilePrint();

private:
    void RunSplashScreen();
    void ConnectApplicationCommands();
    void ConnectCommands();
    void OnActiveWindowChanged();
    struct AppCommand
    {
        std::function<void()> run;
        // Empty when it can run, else why not.
        std::function<std::string()> disabledReason;
    };
    std::map<int, AppCommand> m_appCommands;
    int m_lastCommandRun = 0;
    bool m_listingOnly = false;

    std::filesystem::path m_programFile;
    std::vector<uint16_t> m_languages;
    uint16_t m_builtinLanguage = 0;
    uint16_t m_currentLanguage = 0;
    std::unique_ptr<LanguageFile> m_languageLibrary;
    std::optional<SystemLanguages> m_systemLanguages;
    CFileVersionInfo m_versionInfo;
    std::unique_ptr<CMainFrame> m_mainFrame;
    // Declared after the main frame: its windows go before the frame that holds them.
    std::unique_ptr<CJov3DDocManager> m_docManager;
    std::function<bool(const std::string&)> m_openDocument;
    std::function<void(int)> m_splashPause;
};

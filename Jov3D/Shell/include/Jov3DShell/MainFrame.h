#pragma once

#include <Jov3DWidgets/ThemeSupport.h>
#include <JovTools/JovStateManagerListener.h>

#include <QByteArray>
#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CLogPane;
class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QImage;
class QKeySequence;
class QMdiArea;
class QPrinter;
class QToolBar;

// The main window of the 3D program: menu bar, the six toolbars, the status bar, the model, 2D
// filter and log panes, the tabbed document area, help and remote support, and the window's
// placement, which it keeps in "MainFrame"/"WP" (Qt's saved geometry) when it closes. It shows
// the status text of the current interaction state. Every command is a QAction named "cmd" and
// its command id, with the id as its data, shared by the menus and toolbars that carry it;
// toolbars, panes and the status bar's panes carry their window ids as object names. The menu
// bar shows menu 128, or 129 while an assembly window is active and 130 while a 2D window is.
class CMainFrame : public QMainWindow, public JovTools::JovStateManagerListener
{
public:
    // Window ids of the toolbars and panes.
    static constexpr int kStandardToolbar = 32891;
    static constexpr int kSolidCreationToolbar = 32906;
    static constexpr int k2DToolsToolbar = 32947;
    static constexpr int k3DToolsToolbar = 32892;
    static constexpr int kExportToolbar = 32975;
    static constexpr int kViewToolbar = 32894;
    static constexpr int kModelPane = 32888;
    static constexpr int kFilterPane = 32889;
    static constexpr int kLogPane = 32967;
    // The toolbar resource whose reset brings back the 2D tools' combo boxes.
    static constexpr int k2DToolsResource = 247;
    static constexpr int kSelectPenType = 32963;
    static constexpr int kSelectGroup = 32964;
    static constexpr int kSelectLayer = 32966;
    // The menus.
    static constexpr int kMainMenu = 128;
    static constexpr int kAssemblyMenu = 129;
    static constexpr int k2DMenu = 130;
    // The four recent files, the first one's id and the next three.
    static constexpr int kFirstRecentFile = 57616;
    static constexpr int kRecentFileCount = 4;
    // The user toolbars' window ids.
    static constexpr int kFirstUserToolbar = 59432;
    static constexpr int kLastUserToolbar = 59441;

    // programFile: the program's own file, whose folder holds the help, remote-support and
    // other programs' paths; currentLanguage: the language the help file is chosen for (0: none).
    explicit CMainFrame(std::filesystem::path programFile, uint16_t currentLanguage = 0, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The frame's creation (menu bar, toolbars, status bar, panes, tabs, title); false when a
    // part could not be made.
    bool OnCreate(const std::string& internalName);
    // Shows the window with the placement stored when it last closed: maximised when it closed
    // maximised, normal otherwise; a stored value that is not a placement is ignored.
    void ShowWithStoredPlacement();

    void UpdateStatusText(const std::string& text) override;

    // Rebuilds a toolbar's buttons as made (the framework's reset), then OnToolbarReset.
    void ResetToolbar(int resourceId);
    // For the 2D tools toolbar: the pen type combo box ("Cut", "Crease", the first selected)
    // and the emptied group and layer combo boxes in place of their buttons.
    void OnToolbarReset(int resourceId);
    // Back to the menus as made, and the group and layer combo boxes emptied.
    void ResetMenuBar();

    void OnHelp();
    void OnRemoteSupport();

    // The file the help command opens and looks for: "Settings"/"HelpFile" when set, else the
    // program's name, "_", the language's abbreviation ("ENU" without one) and ".pdf" in
    // "../Doc/" beside the program folder.
    std::filesystem::path HelpFilePath() const;
    // How a help file is opened (the desktop's default application unless replaced).
    void SetDocumentOpener(std::function<bool(const std::filesystem::path&)> opener);

    QAction* Command(int id) const;
    // Every command, in id order.
    std::vector<QAction*> Commands() const;
    // The object name of a command's action: "cmd" and the id.
    static QString CommandName(int id);
    // The command's caption as the menus show it (the language's text, else the built-in one).
    QString Caption(int id) const;
    // The menus' titles and commands in order (the recent files as their four ids), and each
    // toolbar's window id with its commands.
    static std::vector<std::pair<QString, std::vector<int>>> MenuLayout(int menuId);
    static std::vector<int> MenuTitles(int menuId);
    static std::vector<std::pair<int, std::vector<int>>> ToolbarLayout();
    // Shows menu 128, 129 or 130 (any other id: 128).
    void ShowMenu(int menuId);
    int CurrentMenu() const { return m_currentMenu; }
    // Called before a menu opens, so that its items follow the active window.
    void SetCommandUpdater(std::function<void()> update);
    // Asked when the window is to close; false keeps it open.
    void SetCloseGuard(std::function<bool()> guard);

    // The recent files ("Recent File List"/"File1".."File4"), newest first.
    QStringList RecentFiles() const;
    void AddRecentFile(const QString& path);
    void SetRecentFileOpener(std::function<void(const QString&)> open);

    // Customize's services: the toolbars (the six, then the user toolbars), a new user toolbar
    // (null once all ten exist), a command's key (stored in "Keyboard"), the buttons' captions.
    std::vector<QToolBar*> Toolbars() const;
    QToolBar* AddUserToolbar(const QString& title);
    void SetShortcut(int id, const QKeySequence& key);
    void SetToolbarCaptionsShown(bool shown);
    bool ToolbarCaptionsShown() const { return m_captionsShown; }
    void OnCustomize();
    // The toolbar resource of a toolbar's window id; 0 for a user toolbar.
    static int ToolbarResource(int windowId);

    // The window's layout (toolbars shown and where, their buttons, the user toolbars, the panes
    // and their tabs): kept in the settings when the window closes, taken again by OnCreate.
    void SaveLayout();
    // Back to the layout as made: the six toolbars with their buttons, no user toolbar, the
    // panes in their places; the kept layout is forgotten.
    void ResetLayout();
    // The toolbars' and panes' context menu: every toolbar and pane, then Customize.
    QMenu* createPopupMenu() override;

    // The visual styles the platform offers, by their "ApplicationLook" value, with their names.
    static std::vector<std::pair<int, QString>> ApplicationLooks();
    // Applies a style at once and keeps it; a value not offered here gives the default one.
    void SetApplicationLook(int look);
    int ApplicationLook() const { return m_applicationLook; }

    // The windows: side by side (again: back to tabs), the list of open windows, the next or
    // previous one.
    bool CanTileVertically() const;
    void OnTileVertically();
    bool IsTiledVertically() const;
    void OnWindowsDialog();
    void OnNextPane(bool next);
    // The printer that Print Setup sets up and Print prints on; a picture printed on it after
    // the print dialog, as large as the page allows. False when not printed.
    QPrinter& Printer() { return *m_printer; }
    void OnPrintSetup();
    bool PrintPicture(const QImage& picture);
    QToolBar* Toolbar(int windowId) const;
    QComboBox* ToolbarCombo(int commandId) const;
    QDockWidget* Pane(int windowId) const;
    QMdiArea* MdiArea() const { return m_mdiArea; }
    // The themed drawing of the program's own buttons, opened for this window by OnCreate.
    const CThemeSupport& GetThemeSupport() const { return m_themeSupport; }
    QString StatusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateCommands();
    void CreateMenus();
    bool CreateToolbars();
    void FillToolbar(QToolBar* toolbar, const std::vector<int>& buttons);
    void UpdateRecentFileItems();
    static void UpdateToolTip(QAction* action);
    void CreateStatusBar();
    bool CreatePanes();
    void SavePlacement();
    void RestoreLayout();
    QToolBar* MakeUserToolbar(int id, const QString& title);
    // A toolbar's buttons replaced (the 2D tools' combo boxes made again where their buttons are).
    void SetToolbarButtons(int windowId, const std::vector<int>& buttons);

    std::filesystem::path m_programFile;
    uint16_t m_currentLanguage;
    std::map<int, QAction*> m_commands;
    std::map<int, QToolBar*> m_toolbars;
    std::map<int, QDockWidget*> m_panes;
    std::map<int, QComboBox*> m_combos;
    QMdiArea* m_mdiArea = nullptr;
    QLabel* m_messagePane = nullptr;
    CLogPane* m_logPane = nullptr;
    std::function<bool(const std::filesystem::path&)> m_openDocument;
    CThemeSupport m_themeSupport;
    int m_currentMenu = kMainMenu;
    bool m_captionsShown = false;
    int m_applicationLook = 0;
    // The layout as made, which ResetLayout goes back to.
    QByteArray m_madeLayout;
    std::unique_ptr<QPrinter> m_printer;
    std::function<void()> m_updateCommands;
    std::function<bool()> m_closeGuard;
    std::function<void(const QString&)> m_openRecentFile;
};

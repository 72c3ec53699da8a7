#pragma once

#include <App/CPersistentFrame.h>

#include <Framework/DocumentFrame.h>

#include <QList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

class CAttributeBarCombo;
class CComboBoxPen;
class CDlgBarGroup;
class CEnhStatusBar;
class CJovGEOMView;
class CSuperBase;
class QAction;
class QDragEnterEvent;
class QDropEvent;
class QUrl;
class QLineEdit;
class QTimer;
class QToolBar;

// The one frame window of the 2D program: the menu bar of menu 253, the eighteen toolbars and
// the dialog bar, the status bar of eight panes, and the Direction and Dimension fields of the
// next construction. Every command is a QAction whose object name is its command id, shared by
// the menus and toolbars that carry it; a timer enables each command every 150 ms from
// CommandModeFlags (also while a command's input loop waits), so that a running command cannot
// be started again. The frame works on the active document's database, which is the current
// base of the database operations, and is the document's frame (SetDocumentFrame) from its
// creation on.
class CMainFrame : public CPersistentFrame, public DocumentFrame
{
public:
    static constexpr int kStatusBarId = 59393;
    static constexpr int kPaneCount = 8;
    static constexpr int kUpdateTimer = 10001;
    static constexpr int kUpdateMilliseconds = 150;
    static constexpr int kPrintPreviewMode = 134;
    // Command ids the frame itself handles or shows as controls.
    static constexpr int kLayerCombo = 33559;
    static constexpr int kGroupCombo = 33560;
    static constexpr int kPenCombo = 33561;
    static constexpr int kDirectionField = 33563;
    static constexpr int kDimensionField = 33564;
    static constexpr int kNewGroup = 33657;
    static constexpr int kNewLayer = 33658;
    static constexpr int kReport = 32775;
    static constexpr int kCustomizeBars = 35001;
    static constexpr int kCustomize = 35001;
    static constexpr int kNothing = 33178;
    // Esc: asks the command that waits for input to end.
    static constexpr int kEndCommand = 2;
    // File > Export's entries per format: each opens the Export dialog (32894) on its format.
    struct ExportFormat
    {
        int command;
        int filterIndex; // 1-based, in the Export dialog's filter
    };
    static const ExportFormat kExportFormats[11];
    static constexpr int kExportCommand = 32894;
    // The recent files of the File menu: the first entry's id, one more for each next one.
    static constexpr int kFirstRecentFile = 57616;
    static constexpr int kDialogBar = 201;
    // The toolbar resource that carries the Direction and Dimension fields.
    static constexpr int kCurrentValuesToolbar = 517;
    // The toolbar resource that carries the layer, group and pen boxes.
    static constexpr int kAttributesToolbar = 256;

    // What the frame asks of the document it shows; each may be left empty.
    struct DocumentHooks
    {
        // Before the frame closes: false keeps it open (the user cancelled the save).
        std::function<bool()> saveModified;
        std::function<std::string()> title;
        std::function<bool()> readOnly;
        // Opens a drawing as the current one (the report plug-in's report).
        std::function<bool(const std::string&)> openDocument;
        // The document's own update handlers: true, with enabled set, for a command it handles;
        // they come before the frame's rules, as the document comes first on the command route.
        std::function<bool(int, bool&)> updateCommand;
    };

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The frame of the running program, null while none stands.
    static CMainFrame* Get();

    // Makes the status bar, the menu bar, the toolbars, the dialog bar and the fields, starts the
    // update timer and loads the saved layout; false when a part could not be made.
    bool OnCreate();

    void SetDocumentHooks(DocumentHooks hooks) { m_document = std::move(hooks); }
    // The command's action, made on first use: object name "cmd<id>", data the id; the menus,
    // the command bars and the keys share it.
    QAction* Command(int id);
    // The menu of a command-table key ("file", "file.export"), null when there is none.
    QMenu* Menu(const std::string& key) const;
    // The toolbar of a toolbar resource, the dialog bar for kDialogBar; null when none.
    QToolBar* Toolbar(int resourceId) const;
    QLineEdit* Field(int command) const;
    CEnhStatusBar* GetStatusBar() const { return m_statusBar; }

    float GetImposedDirection() const { return m_imposedDirection; }
    void SetImposedDirection(float value);
    float GetImposedDimension() const { return m_imposedDimension; }
    void SetImposedDimension(float value);
    // The active database's current layer and group ids, 0 when it has none; setting makes the
    // entry with the low byte current and tells every listener.
    int GetCurrentLayerId() const;
    void SetCurrentLayerId(int id);
    int GetCurrentGroupId() const;
    void SetCurrentGroupId(int id);
    // The program-wide current pen, the row of the pen box (-1 with none chosen).
    int8_t GetCurrentPen() const { return m_currentPen; }
    void SetCurrentPen(int8_t pen);
    // The command bars' boxes of commands 33559, 33560 and 33561; null before OnCreate.
    CAttributeBarCombo* GetLayerCombo() const { return m_layerCombo; }
    CAttributeBarCombo* GetGroupCombo() const { return m_groupCombo; }
    CComboBoxPen* GetPenCombo() const { return m_penCombo; }
    // The group bar inside the dialog bar.
    CDlgBarGroup* GetGroupBar() const { return m_groupBar; }
    // The execute notifications of the three boxes.
    void OnLayerComboExecuted();
    void OnGroupComboExecuted();
    void OnPenComboExecuted();

    // One pass of the idle command update: every gated command enabled from its entry, the
    // other rules, the fields' texts.
    void UpdateCommandStates();
    // The frame title: the application's, or text 231 with the document title when it is read
    // only.
    void UpdateFrameTitle();

    // New group (kind 0) or layer (kind 1): asks its name, creates it and makes it current.
    void OnNewAttribute(int kind);
    // Help: opens "Settings"/"HelpFile" once the help file of the current language exists.
    void OnHelp();
    // The help file of the current language: "Doc/JovGEOM_<abbreviation>.pdf" under the install
    // folder.
    static std::filesystem::path BuiltHelpFilePath(const std::string& languageAbbreviation);
    // Help > Keyboard shortcuts: a window listing every key of the command table with its
    // command (object name "ShortcutList"), shown again when already open.
    void ShowShortcutList();
    // Runs the report plug-in and opens the report it wrote.
    void OnReport();
    // The language abbreviation help uses (the language library's, "ENU" by default).
    void SetLanguageAbbreviation(std::string abbreviation) { m_languageAbbreviation = std::move(abbreviation); }
    // Qt's own translation for "Preferences"/"language" ("qtbase_en" for every other value).
    static std::string ToolkitTranslation(const std::string& language);

    // How documents and web pages are opened (the desktop's default application unless
    // replaced); shared by the application's commands.
    using DesktopOpener = std::function<bool(const std::string& target)>;
    static void SetDesktopOpener(DesktopOpener opener);
    static bool OpenWithDesktop(const std::string& target);
    // How file dialogs are shown (Qt's file dialogs unless replaced).
    using FileDialog = std::function<FileDialogAnswer(const FileDialogRequest&)>;
    static void SetFileDialog(FileDialog dialog);
    // A filter of "description|pattern|" pairs in Qt's form ("description (patterns)" joined by
    // ";;"); a filter without '|' is taken as it is.
    static std::string QtFilter(const std::string& filter);

    // The command-bar layout under a name: the frame's own (kCurrentLayout, kept between runs) or
    // the default layout the view's commands 33518 and 33498 save and load.
    static constexpr const char* kCurrentLayout = "Layout";
    static constexpr const char* kDefaultLayout = "CommandBarDefault";
    // Each keeps the bars' places and visibility and the buttons of every bar. The default layout
    // that was never saved is the table's: loading it resets the bars.
    void SaveCommandBarLayout(const char* name = kCurrentLayout);
    void LoadCommandBarLayout(const char* name = kCurrentLayout);
    // The bars' resource ids, in the order of the View > Toolbars menu.
    std::vector<int> BarResources() const;
    // The buttons of a bar as command ids in order, 0 for a separator; the bar's own boxes and
    // fields stay in front of them and are not counted.
    std::vector<int32_t> BarButtons(int resource) const;
    void SetBarButtons(int resource, const std::vector<int32_t>& buttons);
    // The buttons the command table gives the bar, and whether it shows the bar.
    std::vector<int32_t> BuiltInBarButtons(int resource) const;
    bool BuiltInBarShown(int resource) const;
    // Every bar back to the table's buttons, its place and its visibility.
    void ResetCommandBars();
    // The customise sheet of the command bars (35001); OK keeps the result in the profile.
    void OnCustomizeBars();
    // The pen controls shown again after the pen table changed.
    void RefreshPenControls();

    // The drawing view takes the frame's centre (owned by the frame from now on); every command
    // of its table is started from the command's action, and its update handlers follow the
    // frame's rules. Null takes none.
    void SetView(CJovGEOMView* view);
    CJovGEOMView* GetView() const { return m_view; }

    // What the document asks of its frame: its database listeners are the group bar and the
    // command bars' group and layer boxes once made; the active view is the drawing view.
    std::vector<CSuperBaseListener*> GetDatabaseListeners() override;
    bool HasWindow() override { return true; }
    DocumentView* GetActiveView() override;
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) override;
    // The recent-file list of 9 entries, kept in "Recent File List" ("File1" the newest).
    void AddToRecentFileList(const std::string& path) override;
    std::vector<std::string> GetRecentFiles() const;
    void PostExit() override;

    // A file dropped on the frame opens as the current drawing (the first local file of a drop).
    bool OpenDroppedFiles(const QList<QUrl>& urls);

    // The bars' context menu: their switches, then the customise sheet.
    QMenu* createPopupMenu() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool CreateStatusBar();
    void CreateMenuBar();
    void FillMenuFromTable(QMenu* menu, const std::string& key);
    void FillRecentFiles(QMenu* menu);
    void DecorateCommand(int id);
    bool CreateToolbars();
    void CreateFields(QToolBar* bar);
    void CreateAttributeCombos(QToolBar* bar);
    void OnFieldEntered(int command);

    std::map<int, QAction*> m_commands;
    std::map<std::string, QMenu*> m_menus;
    QMenu* m_barSwitchMenu = nullptr;
    std::map<int, QToolBar*> m_toolbars;
    std::map<int, int> m_barControlCount; // the actions of a bar's own boxes and fields
    std::string m_builtInLayout;          // the bars' places as the table sets them (base64)
    std::map<int, QLineEdit*> m_fields;
    CEnhStatusBar* m_statusBar = nullptr;
    QTimer* m_updateTimer = nullptr;
    DocumentHooks m_document;
    float m_imposedDirection = 0.0f;
    float m_imposedDimension = 0.0f;
    int8_t m_currentPen = 0;
    CAttributeBarCombo* m_layerCombo = nullptr;
    CAttributeBarCombo* m_groupCombo = nullptr;
    CComboBoxPen* m_penCombo = nullptr;
    CDlgBarGroup* m_groupBar = nullptr;
    CJovGEOMView* m_view = nullptr;
    bool m_reportPluginPresent = false;
    std::string m_languageAbbreviation = "ENU";
};

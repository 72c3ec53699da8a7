/*
 * Builds the application's main window from static tables of commands, toolbars and menus, and
 * keeps the user's changes to it in QSettings. OnCreate makes the QActions ahead of the bars and
 * panes, which look them up by id and share them. The layout as made is captured before the stored
 * one is restored, so that ResetLayout can go back to it. What each toolbar holds is recorded
 * apart from Qt's own layout state, and both are written when the window closes. Opening files,
 * updating commands and guarding the close go through callbacks set from outside.
 */
#include <Jov3DShell/MainFrame.h>

#include <Jov3D/Jov3DStrings.h>
#include <Jov3DShell/DlgCustomize.h>
#include <Jov3DShell/Jov3DApp.h>
#include <LanguageFile/LanguageIds.h>
#include <Jov3DShell/LaunchProgram.h>

#include <Jov3D/Jov3DMessages.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DPanes/2DFilterPane.h>
#include <Jov3DPanes/ModelViewBar.h>
#include <Jov3DWidgets/ColourPopup.h>
#include <Jov3DWidgets/Jov3DText.h>
#include <Jov3DWidgets/ListCtrlLog.h>
#include <Jov3DWidgets/PreferencePages.h>
#include <Jov3DViews/Jov3DView.h>
#include <SchemeIcons/SchemeIcon.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QComboBox>
#include <QDesktopServices>
#include <QDockWidget>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QWidgetAction>

#include <array>
#include <system_error>
#include <vector>

namespace
{
// No command id is zero, so zero can mark a separator in the button lists and in the stored
// records. QString::toInt also gives zero for text that is no number, which is why RestoreLayout
// looks at the conversion flag as well.
constexpr int kSeparator = 0;

// One row of the command table. The id is at once the key in m_commands, the number of the caption
// in the language's texts, the name of the icon file and the key of a stored shortcut or toolbar
// button, so a changed id loses all of these together.
struct CommandSpec
{
    int id;
    const char* text;
    std::array<const char*, 2> shortcuts; // null where there is none
};

// Every command the frame's menus, toolbars and accelerators carry, with its accelerators.
const std::vector<CommandSpec>& CommandSpecs()
{
    // Ids have to be unique: a second row with the same id would take the place of the first
    // action in m_commands, while both stayed attached to the frame with their shortcuts. Where
    // fewer than two keys are given, the rest of the array is null. The first key is the one the
    // tooltip shows, so Copy shows Ctrl+C and not Ctrl+Ins.
    static const std::vector<CommandSpec> commands = {
        {57600, "&New", {"Ctrl+N"}},
        {57601, "&Open...", {"Ctrl+O"}},
        {57603, "&Save", {"Ctrl+S"}},
        {57604, "Save &As...", {}},
        {57607, "&Print...", {"Ctrl+P"}},
        {57606, "P&rint Setup...", {}},
        {57616, "Recent File", {}},
        {57617, "Recent File 2", {}},
        {57618, "Recent File 3", {}},
        {57619, "Recent File 4", {}},
        {32865, "&Export DXF...", {}},
        {57609, "Print Pre&view", {}},
        {57648, "&New Window", {}},
        {32907, "&Windows...", {}},
        {32967, "&Log console", {}},
        {32777, "Import 3D solid...", {}},
        {32839, "Import texture bitmap...", {}},
        {32834, "Show trihedrons", {}},
        {32974, "ZAE", {}},
        {33009, "Store current point of view", {}},
        {33010, "Apply stored point of view", {}},
        {57602, "&Close", {}},
        {57665, "E&xit", {}},
        {59393, "&Status Bar", {}},
        {32888, "&Model view bar", {}},
        {32788, "&Languages", {}},
        {32880, "&Settings...", {}},
        {32887, "Customize...", {}},
        {57664, "&About Jovalen3D...", {}},
        {57669, "Help", {"F1"}},
        {32874, "Remote support", {"F12"}},
        {57634, "&Copy", {"Ctrl+C", "Ctrl+Ins"}},
        {57635, "Cu&t", {"Ctrl+X", "Shift+Del"}},
        {57637, "&Paste", {"Ctrl+V", "Shift+Ins"}},
        {57643, "Undo", {"Ctrl+Z", "Alt+Backspace"}},
        {57644, "Redo", {}},
        {57680, "Next pane", {"F6"}},
        {57681, "Previous pane", {"Shift+F6"}},
        {33004, "Import from library", {}},
        {32802, "Import new solid", {}},
        {32803, "Create new foldable solid", {}},
        {32804, "Create new solid by revolution", {}},
        {32805, "Create new solid by extrusion", {}},
        {32867, "Repeated shape", {}},
        {32870, "Split repeated/composite solid", {}},
        {32843, "Transfer entities from one file to another", {}},
        {32934, "Select", {}},
        {32968, "Selection windows", {}},
        {32935, "Erase", {}},
        {32936, "New segment", {}},
        {32937, "New polyline", {}},
        {32938, "New rectangle", {}},
        {32939, "New circle", {}},
        {32940, "New arc (center+radius)", {}},
        {32941, "New arc (3 points)", {}},
        {32942, "Chamfer", {}},
        {32943, "Rounding", {}},
        {32944, "Cut entities", {}},
        {32945, "Connect entities", {}},
        {32949, "Change group", {}},
        {32950, "Change pen type", {}},
        {32946, "Modify", {}},
        {32951, "New group", {}},
        {32952, "New layer", {}},
        {32963, "Select pen type", {}},
        {32964, "Select group", {}},
        {32966, "Select layer", {}},
        {32828, "Show 2D view", {}},
        {32807, "Show 3D view", {}},
        {32793, "Wireframe mode", {}},
        {32799, "Solid mode", {}},
        {32921, "Solid with edges", {}},
        {32923, "Hidden edges mode", {}},
        {32995, "Move face to face", {}},
        {32996, "Add dimension", {}},
        {32836, "Show folds", {}},
        {32837, "Show bounding boxes", {}},
        {32796, "Solid/foldable intersection", {}},
        {32795, "Intersection with a plane", {}},
        {32845, "Projected wireframe view", {}},
        {32931, "Reverse steps", {}},
        {32932, "Insert reversed steps", {}},
        {32970, "Redefine global reference", {}},
        {32997, "Save current position for current step", {}},
        {32998, "Save current position for all steps", {}},
        {32787, "Export 2D plans", {}},
        {32885, "Export Pdf 3D", {}},
        {32872, "Export STL", {}},
        {32973, "Export Collada", {}},
        {32999, "Export FBX", {}},
        {33003, "Export as obj file", {}},
        {32969, "Augment it!", {}},
        {33000, "Upload on Sketchfab", {}},
        {33002, "Upload on Klee3D", {}},
        {32919, "Generate video file", {}},
        {32830, "Send to clipboard", {}},
        {32822, "Export bitmap", {}},
        {32990, "Export materials", {}},
        {32808, "Fit 3D view", {"Z"}},
        {32810, "Plane view 1", {}},
        {32811, "Plane view 2", {}},
        {32812, "Plane view 3", {}},
        {32813, "Isometric view", {}},
        {32956, "Orthographic", {}},
        {32954, "Perspective", {}},
        {32989, "Tile vertically", {}},
    };
    return commands;
}

// The window id is the key in m_toolbars, the object name and the name of the settings record,
// while the resource id is what ResetToolbar and OnToolbarReset are called with. The buttons are
// the built-in set that ResetToolbar and ResetLayout put back.
struct ToolbarSpec
{
    int windowId;
    int resourceId;
    int titleString;
    std::vector<int> buttons; // command ids, kSeparator between groups
};

// The six toolbars in the order they are made and docked.
// clang-format off
const std::vector<ToolbarSpec>& ToolbarSpecs()
{
    // Toolbars() lists the bars in this order too, and so does the Toolbars submenu. The pen type,
    // group and layer entries are plain buttons here; OnToolbarReset puts combo boxes in their
    // places after the bar is filled.
    static const std::vector<ToolbarSpec> specs = {
        {CMainFrame::kStandardToolbar, 128, 185, {57600, 57601, 57603}},
        {CMainFrame::kSolidCreationToolbar, 152, 186,
         {33004, 32802, 32803, 32804, 32805, kSeparator, 32867, 32870, kSeparator, 32843}},
        {CMainFrame::k2DToolsToolbar, CMainFrame::k2DToolsResource, 248,
         {32934, 32968, kSeparator, 32935, kSeparator, 32936, 32937, 32938, 32939, 32940, 32941, kSeparator,
          32942, 32943, kSeparator, 32944, 32945, kSeparator, 32949, 32950, kSeparator, 32946, kSeparator, 57643,
          57644, kSeparator, 32951, 32952, kSeparator, CMainFrame::kSelectPenType, CMainFrame::kSelectGroup,
          CMainFrame::kSelectLayer}},
        {CMainFrame::k3DToolsToolbar, 150, 187,
         {32828, 32807, kSeparator, 32793, 32799, 32921, 32923, kSeparator, 32995, 32996, 32836, 32837, kSeparator,
          32796, 32795, 32845, kSeparator, 32931, 32932, kSeparator, 32970, kSeparator, 32997, 32998}},
        {CMainFrame::kExportToolbar, 294, 246,
         {32787, kSeparator, 32885, 32872, 32973, 32999, 33003, kSeparator, 32969, 33000, 33002, kSeparator, 32919,
          32830, 32822, kSeparator, 32990}},
        {CMainFrame::kViewToolbar, 164, 188,
         {32808, kSeparator, 32810, 32811, 32812, kSeparator, 32813, kSeparator, 32956, 32954, kSeparator, 32989}},
    };
    return specs;
}
// clang-format on

// The items of the three menus: command ids, 0 a separator, and the places of the Toolbars
// submenu, the recent files and the COLLADA submenu.
constexpr int kToolbarsItem = -1;
// The placeholders are negative so that they cannot meet a command id or the separator. MenuLayout
// relies on this when it takes the remaining items above zero for commands.
constexpr int kRecentFilesItem = -2;
constexpr int kColladaItem = -3;
constexpr int kLookItem = -4;

// The title is used when the language has no text for titleNumber. The number also names the QMenu
// object, and 405 marks the menu that gets the language list, so it has to mean the same menu in
// all three tables.
struct MenuSpec
{
    int titleNumber;
    const char* title;
    std::vector<int> items;
};

// clang-format off
const std::vector<MenuSpec>& MenuSpecs(int menuId)
{
    static const std::vector<MenuSpec> main = {
        {400, "&File", {57600, 57601, 57603, 57604, 0, 57607, 57606, 0, kRecentFilesItem, 0, 57602, 57665}},
        {402, "&View", {kToolbarsItem, 59393, 32888, 32967, 0, kLookItem}},
        {403, "&Window", {32989, 32907, 57680, 57681}},
        {405, "&Tools", {32788, 32880, 32887}},
        {407, "&Help", {57664}},
    };
    static const std::vector<MenuSpec> assembly = {
        {400, "&File", {57600, 57601, 57602, 57603, 57604, 32865, 0, 57607, 57606, 0, kRecentFilesItem, 0, 57665}},
        {401, "&Edit", {32808, 32810, 32811, 32812, 32813}},
        {402, "&View", {kToolbarsItem, 59393, 32888, 32967, 0, 32956, 32954, 0, kLookItem}},
        {403, "&Window", {57648, 0, 32989, 32907, 57680, 57681}},
        {404, "&Intersection", {32796, 32795}},
        {405, "&Tools", {32788, 0, 32799, 32793, 32921, 32923, 32834, 32836, 32837, 0, 32843, 32845, 32931, 32932,
                         33009, 33010, 0, 32880, 32887}},
        {406, "E&xport", {32885, 32872, kColladaItem, 32999, 33003, 0, 32919, 32830, 32822, 32990}},
        {407, "&Help", {57664}},
    };
    static const std::vector<MenuSpec> flat = {
        {400, "&File", {57600, 57601, 57602, 57603, 57604, 32865, 0, 57607, 57609, 57606, 0, kRecentFilesItem, 0,
                        57665}},
        {401, "&Edit", {57643, 57644, 0, 57635, 57634, 57637}},
        {402, "&View", {kToolbarsItem, 59393, 32888, 32967, 0, kLookItem}},
        {403, "&Window", {57648, 0, 32989, 32907, 57680, 57681}},
        {408, "&Import", {32777, 32839}},
        {405, "&Tools", {32788, 0, 32935, 32936, 32937, 32938, 32939, 32940, 32941, 32942, 32943, 32944, 32945, 32949,
                         32950, 0, 32803, 32804, 32805, 32867, 0, 32843, 32880, 32887}},
        {407, "&Help", {57664}},
    };
    // An id without a case gets the main menus. ShowMenu agrees with this by turning such an id
    // into kMainMenu before it stores it.
    switch (menuId)
    {
    case CMainFrame::kAssemblyMenu:
        return assembly;
    case CMainFrame::k2DMenu:
        return flat;
    default:
        return main;
    }
}
// clang-format on

// The toolbars that start a new row of the toolbar area, so that none runs off the window.
bool StartsRow(int windowId)
{
    return windowId == CMainFrame::k2DToolsToolbar || windowId == CMainFrame::k3DToolsToolbar ||
           windowId == CMainFrame::kExportToolbar;
}

// The pointer leads into the static table and so stays valid while the program runs. It is null
// for a resource id without a row.
const ToolbarSpec* FindToolbar(int resourceId)
{
    for (const ToolbarSpec& spec : ToolbarSpecs())
        if (spec.resourceId == resourceId)
            return &spec;
    return nullptr;
}

// A missing text becomes an empty string, so a caller either tests for that, as CreateToolbars
// does with the titles, or uses TextOr to have a caption in any case.
QString Text(int number) { return QString::fromStdString(LoadJov3DString(number).value_or(std::string())); }
QString IdName(int id) { return QString::number(id); }
// The language's text of a number, else the built-in one.
QString TextOr(int number, const char* builtin)
{
    // Only an absent text brings in the built-in one; a text that is present but empty is used as
    // it is.
    const std::optional<std::string> text = LoadJov3DString(number);
    return text ? QString::fromStdString(*text) : QString::fromUtf8(builtin);
}
// A caption without its mnemonic and dots, as a tooltip shows it.
QString Plain(QString caption)
{
    // Removes an ampersand unless another one follows it. "Save &As..." becomes "Save As" once the
    // dots are chopped too, and "A && B" becomes "A & B", because just the second of the pair
    // matches.
    caption.remove(QRegularExpression("&(?!&)"));
    if (caption.endsWith("..."))
        caption.chop(3);
    return caption;
}

// Names in the settings. Under a changed name the user's stored value is no longer found and the
// default applies again.
constexpr const char* kRecentGroup = "Recent File List";
constexpr const char* kShortcutGroup = "Keyboard";
constexpr const char* kCaptionsKey = "Toolbars/ShowCaptions";

constexpr const char* kPlacementKey = "MainFrame/WP";
constexpr const char* kLayoutKey = "MainFrame/Layout";
// The record of each toolbar's buttons ("Toolbars/<window id>/Buttons", separators as 0) and of
// the user toolbars' titles ("Toolbars/<window id>/Title"), which Qt's layout does not keep.
constexpr const char* kToolbarGroup = "Toolbars";
// Goes into saveState and restoreState alike, and restoreState refuses a record that carries
// another number. Raising it makes a start ignore older records and keep the bars and panes where
// the code puts them.
constexpr int kLayoutVersion = 1;
constexpr const char* kLookKey = "Workspace/ApplicationLook";
// The value of the light Fusion row in kLooks, to which SetApplicationLook falls back when a value
// fits no installed style.
constexpr int kDefaultLook = 215;
constexpr const char* kHelpFileKey = "Settings/HelpFile";
constexpr const char* kNetViewerKey = "Settings/NetViewer";
constexpr const char* kNetViewerProgram = "NV_Support_Participant_FR.exe";
constexpr int kReady = 57345;
constexpr int kHelpMissing = 223;
constexpr int kCut = 255;
constexpr int kCrease = 257;
constexpr int kPenComboWidth = 80;
constexpr int kGroupComboWidth = 100;
constexpr int kPaneWidth = 200;
// Without a stored placement the window takes this share of the screen.
constexpr double kDefaultScreenShare = 0.8;
constexpr int kFirstStartWidth = 1280;
constexpr int kFirstStartHeight = 800;
} // namespace

// Sets up only what needs no child widgets. OnCreate builds the rest, and until then Command,
// Toolbar and Pane find nothing. Documents open in the desktop's own program for them unless
// SetDocumentOpener gives another way.
CMainFrame::CMainFrame(std::filesystem::path programFile, uint16_t currentLanguage, QWidget* parent)
    : QMainWindow(parent), m_programFile(std::move(programFile)), m_currentLanguage(currentLanguage),
      m_openDocument([](const std::filesystem::path& path) {
          return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
      })
{
    setObjectName("128");
    // One printer serves the frame for its whole life, so what is chosen in the print setup still
    // holds at the next PrintPicture.
    m_printer = std::make_unique<QPrinter>();
    // The colour palettes of every dialog take their two captions from the active language.
    if (const std::optional<std::string> text = LoadJov3DString(218))
        CColourPopup::DefaultText() = QString::fromStdString(*text);
    if (const std::optional<std::string> text = LoadJov3DString(219))
        CColourPopup::CustomText() = QString::fromStdString(*text);
}

CMainFrame::~CMainFrame()
{
    // The list leaves the process-wide log before its window goes.
    if (m_logPane)
        m_logPane->List()->DestroyWindow();
    m_themeSupport.Unload();
}

// The order follows from what each step looks up. Toolbars, menus, status bar and panes fetch
// their actions by id, so the commands come first. The Toolbars submenu lists the toolbars, so
// these come before the menus. The 2D filter pane is handed the MDI area, so the area is made
// before the panes. A false result stops the work there and leaves the window partly built.
bool CMainFrame::OnCreate(const std::string& internalName)
{
    if (m_themeSupport.Load())
        m_themeSupport.OpenThemeData(this);
    CreateCommands();
    if (!CreateToolbars())
        return false;
    CreateMenus();
    CreateStatusBar();

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setDocumentMode(true);
    setCentralWidget(m_mdiArea);

    if (!CreatePanes())
        return false;
    setDockOptions(QMainWindow::AllowTabbedDocks | QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);

    setWindowTitle(QString::fromStdString(internalName + " (x64)"));
    // Taken when the bars and panes of the tables are in place and before the user's record is
    // applied. After RestoreLayout it would hold the user's last layout, and ResetLayout would
    // have nothing to go back to.
    m_madeLayout = saveState(kLayoutVersion);
    RestoreLayout();
    // Comes after the menus, because it also sets the check marks of the look items in them.
    SetApplicationLook(QSettings().value(kLookKey, kDefaultLook).toInt());
    return true;
}

// The actions belong to the frame, so they outlive the menus and toolbars that show them. Commands
// that concern the frame itself are connected here; the toggles of the status bar and the panes
// are connected where those are built.
void CMainFrame::CreateCommands()
{
    const QSettings settings;
    for (const CommandSpec& spec : CommandSpecs())
    {
        auto* action = new QAction(TextOr(spec.id, spec.text), this);
        action->setObjectName(CommandName(spec.id));
        action->setData(spec.id);
        QList<QKeySequence> keys;
        for (const char* key : spec.shortcuts)
            if (key != nullptr)
                keys << QKeySequence(QString::fromLatin1(key));
        // A key the user assigned in Customize replaces the accelerators.
        const QString assigned = settings.value(QString(kShortcutGroup) + "/" + IdName(spec.id)).toString();
        // A missing key reads as a null string and leaves the table's accelerators. A stored but
        // empty string leaves the command without a key. Any other replaces them all: with
        // "Ctrl+K" stored for Copy, both Ctrl+C and Ctrl+Ins stop working for it.
        if (!assigned.isNull())
            keys = assigned.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{QKeySequence(assigned)};
        action->setShortcuts(keys);
        // The line art is lightened under the dark look.
        if (const QString icon = QString(":/Jov3DShell/icons/%1.svg").arg(spec.id); QFile::exists(icon))
            action->setIcon(SchemeFollowingIcon(QIcon(icon)));
        // Has to follow the text and the shortcuts, since the tip is put together from both, as in
        // "New (Ctrl+N)".
        UpdateToolTip(action);
        // Accelerators work whichever bar shows the command, or none.
        addAction(action);
        m_commands[spec.id] = action;
    }
    connect(Command(57665), &QAction::triggered, this, &QWidget::close);
    connect(Command(57669), &QAction::triggered, this, [this] { OnHelp(); });
    connect(Command(32874), &QAction::triggered, this, [this] { OnRemoteSupport(); });
    connect(Command(32880), &QAction::triggered, this, [this] {
        // A new background shows at once in every 3D window.
        CPPageBackground::BackgroundChanged() = [this] {
            // The search goes through the whole tree of child widgets, so views inside the MDI
            // windows are reached too.
            for (QWidget* widget : findChildren<QWidget*>())
                if (auto* view = dynamic_cast<CJov3DView*>(widget))
                    view->LoadBackground(true);
        };
        TreePropSheet::CTreePropSheet sheet(Jov3DTr("Settings"), this);
        PreferencePages::AddPages(sheet);
        sheet.exec();
        // The callback is reached through a static function and holds this frame, so it is dropped
        // as soon as the sheet has closed. Left in place, it could be called after the frame is
        // gone.
        CPPageBackground::BackgroundChanged() = nullptr;
    });
    for (int i = 0; i < kRecentFileCount; ++i)
    {
        // The ids run on from kFirstRecentFile without a gap, and each needs its row in
        // CommandSpecs, because the action is connected without a test for null.
        const int id = kFirstRecentFile + i;
        // The list is read at the click and not when the action is connected, so place i means the
        // present entry. With fewer files than that, or before SetRecentFileOpener has been
        // called, the click does nothing.
        connect(Command(id), &QAction::triggered, this, [this, i] {
            const QStringList files = RecentFiles();
            if (i < files.size() && m_openRecentFile)
                m_openRecentFile(files[i]);
        });
    }
    UpdateRecentFileItems();
}

QString CMainFrame::CommandName(int id) { return "cmd" + QString::number(id); }

QString CMainFrame::Caption(int id) const
{
    const QAction* action = Command(id);
    return action != nullptr ? action->text() : QString();
}

// The tip is a copy made from the action's present text and first shortcut, so SetShortcut calls
// this again after a change. A command without a key shows its plain caption alone: "&Close" gives
// "Close".
void CMainFrame::UpdateToolTip(QAction* action)
{
    QString tip = Plain(action->text());
    if (!action->shortcut().isEmpty())
        tip += " (" + action->shortcut().toString(QKeySequence::NativeText) + ")";
    action->setToolTip(tip);
}

std::vector<int> CMainFrame::MenuTitles(int menuId)
{
    std::vector<int> titles;
    for (const MenuSpec& spec : MenuSpecs(menuId))
        titles.push_back(spec.titleNumber);
    return titles;
}

// Flattens the table of one menu bar into plain titles and command ids. The places of the recent
// files and of the COLLADA submenu are expanded into their commands; separators and the Toolbars
// and look submenus are left out, as they stand for no command id. The File menu of the main bar
// so starts with 57600, 57601, 57603, 57604, 57607.
std::vector<std::pair<QString, std::vector<int>>> CMainFrame::MenuLayout(int menuId)
{
    std::vector<std::pair<QString, std::vector<int>>> layout;
    for (const MenuSpec& spec : MenuSpecs(menuId))
    {
        std::vector<int> ids;
        for (const int item : spec.items)
        {
            if (item == kRecentFilesItem)
                for (int i = 0; i < kRecentFileCount; ++i)
                    ids.push_back(kFirstRecentFile + i);
            else if (item == kColladaItem)
                ids.insert(ids.end(), {32973, 32974});
            else if (item > 0)
                ids.push_back(item);
        }
        layout.emplace_back(Plain(TextOr(spec.titleNumber, spec.title)), ids);
    }
    return layout;
}

// Gives the built-in buttons of the table without separators, not what the user has made of a
// toolbar since.
std::vector<std::pair<int, std::vector<int>>> CMainFrame::ToolbarLayout()
{
    std::vector<std::pair<int, std::vector<int>>> layout;
    for (const ToolbarSpec& spec : ToolbarSpecs())
    {
        std::vector<int> ids;
        for (const int id : spec.buttons)
            if (id != kSeparator)
                ids.push_back(id);
        layout.emplace_back(spec.windowId, ids);
    }
    return layout;
}

// Unknown ids become kMainMenu first, so two different unknown ids count as the same menu and
// cause no rebuild. The test for an empty bar lets the first call build it even when m_currentMenu
// already holds that id.
void CMainFrame::ShowMenu(int menuId)
{
    if (menuId != kAssemblyMenu && menuId != k2DMenu)
        menuId = kMainMenu;
    if (menuId == m_currentMenu && !menuBar()->actions().isEmpty())
        return;
    m_currentMenu = menuId;
    CreateMenus();
}

// Builds the whole bar anew for m_currentMenu. This is needed again when the id changes and when
// toolbars are added or removed, since the submenus are made from the state at this moment. The
// command actions are shared and keep their text and check marks; the look items are made afresh
// and take theirs from m_applicationLook.
void CMainFrame::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(IdName(m_currentMenu));
    // The menus before go with their own actions; the commands stay with the frame.
    for (QAction* action : bar->actions())
        if (QMenu* menu = action->menu())
            menu->deleteLater();
    // clear() takes the entries off the bar but does not delete the menus, which is why they were
    // handed to deleteLater above. That waits for the event loop, so a menu whose own item led to
    // this rebuild is still alive when the item's handler returns.
    bar->clear();
    for (const MenuSpec& spec : MenuSpecs(m_currentMenu))
    {
        QMenu* menu = bar->addMenu(TextOr(spec.titleNumber, spec.title));
        menu->setObjectName("menu" + IdName(spec.titleNumber));
        // The items follow the active window each time a menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (m_updateCommands)
                m_updateCommands();
        });
        for (const int item : spec.items)
        {
            if (item == 0)
                menu->addSeparator();
            else if (item == kToolbarsItem)
            {
                QMenu* toolbars = menu->addMenu(TextOr(409, "&Toolbars"));
                toolbars->setObjectName("32909");
                // Qt keeps a toolbar's own toggle action in step with its visibility, so nothing
                // has to be connected here.
                for (QToolBar* toolbar : Toolbars())
                    toolbars->addAction(toolbar->toggleViewAction());
            }
            else if (item == kRecentFilesItem)
            {
                for (int i = 0; i < kRecentFileCount; ++i)
                    menu->addAction(Command(kFirstRecentFile + i));
            }
            else if (item == kLookItem)
            {
                QMenu* looks = menu->addMenu(TextOr(415, "Application &look"));
                looks->setObjectName("menu415");
                // An action group is exclusive by default, so one look at a time is checked. It
                // belongs to the submenu and goes with it at the next rebuild.
                auto* group = new QActionGroup(looks);
                for (const auto& [look, name] : ApplicationLooks())
                {
                    QAction* choice = looks->addAction(name);
                    choice->setObjectName(QString("look%1").arg(look));
                    choice->setCheckable(true);
                    choice->setChecked(look == m_applicationLook);
                    group->addAction(choice);
                    // The look is copied into the lambda by an initialiser, because C++17 does not
                    // allow a structured binding to be captured by its name alone.
                    connect(choice, &QAction::triggered, this, [this, look = look] { SetApplicationLook(look); });
                }
            }
            else if (item == kColladaItem)
            {
                QMenu* collada = menu->addMenu(TextOr(410, "Export as Collada"));
                collada->setObjectName("menu410");
                collada->addAction(Command(32973));
                collada->addAction(Command(32974));
            }
            else if (QAction* action = Command(item))
                menu->addAction(action);
        }
        // The slots of one signal run in the order they were connected, so the command updater has
        // run before the language list is built.
        if (spec.titleNumber == 405)
            // The language list follows the language files beside the program each time the menu opens.
            connect(menu, &QMenu::aboutToShow, this, [this] {
                if (CJov3DApp* app = CJov3DApp::Get())
                    app->BuildLanguageMenu(Command(CJov3DApp::kLanguagesCommand));
            });
    }
}

// Can be set or changed after the menus are made, because they read m_updateCommands each time
// they open.
void CMainFrame::SetCommandUpdater(std::function<void()> update) { m_updateCommands = std::move(update); }

// Gives the entries from File1 upward, the latest first. Empty places are skipped, so an index
// need not match the number in the key: with File2 missing, File3 comes at index 1.
QStringList CMainFrame::RecentFiles() const
{
    QSettings settings;
    settings.beginGroup(kRecentGroup);
    QStringList files;
    for (int i = 1; i <= kRecentFileCount; ++i)
    {
        const QString file = settings.value(QString("File%1").arg(i)).toString();
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

// Moves the path to the front, or adds it there, and drops what no longer fits. With a, b and c
// stored, adding c gives c, a, b. Paths are compared as exact text, so another spelling of the
// same file counts as another file.
void CMainFrame::AddRecentFile(const QString& path)
{
    if (path.isEmpty())
        return;
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFileCount)
        files.removeLast();
    QSettings settings;
    settings.beginGroup(kRecentGroup);
    // The whole list is written again and the places past its end are removed, so no earlier entry
    // stays behind a shorter list.
    for (int i = 1; i <= kRecentFileCount; ++i)
    {
        const QString key = QString("File%1").arg(i);
        if (i <= files.size())
            settings.setValue(key, files[i - 1]);
        else
            settings.remove(key);
    }
    settings.endGroup();
    settings.sync();
    UpdateRecentFileItems();
}

void CMainFrame::SetRecentFileOpener(std::function<void(const QString&)> open) { m_openRecentFile = std::move(open); }

void CMainFrame::UpdateRecentFileItems()
{
    const QStringList files = RecentFiles();
    for (int i = 0; i < kRecentFileCount; ++i)
    {
        QAction* action = Command(kFirstRecentFile + i);
        if (action == nullptr)
            continue;
        if (i < files.size())
        {
            // An ampersand in the path is doubled, or Qt would take it for a mnemonic: "C:/a&b" in
            // the first place becomes "&1 C:/a&&b". The path is filled in last, so that a "%1"
            // inside it is not taken for a place to fill.
            action->setText(QString("&%1 %2").arg(i + 1).arg(QString(files[i]).replace('&', "&&")));
            action->setVisible(true);
        }
        else
        {
            // The first place stays, greyed, to show that the list is empty.
            action->setText(TextOr(411, "Recent File"));
            action->setVisible(i == 0);
        }
    }
}

bool CMainFrame::CreateToolbars()
{
    for (const ToolbarSpec& spec : ToolbarSpecs())
    {
        auto* toolbar = new QToolBar(this);
        // saveState records a toolbar under its object name, so the name has to be the same in
        // every run for restoreState to find the bar again.
        toolbar->setObjectName(IdName(spec.windowId));
        toolbar->setIconSize(QSize(24, 24));
        if (const QString title = Text(spec.titleString); !title.isEmpty())
            toolbar->setWindowTitle(title);
        // The break is added ahead of the bar, because it applies to the toolbar that is added
        // after it.
        if (StartsRow(spec.windowId))
            addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, toolbar);
        // Has to be entered before OnToolbarReset, which finds the 2D toolbar through this map and
        // uses it without a test for null.
        m_toolbars[spec.windowId] = toolbar;
        FillToolbar(toolbar, spec.buttons);
        OnToolbarReset(spec.resourceId);
    }
    // Comes after the loop so that the style reaches all bars of the table. User toolbars made
    // later take it from m_captionsShown.
    SetToolbarCaptionsShown(QSettings().value(kCaptionsKey, false).toBool());
    return true;
}

void CMainFrame::SetToolbarCaptionsShown(bool shown)
{
    m_captionsShown = shown;
    for (const auto& [id, toolbar] : m_toolbars)
        (void)id, toolbar->setToolButtonStyle(shown ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // Written only when it changes: a start that changes nothing leaves no settings file.
    QSettings settings;
    if (settings.value(kCaptionsKey, false).toBool() != shown)
        settings.setValue(kCaptionsKey, shown);
}

// Takes the lowest free id of the user range, so the id of a removed toolbar is used again, and
// returns null when the range is full. The new bar has no buttons yet. RestoreLayout goes to
// MakeUserToolbar instead, because there the ids are given by the record.
QToolBar* CMainFrame::AddUserToolbar(const QString& title)
{
    for (int id = kFirstUserToolbar; id <= kLastUserToolbar; ++id)
    {
        if (m_toolbars.count(id) != 0)
            continue;
        QToolBar* toolbar = MakeUserToolbar(id, title);
        // The Toolbars submenu lists it from now on.
        CreateMenus();
        return toolbar;
    }
    return nullptr;
}

// The one key replaces all the keys the command had, which is also how CreateCommands reads it
// back at the next start. It is stored in Qt's portable spelling, so the record does not depend on
// the language; the tooltip uses the native one.
void CMainFrame::SetShortcut(int id, const QKeySequence& key)
{
    QAction* action = Command(id);
    if (action == nullptr)
        return;
    action->setShortcut(key);
    UpdateToolTip(action);
    QSettings().setValue(QString(kShortcutGroup) + "/" + IdName(id), key.toString());
}

// Clearing the bar only takes the command actions off it, since the frame owns them, and one
// command may stand on several bars. Each id has to be kSeparator or a known command, because the
// action is added untested; RestoreLayout filters the stored ids accordingly.
void CMainFrame::FillToolbar(QToolBar* toolbar, const std::vector<int>& buttons)
{
    toolbar->clear();
    for (const int id : buttons)
    {
        if (id == kSeparator)
            toolbar->addSeparator();
        else
            toolbar->addAction(Command(id));
    }
}

void CMainFrame::ResetToolbar(int resourceId)
{
    // User toolbars have no row in the table and so no resource id to be found by; for an unknown
    // id nothing happens.
    if (const ToolbarSpec* spec = FindToolbar(resourceId))
        SetToolbarButtons(spec->windowId, spec->buttons);
}

// Replaces the pen type, group and layer buttons of the 2D toolbar by combo boxes. It has to run
// after each filling of that bar, because FillToolbar puts the plain buttons there. Other resource
// ids need nothing more.
void CMainFrame::OnToolbarReset(int resourceId)
{
    if (resourceId != k2DToolsResource)
        return;
    QToolBar* toolbar = Toolbar(k2DToolsToolbar);
    for (const int id : {kSelectPenType, kSelectGroup, kSelectLayer})
    {
        QAction* button = Command(id);
        // The button can be missing from a customized bar. Then no combo box is made, and
        // ToolbarCombo gives null for that id.
        if (!toolbar->actions().contains(button))
            continue;
        auto* combo = new QComboBox(toolbar);
        combo->setObjectName(IdName(id));
        combo->setToolTip(button->text());
        combo->setEditable(false);
        if (id == kSelectPenType)
        {
            combo->setFixedWidth(kPenComboWidth);
            for (const int text : {kCut, kCrease})
                if (const std::optional<std::string> item = LoadJov3DString(text))
                    combo->addItem(QString::fromStdString(*item));
            // The list is empty when the language has neither text, and -1 is Qt's index for no
            // selection.
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        }
        else
        {
            combo->setFixedWidth(kGroupComboWidth);
        }
        // The combo box goes in ahead of the button before the button is taken off, and so
        // inherits its place. With the button removed first, insertWidget would have no position
        // to go by.
        QAction* inPlace = toolbar->insertWidget(button, combo);
        inPlace->setObjectName(IdName(id));
        // SaveLayout writes the data of each action, so the combo box is recorded under the same
        // command id as the button it replaced and comes back at the next start.
        inPlace->setData(id);
        toolbar->removeAction(button);
        m_combos[id] = combo;
    }
}

// The pen types are kept, as their entries are fixed when the combo box is made. The group and
// layer lists are emptied to be filled again.
void CMainFrame::ResetMenuBar()
{
    CreateMenus();
    for (const int id : {kSelectGroup, kSelectLayer})
        if (QComboBox* combo = ToolbarCombo(id))
            combo->clear();
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("59393");
    m_messagePane = new QLabel(Text(kReady), bar);
    m_messagePane->setObjectName("0");
    // The stretch of 1 gives the message the width that the indicators leave over.
    bar->addWidget(m_messagePane, 1);
    const std::pair<int, const char*> indicators[] = {{59137, "CAP"}, {59138, "NUM"}, {59139, "SCRL"}};
    for (const auto& [id, text] : indicators)
    {
        auto* indicator = new QLabel(bar);
        indicator->setObjectName(IdName(id));
        indicator->setToolTip(text);
        bar->addPermanentWidget(indicator);
    }
    QAction* toggle = Command(59393);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, bar, &QWidget::setVisible);
}

bool CMainFrame::CreatePanes()
{
    // The object name is what saveState and restoreState know a pane by, as with the toolbars, and
    // m_panes is what Pane() searches.
    auto place = [this](QDockWidget* pane, int id, const char* windowName) {
        pane->setObjectName(IdName(id));
        pane->setAccessibleName(windowName);
        m_panes[id] = pane;
    };
    auto* model = new CModelViewBar(Text(221), this);
    place(model, kModelPane, "Model explorer");
    auto* filter = new C2DFilterPane(Text(232), this);
    place(filter, kFilterPane, "2D filter pane");
    filter->FollowMdiArea(m_mdiArea);
    // The pane gets a lookup and not the combo boxes themselves, because SetToolbarButtons deletes
    // and remakes those of the 2D toolbar, and a kept pointer would then lead nowhere.
    filter->SetToolbarComboLookup([this](int id) { return ToolbarCombo(id); });
    m_logPane = new CLogPane(Text(236), this);
    m_logPane->setObjectName(IdName(kLogPane));
    m_logPane->setAccessibleName("Log console");
    m_panes[kLogPane] = m_logPane;

    for (QDockWidget* pane :
         {static_cast<QDockWidget*>(model), static_cast<QDockWidget*>(filter), static_cast<QDockWidget*>(m_logPane)})
        pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::LeftDockWidgetArea, model);
    addDockWidget(Qt::LeftDockWidgetArea, filter);
    addDockWidget(Qt::BottomDockWidgetArea, m_logPane);
    // Hidden before the toggles below are set from the panes' state, so the log console's item
    // starts unchecked.
    m_logPane->hide();
    resizeDocks({static_cast<QDockWidget*>(model), static_cast<QDockWidget*>(filter)}, {kPaneWidth, kPaneWidth},
                Qt::Horizontal);

    // The View menu's items show and hide their panes, and follow the panes' own close buttons.
    for (const auto& [id, pane] : {std::pair<int, QDockWidget*>{kModelPane, model}, {kLogPane, m_logPane}})
    {
        // The window id of these two panes is also the id of the command that toggles them, so
        // both ids need a row in CommandSpecs.
        QAction* toggle = Command(id);
        toggle->setCheckable(true);
        // Asks isHidden and not isVisible, because the frame itself is not shown yet and isVisible
        // would be false for both panes.
        toggle->setChecked(!pane->isHidden());
        connect(toggle, &QAction::toggled, pane, &QWidget::setVisible);
        // The two connections form a circle. It comes to rest by itself, because toggled is
        // emitted only when the state really changes.
        connect(pane->toggleViewAction(), &QAction::toggled, toggle, &QAction::setChecked);
    }
    return true;
}

void CMainFrame::ShowWithStoredPlacement()
{
    const QByteArray placement = QSettings().value(kPlacementKey).toByteArray();
    // restoreGeometry checks the record's signature and size itself and refuses anything else.
    if (placement.isEmpty() || !restoreGeometry(placement))
    {
        setWindowState(Qt::WindowNoState);
        // A first start: most of the screen, and never less than the toolbars need where the
        // screen has that room.
        if (const QScreen* shown = screen())
        {
            const QRect available = shown->availableGeometry();
            // The minimum is applied before the limit of the screen, so the limit wins. An
            // available area of 1920 by 1040 gives 1536 by 832. One of 1366 by 768 gives 1093 by
            // 614, is raised to 1280 by 800 and then cut to 1280 by 768.
            const QSize size = (available.size() * kDefaultScreenShare)
                                   .expandedTo(QSize(kFirstStartWidth, kFirstStartHeight))
                                   .boundedTo(available.size());
            resize(size);
            move(available.center() - QPoint(size.width() / 2, size.height() / 2));
        }
    }
    show();
}

void CMainFrame::SavePlacement()
{
    // A window closed minimised comes back normal: what is kept is its normal or maximised form.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    QSettings settings;
    // saveGeometry keeps the normal rectangle beside the maximised state, so a window closed
    // maximised still has its normal size to go back to in the next run.
    settings.setValue(kPlacementKey, saveGeometry());
    settings.sync();
}

// Exit in the File menu comes through here too, as it is connected to close(). Placement and
// layout are written after the guard has agreed, so a cancelled close leaves the settings as they
// were.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Each modified design is asked about first; Cancel keeps the program running.
    if (m_closeGuard && !m_closeGuard())
    {
        event->ignore();
        return;
    }
    SavePlacement();
    SaveLayout();
    QMainWindow::closeEvent(event);
}

void CMainFrame::SetCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

// The test for an empty list also keeps OnTileVertically from dividing by zero.
bool CMainFrame::CanTileVertically() const { return m_mdiArea != nullptr && !m_mdiArea->subWindowList().isEmpty(); }

// Switches between tabs and windows side by side. The windows are laid out in the order of their
// creation, so a window's place does not depend on which one was active last.
void CMainFrame::OnTileVertically()
{
    if (!CanTileVertically())
        return;
    if (m_mdiArea->viewMode() == QMdiArea::SubWindowView)
    {
        // A second time: back to one tab group, the active window in front.
        m_mdiArea->setViewMode(QMdiArea::TabbedView);
        if (QMdiSubWindow* active = m_mdiArea->activeSubWindow())
            active->showMaximized();
        return;
    }
    m_mdiArea->setViewMode(QMdiArea::SubWindowView);
    // The windows side by side, each the area's full height.
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    // Measured after the change of mode, because the tab bar of the tabbed view takes room from
    // the viewport.
    const QRect area = m_mdiArea->viewport()->rect();
    // A whole-number division: three windows in an area 1000 wide get 333 each, at 0, 333 and 666,
    // and one column of pixels is left over at the right.
    const int width = area.width() / static_cast<int>(windows.size());
    int x = 0;
    for (QMdiSubWindow* window : windows)
    {
        // The windows come maximised from the tabbed view and have to leave that state before a
        // geometry of their own can hold.
        window->showNormal();
        window->setGeometry(x, 0, width, area.height());
        x += width;
    }
}

// Tells the view mode alone, so it stays true when the user has moved the windows about or closed
// them all.
bool CMainFrame::IsTiledVertically() const
{
    return m_mdiArea != nullptr && m_mdiArea->viewMode() == QMdiArea::SubWindowView;
}

void CMainFrame::OnWindowsDialog()
{
    if (m_mdiArea == nullptr)
        return;
    QDialog dialog(this);
    dialog.setObjectName("32907");
    dialog.setWindowTitle(Plain(Caption(32907)));
    auto* list = new QListWidget(&dialog);
    list->setObjectName("windows");
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    for (QMdiSubWindow* window : windows)
        list->addItem(window->windowTitle());
    // Without an active window indexOf gives -1, which leaves the list without a current row.
    list->setCurrentRow(static_cast<int>(windows.indexOf(m_mdiArea->activeSubWindow())));
    auto* activate = new QPushButton(TextOr(412, "&Activate"), &dialog);
    activate->setObjectName("activate");
    auto* closeWindow = new QPushButton(TextOr(413, "&Close window"), &dialog);
    closeWindow->setObjectName("close");
    auto* done = new QPushButton(TextOr(414, "OK"), &dialog);
    connect(activate, &QPushButton::clicked, &dialog, [&] {
        const int row = list->currentRow();
        if (row >= 0 && row < windows.size())
            m_mdiArea->setActiveSubWindow(windows[row]);
        dialog.accept();
    });
    // A double click presses the Activate button, so both ways run the same handler.
    connect(list, &QListWidget::itemDoubleClicked, activate, &QPushButton::click);
    connect(closeWindow, &QPushButton::clicked, &dialog, [&] {
        const int row = list->currentRow();
        if (row >= 0 && row < windows.size() && windows[row]->close())
        {
            delete list->takeItem(row);
            list->setCurrentRow(-1);
        }
    });
    connect(done, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {activate, closeWindow, done})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    CJov3DDocManager::RunModal(dialog);
}

// Moves among the document windows of the MDI area, starting over at the ends, and not among the
// dock panes that Pane() returns.
void CMainFrame::OnNextPane(bool next)
{
    if (m_mdiArea == nullptr)
        return;
    if (next)
        m_mdiArea->activateNextSubWindow();
    else
        m_mdiArea->activatePreviousSubWindow();
}

void CMainFrame::OnPrintSetup()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    CJov3DDocManager::RunModal(dialog);
}

// True means that the user accepted the dialog and the painter finished its work. A null picture
// and a cancelled dialog give false without a message, while a printer that does not start is
// reported here, so a caller need not show anything for false.
bool CMainFrame::PrintPicture(const QImage& picture)
{
    if (picture.isNull())
        return false;
    QPrintDialog dialog(m_printer.get(), this);
    if (CJov3DDocManager::RunModal(dialog) != QDialog::Accepted)
        return false;
    QPainter painter;
    if (!painter.begin(m_printer.get()))
    {
        CJov3DMessages::Get().ShowMessage(TranslateJov3DText("The printer could not be started."),
                                          CJov3DMessages::Buttons::Ok);
        return false;
    }
    // The picture as large as the page allows, its proportions kept, centred.
    const QRect page = painter.viewport();
    // A picture of 1000 by 500 on a page of 2000 by 3000 grows to 2000 by 1000. The target below
    // then starts 1000 down from the top, half of the height left over.
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.x() + (page.width() - size.width()) / 2, page.y() + (page.height() - size.height()) / 2,
                       size.width(), size.height());
    painter.drawImage(target, picture);
    return painter.end();
}

void CMainFrame::UpdateStatusText(const std::string& text)
{
    if (m_messagePane == nullptr)
        return;
    // An empty text means that there is nothing to tell, and brings the ready text back.
    const QString shown = text.empty() ? Text(kReady) : QString::fromStdString(text);
    // Every mouse move of a view tells the same text again. Repainting the pane paints every
    // widget of the window waiting for a paint, the 3D view's whole scene among them, and the
    // window's own paint follows anyway: only a new text is worth it, at once, so that it shows
    // during long work that keeps the events waiting.
    if (shown == m_messagePane->text())
        return;
    m_messagePane->setText(shown);
    m_messagePane->repaint();
}

QString CMainFrame::StatusText() const { return m_messagePane ? m_messagePane->text() : QString(); }

// A path stored in the settings goes before the built one and is returned as it stands. Whether
// the file exists is left to OnHelp.
std::filesystem::path CMainFrame::HelpFilePath() const
{
    const QString stored = QSettings().value(kHelpFileKey).toString();
    if (!stored.isEmpty())
        return stored.toStdString();
    std::string abbreviation = LanguageIds::Abbreviation(m_currentLanguage);
    if (abbreviation.empty())
        abbreviation = "ENU";
    const std::string name = m_programFile.stem().string() + "_" + abbreviation + ".pdf";
    // With the program at /opt/app/bin/Prog.exe and no abbreviation known for the language, this
    // gives /opt/app/Doc/Prog_ENU.pdf. The ".." is resolved in the text alone, without a look at
    // the disk, so the message about a missing file can show a plain path.
    return (m_programFile.parent_path() / ".." / "Doc" / name).lexically_normal();
}

void CMainFrame::SetDocumentOpener(std::function<bool(const std::filesystem::path&)> opener)
{
    m_openDocument = std::move(opener);
}

void CMainFrame::OnHelp()
{
    const std::filesystem::path path = HelpFilePath();
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
    {
        m_openDocument(path);
        return;
    }
    CJov3DMessages::Get().ShowMessage(FormatJov3DString(kHelpMissing, path.string()), CJov3DMessages::Buttons::Ok);
}

// A program named in the settings goes before the one expected beside the executable. The result
// is not needed here, because LaunchProgram itself shows a message for a missing file and logs a
// failed start.
void CMainFrame::OnRemoteSupport()
{
    QString program = QSettings().value(kNetViewerKey).toString();
    if (program.isEmpty())
        program = QString::fromStdString((m_programFile.parent_path() / kNetViewerProgram).string());
    LaunchProgram(program.toStdString(), std::string());
}

std::vector<QAction*> CMainFrame::Commands() const
{
    std::vector<QAction*> actions;
    for (const auto& [id, action] : m_commands)
        (void)id, actions.push_back(action);
    return actions;
}

// The bars of the table come first in its order, then the user toolbars. The range test in the
// second loop keeps the table's bars from being listed twice, so the ids of the two kinds must not
// overlap.
std::vector<QToolBar*> CMainFrame::Toolbars() const
{
    std::vector<QToolBar*> toolbars;
    for (const ToolbarSpec& spec : ToolbarSpecs())
        if (QToolBar* toolbar = Toolbar(spec.windowId))
            toolbars.push_back(toolbar);
    for (const auto& [id, toolbar] : m_toolbars)
        if (id >= kFirstUserToolbar && id <= kLastUserToolbar)
            toolbars.push_back(toolbar);
    return toolbars;
}

void CMainFrame::OnCustomize()
{
    CDlgCustomize dialog(*this);
    CJov3DDocManager::RunModal(dialog);
}

// Gives null for an id without a row in CommandSpecs. CreateMenus and RestoreLayout leave such an
// id out.
QAction* CMainFrame::Command(int id) const
{
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

QToolBar* CMainFrame::Toolbar(int windowId) const
{
    const auto found = m_toolbars.find(windowId);
    return found == m_toolbars.end() ? nullptr : found->second;
}

// Gives null while the command is not on the 2D toolbar. The pointer is good only until that bar's
// buttons are set again, so it should be asked for anew at each use.
QComboBox* CMainFrame::ToolbarCombo(int commandId) const
{
    const auto found = m_combos.find(commandId);
    return found == m_combos.end() ? nullptr : found->second;
}

QDockWidget* CMainFrame::Pane(int windowId) const
{
    const auto found = m_panes.find(windowId);
    return found == m_panes.end() ? nullptr : found->second;
}

// A user toolbar has no row and gets zero. SetToolbarButtons passes the result on to
// OnToolbarReset, which acts for the 2D toolbar alone.
int CMainFrame::ToolbarResource(int windowId)
{
    for (const ToolbarSpec& spec : ToolbarSpecs())
        if (spec.windowId == windowId)
            return spec.resourceId;
    return 0;
}

// The id has to be free, or the bar it already names would drop out of m_toolbars; both callers
// check this. An empty title is replaced by a numbered one, so the third id of the range gives
// "Custom 3". The menus are not rebuilt here, which lets RestoreLayout make several bars and
// rebuild once.
QToolBar* CMainFrame::MakeUserToolbar(int id, const QString& title)
{
    auto* toolbar = new QToolBar(title.isEmpty() ? Jov3DTr("Custom %1").arg(id - kFirstUserToolbar + 1) : title, this);
    toolbar->setObjectName(IdName(id));
    toolbar->setIconSize(QSize(24, 24));
    toolbar->setToolButtonStyle(m_captionsShown ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, toolbar);
    m_toolbars[id] = toolbar;
    return toolbar;
}

void CMainFrame::SetToolbarButtons(int windowId, const std::vector<int>& buttons)
{
    QToolBar* toolbar = Toolbar(windowId);
    if (toolbar == nullptr)
        return;
    // The combo boxes put in place of buttons go with their actions; the buttons come back.
    std::vector<QAction*> inPlace;
    // Gathered before the bar is filled, because clear() takes these actions off it and they could
    // not be found there afterwards.
    for (QAction* action : toolbar->actions())
        if (qobject_cast<QWidgetAction*>(action))
            inPlace.push_back(action);
    // The entries leave the map before the combo boxes are deleted, so ToolbarCombo cannot hand
    // out a dead pointer.
    if (windowId == k2DToolsToolbar)
        for (const int id : {kSelectPenType, kSelectGroup, kSelectLayer})
            m_combos.erase(id);
    FillToolbar(toolbar, buttons);
    // A QWidgetAction deletes its widget along with itself, so the old combo boxes end here. The
    // group and layer boxes that OnToolbarReset then makes start empty.
    qDeleteAll(inPlace);
    OnToolbarReset(ToolbarResource(windowId));
}

void CMainFrame::SaveLayout()
{
    QSettings settings;
    settings.setValue(kLayoutKey, saveState(kLayoutVersion));
    settings.beginGroup(kToolbarGroup);
    // The old records go first, or a user toolbar deleted in this run would be made again at the
    // next start. The setting for the captions is a plain key and not a child group, so it
    // survives.
    for (const QString& group : settings.childGroups())
        settings.remove(group);
    // Bars are written whether or not they were changed, and the stored list then goes before the
    // table. A button newly added to ToolbarSpecs therefore does not appear for a user with a
    // record until that toolbar is reset.
    for (const auto& [id, toolbar] : m_toolbars)
    {
        QStringList buttons;
        for (const QAction* action : toolbar->actions())
            buttons << (action->isSeparator() ? QString("0") : IdName(action->data().toInt()));
        settings.setValue(IdName(id) + "/Buttons", buttons);
        if (id >= kFirstUserToolbar && id <= kLastUserToolbar)
            settings.setValue(IdName(id) + "/Title", toolbar->windowTitle());
    }
    settings.endGroup();
    settings.sync();
}

// Works in three steps whose order counts: the user toolbars are made, the bars are filled, and
// Qt's state puts them in place. restoreState can only place bars that exist, so it comes last.
void CMainFrame::RestoreLayout()
{
    QSettings settings;
    settings.beginGroup(kToolbarGroup);
    const QStringList groups = settings.childGroups();
    // The user toolbars in their window ids' order, so that each takes its own id again.
    std::map<int, QString> userToolbars;
    for (const QString& group : groups)
        if (const int id = group.toInt(); id >= kFirstUserToolbar && id <= kLastUserToolbar)
            userToolbars[id] = settings.value(group + "/Title").toString();
    for (const auto& [id, title] : userToolbars)
        if (m_toolbars.count(id) == 0)
            MakeUserToolbar(id, title);
    for (const QString& group : groups)
    {
        const int id = group.toInt();
        if (Toolbar(id) == nullptr || !settings.contains(group + "/Buttons"))
            continue;
        // A command this program no longer has is left out; a separator stays.
        std::vector<int> buttons;
        for (const QString& button : settings.value(group + "/Buttons").toStringList())
        {
            bool number = false;
            const int command = button.toInt(&number);
            // A stored list of "57600", "0", "99999" and "x" gives New and a separator: no command
            // has the id 99999, and "x" fails the conversion although its value would be zero like
            // a separator's.
            if (number && (command == kSeparator || Command(command) != nullptr))
                buttons.push_back(command);
        }
        SetToolbarButtons(id, buttons);
    }
    // kLayoutKey is a full path of its own, so the group has to be left before it is read, or it
    // would be looked for below Toolbars.
    settings.endGroup();
    // restoreState checks the record itself and leaves the layout as made when it is not one.
    restoreState(settings.value(kLayoutKey).toByteArray(), kLayoutVersion);
    // The menus were made before these toolbars existed, so the Toolbars submenu does not list
    // them yet.
    if (!userToolbars.empty())
        CreateMenus();
}

// Takes the bars back to the tables and the panes to where OnCreate put them. The user toolbars go
// first, then the others get their built-in buttons, and m_madeLayout puts everything in place.
// Shortcuts, captions and the look are settings of their own and stay.
void CMainFrame::ResetLayout()
{
    for (int id = kFirstUserToolbar; id <= kLastUserToolbar; ++id)
        if (QToolBar* toolbar = Toolbar(id))
        {
            removeToolBar(toolbar);
            // Leaves the map before the bar is deleted, so Toolbar() cannot return a dead pointer.
            m_toolbars.erase(id);
            delete toolbar;
        }
    for (const ToolbarSpec& spec : ToolbarSpecs())
        SetToolbarButtons(spec.windowId, spec.buttons);
    restoreState(m_madeLayout, kLayoutVersion);
    QSettings settings;
    settings.remove(kLayoutKey);
    settings.beginGroup(kToolbarGroup);
    for (const QString& group : settings.childGroups())
        settings.remove(group);
    settings.endGroup();
    // Comes last, so that the new Toolbars submenu is built without the deleted bars.
    CreateMenus();
}

// Qt calls this for the context menu of the toolbars and docks. The base class gives null when it
// has nothing to list, and an own menu is made then, so that Customize is still offered.
QMenu* CMainFrame::createPopupMenu()
{
    QMenu* menu = QMainWindow::createPopupMenu();
    if (menu == nullptr)
        menu = new QMenu(this);
    menu->setObjectName("202");
    menu->addSeparator();
    menu->addAction(Command(32887));
    return menu;
}

namespace
{
// The value is what the settings keep, so an existing row must not change its number. Two rows can
// share a style and differ in the palette, as the two Fusion rows do.
struct LookSpec
{
    int value;
    const char* style;
    bool dark;
    int textNumber;
    const char* text;
};

// The looks every build offers; the platform's further Qt styles follow from 220 on.
constexpr LookSpec kLooks[] = {
    {210, "Windows", false, 416, "Windows classic"},
    {215, "Fusion", false, 417, "Fusion"},
    {216, "Fusion", true, 418, "Fusion, dark"},
};
// Has to stay above the values in kLooks, or one number would stand for two looks. The numbers
// from 217 to 219 are still free for fixed ones.
constexpr int kFirstPlatformLook = 220;

// The platform's styles beyond the fixed ones, by name order, so that a value keeps its style
// while the same styles are installed.
QStringList PlatformStyles()
{
    QStringList styles;
    for (const QString& key : QStyleFactory::keys())
    {
        bool fixed = false;
        for (const LookSpec& look : kLooks)
            fixed = fixed || key.compare(look.style, Qt::CaseInsensitive) == 0;
        if (!fixed)
            styles << key;
    }
    // A style's number is its place in this list. With Fusion, Windows and windowsvista installed,
    // the first two have fixed rows and windowsvista becomes 220; a further style sorted ahead of
    // it would move it to 221.
    styles.sort(Qt::CaseInsensitive);
    return styles;
}

QPalette DarkPalette()
{
    QPalette palette;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), disabled(127, 127, 127);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, disabled);
    // setColor without a group sets the role for all groups, so the disabled shade has to come
    // after the calls above or they would overwrite it.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}
} // namespace

// Offers only looks whose style is installed, under the same numbers that SetApplicationLook
// takes, so a choice from the menu finds its style again.
std::vector<std::pair<int, QString>> CMainFrame::ApplicationLooks()
{
    std::vector<std::pair<int, QString>> looks;
    const QStringList available = QStyleFactory::keys();
    for (const LookSpec& look : kLooks)
        if (available.contains(look.style, Qt::CaseInsensitive))
            looks.emplace_back(look.value, TextOr(look.textNumber, look.text));
    const QStringList styles = PlatformStyles();
    for (int i = 0; i < styles.size(); ++i)
        looks.emplace_back(kFirstPlatformLook + i, styles[i]);
    return looks;
}

// Looks among the fixed rows and then among the platform's styles. A value that fits neither
// becomes the default look, so a setting for a style that is no longer installed still gives a
// usable window. With two platform styles, 221 is the second of them, while 222 finds nothing and
// becomes 215.
void CMainFrame::SetApplicationLook(int look)
{
    QString style;
    bool dark = false;
    for (const LookSpec& spec : kLooks)
        if (spec.value == look && QStyleFactory::keys().contains(spec.style, Qt::CaseInsensitive))
            style = spec.style, dark = spec.dark;
    if (const QStringList styles = PlatformStyles();
        look >= kFirstPlatformLook && look - kFirstPlatformLook < styles.size())
        style = styles[look - kFirstPlatformLook];
    if (style.isEmpty())
    {
        look = kDefaultLook;
        style = "Fusion";
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (QStyle* made = QStyleFactory::create(style))
    {
        QApplication::setStyle(made);
        // The palette follows the style, since a new style can bring a palette of its own. Setting
        // the standard one for a light look is also what removes the dark colours. The application
        // owns the style from setStyle on, and it is still alive here.
        QApplication::setPalette(dark ? DarkPalette() : made->standardPalette());
    }
    QApplication::restoreOverrideCursor();
    m_applicationLook = look;
    // The items are found by name, because CreateMenus makes new ones at each rebuild and keeps no
    // pointers to them. setChecked emits toggled and not triggered, so this does not call
    // SetApplicationLook again.
    for (QAction* choice : findChildren<QAction*>(QRegularExpression("^look\\d+$")))
        choice->setChecked(choice->objectName() == QString("look%1").arg(look));
    // Written only when it changes: a start that shows nothing, as the command list, writes nothing.
    QSettings settings;
    if (settings.value(kLookKey, kDefaultLook).toInt() != look)
        settings.setValue(kLookKey, look);
}

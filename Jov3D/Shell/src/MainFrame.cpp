#include <Jov3DShell/MainFrame.h>

#include <Jov3D/Jov3DStrings.h>
#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/LanguageIds.h>
#include <Jov3DShell/LaunchProgram.h>

#include <Jov3D/Jov3DMessages.h>
#include <Jov3DPanes/2DFilterPane.h>
#include <Jov3DPanes/ModelViewBar.h>
#include <Jov3DWidgets/ColourPopup.h>
#include <Jov3DWidgets/ListCtrlLog.h>
#include <Jov3DWidgets/PreferencePages.h>
#include <Jov3DViews/Jov3DView.h>

#include <QAction>
#include <QCloseEvent>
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
constexpr int kSeparator = 0;

struct CommandSpec
{
    int id;
    const char* text;
    std::array<const char*, 2> shortcuts; // null where there is none
};

// Every command the frame's menus, toolbars and accelerators carry, with its accelerators.
const std::vector<CommandSpec>& Commands()
{
    static const std::vector<CommandSpec> commands = {
        {57600, "&New", {"Ctrl+N"}},
        {57601, "&Open...", {"Ctrl+O"}},
        {57603, "&Save", {"Ctrl+S"}},
        {57604, "Save &As...", {}},
        {57607, "&Print...", {"Ctrl+P"}},
        {57606, "P&rint Setup...", {}},
        {57616, "Recent File", {}},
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

struct ToolbarSpec
{
    int windowId;
    int resourceId;
    int titleString;
    std::vector<int> buttons; // command ids, kSeparator between groups
};

// The six toolbars in the order they are made and docked.
// clang-format off
const std::vector<ToolbarSpec>& Toolbars()
{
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

const ToolbarSpec* FindToolbar(int resourceId)
{
    for (const ToolbarSpec& spec : Toolbars())
        if (spec.resourceId == resourceId)
            return &spec;
    return nullptr;
}

QString Text(int number) { return QString::fromStdString(LoadJov3DString(number).value_or(std::string())); }
QString IdName(int id) { return QString::number(id); }

constexpr const char* kPlacementKey = "MainFrame/WP";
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
} // namespace

CMainFrame::CMainFrame(std::filesystem::path programFile, uint16_t currentLanguage, QWidget* parent)
    : QMainWindow(parent), m_programFile(std::move(programFile)), m_currentLanguage(currentLanguage),
      m_openDocument([](const std::filesystem::path& path) {
          return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
      })
{
    setObjectName("128");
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

bool CMainFrame::OnCreate(const std::string& internalName)
{
    if (m_themeSupport.Load())
        m_themeSupport.OpenThemeData(this);
    CreateCommands();
    CreateMenus();
    if (!CreateToolbars())
        return false;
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
    return true;
}

void CMainFrame::CreateCommands()
{
    for (const CommandSpec& spec : Commands())
    {
        auto* action = new QAction(QString::fromUtf8(spec.text), this);
        action->setObjectName(IdName(spec.id));
        QList<QKeySequence> keys;
        for (const char* key : spec.shortcuts)
            if (key != nullptr)
                keys << QKeySequence(QString::fromLatin1(key));
        action->setShortcuts(keys);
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
            for (QWidget* widget : findChildren<QWidget*>())
                if (auto* view = dynamic_cast<CJov3DView*>(widget))
                    view->LoadBackground(true);
        };
        TreePropSheet::CTreePropSheet sheet("Settings", this);
        PreferencePages::AddPages(sheet);
        sheet.exec();
        CPPageBackground::BackgroundChanged() = nullptr;
    });
    // Commands of other windows wait for them, and the framework's customise dialog has no
    // counterpart here.
    Command(57616)->setEnabled(false);
    Command(32887)->setEnabled(false);
}

void CMainFrame::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("128");
    bar->clear();
    QMenu* file = bar->addMenu("&File");
    for (const int id : {57600, 57601, 57603, 57604})
        file->addAction(Command(id));
    file->addSeparator();
    file->addAction(Command(57607));
    file->addAction(Command(57606));
    file->addSeparator();
    file->addAction(Command(57616));
    file->addSeparator();
    file->addAction(Command(57602));
    file->addAction(Command(57665));

    QMenu* view = bar->addMenu("&View");
    QMenu* toolbars = view->addMenu("&Toolbars");
    toolbars->setObjectName("32909");
    for (const ToolbarSpec& spec : Toolbars())
        if (QToolBar* toolbar = Toolbar(spec.windowId))
            toolbars->addAction(toolbar->toggleViewAction());
    view->addAction(Command(59393));
    view->addAction(Command(32888));

    QMenu* tools = bar->addMenu("&Tools");
    // The language list follows the language files beside the program each time the menu opens.
    connect(tools, &QMenu::aboutToShow, this, [this] {
        if (CJov3DApp* app = CJov3DApp::Get())
            app->BuildLanguageMenu(Command(CJov3DApp::kLanguagesCommand));
    });
    for (const int id : {32788, 32880, 32887})
        tools->addAction(Command(id));
    QMenu* help = bar->addMenu("&Help");
    help->addAction(Command(57664));
}

bool CMainFrame::CreateToolbars()
{
    for (const ToolbarSpec& spec : Toolbars())
    {
        auto* toolbar = new QToolBar(this);
        toolbar->setObjectName(IdName(spec.windowId));
        toolbar->setIconSize(QSize(24, 24));
        if (const QString title = Text(spec.titleString); !title.isEmpty())
            toolbar->setWindowTitle(title);
        addToolBar(Qt::TopToolBarArea, toolbar);
        m_toolbars[spec.windowId] = toolbar;
        FillToolbar(toolbar, spec.buttons);
        OnToolbarReset(spec.resourceId);
    }
    return true;
}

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
    const ToolbarSpec* spec = FindToolbar(resourceId);
    if (spec == nullptr)
        return;
    QToolBar* toolbar = Toolbar(spec->windowId);
    // The combo boxes put in place of buttons go with their actions; the buttons come back.
    std::vector<QAction*> inPlace;
    for (QAction* action : toolbar->actions())
        if (qobject_cast<QWidgetAction*>(action))
            inPlace.push_back(action);
    if (spec->windowId == k2DToolsToolbar)
        for (const int id : {kSelectPenType, kSelectGroup, kSelectLayer})
            m_combos.erase(id);
    FillToolbar(toolbar, spec->buttons);
    qDeleteAll(inPlace);
    OnToolbarReset(resourceId);
}

void CMainFrame::OnToolbarReset(int resourceId)
{
    if (resourceId != k2DToolsResource)
        return;
    QToolBar* toolbar = Toolbar(k2DToolsToolbar);
    for (const int id : {kSelectPenType, kSelectGroup, kSelectLayer})
    {
        QAction* button = Command(id);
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
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        }
        else
        {
            combo->setFixedWidth(kGroupComboWidth);
        }
        QAction* inPlace = toolbar->insertWidget(button, combo);
        inPlace->setObjectName(IdName(id));
        toolbar->removeAction(button);
        m_combos[id] = combo;
    }
}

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
    m_logPane->hide();
    resizeDocks({static_cast<QDockWidget*>(model), static_cast<QDockWidget*>(filter)}, {kPaneWidth, kPaneWidth},
                Qt::Horizontal);

    QAction* toggle = Command(32888);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, model, &QWidget::setVisible);
    connect(model->toggleViewAction(), &QAction::toggled, toggle, &QAction::setChecked);
    return true;
}

void CMainFrame::ShowWithStoredPlacement()
{
    const QByteArray placement = QSettings().value(kPlacementKey).toByteArray();
    // restoreGeometry checks the record's signature and size itself and refuses anything else.
    if (placement.isEmpty() || !restoreGeometry(placement))
    {
        setWindowState(Qt::WindowNoState);
        if (const QScreen* shown = screen())
            resize(shown->availableGeometry().size() * kDefaultScreenShare);
    }
    show();
}

void CMainFrame::SavePlacement()
{
    // A window closed minimised comes back normal: what is kept is its normal or maximised form.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    QSettings settings;
    settings.setValue(kPlacementKey, saveGeometry());
    settings.sync();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    SavePlacement();
    QMainWindow::closeEvent(event);
}

void CMainFrame::UpdateStatusText(const std::string& text)
{
    if (m_messagePane == nullptr)
        return;
    m_messagePane->setText(text.empty() ? Text(kReady) : QString::fromStdString(text));
    m_messagePane->repaint();
}

QString CMainFrame::StatusText() const { return m_messagePane ? m_messagePane->text() : QString(); }

std::filesystem::path CMainFrame::HelpFilePath() const
{
    const QString stored = QSettings().value(kHelpFileKey).toString();
    if (!stored.isEmpty())
        return stored.toStdString();
    std::string abbreviation = Jov3DLanguages::Abbreviation(m_currentLanguage);
    if (abbreviation.empty())
        abbreviation = "ENU";
    const std::string name = m_programFile.stem().string() + "_" + abbreviation + ".pdf";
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

void CMainFrame::OnRemoteSupport()
{
    QString program = QSettings().value(kNetViewerKey).toString();
    if (program.isEmpty())
        program = QString::fromStdString((m_programFile.parent_path() / kNetViewerProgram).string());
    LaunchProgram(program.toStdString(), std::string());
}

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

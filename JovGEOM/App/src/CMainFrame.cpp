/*
 * Builds the application's main window around one QAction per command id, which Command() makes on
 * first request and which menus, bars, shortcuts and handlers then share, so a change of state or
 * text shows wherever the command stands. OnCreate does the building after construction: status
 * bar, menus, then bars, since the menus leave behind the submenu that the bars' switches join. A
 * timer then recomputes the command states from the mode flags, the view and the document.
 * Opening, saving and titles go through the callbacks in m_document, which may be unset, and file
 * dialogs and desktop opening can be replaced by handlers set from outside.
 */
#include <App/CMainFrame.h>

#include <App/AppMenus.h>
#include <App/AppTexts.h>
#include <App/CDlgBarGroup.h>
#include <App/CommandBarCombos.h>
#include <App/CommandGating.h>

#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <DialogWidgets/ApplicationLook.h>
#include <DialogWidgets/FileDialogEx.h>
#include <DialogWidgets/GroupDialogs.h>
#include <Dialogs/PreviewOpenDialog.h>
#include <Services/ProgramProfile.h>
#include <Database/CCurrentSelect.h>
#include <Input/CSAISIE.h>
#include <Shell/CJovGEOMDoc.h>
#include <MenuWidgets/ContextMenus.h>
#include <Database/CurrentBase.h>
#include <App/CJovGEOMView.h>
#include <App/ViewExtraCommands.h>
#include <Profile/CProfile.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/TextFormat.h>
#include <Services/TraceLog.h>
#include <SchemeIcons/SchemeIcon.h>
#include <ShellWidgets/CEnhStatusBar.h>

#include <QAction>
#include <QKeySequence>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QByteArray>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <dlfcn.h>
#include <algorithm>
#include <array>
#include <sstream>
#include <iterator>
#include <vector>

namespace
{
// Indexed by pane number. CreateStatusBar sets widths from pane 1 on, so the first entry is never
// read; it keeps the index equal to the pane number.
constexpr int kPaneWidths[CMainFrame::kPaneCount] = {0, 150, 40, 40, 40, 50, 20, 20};
constexpr int kReadOnlyTitle = 231;
constexpr int kDialogBarName = 252;
constexpr int kMissingFile = 314;
constexpr int kNoCloseInPreview = 3080;
constexpr int kDigitizerTitle = 3026;
constexpr int kDigitizerSetup = 3028;
// Used both as the command's id and as the number of its text, see CreateMenuBar.
constexpr int kDigitizerCommand = 140;
constexpr int kDigitizerSetupCommand = 33231;
constexpr int kMenuAnchor = 33089;
constexpr int kExtraMenu = 141;
constexpr int kExitCommand = 57665;
constexpr int kShortcutsCommand = 33645;
// All of these open the same guide through OnHelp.
constexpr int kHelpCommands[] = {57667, 57669, 57670, 57671};
constexpr int kNoBrowserForGuide = 62412;
constexpr int kDesktopQueryMs = 10000;
constexpr const char* kReportFunction = "Rapport";

// One toolbar of the frame: its name text, where it docks, its resource, whether it starts
// hidden, and whether it docks to the right of the bar made before it (else on a row of its own).
struct ToolbarPlacement
{
    int name;
    Qt::ToolBarArea area;
    int resource;
    bool hidden;
    bool rightOfPrevious;
};
// The order matters: rightOfPrevious refers to the entry just above, and the bar switches in the
// menu follow the same order. For example 515 shares the row of 253, while 167 starts a new one.
constexpr ToolbarPlacement kBars[] = {
    {235, Qt::TopToolBarArea, 253, false, false},   {236, Qt::TopToolBarArea, 515, false, true},
    {237, Qt::LeftToolBarArea, 257, false, false},  {238, Qt::TopToolBarArea, 167, true, false},
    {239, Qt::TopToolBarArea, 255, true, false},    {240, Qt::TopToolBarArea, 140, false, false},
    {241, Qt::TopToolBarArea, 148, false, true},    {242, Qt::TopToolBarArea, 371, true, false},
    {243, Qt::TopToolBarArea, 367, true, false},    {244, Qt::TopToolBarArea, 395, true, false},
    {245, Qt::TopToolBarArea, 433, true, false},    {246, Qt::TopToolBarArea, 474, true, false},
    {247, Qt::TopToolBarArea, 501, true, false},    {248, Qt::BottomToolBarArea, 256, false, false},
    {249, Qt::BottomToolBarArea, 254, false, true}, {250, Qt::TopToolBarArea, 247, true, false},
    {251, Qt::BottomToolBarArea, 517, false, true}, {324, Qt::TopToolBarArea, 544, true, false},
};

// The commands the bars show as boxes and fields of their own, not as buttons.
bool IsBarControl(int id)
{
    // CreateToolbars and BuiltInBarButtons both skip these ids when they walk the command table;
    // CreateFields and CreateAttributeCombos make their widgets instead. An id added here needs
    // its widget made there, or it shows nowhere.
    return id == CMainFrame::kLayerCombo || id == CMainFrame::kGroupCombo || id == CMainFrame::kPenCombo ||
           id == CMainFrame::kDirectionField || id == CMainFrame::kDimensionField;
}

// Also the position just behind the bar switches in their menu, where CreateToolbars puts the
// dialog bar's switch.
constexpr int kBarCount = static_cast<int>(std::size(kBars));

// Returned by reference so that the constructor can set the pointer and the destructor clear it.
CMainFrame*& Instance()
{
    static CMainFrame* frame = nullptr;
    return frame;
}

// Whether the desktop names a program for the type: openUrl answers true as soon as xdg-open
// starts, which then fails alone when no program takes the type. Unknown (no xdg-mime, no answer)
// counts as yes, for the desktop to try.
bool DesktopOpensType(const QString& mimeType)
{
    // xdg-open falls back on the browser the variable names.
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // False both when the time runs out and when the program could not be started; either way the
    // answer is unknown and counts as yes.
    if (!process.waitForFinished(kDesktopQueryMs))
    {
        // The child is ended and waited for before the QProcess goes out of scope, as a QProcess
        // must not be destroyed while its program runs.
        process.kill();
        process.waitForFinished();
        return true;
    }
    // xdg-mime prints the name of the default program, so blank output means that no program takes
    // the type.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           !process.readAllStandardOutput().trimmed().isEmpty();
}

// An empty function means that OpenWithDesktop uses the real desktop.
CMainFrame::DesktopOpener& Opener()
{
    static CMainFrame::DesktopOpener opener;
    return opener;
}

// An empty function means that ShowFileDialog shows a dialog of its own.
CMainFrame::FileDialog& Dialog()
{
    static CMainFrame::FileDialog dialog;
    return dialog;
}

// The profile section holds the entries File1 to File9, newest first.
constexpr const char* kRecentSection = "Recent File List";
constexpr int kRecentFiles = 9;

QString Text(int number) { return QString::fromStdString(LanguageLibrary::GetText(number)); }

// The icon of a command-table name: the desktop theme's icon when the table names one and the
// theme has it, else our line drawing, rendered at the sizes menus and bars ask for; either one
// lightened on a dark colour scheme.
QIcon TableIcon(const std::string& name, const std::string& theme)
{
    QIcon icon;
    if (!name.empty())
    {
        QSvgRenderer renderer(QString(":/JovGEOMApp/icons/%1.svg").arg(QString::fromStdString(name)));
        if (renderer.isValid())
            for (int size : {16, 22, 24, 32, 48})
            {
                QPixmap pixmap(size, size);
                // A new pixmap's content is undefined, so it is cleared before the drawing goes on
                // top.
                pixmap.fill(Qt::transparent);
                QPainter painter(&pixmap);
                renderer.render(&painter);
                // Painting must end before the pixmap is copied into the icon.
                painter.end();
                icon.addPixmap(pixmap);
            }
    }
    // The theme lookup gets our drawing as its fallback, so a theme without the icon still yields
    // one.
    return SchemeFollowingIcon(theme.empty() ? icon : QIcon::fromTheme(QString::fromStdString(theme), icon));
}

// The menu of the menu bar that holds the action, searched through submenus too.
QMenu* MenuHolding(QAction* action)
{
    // An action lists every object it was added to, bars and the frame itself included; the cast
    // keeps the menus, and the first one found wins. Null means that no menu shows the action.
    for (QObject* holder : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return menu;
    return nullptr;
}
} // namespace

// Native, DXF, CF2, HPGL, EPS, Illustrator, PDF, DDES2, metafile, DWG and the view's picture.
const CMainFrame::ExportFormat CMainFrame::kExportFormats[11] = {
    {61950, 1}, {61951, 2}, {61952, 3}, {61953, 4},  {61954, 5},  {61955, 6},
    {61956, 7}, {61957, 8}, {61958, 9}, {61959, 10}, {61960, 15},
};

// Only names and registers the frame; its widgets come with OnCreate. A frame made later takes
// over what Get() returns.
CMainFrame::CMainFrame(QWidget* parent) : CPersistentFrame(parent)
{
    setObjectName("JovGEOMMainFrame");
    Instance() = this;
}

CMainFrame::~CMainFrame()
{
    // A field that loses the focus while the widgets go would reach a frame that is gone.
    for (const auto& [command, edit] : m_fields)
        edit->disconnect(this);
    // The database outlives the frame's listeners; it must not call them once they are gone.
    for (CSuperBaseListener* listener : GetDatabaseListeners())
        if (CSuperBase* database = listener->GetSuperBase())
            database->RemoveListener(listener);
    // The registrations are withdrawn only while they still point to this frame, so that a newer
    // frame keeps its own.
    if (GetDocumentFrame() == this)
        SetDocumentFrame(nullptr);
    // Null when OnCreate never got as far as a status bar, in which case no target was set either.
    if (m_statusBar != nullptr)
        SetStatusBarTarget(nullptr);
    if (Instance() == this)
        Instance() = nullptr;
}

CMainFrame* CMainFrame::Get() { return Instance(); }

// Returns false when a part could not be made, and the steps after it are then skipped: no timer,
// no layout, and the frame is not set as the document frame.
bool CMainFrame::OnCreate()
{
    if (!CreateStatusBar())
    {
        TraceLog("Echec à la creation :Status bar\n");
        return false;
    }
    CreateMenuBar();
    if (!CreateToolbars())
        return false;
    ApplyStoredApplicationLook();
    for (int id : kHelpCommands)
        connect(Command(id), &QAction::triggered, this, [this] { OnHelp(); });
    connect(Command(kNewGroup), &QAction::triggered, this, [this] { OnNewAttribute(0); });
    connect(Command(kNewLayer), &QAction::triggered, this, [this] { OnNewAttribute(1); });
    connect(Command(kReport), &QAction::triggered, this, [this] { OnReport(); });
    connect(Command(kExitCommand), &QAction::triggered, this, [this] { close(); });
    // Does nothing unless a command is waiting for input; otherwise it asks the input loop to end
    // as cancelled.
    connect(Command(kEndCommand), &QAction::triggered, this, [] {
        if (InputLoopRunning != 0)
            RequestInputCancel();
    });
    // The format entries preselect their format in the one Export dialog, which the document runs.
    for (const ExportFormat& format : kExportFormats)
        connect(Command(format.command), &QAction::triggered, this, [this, index = format.filterIndex] {
            // The filter index must be in the profile before the trigger, because trigger() runs
            // the export handlers at once. The index is not the table position: the eleventh
            // entry, 61960, stores 15.
            GetProgramProfile().WriteProfileInt("FILES", "EXPORTFILTRE", index);
            Command(kExportCommand)->trigger();
        });
    for (int i = 0; i < kRecentFiles; ++i)
        connect(Command(kFirstRecentFile + i), &QAction::triggered, this, [this, i] {
            // The list is read again at the click, so an entry whose position no longer exists
            // does nothing.
            const std::vector<std::string> files = GetRecentFiles();
            if (static_cast<std::size_t>(i) < files.size() && m_document.openDocument)
                m_document.openDocument(files[i]);
        });
    // Called for its side effect: the action now exists in m_commands, and the update passes reach
    // it.
    Command(kNothing);
    // The plug-in's presence is looked up once: loading a library at every update would run its
    // start-up code several times a second.
    if (void* plugin = OpenDataSystemLibrary())
    {
        // UpdateCommandStates enables the report command from this flag, so a plug-in installed
        // while the window is open is not noticed until the next start.
        m_reportPluginPresent = true;
        ::dlclose(plugin);
    }

    m_updateTimer = new QTimer(this);
    m_updateTimer->setObjectName(QString::number(kUpdateTimer));
    m_updateTimer->setInterval(kUpdateMilliseconds);
    connect(m_updateTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            UpdateCommandStates();
    });
    m_updateTimer->start();
    // Taken after the bars stand in their built-in places and before the user's layout is loaded.
    // Any later, ResetCommandBars would bring back the user's layout instead.
    m_builtInLayout = saveState().toBase64().toStdString();
    connect(Command(kCustomizeBars), &QAction::triggered, this, [this] { OnCustomizeBars(); });
    LoadCommandBarLayout();
    // The drawing view takes this place once it is built.
    auto* placeholder = new QWidget(this);
    placeholder->setObjectName("DrawingViewPlaceholder");
    setCentralWidget(placeholder);
    SetDocumentFrame(this);
    // Sets the states now, so that the window doesn't wait for the first timer tick.
    UpdateCommandStates();
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    auto* bar = new CEnhStatusBar(this);
    bar->setObjectName(QString::number(kStatusBarId));
    // On failure m_statusBar stays null, which the destructor relies on, and OnCreate gives up.
    if (!bar->Create(CEnhStatusBar::kProgress, 1, -1))
    {
        delete bar;
        return false;
    }
    bar->SetIndicators(kPaneCount);
    for (int pane = 1; pane < kPaneCount; ++pane)
        bar->SetPaneWidth(pane, kPaneWidths[pane]);
    setStatusBar(bar);
    m_statusBar = bar;
    SetStatusBarTarget(bar);
    return true;
}

// The key "-" names the top level of the command table. Each of its entries is taken as a submenu,
// without a look at its kind, and must name a menu that FindMenu knows, since the result is
// dereferenced.
void CMainFrame::CreateMenuBar()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("Menu Bar");
    const CommandCatalogue& table = CommandCatalogue::Get();
    for (const CommandCatalogue::Entry& entry : table.MenuEntries("-"))
    {
        QMenu* menu = bar->addMenu(Text(table.FindMenu(entry.submenu)->title));
        menu->setObjectName(QString::fromStdString("menu_" + entry.submenu));
        m_menus[entry.submenu] = menu;
        FillMenuFromTable(menu, entry.submenu);
    }
    // Every keyed command works from the window, whether or not a menu shows it.
    for (const auto& [id, placement] : table.Placements())
        if (!placement.key.empty())
            addAction(Command(id));
    QAction* anchor = Command(kMenuAnchor);
    // With no menu holding the anchor there is no place for the tablet's submenu or the extra
    // entries, and both are left out.
    QMenu* holder = MenuHolding(anchor);
    if (holder == nullptr)
        return;
    // The tablet's commands stand in the menus already when the table places them.
    if (GetProgramProfile().GetProfileInt("TABLE", "DG", 0) == 1 && MenuHolding(Command(kDigitizerCommand)) == nullptr)
    {
        auto* digitizer = new QMenu(Text(kDigitizerTitle), holder);
        QAction* table = Command(kDigitizerCommand);
        // Replaces any caption that DecorateCommand took from the table.
        table->setText(Text(kDigitizerCommand));
        QAction* setup = Command(kDigitizerSetupCommand);
        setup->setText(Text(kDigitizerSetup));
        digitizer->addAction(table);
        digitizer->addAction(setup);
        // Both inserts go in front of the anchor, so the menu reads submenu, separator, anchor.
        holder->insertMenu(anchor, digitizer);
        holder->insertSeparator(anchor);
    }
    InsertMenuFromResource(holder, kExtraMenu, kMenuAnchor);
}

// Calls itself for each nested submenu, so the table must not let a menu contain itself, directly
// or through others. Every menu made is also entered in m_menus under its key, where Menu() finds
// it; a key placed twice keeps the menu made last.
void CMainFrame::FillMenuFromTable(QMenu* menu, const std::string& key)
{
    const CommandCatalogue& table = CommandCatalogue::Get();
    for (const CommandCatalogue::Entry& entry : table.MenuEntries(key))
        switch (entry.kind)
        {
        case CommandCatalogue::Entry::Command:
            menu->addAction(Command(entry.id));
            break;
        case CommandCatalogue::Entry::Separator:
            menu->addSeparator();
            break;
        case CommandCatalogue::Entry::Submenu:
        {
            QMenu* submenu = menu->addMenu(Text(table.FindMenu(entry.submenu)->title));
            submenu->setObjectName(QString::fromStdString("menu_" + entry.submenu));
            m_menus[entry.submenu] = submenu;
            FillMenuFromTable(submenu, entry.submenu);
            break;
        }
        case CommandCatalogue::Entry::RecentFiles:
            // The entries follow the profile's list each time the menu opens.
            FillRecentFiles(menu);
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillRecentFiles(menu); });
            break;
        case CommandCatalogue::Entry::BarSwitches:
            // The bars are made after the menus: their switches join once they stand.
            m_barSwitchMenu = menu;
            break;
        }
}

// Takes the nine shared actions out of the menu and adds back as many as the profile lists.
// Removing an action doesn't delete it, as the frame owns it. The entries are appended, so after a
// refill they stand at the menu's end.
void CMainFrame::FillRecentFiles(QMenu* menu)
{
    for (int i = 0; i < kRecentFiles; ++i)
        menu->removeAction(Command(kFirstRecentFile + i));
    const std::vector<std::string> files = GetRecentFiles();
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        QAction* action = Command(kFirstRecentFile + static_cast<int>(i));
        // The number is the entry's keyboard mnemonic: the second file, /work/box, reads "&2
        // /work/box" and opens with the 2 key while the menu shows.
        action->setText(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(files[i])));
        action->setStatusTip(QString::fromStdString(files[i]));
        menu->addAction(action);
    }
}

// Null when no menu was made for the key.
QMenu* CMainFrame::Menu(const std::string& key) const
{
    const auto found = m_menus.find(key);
    return found != m_menus.end() ? found->second : nullptr;
}

// Fills in caption, status line, icon and shortcut of a newly made action. A command without a
// caption keeps an empty text until a caller sets one, as FillRecentFiles does. One without a
// placement in the table gets no icon, shortcut or tooltip here.
void CMainFrame::DecorateCommand(int id)
{
    QAction* action = Command(id);
    const QString caption = QString::fromStdString(CommandCaption(id));
    if (!caption.isEmpty())
    {
        action->setText(caption);
        action->setStatusTip(QString::fromStdString(CommandPrompt(id)));
    }
    const CommandCatalogue::Placement* placement = CommandCatalogue::Get().FindPlacement(id);
    if (placement == nullptr)
        return;
    const QIcon icon = TableIcon(placement->icon, placement->theme);
    if (!icon.isNull())
        action->setIcon(icon);
    if (!placement->key.empty())
    {
        // The table writes its keys in Qt's portable form, which doesn't depend on language or
        // platform; only the tooltip shows the native form.
        const QKeySequence key(QString::fromStdString(placement->key), QKeySequence::PortableText);
        action->setShortcut(key);
        action->setToolTip(caption + " (" + key.toString(QKeySequence::NativeText) + ")");
    }
    else
        action->setToolTip(caption);
}

bool CMainFrame::CreateToolbars()
{
    const CommandCatalogue& table = CommandCatalogue::Get();
    QToolBar* previous = nullptr;
    for (const ToolbarPlacement& placement : kBars)
    {
        auto* bar = new QToolBar(Text(placement.name), this);
        bar->setObjectName(QString::number(placement.resource));
        // A break starts a new row in that area. The first bar needs none, as nothing stands
        // before it.
        if (previous != nullptr && !placement.rightOfPrevious)
            addToolBarBreak(placement.area);
        addToolBar(placement.area, bar);
        m_toolbars[placement.resource] = bar;
        if (placement.resource == kCurrentValuesToolbar)
            CreateFields(bar);
        if (placement.resource == kAttributesToolbar)
            CreateAttributeCombos(bar);
        // Counted before the table's buttons are added, so it holds just the boxes and fields at
        // the front of the bar: four actions from CreateFields (two captions, two edits), three
        // from CreateAttributeCombos, and zero for a bar without controls.
        m_barControlCount[placement.resource] = static_cast<int>(bar->actions().size());
        std::vector<std::pair<int32_t, QIcon>> icons;
        for (const CommandCatalogue::Entry& entry : table.BarEntries(placement.resource))
        {
            if (entry.kind == CommandCatalogue::Entry::Separator)
                bar->addSeparator();
            else if (!IsBarControl(entry.id))
            {
                // Command() has already set the icon by the time it returns, so it can be copied
                // into the list below.
                QAction* action = Command(entry.id);
                bar->addAction(action);
                icons.emplace_back(entry.id, action->icon());
            }
        }
        // The view's right-click menu shows the icons its commands have on the bars.
        SetToolbarIcons(placement.resource, std::move(icons));
        bar->setVisible(!placement.hidden);
        previous = bar;
    }
    // The direction and dimension fields lead their row: a row that is too short gives the room
    // to its bars in their order, so the fields show whole and the bars after them move buttons
    // into their extension menus (text beside the icons makes those bars longer than a window).
    insertToolBar(m_toolbars[kAttributesToolbar], m_toolbars[kCurrentValuesToolbar]);
    if (m_barSwitchMenu != nullptr)
    {
        // Remembered before anything is inserted, so that the switches go in front of it in table
        // order. In an empty menu it is null, and insertAction then appends.
        QAction* first = m_barSwitchMenu->actions().value(0);
        for (const ToolbarPlacement& placement : kBars)
            m_barSwitchMenu->insertAction(first, m_toolbars[placement.resource]->toggleViewAction());
    }
    // The dialog bar holds the group bar; it docks on every side, floats, and starts hidden.
    auto* dialogBar = new QDockWidget(Text(kDialogBarName), this);
    dialogBar->setObjectName(QString::number(kDialogBar));
    dialogBar->setAllowedAreas(Qt::AllDockWidgetAreas);
    dialogBar->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                           QDockWidget::DockWidgetClosable);
    m_groupBar = new CDlgBarGroup(dialogBar);
    dialogBar->setWidget(m_groupBar);
    addDockWidget(Qt::RightDockWidgetArea, dialogBar);
    dialogBar->hide();
    // The bar switches now fill the positions 0 to kBarCount - 1, so the action at kBarCount is
    // the first one behind them. With nothing there, value() gives null and the switch is
    // appended.
    if (m_barSwitchMenu != nullptr)
        m_barSwitchMenu->insertAction(m_barSwitchMenu->actions().value(kBarCount), dialogBar->toggleViewAction());
    return true;
}

// Adds a caption and an edit for each imposed value and enters the edit in m_fields, from which
// Field(), the state update and the destructor work.
void CMainFrame::CreateFields(QToolBar* bar)
{
    const std::pair<int, const char*> fields[] = {{kDirectionField, "Dir"}, {kDimensionField, "Dim"}};
    for (const auto& [command, caption] : fields)
    {
        bar->addWidget(new QLabel(caption, bar));
        auto* edit = new QLineEdit(bar);
        edit->setObjectName(QString::number(command));
        edit->setFixedWidth(80);
        edit->setToolTip(command == kDirectionField ? "Direction" : "Dimension");
        bar->addWidget(edit);
        // The signal comes on Enter and on loss of focus, so the handler can run although the text
        // has not changed. The command is copied into the lambda, as the loop variable is gone by
        // then.
        connect(edit, &QLineEdit::editingFinished, this, [this, command = command] { OnFieldEntered(command); });
        m_fields[command] = edit;
    }
}

void CMainFrame::CreateAttributeCombos(QToolBar* bar)
{
    m_layerCombo = new CComboBoxNiv(bar);
    m_layerCombo->setObjectName(QString::number(kLayerCombo));
    m_groupCombo = new CComboBoxGroup(bar);
    m_groupCombo->setObjectName(QString::number(kGroupCombo));
    m_penCombo = new CComboBoxPen(bar);
    m_penCombo->setObjectName(QString::number(kPenCombo));
    // The pen may have been set before the box existed; SetCurrentPen kept it in m_currentPen.
    m_penCombo->setCurrentIndex(m_currentPen);
    bar->addWidget(m_layerCombo);
    bar->addWidget(m_groupCombo);
    bar->addWidget(m_penCombo);
    // The activated signal comes from a user's choice, not from setCurrentIndex, so SetCurrentPen
    // can move the box without calling back into OnPenComboExecuted.
    connect(m_layerCombo, &QComboBox::activated, this, [this] { OnLayerComboExecuted(); });
    connect(m_groupCombo, &QComboBox::activated, this, [this] { OnGroupComboExecuted(); });
    connect(m_penCombo, &QComboBox::activated, this, [this] { OnPenComboExecuted(); });
}

// Leaves out the ones not yet made, so it can be called at any stage. The casts are needed because
// the three classes share the listener as a base, and a null pointer stays null through them.
std::vector<CSuperBaseListener*> CMainFrame::GetDatabaseListeners()
{
    std::vector<CSuperBaseListener*> listeners;
    for (CSuperBaseListener* listener :
         {static_cast<CSuperBaseListener*>(m_groupBar), static_cast<CSuperBaseListener*>(m_groupCombo),
          static_cast<CSuperBaseListener*>(m_layerCombo)})
        if (listener != nullptr)
            listeners.push_back(listener);
    return listeners;
}

// Sets the value and the box but doesn't tell the view; only a choice made in the box does that.
void CMainFrame::SetCurrentPen(int8_t pen)
{
    m_currentPen = pen;
    if (m_penCombo != nullptr)
        m_penCombo->setCurrentIndex(pen);
}

void CMainFrame::OnLayerComboExecuted()
{
    // The call to the view names no layer, unlike the pen's, so the box must carry out its choice
    // first.
    m_layerCombo->OnExecute();
    if (m_view != nullptr)
        OnCurrentLayerChanged(*m_view);
}

void CMainFrame::OnGroupComboExecuted()
{
    m_groupCombo->OnExecute();
    if (m_view != nullptr)
        OnCurrentGroupChanged(*m_view);
}

void CMainFrame::OnPenComboExecuted()
{
    // The position in the box is the pen number itself, here as in SetCurrentPen, so the box must
    // list its pens in number order from 0.
    m_currentPen = static_cast<int8_t>(m_penCombo->currentIndex());
    if (m_view != nullptr)
        OnCurrentPenChanged(*m_view, m_currentPen);
}

// Stores the typed value for later updates and passes it on to the view, if there is one. The text
// itself stays until the field loses the focus; UpdateCommandStates then rewrites it from the
// stored value. The command must be one that CreateFields made, as the edit is used without a
// test.
void CMainFrame::OnFieldEntered(int command)
{
    QLineEdit* edit = Field(command);
    const float value = static_cast<float>(ParseLeadingReal(edit->text().toStdString()));
    if (command == kDirectionField)
        m_imposedDirection = value;
    else
        m_imposedDimension = value;
    if (m_view != nullptr)
    {
        if (command == kDirectionField)
            FollowDirectionField(*m_view, value);
        else
            FollowDimensionField(*m_view, value);
    }
}

// Never returns null: an id asked for the first time gets a new action, owned by the frame. Asking
// is therefore not a test of whether a command exists.
QAction* CMainFrame::Command(int id)
{
    // A reference into the map, so the assignment below stores the new action there.
    QAction*& action = m_commands[id];
    if (action == nullptr)
    {
        action = new QAction(this);
        action->setObjectName(QString("cmd%1").arg(id));
        action->setData(id);
        // Must come after the pointer is stored. DecorateCommand calls Command() with the same id,
        // which now finds the action; with the entry still null the two would call each other
        // without end.
        DecorateCommand(id);
    }
    return action;
}

// Null for a resource that is not one of the frame's bars.
QToolBar* CMainFrame::Toolbar(int resourceId) const
{
    const auto found = m_toolbars.find(resourceId);
    return found != m_toolbars.end() ? found->second : nullptr;
}

QLineEdit* CMainFrame::Field(int command) const
{
    const auto found = m_fields.find(command);
    return found != m_fields.end() ? found->second : nullptr;
}

// Shows the value at once through the state update, except in a field that has the focus. Unlike
// an entry by hand, it doesn't tell the view.
void CMainFrame::SetImposedDirection(float value)
{
    m_imposedDirection = value;
    UpdateCommandStates();
}

void CMainFrame::SetImposedDimension(float value)
{
    m_imposedDimension = value;
    UpdateCommandStates();
}

// Gives 0 when the database has no current layer.
int CMainFrame::GetCurrentLayerId() const
{
    const JovLayer* layer = BddSupprGetBase()->GetCurrentLayer();
    return layer != nullptr ? layer->GetId() : 0;
}

void CMainFrame::SetCurrentLayerId(int id)
{
    // Only the low eight bits count: 300 selects layer 44, and 256 selects layer 0.
    BddSupprGetBase()->SetCurrentLayer(static_cast<uint8_t>(id & 0xFF), nullptr);
}

// Gives 0 when the database has no current group.
int CMainFrame::GetCurrentGroupId() const
{
    const JovGroup* group = BddSupprGetBase()->GetCurrentGroup();
    return group != nullptr ? group->GetId() : 0;
}

void CMainFrame::SetCurrentGroupId(int id)
{
    // Cut to eight bits like the layer's id, so 257 selects group 1.
    BddSupprGetBase()->SetCurrentGroup(static_cast<uint8_t>(id & 0xFF), nullptr);
}

// Runs at every timer tick and after an imposed value changes. The passes go from general to
// specific and a later one overrides an earlier one: mode flags, fixed conditions, the view, then
// the document. Moving a pass changes who has the last word.
void CMainFrame::UpdateCommandStates()
{
    int32_t count = 0;
    const CommandGate* gates = CommandGates(count);
    // A command is enabled while its mode flag is clear and disabled while the flag is set.
    for (int32_t i = 0; i < count; ++i)
        Command(gates[i].command)->setEnabled(IsModeFlagClear(gates[i].modeEntry) != 0);
    // Disabled only when both flags are set; one clear flag is enough.
    Command(32982)->setEnabled(IsModeFlagClear(93) != 0 || IsModeFlagClear(154) != 0);
    const bool selection = CurSel.GetCount() > 0;
    Command(32885)->setEnabled(selection);
    Command(32964)->setEnabled(selection);
    Command(33260)->setEnabled(TempCopySaved == 1 || AutomaticSaveDone == 1);
    Command(kReport)->setEnabled(m_reportPluginPresent);
    Command(33710)->setEnabled(true);
    if (m_view != nullptr)
        for (int id : m_view->Commands().UpdateIds())
        {
            ViewCommandState state;
            // The view starts from the state the earlier passes left, so it can keep it or change
            // it.
            state.enabled = Command(id)->isEnabled();
            // False means that the view has no say on this command, and the action stays as it
            // was.
            if (!m_view->UpdateCommand(id, state))
                continue;
            QAction* action = Command(id);
            action->setEnabled(state.enabled);
            // A command is made checkable here but never made plain again, so a view that reports
            // it checkable once leaves it so.
            if (state.checkable)
            {
                action->setCheckable(true);
                action->setChecked(state.checked);
            }
        }
    // The callback returns whether it decides on the command and gives the state through its
    // second argument, which starts as true. It is asked about every command made so far.
    if (m_document.updateCommand)
        for (const auto& [id, action] : m_commands)
            if (bool enabled = true; m_document.updateCommand(id, enabled))
                action->setEnabled(enabled);
    // After the document's pass, because the format entries copy the final state of the Export
    // command that they trigger.
    for (const ExportFormat& format : kExportFormats)
        Command(format.command)->setEnabled(Command(kExportCommand)->isEnabled());
    // A field being typed in is left alone; otherwise each tick would overwrite the half-typed
    // value.
    for (const auto& [command, edit] : m_fields)
        if (!edit->hasFocus())
            edit->setText(QString::fromStdString(
                FixedText(command == kDirectionField ? m_imposedDirection : m_imposedDimension, 0, 3)));
}

// Null only forgets the view; the central widget stays in place. Call it once per view: a second
// call with the same view connects its commands again, and each would then run twice.
void CMainFrame::SetView(CJovGEOMView* view)
{
    m_view = view;
    if (view == nullptr)
        return;
    // The main window takes ownership of the view and disposes of the widget that stood there, the
    // placeholder the first time.
    setCentralWidget(view);
    // The view is the connection's context object, so the connections end when the view is
    // destroyed.
    for (int id : view->Commands().Ids())
        connect(Command(id), &QAction::triggered, view, [view, id] { view->ExecuteCommand(id); });
}

DocumentView* CMainFrame::GetActiveView() { return m_view; }

// A read-only document gets the title text made for it. Otherwise a document "box" shows as "box -
// " and the application's name, and a document without a title shows the application's name alone.
void CMainFrame::UpdateFrameTitle()
{
    const QString application = QCoreApplication::applicationName();
    if (m_document.readOnly && m_document.readOnly())
    {
        const std::string title = m_document.title ? m_document.title() : std::string();
        setWindowTitle(QString::fromStdString(AppText(kReadOnlyTitle, {title})));
        return;
    }
    const std::string title = m_document.title ? m_document.title() : std::string();
    setWindowTitle(title.empty() ? application : QString::fromStdString(title) + " - " + application);
}

// Kind 0 adds a group, any other kind a layer, and the new one becomes current. When the database
// returns null for the name, the current one stays.
void CMainFrame::OnNewAttribute(int kind)
{
    CDlgInsertNewGroup dialog(this);
    dialog.kind = kind;
    dialog.database = BddSupprGetBase();
    if (dialog.DoModal() != IDOK)
        return;
    if (kind == 0)
    {
        if (const JovGroup* group = dialog.database->AddNewGroup(dialog.name))
            SetCurrentGroupId(group->GetId());
    }
    else if (const JovLayer* layer = dialog.database->AddNewLayer(dialog.name))
        SetCurrentLayerId(layer->GetId());
}

// For "ESP" it looks for JovGEOM_ESP.html, then JovGEOM_ENU.html. The returned path may name a
// file that does not exist, so callers test it, as OnHelp does.
std::filesystem::path CMainFrame::BuiltHelpFilePath(const std::string& languageAbbreviation)
{
    // The shipped guide of the language, else the English one; a guide found nowhere is named as
    // it would lie beside the program.
    const std::string own = "JovGEOM_" + languageAbbreviation + ".html";
    for (const std::string& name : {own, std::string("JovGEOM_ENU.html")})
        if (const std::string found = Pathes::FindDataFile(name); !found.empty())
            return std::filesystem::u8path(found);
    return std::filesystem::path(Pathes::GetInstallDirectory()) / own;
}

void CMainFrame::OnHelp()
{
    const std::filesystem::path built = BuiltHelpFilePath(m_languageAbbreviation);
    // With the error code, exists() reports a failed lookup as false instead of throwing, and the
    // user gets the message for a file not found.
    std::error_code error;
    if (!std::filesystem::exists(built, error))
    {
        ShowAppMessage(AppText(kMissingFile, {built.string()}), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The profile may name another guide; the one found above is the default.
    const std::string guide = GetProgramProfile().GetProfileString("Settings", "HelpFile", built.string());
    // No browser took the guide: the user is told where it lies, to open it by hand.
    if (!OpenWithDesktop(guide))
        ShowAppMessage(AppText(kNoBrowserForGuide, {guide}), MB_OK | MB_ICONEXCLAMATION);
}

// The dialog is built at the first call and kept as a child of the frame. Closing it only hides
// it, so later calls find it by its object name and show it again. It is not modal, so the drawing
// stays usable beside it.
void CMainFrame::ShowShortcutList()
{
    auto* dialog = findChild<QDialog*>("ShortcutList");
    if (dialog == nullptr)
    {
        dialog = new QDialog(this);
        dialog->setObjectName("ShortcutList");
        dialog->setWindowTitle(Command(kShortcutsCommand)->text());
        auto* list = new QTreeWidget(dialog);
        list->setObjectName("Shortcuts");
        list->setRootIsDecorated(false);
        list->setColumnCount(2);
        list->setHeaderHidden(true);
        std::istringstream lines(ShortcutListText());
        for (std::string line; std::getline(lines, line);)
        {
            // Each line is a key in portable form, a tab and a caption. Without a tab the position
            // is npos: the first substr takes the whole line, and npos + 1 wraps to 0, so the
            // second does too.
            const std::size_t tab = line.find('\t');
            const QKeySequence key(QString::fromStdString(line.substr(0, tab)), QKeySequence::PortableText);
            list->addTopLevelItem(new QTreeWidgetItem(
                {key.toString(QKeySequence::NativeText), QString::fromStdString(line.substr(tab + 1))}));
        }
        list->resizeColumnToContents(0);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
        // The Close button has the reject role, so it reports through rejected.
        connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(list);
        layout->addWidget(buttons);
        dialog->resize(460, 520);
    }
    dialog->show();
    dialog->raise();
}

void CMainFrame::OnReport()
{
    // The same library as the save to the product-data system, found the same way.
    void* plugin = OpenDataSystemLibrary();
    // Once past this test the library is loaded, and each way out below has to close it again.
    if (plugin == nullptr)
        return;
    std::string folder = GetProgramProfile().GetProfileString("Files", "REP TRAVAUX", "");
    // The report function gets the folder with a separator at its end: "/work" becomes "/work/",
    // and "/work/" stays. An empty folder stays empty rather than turning into the root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    // int Rapport(const char* workFolder, char* reportPath, int reportPathSize): non-zero on
    // success with the report's path, zero-terminated, in reportPath.
    using ReportFunction = int (*)(const char*, char*, int);
    auto report = reinterpret_cast<ReportFunction>(::dlsym(plugin, kReportFunction));
    if (report == nullptr)
    {
        ::dlclose(plugin);
        return;
    }
    std::array<char, 4096> path{};
    if (report(folder.c_str(), path.data(), static_cast<int>(path.size())) != 0)
    {
        // A path that fills the whole buffer might come without its end mark; the last byte is
        // forced to zero so that the string ends inside the array.
        path.back() = '\0';
        const std::string written(path.data());
        std::error_code error;
        // Tested with the error code so that an unreadable path counts as no file instead of
        // throwing.
        if (!written.empty() && std::filesystem::is_regular_file(written, error))
        {
            if (m_document.openDocument)
                m_document.openDocument(written);
        }
        else
            ShowAppMessage(AppText(kMissingFile, {written}), MB_OK | MB_ICONQUESTION);
    }
    ::dlclose(plugin);
}

// Names the Qt translation for one of our language abbreviations: "POL" gives qtbase_pl, and an
// abbreviation not in the table gives the English one.
std::string CMainFrame::ToolkitTranslation(const std::string& language)
{
    static const std::pair<const char*, const char*> kTranslations[] = {
        {"JPN", "qtbase_ja"}, {"CHN", "qtbase_zh_CN"}, {"ENU", "qtbase_en"},
        {"ESP", "qtbase_es"}, {"ITA", "qtbase_it"},    {"POL", "qtbase_pl"},
    };
    for (const auto& [abbreviation, translation] : kTranslations)
        if (language == abbreviation)
            return translation;
    return "qtbase_en";
}

// Setting an empty function brings back the real desktop.
void CMainFrame::SetDesktopOpener(DesktopOpener opener) { Opener() = std::move(opener); }

// False means that nothing took the target, and the caller should tell the user, as OnHelp does.
bool CMainFrame::OpenWithDesktop(const std::string& target)
{
    if (Opener())
        return Opener()(target);
    const QString text = QString::fromStdString(target);
    // A target that doesn't start like this is taken as the path of a local file.
    const bool web = text.startsWith("https://");
    if (!DesktopOpensType(web ? QStringLiteral("x-scheme-handler/https")
                              : QMimeDatabase().mimeTypeForFile(text).name()))
        return false;
    return QDesktopServices::openUrl(web ? QUrl(text) : QUrl::fromLocalFile(text));
}

// Setting an empty function brings back the built-in dialogs.
void CMainFrame::SetFileDialog(FileDialog dialog) { Dialog() = std::move(dialog); }

std::string CMainFrame::QtFilter(const std::string& filter) { return QtFileFilter(filter); }

// The handler that was set comes first, then the preview dialog for opening drawings, then the
// desktop's file dialog. Filter numbers count from 1 in both the request and the answer.
FileDialogAnswer CMainFrame::ShowFileDialog(const FileDialogRequest& request)
{
    if (Dialog())
        return Dialog()(request);
    if (PreviewOpenDialog* preview = GetPreviewOpenDialog(); preview && request.open && request.drawings)
        return preview->Run(request, OpenDialogPreview::Drawings);
    const QStringList filters = QString::fromStdString(QtFilter(request.filter)).split(";;", Qt::SkipEmptyParts);
    // A filter number of 0, or one past the list, leaves the choice to the dialog.
    QString selected =
        request.filterIndex > 0 && request.filterIndex <= filters.size() ? filters[request.filterIndex - 1] : QString();
    const QString start = QString::fromStdString((std::filesystem::path(request.folder) / request.name).string());
    const QString title = QString::fromStdString(request.title);
    const QString filter = filters.join(";;");
    // The variable selected goes in as the preselected filter and comes back as the one the user
    // chose.
    QString path = request.open ? QFileDialog::getOpenFileName(this, title, start, filter, &selected)
                                : QFileDialog::getSaveFileName(this, title, start, filter, &selected);
    FileDialogAnswer answer;
    if (path.isEmpty())
        return answer;
    // Applies to saving only, and only to a name without a suffix: "box" with the extension "dxf"
    // becomes "box.dxf", while "box.v2" stays as it is.
    if (!request.open && !request.defaultExtension.empty() && QFileInfo(path).suffix().isEmpty())
        path += "." + QString::fromStdString(request.defaultExtension);
    answer.accepted = true;
    answer.path = path.toStdString();
    // The third filter has index 2 and is answered as 3. One not found gives -1 + 1 = 0, which is
    // raised to 1, so an accepted answer always names a filter.
    answer.filterIndex = std::max(1, static_cast<int>(filters.indexOf(selected)) + 1);
    return answer;
}

// Moves the path to the front: with a, b, c stored, adding c gives c, a, b. Paths are compared as
// plain text, so two spellings of one file are two entries.
void CMainFrame::AddToRecentFileList(const std::string& path)
{
    std::vector<std::string> files = GetRecentFiles();
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    files.insert(files.begin(), path);
    // Cut after the insertion, so that a tenth file pushes out the oldest.
    files.resize(std::min<std::size_t>(files.size(), kRecentFiles));
    Profile::CProfile& profile = GetProgramProfile();
    for (std::size_t i = 0; i < files.size(); ++i)
        profile.WriteProfileString(kRecentSection, "File" + std::to_string(i + 1), files[i]);
}

// Empty entries are skipped, so a position here may differ from the number in the profile. The
// menu and its click handler both count positions in this list, which keeps them in step.
std::vector<std::string> CMainFrame::GetRecentFiles() const
{
    std::vector<std::string> files;
    for (int i = 1; i <= kRecentFiles; ++i)
    {
        const std::string file = GetProgramProfile().GetProfileString(kRecentSection, "File" + std::to_string(i), "");
        if (!file.empty())
            files.push_back(file);
    }
    return files;
}

// Queued, so the caller returns to the event loop before the window closes. The close still passes
// through closeEvent and can be refused there.
void CMainFrame::PostExit() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

// Only asks for a repaint; the current pen stays as it is.
void CMainFrame::RefreshPenControls()
{
    if (m_penCombo != nullptr)
        m_penCombo->update();
    update();
}

std::vector<int> CMainFrame::BarResources() const
{
    std::vector<int> resources;
    for (const ToolbarPlacement& placement : kBars)
        resources.push_back(placement.resource);
    return resources;
}

// Lists the buttons as the command table has them, with 0 for a separator. The boxes and fields
// are left out, as in CreateToolbars, since they are not buttons that can be moved.
std::vector<int32_t> CMainFrame::BuiltInBarButtons(int resource) const
{
    std::vector<int32_t> buttons;
    for (const CommandCatalogue::Entry& entry : CommandCatalogue::Get().BarEntries(resource))
        if (entry.kind == CommandCatalogue::Entry::Separator)
            buttons.push_back(0);
        else if (!IsBarControl(entry.id))
            buttons.push_back(entry.id);
    return buttons;
}

// A resource that is not one of the frame's bars counts as not shown.
bool CMainFrame::BuiltInBarShown(int resource) const
{
    for (const ToolbarPlacement& placement : kBars)
        if (placement.resource == resource)
            return !placement.hidden;
    return false;
}

// Puts back the buttons first, then the places. It needs the layout that OnCreate saved.
void CMainFrame::ResetCommandBars()
{
    for (const ToolbarPlacement& placement : kBars)
        SetBarButtons(placement.resource, BuiltInBarButtons(placement.resource));
    restoreState(QByteArray::fromBase64(QByteArray::fromStdString(m_builtInLayout)));
    // The places came back; the visibility is the table's, whatever the window showed when the
    // places were taken.
    for (const ToolbarPlacement& placement : kBars)
        m_toolbars[placement.resource]->setVisible(BuiltInBarShown(placement.resource));
}

// Only the first local file is opened; the others are ignored, and the result is that of this one
// file.
bool CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            return m_document.openDocument && m_document.openDocument(url.toLocalFile().toStdString());
    return false;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any addresses are accepted while dragging; whether one is a local file is looked at on the
    // drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // A drop that opened nothing is left unaccepted, so the source learns that it was not taken.
    if (OpenDroppedFiles(event->mimeData()->urls()))
        event->acceptProposedAction();
}

// Each test can refuse the close, and their order matters: a running preview or command is dealt
// with before the document is asked about saving, so that question never comes up in the middle of
// a command.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A flag that is not clear means that the print preview is showing.
    if (IsModeFlagClear(kPrintPreviewMode) == 0)
    {
        ShowMessageBox(LanguageLibrary::GetText(kNoCloseInPreview));
        event->ignore();
        return;
    }
    if (InputLoopRunning != 0)
    {
        // The waiting command ends as cancelled; the close comes again once it has.
        RequestInputCancel();
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        event->ignore();
        return;
    }
    // Saved before the document is asked, so the bar layout is kept even when the user then
    // decides not to close.
    SaveCommandBarLayout();
    // Without a callback there is nothing to save, and the window closes.
    if (m_document.saveModified && !m_document.saveModified())
    {
        event->ignore();
        return;
    }
    event->accept();
}

// The command table as a user meets it: the program's window with its menus, bars, icons and
// keys, the command list the program prints, and the table's own rules.
#include "AppFixture.h"

#include <App/AppMenus.h>
#include <App/CJovGEOMApp.h>
#include <App/CMainFrame.h>
#include <App/CJovGEOMView.h>

#include <Database/CBddSeg.h>
#include <LanguageFile/LanguageFile.h>
#include <Services/LanguageLibrary.h>

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPainter>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

using namespace AppTest;

namespace
{
const std::filesystem::path kProgramDir = JOVGEOM_PROGRAM_DIR;

std::set<int32_t> HandledIds()
{
    std::set<int32_t> ids;
    for (const std::vector<int32_t>& part :
         {ViewHandledCommands(), DocumentCommands(), FrameCommands(), ApplicationCommands()})
        ids.insert(part.begin(), part.end());
    return ids;
}

// Whether choosing the action reaches any handler (Qt keeps that question to the object itself).
// The member is named through a derived class, which may name it, and called on the action
// itself: no cast to a type the action is not.
struct ConnectionProbe : QAction
{
    static bool Connected(const QAction* action, const QMetaMethod& signal)
    {
        bool (QObject::*const connected)(const QMetaMethod&) const = &ConnectionProbe::isSignalConnected;
        return (action->*connected)(signal);
    }
};
bool Connected(QAction* action)
{
    return ConnectionProbe::Connected(action, QMetaMethod::fromSignal(&QAction::triggered));
}

// Every action a menu shows, its submenus' included.
void CollectMenuActions(QMenu* menu, std::vector<QAction*>& actions)
{
    for (QAction* action : menu->actions())
        if (action->menu() != nullptr)
            CollectMenuActions(action->menu(), actions);
        else if (!action->isSeparator())
            actions.push_back(action);
}

// The real program, started on a new drawing of its own document.
class CommandWindow : public AppTestBase
{
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        programFile = home.Path() / "bin" / "JovGEOM";
        std::filesystem::create_directories(programFile.parent_path());
        app = std::make_unique<CJovGEOMApp>(programFile, CLanguageLibrary::SystemLanguages{});
        app->SetSplashPause([](int) {});
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->GetMainFrame();
        frame->UpdateCommandStates();
    }
    void TearDown() override
    {
        if (app)
            app->ExitInstance(0);
        app.reset();
        AppTestBase::TearDown();
    }
    std::vector<QAction*> MenuActions() const
    {
        std::vector<QAction*> actions;
        for (QAction* top : frame->menuBar()->actions())
            CollectMenuActions(top->menu(), actions);
        return actions;
    }

    std::filesystem::path programFile;
    std::unique_ptr<CJovGEOMApp> app;
    CMainFrame* frame = nullptr;
};
} // namespace

// Lines that break the rules are reported with their number and left out; the good ones stand.
TEST(CommandTable, BrokenLinesAreReportedAndLeftOut)
{
    struct Case
    {
        const char* line;
        bool accepted;
    };
    const Case cases[] = {
        {"cmd file 100 bar=253 icon=new key=Ctrl+N", true},
        {"cmd nowhere 101", false},               // unknown menu
        {"cmd file 100", false},                  // the same id twice
        {"cmd file 0", false},                    // not an id
        {"cmd file 102 colour=red", false},       // unknown option
        {"cmd file 103 bar=253,x", false},        // a bar that is no number
        {"menu file - 61900", false},             // the same menu twice
        {"menu sub nowhere 61901", false},        // unknown parent
        {"sep -", false},                         // the menu bar takes no separator
        {"none 104", false},                      // a reason is needed
        {"none 105 kept for scripts only", true}, //
        {"barsep 253", true},                     //
        {"frobnicate 1", false},                  // unknown kind
    };
    std::string text = "# a comment\nmenu file - 61900\n";
    for (const Case& c : cases)
        text += std::string(c.line) + "\r\n";
    std::vector<std::string> errors;
    const CommandCatalogue table = CommandCatalogue::Parse(text, &errors);
    int rejected = 0;
    for (const Case& c : cases)
        rejected += c.accepted ? 0 : 1;
    EXPECT_EQ(static_cast<int>(errors.size()), rejected);
    EXPECT_EQ(errors.front().rfind("line 4:", 0), 0u) << errors.front();
    ASSERT_NE(table.FindPlacement(100), nullptr);
    EXPECT_EQ(table.FindPlacement(100)->key, "Ctrl+N");
    EXPECT_EQ(table.FindPlacement(100)->bars, std::vector<int32_t>({253}));
    EXPECT_EQ(table.FindPlacement(101), nullptr);
    EXPECT_EQ(table.Unplaced().at(105), "kept for scripts only");
    EXPECT_EQ(table.BarEntries(253).size(), 2u);
    EXPECT_EQ(table.MenuEntries("-").size(), 1u);
}

// No dead and no unreachable command: every command the view, the document, the frame or the
// application handles has a place (a menu, a bar or a key) or a stated reason, and every place
// names a handled command. The rows whose tool the program lacks are among the reasons.
TEST(CommandTable, EveryHandledCommandIsReachedOrExplained)
{
    const CommandCatalogue& table = CommandCatalogue::Get();
    const std::set<int32_t> handled = HandledIds();
    ASSERT_GT(handled.size(), 300u);
    int reached = 0;
    for (int32_t id : handled)
    {
        const CommandCatalogue::Placement* placement = table.FindPlacement(id);
        const bool placed =
            placement != nullptr && (placement->menu != "-" || !placement->bars.empty() || !placement->key.empty());
        const bool explained = table.Unplaced().count(id) != 0;
        EXPECT_NE(placed, explained) << id
                                     << (placed ? " is placed and also left out" : " is neither placed nor explained");
        reached += placed ? 1 : 0;
    }
    for (const auto& [id, placement] : table.Placements())
        EXPECT_EQ(handled.count(id), 1u) << id << " is placed but nothing handles it";
    for (const auto& [id, reason] : table.Unplaced())
        EXPECT_EQ(handled.count(id), 1u) << id << " is explained but nothing handles it";
    for (int32_t id : ViewCommandsWithoutTool())
        EXPECT_EQ(table.Unplaced().count(id), 1u) << id << " has no tool and must not be offered";
    EXPECT_EQ(static_cast<std::size_t>(reached) + table.Unplaced().size(), handled.size());
    RecordProperty("reached", reached);
    RecordProperty("handled", static_cast<int>(handled.size()));
}

// Every caption, prompt and menu title stands in both language files, and each file carries the
// same numbers for them.
TEST(CommandTable, EveryPlaceHasItsTextsInEveryLanguage)
{
    const CommandCatalogue& table = CommandCatalogue::Get();
    for (const char* language : {"ENU", "FRA"})
    {
        SCOPED_TRACE(language);
        LanguageFile file;
        ASSERT_TRUE(file.Read(kProgramDir / (std::string("JovGEOM") + language + ".lang")));
        for (const CommandCatalogue::Menu& menu : table.Menus())
            EXPECT_NE(file.Find(menu.title), nullptr) << menu.key;
        std::set<int32_t> ids;
        for (const auto& [id, placement] : table.Placements())
            ids.insert(id);
        for (const auto& [id, reason] : table.Unplaced())
            ids.insert(id);
        for (int32_t id : ids)
        {
            const std::string* text = file.Find(id);
            ASSERT_NE(text, nullptr) << id;
            EXPECT_FALSE(text->empty()) << id;
        }
    }
}

// The program lists its commands without a display: one line per command, four fields, every
// command handled and reached or explained, and exit status 0.
TEST(CommandTable, TheProgramListsItsCommandsWithoutADisplay)
{
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                (kProgramDir / "JovGEOM").string() + "' --list-commands";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0);

    std::map<int32_t, std::vector<std::string>> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
    {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u) << line;
        const int32_t id = std::stoi(fields[0]);
        EXPECT_TRUE(lines.emplace(id, fields).second) << "twice: " << id;
    }
    const std::set<int32_t> handled = HandledIds();
    EXPECT_EQ(lines.size(), handled.size());
    struct Expected
    {
        int32_t id;
        const char* caption;
        const char* reach;
    };
    const Expected expected[] = {
        {57604, "Save as...", "File > Save as...; key Ctrl+Shift+S"},
        {32893, "Import...", "File > Import > Import...; bar Standard; key Ctrl+I"},
        {32835, "Fillet", "Modify > Fillet; bar Edit"},
        {32785, "Fit", "View > Fit; bar Zoom; key Ctrl+0"},
        {33361, "Segment of imposed length", "Draw > Imposed length > Segment of imposed length; bar Drawing tools"},
        {33251, "Reference point", "Draw > Imposed length > Reference point; bar Drawing tools"},
        {33626, "Edit a component", "Parametric > Edit a component; bar Formulas"},
    };
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.id);
        ASSERT_EQ(lines.count(e.id), 1u);
        EXPECT_EQ(lines[e.id][1], e.caption);
        EXPECT_EQ(lines[e.id][2], e.reach);
    }
    for (const auto& [id, fields] : lines)
    {
        EXPECT_EQ(fields[3], "handled") << id;
        EXPECT_FALSE(fields[1].empty()) << id;
    }
}

// Every menu item and every button of the window runs a handler, has a caption and a status-bar
// prompt; buttons have an icon and a tooltip. Nothing is left that does nothing when chosen.
TEST_F(CommandWindow, EveryMenuItemAndButtonRunsAHandler)
{
    std::vector<QAction*> items = MenuActions();
    ASSERT_GT(items.size(), 250u);
    std::vector<QAction*> buttons;
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && action->data().isValid())
                buttons.push_back(action);
    ASSERT_GT(buttons.size(), 200u);
    int commands = 0;
    for (QAction* action : items)
    {
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_TRUE(Connected(action));
        EXPECT_FALSE(action->text().isEmpty());
        if (!action->data().isValid())
            continue; // a bar's own show switch
        ++commands;
        const int id = action->data().toInt();
        EXPECT_EQ(action->objectName(), QString("cmd%1").arg(id));
        EXPECT_FALSE(action->statusTip().isEmpty()) << id;
    }
    EXPECT_GT(commands, 250);
    for (QAction* action : buttons)
    {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(Connected(action));
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_FALSE(action->icon().pixmap(24, 24).toImage().isNull());
        EXPECT_FALSE(action->toolTip().isEmpty());
        EXPECT_FALSE(action->statusTip().isEmpty());
    }
    // Pointing at a button shows its prompt in the status bar.
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QAction* fillet = frame->Command(32835);
    QWidget* button = frame->Toolbar(515)->widgetForAction(fillet);
    ASSERT_NE(button, nullptr);
    QTest::mouseMove(button);
    fillet->hover();
    ProcessEvents();
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), "Fillet two entities");
    // Each of the eighteen bars carries buttons or its own boxes.
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        EXPECT_FALSE(bar->actions().isEmpty()) << bar->windowTitle().toStdString();
}

// The menus stand where a die-line designer looks for them.
TEST_F(CommandWindow, TheMenusHoldTheirCommandsInOrder)
{
    QStringList titles;
    for (QAction* top : frame->menuBar()->actions())
        titles << top->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Draw", "&Modify", "Dime&nsion", "&Production", "P&arametric",
                                   "&View", "&Tools", "&Help"}));
    struct Place
    {
        const char* menu;
        int id;
    };
    const Place places[] = {
        {"file", 57604},   {"file.import", 32893}, {"file.export", 32894},   {"file", 57607},  {"file", 57609},
        {"file", 57606},   {"edit", 33413},        {"edit", 57634},          {"draw", 32791},  {"draw", 33018},
        {"modify", 32835}, {"modify", 33065},      {"modify.curves", 33523}, {"dim", 32798},   {"prod.bridges", 33272},
        {"param", 33468},  {"view", 32785},        {"view.filters", 32787},  {"tools", 33175}, {"tools.tablet", 140},
        {"help", 33645},
    };
    for (const Place& place : places)
    {
        SCOPED_TRACE(place.id);
        QMenu* menu = frame->Menu(place.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().contains(frame->Command(place.id)));
    }
    // The bars switch menu carries every bar's switch.
    int switches = 0;
    for (QAction* action : frame->Menu("view.bars")->actions())
        switches += action->isCheckable() && !action->data().isValid() ? 1 : 0;
    EXPECT_EQ(switches, 19);
}

// The keys of the desktop's conventions are on their commands, the menus show them, and a key
// pressed in the window runs the command.
TEST_F(CommandWindow, KeysRunTheirCommandsAndAreListed)
{
    struct Key
    {
        const char* sequence;
        int id;
    };
    const Key keys[] = {
        {"Ctrl+N", 57600},
        {"Ctrl+O", 57601},
        {"Ctrl+S", 57603},
        {"Ctrl+Shift+S", 57604},
        {"Ctrl+Z", 33413},
        {"Ctrl+Y", 33414},
        {"Ctrl+X", 57635},
        {"Ctrl+C", 57634},
        {"Ctrl+V", 33503},
        {"Del", 32842},
        {"Esc", CMainFrame::kEndCommand},
        {"Ctrl+0", 32785},
        {"Ctrl+W", 32771},
        {"Ctrl+P", 57607},
        {"F1", 57667},
    };
    for (const Key& key : keys)
        EXPECT_EQ(frame->Command(key.id)->shortcut(), QKeySequence(key.sequence, QKeySequence::PortableText))
            << key.sequence;

    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ProcessEvents();
    QSignalSpy fit(frame->Command(32785), &QAction::triggered);
    QTest::keyClick(frame, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(fit.count(), 1);
    // Esc asks a waiting command to end.
    InputLoopRunning = 1;
    QTest::keyClick(frame, Qt::Key_Escape);
    EXPECT_EQ(InputCancelRequested, 1);
    InputLoopRunning = 0;
    InputCancelRequested = 0;

    // Help > Keyboard shortcuts lists the same keys.
    frame->Command(CJovGEOMApp::kShortcutsCommand)->trigger();
    auto* dialog = frame->findChild<QDialog*>("ShortcutList");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    auto* list = dialog->findChild<QTreeWidget*>("Shortcuts");
    ASSERT_NE(list, nullptr);
    std::map<QString, QString> shown;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        shown[list->topLevelItem(row)->text(1)] = list->topLevelItem(row)->text(0);
    for (const Key& key : keys)
        EXPECT_EQ(shown[frame->Command(key.id)->text()],
                  QKeySequence(key.sequence, QKeySequence::PortableText).toString(QKeySequence::NativeText))
            << key.sequence;
    dialog->close();
}

// The document's commands that had no way in before run from their actions; Export and its
// format entries wait for a drawing with something in it (the export's update rule), then each
// entry opens the Export dialog on its own format.
TEST_F(CommandWindow, SaveAsImportAndTheExportFormatsAskForTheirFiles)
{
    std::vector<std::string> titles;
    std::vector<int> filters;
    CMainFrame::SetFileDialog([&](const FileDialogRequest& request) {
        titles.push_back(request.title);
        filters.push_back(request.filterIndex);
        return FileDialogAnswer{};
    });
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Command(32894)->isEnabled());
    for (int id : {57604, 32893})
    {
        SCOPED_TRACE(id);
        QAction* action = frame->Command(id);
        frame->UpdateCommandStates();
        ASSERT_TRUE(action->isEnabled());
        const std::size_t before = titles.size();
        action->trigger();
        ProcessEvents();
        EXPECT_EQ(titles.size(), before + 1);
    }
    for (const CMainFrame::ExportFormat& format : CMainFrame::kExportFormats)
        EXPECT_FALSE(frame->Command(format.command)->isEnabled()) << format.command;

    app->GetDocument()->GetDatabase()->AddEntity(new CBddSeg);
    frame->UpdateCommandStates();
    const std::pair<int, int> formats[] = {{61950, 1}, {61951, 2}, {61952, 3}, {61953, 4}, {61957, 8}, {61960, 15}};
    for (const auto& [command, filter] : formats)
    {
        SCOPED_TRACE(command);
        ASSERT_TRUE(frame->Command(command)->isEnabled());
        frame->Command(command)->trigger();
        ProcessEvents();
        ASSERT_FALSE(filters.empty());
        EXPECT_EQ(filters.back(), filter);
    }
    CMainFrame::SetFileDialog(nullptr);
}

// Menus and bars follow the language of the start: French texts once the French file is the
// resource source when the window is made.
TEST(CommandTableLanguage, TheFrenchWindowShowsFrenchMenusAndTooltips)
{
    WidgetApplication();
    LanguageFile french;
    ASSERT_TRUE(french.Read(kProgramDir / "JovGEOMFRA.lang"));
    LanguageLibrary::SetResourceSource(&french);
    {
        CMainFrame frame;
        ASSERT_TRUE(frame.OnCreate());
        QStringList titles;
        for (QAction* top : frame.menuBar()->actions())
            titles << top->text();
        EXPECT_EQ(titles.front(), "&Fichier");
        EXPECT_EQ(titles.back(), "&Aide");
        EXPECT_TRUE(titles.contains(QString::fromUtf8("&\u00c9dition"))) << titles.join(" | ").toStdString();
        EXPECT_EQ(frame.Command(32835)->text(), "Raccordement");
        EXPECT_EQ(frame.Command(32835)->statusTip(), "Raccorder deux entités");
        EXPECT_EQ(frame.Command(57603)->toolTip().toStdString().rfind("Enregistrer (", 0), 0u);
    }
    LanguageLibrary::SetResourceSource(nullptr);
}

// Pictures of the window with a menu open and the bars filled, kept beside the build for people
// to look at (never compared).
TEST_F(CommandWindow, ScreenshotsOfTheMenusAndBars)
{
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        bar->show();
    frame->resize(1500, 950);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    ProcessEvents();
    std::filesystem::create_directories(JOVGEOM_SCREENSHOT_DIR);
    for (const char* key : {"file", "draw", "modify", "view"})
    {
        QMenu* menu = frame->Menu(key);
        ASSERT_NE(menu, nullptr);
        QAction* top = menu->menuAction();
        const QRect at = frame->menuBar()->actionGeometry(top);
        menu->popup(frame->menuBar()->mapToGlobal(at.bottomLeft()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        ProcessEvents();
        QImage picture = frame->grab().toImage();
        QPainter painter(&picture);
        painter.drawPixmap(frame->mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        const std::string file = std::string(JOVGEOM_SCREENSHOT_DIR) + "/menu-" + key + ".png";
        EXPECT_TRUE(picture.save(QString::fromStdString(file)));
        menu->hide();
    }
}

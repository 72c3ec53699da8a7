/*
 * Drives a real main frame over a bare database with no document behind it, and reads the outcome
 * from the widgets, the database, the message boxes and the stored profile. The fixture attaches
 * the database, creates the frame and plugs in hooks that answer for the document, so a test can
 * count or refuse a save, or record the paths opened. Command states are recomputed by
 * UpdateCommandStates, which the tests call themselves or reach through the frame's timer. The
 * group, layer and bar tests add one more step: they register the frame's listeners with the
 * database, after which a change in its tables reaches the boxes. Work the frame defers, such as a
 * posted exit or a checked item, shows after the events have been processed.
 */
#include "AppFixture.h"
#include "DialogTestSupport.h"

#include <App/CMainFrame.h>
#include <App/CDlgBarGroup.h>
#include <App/CommandBarCombos.h>
#include <App/CommandGating.h>

#include <Database/CBddSeg.h>
#include <Database/CurrentBase.h>
#include <Shell/CJovGEOMDoc.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Services/LanguageLibrary.h>
#include <ShellWidgets/CEnhStatusBar.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QDockWidget>
#include <QLineEdit>
#include <QToolBar>
#include <QUrl>

#include <fstream>

using namespace AppTest;

namespace
{
class MainFrame : public AppTestBase
{
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        UseProfile();
        // The base is attached before the frame is created and detached after the frame is
        // destroyed, so it is there for the frame's whole life. Keep this order when adding steps.
        GestBddAttachBase(&database);
        frame = std::make_unique<CMainFrame>();
        // A failure here skips the rest of SetUp and the test body, but TearDown still runs, so it
        // has to cope with a frame that has neither hooks nor an opener.
        ASSERT_TRUE(frame->OnCreate());
        CMainFrame::DocumentHooks hooks;
        // True lets the close go on. The count tells a close that reached the save question from
        // one refused earlier.
        hooks.saveModified = [this] {
            ++saveAsked;
            return true;
        };
        frame->SetDocumentHooks(hooks);
        // Targets are recorded instead of being launched, and true reports success, so the help
        // test can compare the exact list of what would have opened.
        CMainFrame::SetDesktopOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    void TearDown() override
    {
        frame.reset();
        // The opener is static and its lambda captures this fixture. Left in place, it would
        // outlive the fixture and a later call would write into a destroyed object.
        CMainFrame::SetDesktopOpener(nullptr);
        GestBddDetachBase();
        AppTestBase::TearDown();
    }

    // Declared before the frame: members are destroyed in reverse order, so the frame goes before
    // the database its listeners may be registered with, even without the reset in TearDown.
    CSuperBase database;
    std::unique_ptr<CMainFrame> frame;
    int saveAsked = 0;
    std::vector<std::string> opened;
};
} // namespace

TEST_F(MainFrame, CreationMakesTheStatusBarTheToolbarsAndTheHiddenDialogBar)
{
    EXPECT_EQ(CMainFrame::Get(), frame.get());
    CEnhStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPaneCount(), 8);
    EXPECT_NE(bar->GetProgressControl(), nullptr);
    // Child widgets report themselves invisible while their window is hidden, so the visibility
    // checks on the toolbars below mean something once the frame is shown.
    frame->show();
    // Widths of panes 1 to 7, hence the index pane - 1: pane 1 is compared with 150, pane 7 with
    // 20. Pane 0 has no width checked.
    const int widths[] = {150, 40, 40, 40, 50, 20, 20};
    for (int pane = 1; pane < 8; ++pane)
        EXPECT_EQ(bar->GetItemRect(pane).width(), widths[pane - 1]) << pane;

    // The resource finds the toolbar, while name is the number of a language text that must equal
    // its title. The two numbers are unrelated.
    struct Bar
    {
        int resource, name;
        bool visible;
        Qt::ToolBarArea area;
    };
    const Bar bars[] = {{253, 235, true, Qt::TopToolBarArea},    {515, 236, true, Qt::TopToolBarArea},
                        {257, 237, true, Qt::LeftToolBarArea},   {167, 238, false, Qt::TopToolBarArea},
                        {256, 248, true, Qt::BottomToolBarArea}, {517, 251, true, Qt::BottomToolBarArea},
                        {544, 324, false, Qt::TopToolBarArea}};
    for (const Bar& b : bars)
    {
        SCOPED_TRACE(b.resource);
        QToolBar* toolbar = frame->Toolbar(b.resource);
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->windowTitle().toStdString(), LanguageLibrary::GetText(b.name));
        EXPECT_EQ(toolbar->isVisible(), b.visible);
        EXPECT_EQ(frame->toolBarArea(toolbar), b.area);
    }
    // The search goes through all descendants, so the total includes the seven toolbars of the
    // table. Adding a toolbar anywhere in the frame changes it.
    EXPECT_EQ(frame->findChildren<QToolBar*>().size(), 18);
    auto* dialogBar = frame->findChild<QDockWidget*>("201");
    ASSERT_NE(dialogBar, nullptr);
    EXPECT_FALSE(dialogBar->isVisible());
}

// A command is enabled exactly while the entry of CommandModeFlags it sets is clear.
TEST_F(MainFrame, CommandsAreDisabledWhileTheCommandTheyNameRuns)
{
    // CommandGates is called here for the size of its table, which it returns through the
    // argument. GateOfCommand answers -1 for a command without an entry; such a command can still
    // be disabled by another rule, as 32775 is further down.
    int32_t count = 0;
    CommandGates(count);
    EXPECT_EQ(count, 155);
    EXPECT_EQ(GateOfCommand(3036), 130);
    EXPECT_EQ(GateOfCommand(33699), 208);
    EXPECT_EQ(GateOfCommand(32775), -1);

    // The creation tools of their own ids share the entries of the imposed-input tools' ids.
    const std::pair<int, int> gated[] = {{32771, 2},   {3036, 130},  {33634, 75},  {33305, 4},
                                         {33720, 124}, {33721, 142}, {33722, 144}, {33251, 124}};
    for (const auto& [command, entry] : gated)
    {
        SCOPED_TRACE(command);
        frame->UpdateCommandStates();
        EXPECT_TRUE(frame->Command(command)->isEnabled());
        SetModeFlag(entry);
        frame->UpdateCommandStates();
        EXPECT_FALSE(frame->Command(command)->isEnabled());
        // The entry must be clear again before the next pair. 33720 and 33251 both use entry 124:
        // left set by the first, it would fail the opening check of the second.
        ClearModeFlag(entry);
        frame->UpdateCommandStates();
        EXPECT_TRUE(frame->Command(command)->isEnabled());
    }
    // 32982 needs one of its two entries clear.
    SetModeFlag(93);
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->Command(32982)->isEnabled());
    SetModeFlag(154);
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Command(32982)->isEnabled());
    // Without the data system's plug-in the report command is off; without a temporary copy
    // the restore is off; without a selection the selection commands are off.
    for (int command : {32775, 33260, 32885, 32964})
        EXPECT_FALSE(frame->Command(command)->isEnabled()) << command;
    TempCopySaved = 1;
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->Command(33260)->isEnabled());
    // The automatic save alone is restored as well.
    TempCopySaved = 0;
    // The other flag went back to 0 just above, so this one alone accounts for the restore command
    // being enabled.
    AutomaticSaveDone = 1;
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->Command(33260)->isEnabled());
    AutomaticSaveDone = 0;
}

TEST_F(MainFrame, TheTimerRunsTheUpdateOfAVisibleFrame)
{
    auto* timer = frame->findChild<QTimer*>("10001");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 150);
    frame->show();
    SetModeFlag(2);
    // Raising the signal by hand avoids waiting the 150 ms. The call is direct, so the update has
    // run by the time the command is checked, without UpdateCommandStates being called here.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_FALSE(frame->Command(32771)->isEnabled());
}

TEST_F(MainFrame, TheDirectionAndDimensionFieldsReadTheirNumberAndShowThreeDecimals)
{
    struct Case
    {
        const char* typed;
        float value;
        const char* shown;
    };
    // The number at the start of the text counts and what follows is dropped: "-3.25mm" gives
    // -3.25. A text with no number at its start gives 0 rather than keeping the former value.
    const Case cases[] = {{"12.5", 12.5f, "12.500"}, {"letters", 0.0f, "0.000"}, {"-3.25mm", -3.25f, "-3.250"}};
    for (int command : {CMainFrame::kDirectionField, CMainFrame::kDimensionField})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.typed);
            QLineEdit* edit = frame->Field(command);
            ASSERT_NE(edit, nullptr);
            edit->setText(c.typed);
            // Setting the text from code does not emit this signal, and the frame takes the value
            // on it, so the test emits it as Enter or a loss of focus would.
            emit edit->editingFinished();
            const float value =
                command == CMainFrame::kDirectionField ? frame->GetImposedDirection() : frame->GetImposedDimension();
            EXPECT_FLOAT_EQ(value, c.value);
            // The typed text is checked in its three-decimal form after an update: "12.5" then
            // reads "12.500".
            frame->UpdateCommandStates();
            EXPECT_EQ(edit->text().toStdString(), c.shown);
        }
    // Set from code, the value shows in the field at once, with no update of the command states in
    // between.
    frame->SetImposedDirection(45.0f);
    EXPECT_EQ(frame->Field(CMainFrame::kDirectionField)->text(), "45.000");
}

TEST_F(MainFrame, CloseIsRefusedDuringPrintPreviewAndWaitsForACommandToEnd)
{
    frame->show();
    // In preview the close stops at a message box and never gets to the save question, hence the
    // count of 0 below.
    SetModeFlag(CMainFrame::kPrintPreviewMode);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], LanguageLibrary::GetText(3080));
    EXPECT_EQ(saveAsked, 0);
    ClearModeFlag(CMainFrame::kPrintPreviewMode);

    // A command waits for a point: it is cancelled first, then the close comes again.
    InputLoopRunning = 1;
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(InputCancelRequested, 1);
    EXPECT_EQ(saveAsked, 0);
    // No input loop really runs here. Setting the flag back plays the part of the command that has
    // ended after the cancel request.
    InputLoopRunning = 0;
    // The test does not call close again: the frame's own retry arrives with the events, and that
    // second attempt asks about the save once.
    ProcessEvents();
    EXPECT_EQ(saveAsked, 1);
    EXPECT_FALSE(frame->isVisible());
    // The command bars' layout was kept.
    EXPECT_FALSE(GetProgramProfile().GetProfileString("CommandBars16", "Layout", "").empty());
}

TEST_F(MainFrame, ACancelledSaveKeepsTheFrameOpen)
{
    CMainFrame::DocumentHooks hooks;
    hooks.saveModified = [] { return false; };
    frame->SetDocumentHooks(hooks);
    frame->show();
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(MainFrame, ANewLayerOrGroupBecomesCurrentAndCancellingChangesNothing)
{
    database.AddLayer(1, "Top");
    database.AddGroup(1, "Cut");
    // Kind 0 makes a group and kind 1 a layer, as the counts checked below show.
    for (int kind : {0, 1})
    {
        SCOPED_TRACE(kind);
        // The handler is set up before the call because OnNewAttribute does not return until its
        // dialog is closed. Button 2 cancels: the table keeps its one entry and id 1 stays
        // current.
        WhenModal([](QWidget* dialog) { Click(dialog, "2"); });
        frame->OnNewAttribute(kind);
        EXPECT_EQ(kind == 0 ? database.GetGroupCount() : database.GetLayerCount(), 1);
        EXPECT_EQ(kind == 0 ? frame->GetCurrentGroupId() : frame->GetCurrentLayerId(), 1);

        const char* name = kind == 0 ? "Fresh group" : "Fresh layer";
        // The name is captured by value, since the handler runs later, inside the call below.
        // Button 1 confirms, and the new entry gets id 2, after the existing 1, and becomes
        // current.
        WhenModal([name](QWidget* dialog) {
            Control<QLineEdit>(dialog, "3081")->setText(name);
            Click(dialog, "1");
        });
        frame->OnNewAttribute(kind);
        EXPECT_EQ(kind == 0 ? database.GetGroupCount() : database.GetLayerCount(), 2);
        EXPECT_EQ(kind == 0 ? frame->GetCurrentGroupId() : frame->GetCurrentLayerId(), 2);
        EXPECT_EQ(kind == 0 ? database.GetCurrentGroup()->GetName() : database.GetCurrentLayer()->GetName(), name);
    }
}

TEST_F(MainFrame, HelpOpensTheShippedGuideOfTheLanguageOrTheConfiguredOne)
{
    // The guides are shipped beside the program; a language without its own gets the English one.
    const std::pair<const char*, const char*> guides[] = {
        {"ENU", "JovGEOM_ENU.html"}, {"FRA", "JovGEOM_FRA.html"}, {"PLK", "JovGEOM_ENU.html"}};
    for (const auto& [language, guide] : guides)
    {
        const std::filesystem::path found = CMainFrame::BuiltHelpFilePath(language);
        EXPECT_EQ(found.filename(), guide) << language;
        // Reading the guide also proves that it exists: a file that cannot be opened leaves the
        // text empty, and the search for the heading fails.
        std::ifstream in(found);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("<h1>"), std::string::npos) << found;
    }
    frame->OnHelp();
    // Once set, the configured path is handed to the opener unchanged in place of the guide. The
    // list compared below holds one target from each call, in order.
    GetProgramProfile().WriteProfileString("Settings", "HelpFile", "/elsewhere/help.pdf");
    frame->OnHelp();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(opened, (std::vector<std::string>{CMainFrame::BuiltHelpFilePath("ENU").string(), "/elsewhere/help.pdf"}));
}

TEST_F(MainFrame, TheToolkitsOwnTextsFollowTheLanguageSetting)
{
    // Codes match exactly: POL gets the Polish texts, while PLK falls back to English, as do FRA,
    // although it has a guide of its own, and an empty setting.
    const std::pair<const char*, const char*> cases[] = {{"JPN", "qtbase_ja"}, {"CHN", "qtbase_zh_CN"},
                                                         {"POL", "qtbase_pl"}, {"FRA", "qtbase_en"},
                                                         {"PLK", "qtbase_en"}, {"", "qtbase_en"}};
    for (const auto& [language, translation] : cases)
        EXPECT_EQ(CMainFrame::ToolkitTranslation(language), translation) << language;
}

TEST_F(MainFrame, TheDocumentsFiltersAndRecentFilesReachTheFrame)
{
    // The first form alternates description and patterns between bars and ends with two bars; Qt
    // wants the patterns in brackets, separated by spaces, and entries joined by ";;". So "All
    // drawings|*.des;*.dxf" becomes "All drawings (*.des *.dxf)". A filter already in Qt's form
    // passes through unchanged.
    const std::pair<const char*, const char*> filters[] = {
        // A description naming its patterns shows them once, the filter's own.
        {"Drawing (*.des)|*.des|DXF (*.dxf)|*.dxf||", "Drawing (*.des);;DXF (*.dxf)"},
        {"All drawings|*.des;*.dxf|All files (*.*)|*.*||", "All drawings (*.des *.dxf);;All files (*.*)"},
        {"Old (*.old)|*.des||", "Old (*.des)"},
        {"Drawings (*.des *.DES);;All files (*)", "Drawings (*.des *.DES);;All files (*)"},
    };
    for (const auto& [framework, qt] : filters)
        EXPECT_EQ(CMainFrame::QtFilter(framework), qt);

    // The list keeps nine paths, newest first. Ten additions push out box1, leaving 10 down to 2;
    // adding box5 again moves it to the front instead of listing it twice, giving 5, 10, 9, 8, 7,
    // 6, 4, 3, 2.
    for (int i = 1; i <= 10; ++i)
        frame->AddToRecentFileList("/work/box" + std::to_string(i) + ".des");
    frame->AddToRecentFileList("/work/box5.des");
    const std::vector<std::string> recent = frame->GetRecentFiles();
    ASSERT_EQ(recent.size(), 9u);
    EXPECT_EQ(recent[0], "/work/box5.des");
    EXPECT_EQ(recent[1], "/work/box10.des");
    EXPECT_EQ(recent[8], "/work/box2.des");
    EXPECT_EQ(GetProgramProfile().GetProfileString("Recent File List", "File1", ""), "/work/box5.des");
}

// The document's update handlers come first, as the document comes first on the command route.
TEST_F(MainFrame, TheDocumentsUpdateHandlersComeBeforeTheFramesRules)
{
    CMainFrame::DocumentHooks hooks;
    // Returning true means the hook has decided and its value of enabled stands; false leaves the
    // command to the frame's own rules.
    hooks.updateCommand = [](int id, bool& enabled) {
        if (id != 32982 && id != 57603)
            return false;
        enabled = false;
        return true;
    };
    frame->SetDocumentHooks(hooks);
    frame->Command(57603);
    frame->UpdateCommandStates();
    // This test sets neither of the entries that gate 32982, so the frame's rule would leave it
    // enabled: the hook is what turns it off. The hook declines 32771, which keeps the frame's
    // answer.
    EXPECT_FALSE(frame->Command(32982)->isEnabled());
    EXPECT_FALSE(frame->Command(57603)->isEnabled());
    EXPECT_TRUE(frame->Command(32771)->isEnabled());
}

TEST_F(MainFrame, AnExitAskedByTheDocumentClosesTheFrameOnceEventsRun)
{
    frame->show();
    frame->PostExit();
    // PostExit merely queues the close, so its caller can finish first. The frame is still on
    // screen until the events run.
    EXPECT_TRUE(frame->isVisible());
    ProcessEvents();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(saveAsked, 1);
}

TEST_F(MainFrame, TheFirstLocalFileOfADropOpens)
{
    // Hides the fixture's member of the same name, which the desktop opener fills, so that files
    // opened as documents are counted apart.
    std::vector<std::string> opened;
    CMainFrame::DocumentHooks hooks;
    hooks.openDocument = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    frame->SetDocumentHooks(hooks);
    // The web address is skipped, box.des opens, and the second local file is ignored. A drop with
    // no local file returns false without calling the hook, so the list still holds one path.
    EXPECT_TRUE(frame->OpenDroppedFiles({QUrl("https://example.com/a.des"), QUrl::fromLocalFile("/work/box.des"),
                                         QUrl::fromLocalFile("/work/other.des")}));
    EXPECT_FALSE(frame->OpenDroppedFiles({QUrl("https://example.com/a.des")}));
    EXPECT_EQ(opened, std::vector<std::string>{"/work/box.des"});
}

namespace
{
// A listener that counts the current-attribute changes it hears.
class CurrentAttributeListener : public CSuperBaseListener
{
public:
    void OnCurrentAttributeChanged() override { ++heard; }
    int heard = 0;
};

// The fixture does not register the frame's listeners. A test that expects the boxes or the group
// bar to follow the database calls this first; entries added to the tables earlier are shown too.
void RegisterFrameListeners(CMainFrame& frame, CSuperBase& database)
{
    for (CSuperBaseListener* listener : frame.GetDatabaseListeners())
        database.AddListener(listener);
}

QImage PaintedRow(const COwnerDrawCombo& combo, int row)
{
    QImage image(600, 20, QImage::Format_RGB32);
    // Neither black nor white, so pixels that PaintRow leaves untouched stand out when a row is
    // compared with a colour.
    image.fill(Qt::gray);
    QPainter painter(&image);
    combo.PaintRow(painter, image.rect(), row);
    return image;
}
} // namespace

TEST_F(MainFrame, TheGroupAndLayerBoxesFollowTheDatabaseTables)
{
    database.AddGroup(1, "Cut");
    database.AddLayer(4, "Top");
    RegisterFrameListeners(*frame, database);
    CAttributeBarCombo* groups = frame->GetGroupCombo();
    CAttributeBarCombo* layers = frame->GetLayerCombo();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(frame->Toolbar(CMainFrame::kAttributesToolbar)->findChild<QComboBox*>("33559"), layers);
    ASSERT_EQ(layers->count(), 1);
    // Each row carries the id of its layer, here 4, which need not equal the row number.
    EXPECT_EQ(layers->itemData(0).toInt(), 4);
    EXPECT_EQ(layers->currentIndex(), 0);

    database.AddGroup(7, "Crease");
    ASSERT_EQ(groups->count(), 2) << "a new group refills the box";
    EXPECT_EQ(groups->itemText(1).toStdString(), "Crease");

    struct Case
    {
        int32_t current, groupsToAdd, selected;
    } const cases[] = {{1, 0, 1}, {-1, 0, -1}, {9, 0, 1} /* beyond: the last */};
    for (const Case& c : cases)
    {
        // The index is written straight into the database, so the test calls Refill itself to have
        // the box read it. With two groups, 1 selects row 1, -1 selects nothing and 9 falls back
        // to row 1.
        database.CurrentGroupIndex() = c.current;
        groups->Refill();
        EXPECT_EQ(groups->currentIndex(), c.selected) << c.current;
    }
    database.CurrentLayerIndex() = 5;
    layers->setCurrentIndex(0);
    layers->Refill();
    EXPECT_EQ(layers->currentIndex(), 0) << "a single layer keeps its selection";
}

TEST_F(MainFrame, ChoosingInABoxMakesTheEntryCurrentAndTellsTheOtherListeners)
{
    database.AddLayer(1, "Top");
    database.AddLayer(2, "Bottom");
    database.AddGroup(1, "Cut");
    database.AddGroup(3, "Glue");
    CurrentAttributeListener other;
    database.AddListener(&other);
    RegisterFrameListeners(*frame, database);

    frame->GetLayerCombo()->setCurrentIndex(1);
    // Choosing the row from code is not enough here: this handler takes the selected row and makes
    // its layer current in the database, which then tells the listeners.
    frame->OnLayerComboExecuted();
    EXPECT_EQ(frame->GetCurrentLayerId(), 2);
    frame->GetGroupCombo()->setCurrentIndex(1);
    frame->OnGroupComboExecuted();
    EXPECT_EQ(frame->GetCurrentGroupId(), 3);
    EXPECT_EQ(other.heard, 2);

    frame->GetGroupCombo()->setCurrentIndex(-1);
    frame->OnGroupComboExecuted();
    EXPECT_EQ(frame->GetCurrentGroupId(), 3) << "no row, no change";
    // The listener is a local while the database belongs to the fixture and lives longer, so it
    // must be removed before the test returns.
    database.RemoveListener(&other);
}

TEST_F(MainFrame, ThePenBoxListsThePensAndItsRowIsTheCurrentPen)
{
    CComboBoxPen* pens = frame->GetPenCombo();
    ASSERT_NE(pens, nullptr);
    ASSERT_EQ(pens->count(), 14);
    EXPECT_EQ(pens->itemText(0).toStdString(), LanguageLibrary::GetText(CComboBoxPen::kFirstEntryText));
    EXPECT_EQ(frame->GetCurrentPen(), 0);
    pens->setCurrentIndex(3);
    frame->OnPenComboExecuted();
    EXPECT_EQ(frame->GetCurrentPen(), 3);
    frame->SetCurrentPen(-1);
    EXPECT_EQ(pens->currentIndex(), -1);
    // Unlike the group box, where having no row leaves the current group alone, the pen box passes
    // its -1 on as the current pen.
    frame->OnPenComboExecuted();
    EXPECT_EQ(frame->GetCurrentPen(), -1);

    const QImage first = PaintedRow(*pens, 0);
    // Scans the middle line of the 20-pixel row, with the alpha byte masked off. The assertion
    // stops at the first wrong pixel instead of reporting up to 600 of them.
    for (int x = 0; x < first.width(); ++x)
        ASSERT_EQ(first.pixel(x, 10) & 0xFFFFFF, 0u) << "row 0: the black background only";
}

TEST_F(MainFrame, LayerRowsShowNineteenCharactersAndGroupRowsSeventyNine)
{
    // The second name is the first 19 of these 25 letters. Layer rows cut there, so both paint the
    // same picture; in the group box both names fit whole and the pictures differ.
    const std::string name25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    database.AddLayer(1, name25);
    database.AddLayer(2, name25.substr(0, 19));
    database.AddGroup(1, name25);
    database.AddGroup(2, name25.substr(0, 19));
    RegisterFrameListeners(*frame, database);
    EXPECT_EQ(PaintedRow(*frame->GetLayerCombo(), 0), PaintedRow(*frame->GetLayerCombo(), 1));
    EXPECT_NE(PaintedRow(*frame->GetGroupCombo(), 0), PaintedRow(*frame->GetGroupCombo(), 1));
}

TEST_F(MainFrame, TheDatabaseForgetsTheFramesBoxesWhenTheFrameGoes)
{
    database.AddGroup(1, "Cut");
    RegisterFrameListeners(*frame, database);
    // The database outlives the frame here, so the frame's destruction has to take its listeners
    // off the list. Otherwise the two notifications below would call destroyed objects.
    frame.reset();
    database.AddGroup(2, "Glue"); // would reach the boxes that are gone
    database.NotifyDatabaseChanged();
    EXPECT_EQ(database.GetGroupCount(), 2);
}

TEST_F(MainFrame, TheGroupBarListsUsedGroupsAndItsChecksHideTheirEntities)
{
    database.AddGroup(1, "Cut");
    auto* segment = new CBddSeg;
    segment->SetGroup(5); // used but not in the table
    database.AddEntity(segment);
    RegisterFrameListeners(*frame, database);
    CDlgBarGroup* bar = frame->GetGroupBar();
    ASSERT_NE(bar, nullptr);
    // Both kinds of group are listed: group 1 is in the table but has no entity, group 5 has an
    // entity but no table entry.
    ASSERT_EQ(bar->Groups()->count(), 2);
    QListWidgetItem* used = bar->Groups()->item(1);
    EXPECT_EQ(used->data(Qt::UserRole).toInt(), 5);
    EXPECT_EQ(used->checkState(), Qt::Checked);
    EXPECT_GE(bar->LineTypes()->count(), 1);

    used->setCheckState(Qt::Unchecked);
    // The change of the check takes effect through the events: the entity is hidden, the filter
    // names the group and the list is filled again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(segment->IsHidden());
    EXPECT_EQ(database.GetFilterText(), "GRP= 5;");
    ASSERT_EQ(bar->Groups()->count(), 2);
    // The item is fetched again by its row, because the refill may have replaced the one that used
    // points to.
    EXPECT_EQ(bar->Groups()->item(1)->checkState(), Qt::Unchecked) << "still unchecked after the refill";
    bar->Groups()->item(1)->setCheckState(Qt::Checked);
    QCoreApplication::processEvents();
    EXPECT_FALSE(segment->IsHidden());
}

TEST_F(MainFrame, TheGroupBarFollowsTheCurrentLayerAndMakesItsChoiceCurrent)
{
    database.AddLayer(1, "Top");
    database.AddLayer(2, "Bottom");
    database.AddGroup(1, "Cut");
    database.AddGroup(3, "Glue");
    RegisterFrameListeners(*frame, database);
    CDlgBarGroup* bar = frame->GetGroupBar();

    frame->GetLayerCombo()->setCurrentIndex(1);
    frame->OnLayerComboExecuted();
    EXPECT_EQ(bar->Layers()->currentRow(), 1) << "the box's choice moves the bar's selection";

    // Selecting the row is enough here: group 3 becomes current at once, with no handler to call
    // and no events to run.
    bar->Groups()->setCurrentRow(1);
    EXPECT_EQ(frame->GetCurrentGroupId(), 3);
}

TEST_F(MainFrame, RenamingInTheGroupBarTakesOnlyAFreeName)
{
    database.AddLayer(1, "Top");
    database.AddGroup(1, "Cut");
    RegisterFrameListeners(*frame, database);
    CCheckListBoxGroups* groups = frame->GetGroupBar()->Groups();
    // BeginRename takes no row, so the current row decides which group is renamed.
    groups->setCurrentRow(0);
    groups->BeginRename();
    // A group may not take a layer's name either, so a free name means free in both tables. The
    // refused text is replaced by the stored one.
    groups->item(0)->setText("Top"); // the editor's commit with a layer's name
    QCoreApplication::processEvents();
    EXPECT_EQ(database.GetGroupAt(0)->GetName(), "Cut");
    EXPECT_EQ(groups->item(0)->text().toStdString(), "Cut");

    groups->item(0)->setText("Other"); // no rename open: nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(database.GetGroupAt(0)->GetName(), "Cut");
    // Puts the stored name back on the item by hand, so that the rename opened next starts from
    // "Cut" and not from the ignored text.
    groups->item(0)->setText("Cut");
    groups->setCurrentRow(0);
    groups->BeginRename();
    groups->item(0)->setText("Die cut");
    QCoreApplication::processEvents();
    EXPECT_EQ(database.GetGroupAt(0)->GetName(), "Die cut");
    EXPECT_EQ(groups->item(0)->text().toStdString(), "Die cut") << "the refill shows the new name";
}

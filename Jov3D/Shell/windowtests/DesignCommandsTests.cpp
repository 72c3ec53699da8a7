// The designer's commands of the main window, driven through its actions: save, save as, close
// and the save-changes question, the recent files, the three menus, print, the window commands,
// Customize and the command list.
#include "MainWindowTest.h"
#include "ShellTestApp.h"
#include "WedgeImport.h"

#include "CutCaptions.h"

#include <Jov3DShell/DlgCustomize.h>
#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/DocumentCommands.h>
#include <Jov3DImport/DlgInsertSolid.h>
#include <Jov3DPanes/ModelTreeCtrl.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/SplitFrame3D.h>
#include <Jov3DFrames/FormViews.h>
#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/Jov3DView.h>

#include <Jov3D/Jov3DDoc.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovBitmap.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovSegment.h>
#include <LanguageFile/LanguageFile.h>
#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QKeySequenceEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

using namespace Jov3DShellTest;

namespace
{
struct Segments2D : JovEntities::JovFactoryVisitorConst
{
    void Initialize(const JovEntities::JovFactoryBase*) override {}
    bool Process(const JovEntities::JovEntity* entity) override
    {
        count += dynamic_cast<const JovEntities::JovSegment*>(entity) != nullptr ? 1 : 0;
        return true;
    }
    void Finish() override {}
    int count = 0;
};

int SegmentCount(const CJov3DDoc& document)
{
    Segments2D visitor;
    document.GetFactory().ProcessVisitor(&visitor, JovEntities::JovFilter());
    return visitor.count;
}

// Every action of a menu bar's menus, submenus included, with the title path.
void CollectItems(QMenu* menu, const QString& path, std::vector<std::pair<QString, QAction*>>& items)
{
    for (QAction* action : menu->actions())
    {
        if (action->isSeparator())
            continue;
        if (action->menu() != nullptr && action->data().toInt() == 0)
            CollectItems(action->menu(), path + " > " + action->text(), items);
        else
            items.emplace_back(path, action);
    }
}

std::vector<std::pair<QString, QAction*>> MenuItems(QMenuBar* bar)
{
    std::vector<std::pair<QString, QAction*>> items;
    for (QAction* top : bar->actions())
        if (top->menu() != nullptr)
            CollectItems(top->menu(), top->text(), items);
    return items;
}

class DesignCommands : public MainWindowTest
{
protected:
    // A flat design of two cuts, unsaved, in its 2D window.
    CJov3DDoc* NewFlatDesign()
    {
        EXPECT_TRUE(app->CreateFlat2DDocument({{Point_2(0, 0), Point_2(10, 0)}, {Point_2(10, 0), Point_2(10, 5)}},
                                              "Group 0", "Layer 0"));
        return manager->GetActiveDocument();
    }
    // A copy of the bundled sample in the test's home: the commands may save it.
    std::filesystem::path Sample(const char* name) const
    {
        const std::filesystem::path copy = home.Path() / name;
        if (!std::filesystem::exists(copy))
            std::filesystem::copy_file(std::filesystem::path(JOV_SOURCE_DIR) / "samples" / name, copy);
        return copy;
    }
    void Screenshot(const std::string& name)
    {
        frame->resize(1400, 900);
        frame->show();
        QApplication::processEvents();
        const std::filesystem::path folder = std::filesystem::path(JOV_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(frame->grab().save(QString::fromStdString((folder / name).string())));
    }
};
} // namespace

// Started with a design on its command line, as a file manager starts it: the design's window is
// the active one, its menu is shown and the window commands reach it.
TEST_F(ShellTest, ADesignOnTheCommandLineGetsTheWindowCommands)
{
    const std::filesystem::path copy = home.Path() / "carton.des3";
    std::filesystem::copy_file(std::filesystem::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", copy);
    auto app = std::make_unique<CJov3DApp>(programFile);
    app->SetSplashPause([](int) {});
    ASSERT_TRUE(app->InitInstance({QString::fromStdString(copy.string())}));
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame->MdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(frame->CurrentMenu(), 129);
    ASSERT_NE(app->GetDocManager()->GetActiveDocument(), nullptr);
    app->UpdateCommandStates();
    QAction* saveAs = frame->findChild<QAction*>(CMainFrame::CommandName(57604));
    ASSERT_NE(saveAs, nullptr);
    EXPECT_TRUE(saveAs->isEnabled()) << saveAs->property("disabledReason").toString().toStdString();
    app->ExitInstance(0);
}

// Save As names the file, Close closes the design without a question once it is saved, and the
// recent-file entry opens the same drawing again.
TEST_F(DesignCommands, SaveAsCloseAndReopenThroughTheActions)
{
    CJov3DDoc* design = NewFlatDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(design->IsModified());
    const std::filesystem::path saved = home.Path() / "two cuts.des3";
    messages->fileNames = {saved.string()};
    Trigger(57604);
    ASSERT_TRUE(std::filesystem::is_regular_file(saved));
    EXPECT_FALSE(design->IsModified());
    EXPECT_EQ(design->GetPathName(), saved.string());
    EXPECT_EQ(frame->RecentFiles().value(0).toStdString(), saved.string());

    const size_t shownBefore = Shown().size();
    Trigger(57602);
    EXPECT_TRUE(manager->GetDocuments().empty());
    EXPECT_EQ(Shown().size(), shownBefore) << "an unmodified design closes without a question";

    Trigger(CMainFrame::kFirstRecentFile);
    ASSERT_EQ(manager->GetDocuments().size(), 1u);
    CJov3DDoc* reopened = manager->GetDocuments().front();
    EXPECT_EQ(reopened->GetPathName(), saved.string());
    EXPECT_EQ(SegmentCount(*reopened), 2);
    EXPECT_EQ(frame->CurrentMenu(), CMainFrame::k2DMenu);

    // Save again goes to the same file without asking for a name.
    messages->prompts.clear();
    Trigger(57603);
    EXPECT_TRUE(messages->prompts.empty());
}

// The list keeps the four newest files, newest first, each once.
TEST_F(DesignCommands, TheRecentFileListKeepsFourEntries)
{
    for (const char* name : {"a.des3", "b.des3", "c.des3", "a.des3", "d.des3", "e.des3"})
        frame->AddRecentFile(QString::fromStdString((home.Path() / name).string()));
    QStringList expected;
    for (const char* name : {"e.des3", "d.des3", "a.des3", "c.des3"})
        expected << QString::fromStdString((home.Path() / name).string());
    EXPECT_EQ(frame->RecentFiles(), expected);
    for (int i = 0; i < CMainFrame::kRecentFileCount; ++i)
    {
        QAction* entry = Action(CMainFrame::kFirstRecentFile + i);
        EXPECT_TRUE(entry->isVisible());
        EXPECT_TRUE(entry->text().endsWith(expected[i])) << entry->text().toStdString();
    }
}

// The question on Close and Exit of a modified design: Cancel keeps everything open and
// writes nothing, No closes without saving, Yes saves and closes.
TEST_F(DesignCommands, TheSaveChangesQuestionOnCloseAndExit)
{
    struct Case
    {
        int command;
        CJov3DMessages::Answer answer;
        bool keptOpen;
        bool written;
    };
    using A = CJov3DMessages::Answer;
    const Case cases[] = {{57602, A::Cancel, true, false},
                          {57602, A::No, false, false},
                          {57602, A::Yes, false, true},
                          {57665, A::Cancel, true, false},
                          {57665, A::No, false, false}};
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.command) + " answer " + std::to_string(static_cast<int>(c.answer)));
        frame->show();
        CJov3DDoc* design = NewFlatDesign();
        ASSERT_NE(design, nullptr);
        const std::filesystem::path target = home.Path() / ("design " + std::to_string(++number) + ".des3");
        messages->answers = {c.answer};
        messages->fileNames = {target.string()};
        messages->shown.clear();
        Trigger(c.command);
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().front().rfind("Save changes to ", 0), 0u) << Shown().front();
        // Exit hides the window; the program's end then takes the designs.
        if (c.command == 57665)
        {
            EXPECT_EQ(frame->isVisible(), c.keptOpen);
        }
        else
        {
            EXPECT_EQ(!manager->GetDocuments().empty(), c.keptOpen);
        }
        EXPECT_EQ(std::filesystem::exists(target), c.written);
        // What stayed open goes without a question before the next case.
        for (CJov3DDoc* open : manager->GetDocuments())
            open->SetModifiedFlag(false);
        for (CJov3DDoc* open : manager->GetDocuments())
            manager->CloseDocument(open);
    }
}

// A save that fails says so at the window, keeps the design modified and leaves the file saved
// before as it was.
TEST_F(DesignCommands, AFailedSaveSaysSoAndKeepsThePreviousFile)
{
    CJov3DDoc* design = NewFlatDesign();
    const std::filesystem::path good = home.Path() / "good.des3";
    messages->fileNames = {good.string()};
    Trigger(57604);
    const std::string before = ReadFile(good);
    ASSERT_FALSE(before.empty());

    app->CreateFlat2DDocument({{Point_2(0, 0), Point_2(1, 1)}}, "Group 1", "Layer 1");
    design = manager->GetActiveDocument();
    std::ofstream(home.Path() / "a file") << "x";
    messages->fileNames = {(home.Path() / "a file" / "good.des3").string()};
    messages->shown.clear();
    Trigger(57604);
    ASSERT_FALSE(Shown().empty());
    EXPECT_NE(Shown().back().find("Failed to save"), std::string::npos) << Shown().back();
    EXPECT_TRUE(design->IsModified());
    EXPECT_EQ(ReadFile(good), before);
}

// Opening a design again while its changes are unsaved asks first; Cancel leaves it as it is.
TEST_F(DesignCommands, OpeningAModifiedDesignAgainAsks)
{
    CJov3DDoc* design = NewFlatDesign();
    const std::filesystem::path path = home.Path() / "again.des3";
    messages->fileNames = {path.string()};
    Trigger(57604);
    app->GetDocManager()->GetActiveDocument()->SetModifiedFlag(true);
    messages->answers = {CJov3DMessages::Answer::Cancel};
    messages->shown.clear();
    EXPECT_TRUE(app->OpenChosenFile(path.string()));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown().front(), "Save changes to again.des3?");
    ASSERT_EQ(manager->GetDocuments().size(), 1u);
    EXPECT_EQ(manager->GetDocuments().front(), design);
    EXPECT_TRUE(design->IsModified());
    // No reads the file again in place of the changed design.
    messages->answers = {CJov3DMessages::Answer::No};
    EXPECT_TRUE(app->OpenChosenFile(path.string()));
    ASSERT_EQ(manager->GetDocuments().size(), 1u);
    EXPECT_FALSE(manager->GetDocuments().front()->IsModified());
}

// The menu bar shows menu 128 without a document window, 129 with an assembly window active and
// 130 with a 2D window active, each with its menus; a shot of each is kept under the build.
TEST_F(DesignCommands, TheMenuFollowsTheActiveWindow)
{
    struct Case
    {
        std::function<void()> open;
        int menu;
        std::vector<QString> titles;
        const char* shot;
    };
    const Case cases[] = {
        {[] {}, 128, {"&File", "&View", "&Window", "&Tools", "&Help"}, "menu128.png"},
        {[this] { ASSERT_TRUE(app->OpenChosenFile(Sample("carton.des3").string())); },
         129,
         {"&File", "&Edit", "&View", "&Window", "&Intersection", "&Tools", "E&xport", "&Help"},
         "menu129.png"},
        {[this] { NewFlatDesign()->SetModifiedFlag(false); },
         130,
         {"&File", "&Edit", "&View", "&Window", "&Import", "&Tools", "&Help"},
         "menu130.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.menu);
        c.open();
        EXPECT_EQ(frame->CurrentMenu(), c.menu);
        EXPECT_EQ(frame->menuBar()->objectName(), QString::number(c.menu));
        std::vector<QString> titles;
        for (QAction* top : frame->menuBar()->actions())
            titles.push_back(top->text());
        EXPECT_EQ(titles, c.titles);
        // The File menu opened, as the shot shows it.
        Screenshot(c.shot);
        QMenu* file = frame->menuBar()->actions().front()->menu();
        file->popup(frame->mapToGlobal(QPoint(10, 25)));
        QApplication::processEvents();
        const std::filesystem::path folder = std::filesystem::path(JOV_BUILD_DIR) / "screenshots";
        EXPECT_TRUE(file->grab().save(QString::fromStdString((folder / ("file-" + std::string(c.shot))).string())));
        file->hide();
    }
    // Back to 128 once no document window is left.
    for (CJov3DDoc* open : manager->GetDocuments())
        manager->CloseDocument(open);
    QApplication::processEvents();
    EXPECT_EQ(frame->CurrentMenu(), 128);
}

// Every item of menus 128, 129 and 130 either runs a handler when triggered or is disabled with
// the reason stated; dialogs that open are closed at once.
TEST_F(DesignCommands, EveryMenuItemRunsAHandlerOrSaysWhyNot)
{
    QTimer closer;
    // Only dialogs: a job's progress window runs its job to the end.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
    closer.start(20);
    CJov3DDocManager::SetModalRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    struct Case
    {
        int menu;
        std::function<void()> open;
    };
    const Case cases[] = {
        {128, [] {}},
        {129, [this] { ASSERT_TRUE(app->OpenChosenFile(Sample("carton.des3").string())); }},
        {130, [this] { NewFlatDesign()->SetModifiedFlag(false); }},
    };
    int handled = 0;
    int disabled = 0;
    for (const Case& c : cases)
    {
        // Each menu's window in a program of its own, as a designer meets it after start-up.
        app->ExitInstance(0);
        app = std::make_unique<CJov3DApp>(programFile);
        app->SetSplashPause([](int) {});
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->GetMainFrame();
        manager = app->GetDocManager();
        c.open();
        ASSERT_EQ(frame->CurrentMenu(), c.menu);
        const QMdiSubWindow* window = frame->MdiArea()->activeSubWindow();
        for (const auto& [path, action] : MenuItems(frame->menuBar()))
        {
            const int id = action->data().toInt();
            if (id == 0)
                continue; // a toolbar's own show/hide entry of the Toolbars submenu
            SCOPED_TRACE(std::to_string(c.menu) + " " + path.toStdString() + " > " + action->text().toStdString());
            app->UpdateCommandStates();
            const CJov3DApp::CommandStatus status = app->GetCommandStatus(id);
            EXPECT_EQ(action->isEnabled(), status.enabled);
            if (!action->isEnabled())
            {
                EXPECT_FALSE(action->property("disabledReason").toString().isEmpty());
                ++disabled;
                continue;
            }
            ++handled;
            // Exit, Close and the new window's commands would change the window under test.
            if (id == 57665 || id == 57602 || id == 57648 || id == 57600 || id == 57601 ||
                id == CMainFrame::kFirstRecentFile || id == 32989)
            {
                EXPECT_FALSE(status.detail.empty());
                continue;
            }
            if (status.detail == "main frame")
                continue;
            action->trigger();
            QApplication::processEvents();
            EXPECT_EQ(app->LastCommandRun(), id);
            if (frame->MdiArea()->activeSubWindow() != window && window != nullptr)
                frame->MdiArea()->setActiveSubWindow(const_cast<QMdiSubWindow*>(window));
        }
        for (CJov3DDoc* open : manager->GetDocuments())
            open->SetModifiedFlag(false);
        for (CJov3DDoc* open : manager->GetDocuments())
            manager->CloseDocument(open);
    }
    RecordProperty("handled", handled);
    RecordProperty("disabled", disabled);
    std::cout << "menu items: " << handled << " handled, " << disabled << " disabled\n";
    EXPECT_GT(handled, 0);
}

// Print Setup's choice holds for Print, which prints the 3D view's picture; printed to a PDF
// file that pdfinfo reads as one landscape page.
TEST_F(DesignCommands, PrintSetupAndPrintTheViewToAPdfFile)
{
    ASSERT_TRUE(app->OpenChosenFile(Sample("carton.des3").string()));
    const std::filesystem::path pdf = home.Path() / "printed view.pdf";
    CJov3DDocManager::SetModalRunner([&](QDialog& dialog) {
        if (auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog))
            setup->printer()->setPageOrientation(QPageLayout::Landscape);
        if (auto* print = dynamic_cast<QPrintDialog*>(&dialog))
        {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
        }
        return static_cast<int>(QDialog::Accepted);
    });
    Trigger(57606);
    Trigger(57607);
    ASSERT_TRUE(std::filesystem::is_regular_file(pdf));
    std::string report;
    ASSERT_EQ(TestSupport::RunProcess({"pdfinfo", pdf.string()}, report), 0) << report;
    const auto fields = TestSupport::ReportFields(report);
    EXPECT_EQ(TestSupport::ReportNumber(fields, "Pages"), 1);
    // "Page size: 842 x 595 pts (A4)" once turned.
    std::istringstream size(fields.at("Page size"));
    double width = 0, height = 0;
    std::string times;
    size >> width >> times >> height;
    EXPECT_GT(width, height) << fields.at("Page size");
}

// The window commands: side by side and back, the windows list that activates a window, the
// next pane, a new window of the same design, and the log pane from the View menu.
TEST_F(DesignCommands, TheWindowCommands)
{
    NewFlatDesign()->SetModifiedFlag(false);
    NewFlatDesign()->SetModifiedFlag(false);
    frame->resize(1200, 800);
    frame->show();
    QApplication::processEvents();
    const QList<QMdiSubWindow*> windows = frame->MdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 2);
    EXPECT_TRUE(windows[0]->isMaximized() || frame->MdiArea()->viewMode() == QMdiArea::TabbedView);

    Trigger(32989);
    EXPECT_TRUE(frame->IsTiledVertically());
    EXPECT_TRUE(Action(32989)->isChecked());
    EXPECT_LT(windows[0]->geometry().right(), windows[1]->geometry().left() + 1);
    EXPECT_EQ(windows[0]->height(), windows[1]->height());
    Trigger(32989);
    EXPECT_FALSE(frame->IsTiledVertically());

    frame->MdiArea()->setActiveSubWindow(windows[1]);
    CJov3DDocManager::SetModalRunner([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("windows");
        EXPECT_EQ(list->count(), 2);
        list->setCurrentRow(0);
        dialog.findChild<QPushButton*>("activate")->click();
        return dialog.result();
    });
    Trigger(32907);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), windows[0]);
    Trigger(57680);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), windows[1]);

    Trigger(57648);
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 3);
    EXPECT_EQ(manager->FramesOf(manager->GetActiveDocument()).size(), 2u);

    QDockWidget* log = frame->Pane(CMainFrame::kLogPane);
    ASSERT_TRUE(log->isHidden());
    Trigger(CMainFrame::kLogPane);
    EXPECT_FALSE(log->isHidden());
    EXPECT_TRUE(Action(CMainFrame::kLogPane)->isChecked());
}

// Customize assigns a key (kept for the next start), makes a user toolbar with a command on it,
// hides a toolbar and turns the buttons' captions on.
TEST_F(DesignCommands, CustomizeAssignsKeysAndArrangesToolbars)
{
    CJov3DDocManager::SetModalRunner([this](QDialog& dialog) {
        auto* table = dialog.findChild<QTableWidget*>("commands");
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == "57604")
                table->selectRow(row);
        dialog.findChild<QKeySequenceEdit*>("key")->setKeySequence(QKeySequence("Ctrl+Shift+S"));
        dialog.findChild<QPushButton*>("assign")->click();
        dialog.findChild<QPushButton*>("newToolbar")->click();
        auto* command = dialog.findChild<QComboBox*>("command");
        command->setCurrentIndex(command->findData(32808));
        dialog.findChild<QPushButton*>("addButton")->click();
        auto* toolbars = dialog.findChild<QListWidget*>("toolbars");
        toolbars->item(0)->setCheckState(Qt::Unchecked);
        dialog.findChild<QCheckBox*>("captions")->setChecked(true);
        (void)this;
        return static_cast<int>(QDialog::Accepted);
    });
    Trigger(32887);
    EXPECT_EQ(Action(57604)->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(QSettings().value("Keyboard/57604").toString(), "Ctrl+Shift+S");
    QToolBar* user = frame->Toolbar(CMainFrame::kFirstUserToolbar);
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->actions().contains(Action(32808)));
    EXPECT_TRUE(frame->Toolbar(CMainFrame::kStandardToolbar)->isHidden());
    EXPECT_EQ(frame->Toolbar(CMainFrame::kViewToolbar)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // The next start takes the key; the captions stay as chosen.
    app->ExitInstance(0);
    app = std::make_unique<CJov3DApp>(programFile);
    app->SetSplashPause([](int) {});
    ASSERT_TRUE(app->InitInstance({}));
    frame = app->GetMainFrame();
    EXPECT_EQ(Action(57604)->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(frame->Toolbar(CMainFrame::kViewToolbar)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

// Every toolbar button has an icon of the set and a tooltip; the buttons show captions only
// when asked; the toolbars lie on rows that fit a 1280-pixel window.
TEST_F(DesignCommands, TheToolbarsShowIconsWithTooltipsOnRows)
{
    for (const auto& [windowId, ids] : CMainFrame::ToolbarLayout())
        for (const int id : ids)
        {
            SCOPED_TRACE(id);
            EXPECT_FALSE(Action(id)->icon().isNull());
            EXPECT_FALSE(Action(id)->toolTip().isEmpty());
            EXPECT_FALSE(Action(id)->toolTip().contains('&'));
        }
    EXPECT_EQ(Action(57603)->toolTip(), "Save (Ctrl+S)");
    EXPECT_EQ(frame->Toolbar(CMainFrame::kStandardToolbar)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    frame->resize(1280, 800);
    frame->show();
    QApplication::processEvents();
    for (QToolBar* toolbar : frame->Toolbars())
    {
        SCOPED_TRACE(toolbar->windowTitle().toStdString());
        EXPECT_LE(toolbar->geometry().right(), frame->width());
        EXPECT_GE(toolbar->sizeHint().width(), 0);
        EXPECT_LE(toolbar->sizeHint().width(), frame->width());
    }
    const std::filesystem::path folder = std::filesystem::path(JOV_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frame->grab().save(QString::fromStdString((folder / "toolbars.png").string())));
}

// The captions come from the language file: the French one beside the program turns the menus
// French; the English file says what the program has built in.
TEST_F(DesignCommands, CaptionsComeFromTheLanguageFiles)
{
    const std::filesystem::path languages = std::filesystem::path(JOV_SOURCE_DIR) / "Jov3D" / "Shell" / "languages";
    LanguageFile english;
    ASSERT_TRUE(english.Read(languages / "ENU.txt"));
    for (const auto& [number, text] : english.GetTexts())
    {
        QAction* action = frame->Command(number);
        if (action != nullptr && number != CMainFrame::kFirstRecentFile)
        {
            EXPECT_EQ(action->text().toStdString(), text) << number;
        }
    }

    app->ExitInstance(0);
    app.reset();
    std::filesystem::copy_file(languages / "FRA.txt", ProgramFolder() / "Jovalen3DFRA.lang");
    QSettings().setValue("LanguageId", 1036);
    app = std::make_unique<CJov3DApp>(programFile);
    app->SetSplashPause([](int) {});
    ASSERT_TRUE(app->InitInstance({}));
    frame = app->GetMainFrame();
    EXPECT_EQ(Action(57603)->text(), "&Enregistrer");
    EXPECT_EQ(frame->menuBar()->actions().front()->text(), "&Fichier");
    EXPECT_EQ(frame->Toolbar(CMainFrame::k3DToolsToolbar)->windowTitle(), "Outils 3D");
}

// The command list works without a display and lists each command once with its places and its
// state in the three menus' windows.
TEST_F(DesignCommands, TheCommandListNeedsNoDisplay)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("HOME", QString::fromStdString(home.Path().string()));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(home.Path().string()));
    program.start(JOV_PROGRAM, {"--list-commands"});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    std::set<int> ids;
    for (const QString& line : lines)
    {
        const QStringList fields = line.split('\t');
        ASSERT_EQ(fields.size(), 4) << line.toStdString();
        EXPECT_TRUE(ids.insert(fields[0].toInt()).second) << line.toStdString();
        EXPECT_FALSE(fields[2].isEmpty());
        EXPECT_TRUE(fields[3].startsWith("128: ")) << line.toStdString();
        EXPECT_TRUE(fields[3].contains("; 129: ") && fields[3].contains("; 130: ")) << line.toStdString();
    }
    std::set<int> expected;
    for (const int menu : {128, 129, 130})
        for (const auto& [title, commands] : CMainFrame::MenuLayout(menu))
            expected.insert(commands.begin(), commands.end());
    for (const auto& [windowId, commands] : CMainFrame::ToolbarLayout())
        expected.insert(commands.begin(), commands.end());
    for (const int id : expected)
        EXPECT_EQ(ids.count(id), 1u) << id;
    const QString save = lines.filter(QRegularExpression("^57603\t")).value(0);
    EXPECT_TRUE(save.contains("menu 129 File") && save.contains("toolbar Standard") && save.contains("key Ctrl+S"))
        << save.toStdString();
    EXPECT_TRUE(save.contains("128: disabled, needs an open design")) << save.toStdString();
    EXPECT_TRUE(save.contains("129: handled by application")) << save.toStdString();
}

// The version line needs no display either, and starts no window.
TEST_F(DesignCommands, TheVersionNeedsNoDisplay)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("HOME", QString::fromStdString(home.Path().string()));
    program.setProcessEnvironment(environment);
    program.start(JOV_PROGRAM, {"--version"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.readAllStandardOutput().toStdString(),
              std::string("Jovalen3D (jov-suite) ") + JOV_SUITE_VERSION + "\n");
}

namespace
{
// The entities of one kind in a design.
template <class Entity>
std::vector<const Entity*> EntitiesOf(const CJov3DDoc& document)
{
    struct Collect : JovEntities::JovFactoryVisitorConst
    {
        void Initialize(const JovEntities::JovFactoryBase*) override {}
        bool Process(const JovEntities::JovEntity* entity) override
        {
            if (const auto* found = dynamic_cast<const Entity*>(entity))
                entities.push_back(found);
            return true;
        }
        void Finish() override {}
        std::vector<const Entity*> entities;
    } collect;
    document.GetFactory().ProcessVisitor(&collect, JovEntities::JovFilter());
    return collect.entities;
}
} // namespace

// Show 3D view of a flat design opens its assembly window, on a first empty assembly; Show 2D
// view brings the flat drawing back.
TEST_F(DesignCommands, Show3DAndShow2DViewsSwitchWindows)
{
    CJov3DDoc* design = NewFlatDesign();
    design->SetModifiedFlag(false);
    Trigger(DocumentCommands::ID_SHOW_3D);
    EXPECT_NE(dynamic_cast<CSplitFrameAssembly*>(manager->GetActiveFrame()), nullptr);
    EXPECT_EQ(manager->GetActiveDocument(), design);
    EXPECT_EQ(design->GetFactory().GetAssemblies().size(), 1u);
    EXPECT_TRUE(design->IsModified());
    EXPECT_EQ(frame->CurrentMenu(), CMainFrame::kAssemblyMenu);
    Trigger(DocumentCommands::ID_SHOW_2D);
    EXPECT_NE(dynamic_cast<CChildFrame*>(manager->GetActiveFrame()), nullptr);
    EXPECT_EQ(manager->FramesOf(design).size(), 2u);
}

// The flat design's DXF export writes the whole drawing, which ezdxf reads back line by line.
TEST_F(DesignCommands, ExportDxfWritesTheFlatDesign)
{
    NewFlatDesign();
    const std::filesystem::path dxf = home.Path() / "flat design.dxf";
    messages->fileNames = {dxf.string()};
    Trigger(DocumentCommands::ID_EXPORT_DXF);
    ASSERT_TRUE(std::filesystem::is_regular_file(dxf));
    const std::filesystem::path script = home.Path() / "count.py";
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "print(len(doc.modelspace().query('LINE')))\n";
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), script.string(), dxf.string()}, output), 0)
        << output << " (ezdxf: scripts/setup)";
    EXPECT_EQ(std::stoi(output), 2);
}

// A texture picture goes into the design as a bitmap over the drawing's box with half a unit
// of margin; a file that is no picture is refused and adds nothing.
TEST_F(DesignCommands, ImportTexturePlacesThePictureOverTheDrawing)
{
    CJov3DDoc* design = NewFlatDesign();
    const std::filesystem::path picture = home.Path() / "print.png";
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(QColor(40, 110, 180));
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    const std::filesystem::path notPicture = home.Path() / "not a picture.png";
    std::ofstream(notPicture) << "text";
    CJov3DDocManager::SetModalRunner([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    struct Case
    {
        std::filesystem::path file;
        size_t bitmaps;
    };
    for (const Case& c : {Case{notPicture, 0}, Case{picture, 1}})
    {
        SCOPED_TRACE(c.file.string());
        QSettings().setValue("ImportImagePath", QString::fromStdString(c.file.string()));
        Trigger(DocumentCommands::ID_IMPORT_TEXTURE);
        const std::vector<const JovEntities::JovBitmap*> bitmaps = EntitiesOf<JovEntities::JovBitmap>(*design);
        ASSERT_EQ(bitmaps.size(), c.bitmaps);
    }
    const JovEntities::JovBitmap* bitmap = EntitiesOf<JovEntities::JovBitmap>(*design).front();
    EXPECT_DOUBLE_EQ(bitmap->GetWidth(), 11.0);
    EXPECT_DOUBLE_EQ(bitmap->GetHeight(), 6.0);
}

// A solid read from an STL file opens in its asset window; a repeated shape takes the design's
// first shape and opens in its window; the foldable shape's projected wireframe becomes a new
// flat design.
TEST_F(DesignCommands, ImportRepeatAndProjectOpenTheirWindows)
{
    ASSERT_TRUE(app->OpenChosenFile(Sample("carton.des3").string()));
    CJov3DDoc* design = manager->GetActiveDocument();
    AnswerImportWithWedge(home.Path());
    const size_t shapes = EntitiesOf<JovEntities::JovShape>(*design).size();
    Trigger(DocumentCommands::ID_IMPORT_SOLID);
    EXPECT_EQ(EntitiesOf<JovEntities::JovShape>(*design).size(), shapes + 1);
    EXPECT_NE(dynamic_cast<CSplitFrameAsset*>(manager->GetActiveFrame()), nullptr);
    EXPECT_TRUE(design->IsModified());

    Trigger(DocumentCommands::ID_REPETITION);
    auto* repetition = dynamic_cast<CSplitFrameShapeRepetition*>(manager->GetActiveFrame());
    ASSERT_NE(repetition, nullptr);
    EXPECT_EQ(EntitiesOf<JovEntities::JovShape>(*design).size(), shapes + 2);

    const JovEntities::JovShapeFoldable* foldable = nullptr;
    for (const JovEntities::JovShape* shape : EntitiesOf<JovEntities::JovShape>(*design))
        if (const auto* found = dynamic_cast<const JovEntities::JovShapeFoldable*>(shape))
            foldable = found;
    ASSERT_NE(foldable, nullptr);
    design->ShowShapeView(const_cast<JovEntities::JovShapeFoldable*>(foldable));
    ASSERT_NE(dynamic_cast<CSplitFrameShapeFoldable*>(manager->GetActiveFrame()), nullptr);
    Trigger(CSplitFrameShapeFoldable::ID_PROJECTED_WIREFRAME);
    CJov3DDoc* projected = manager->GetActiveDocument();
    ASSERT_NE(projected, design);
    EXPECT_GT(SegmentCount(*projected), 4);
    EXPECT_EQ(frame->CurrentMenu(), CMainFrame::k2DMenu);
    EXPECT_EQ(projected->GetFactory().GetGroups().front()->GetName(), "Group 0");
}

// The solid creation commands follow the design: "Repeated shape" needs a solid in the first
// assembly, the split a repeated or composite solid. A repetition repeats the design's first
// other shape; in a design without one it stays empty and its window still opens.
TEST_F(DesignCommands, RepeatedShapeAndSplitAreEnabledByTheDesignAndARepetitionWithoutAShapeStillOpens)
{
    const auto enabled = [this](int id) {
        app->UpdateCommandStates();
        return Action(id)->isEnabled();
    };
    CJov3DDoc* flat = NewFlatDesign();
    ASSERT_NE(flat, nullptr);
    EXPECT_FALSE(enabled(DocumentCommands::ID_REPETITION));
    EXPECT_EQ(Action(DocumentCommands::ID_REPETITION)->property("disabledReason").toString().toStdString(),
              "needs a solid in the design's first assembly");
    EXPECT_FALSE(enabled(DocumentCommands::ID_SPLIT_SOLID));

    ASSERT_TRUE(app->OpenChosenFile(Sample("carton.des3").string()));
    CJov3DDoc* carton = manager->GetActiveDocument();
    ASSERT_NE(carton, nullptr);
    QMdiSubWindow* assembly = manager->GetActiveFrame();
    ASSERT_NE(dynamic_cast<CSplitFrameAssembly*>(assembly), nullptr);
    carton->SetModifiedFlag(false);
    EXPECT_TRUE(enabled(DocumentCommands::ID_REPETITION));
    EXPECT_FALSE(enabled(DocumentCommands::ID_SPLIT_SOLID));
    EXPECT_EQ(Action(DocumentCommands::ID_SPLIT_SOLID)->property("disabledReason").toString().toStdString(),
              "needs a repeated or composite solid");

    const std::vector<const JovEntities::JovShape*> before = EntitiesOf<JovEntities::JovShape>(*carton);
    ASSERT_FALSE(before.empty());
    Trigger(DocumentCommands::ID_REPETITION);
    std::vector<const JovEntities::JovShapeRepetition*> repetitions =
        EntitiesOf<JovEntities::JovShapeRepetition>(*carton);
    ASSERT_EQ(repetitions.size(), 1u);
    EXPECT_EQ(repetitions.front()->GetInnerShape(), before.front());
    EXPECT_NE(dynamic_cast<CSplitFrameShapeRepetition*>(manager->GetActiveFrame()), nullptr);
    EXPECT_TRUE(carton->IsModified());
    // Back in the assembly window, once the repetition is placed in the assembly (the model
    // tree's "Insert into assembly..."), its solid can be split.
    frame->MdiArea()->setActiveSubWindow(assembly);
    EXPECT_FALSE(enabled(DocumentCommands::ID_SPLIT_SOLID));
    carton->GetFactory().GetAssemblies().front()->CreateNewSolid(
        repetitions.front(), "Repetition", {JovEntities::JovPositionLink(Aff_transformation_3(CGAL::IDENTITY), 1.0)});
    EXPECT_TRUE(enabled(DocumentCommands::ID_SPLIT_SOLID));

    // The command itself on a design without any shape.
    flat->SetModifiedFlag(false);
    const size_t shownBefore = Shown().size();
    ASSERT_TRUE(DocumentCommands::Run(*flat, DocumentCommands::ID_REPETITION));
    EXPECT_EQ(Shown().size(), shownBefore);
    repetitions = EntitiesOf<JovEntities::JovShapeRepetition>(*flat);
    ASSERT_EQ(repetitions.size(), 1u);
    EXPECT_EQ(repetitions.front()->GetInnerShape(), nullptr);
    EXPECT_NE(dynamic_cast<CSplitFrameShapeRepetition*>(manager->GetActiveFrame()), nullptr);
    EXPECT_EQ(manager->GetActiveDocument(), flat);
    EXPECT_TRUE(flat->IsModified());
}

// A design closed before another one is made leaves nothing behind in the model tree: the
// commands of the new design that relabel the tree meet only its own rows.
TEST_F(DesignCommands, CommandsAfterClosingADesignMeetOnlyTheOpenOne)
{
    ASSERT_TRUE(app->OpenChosenFile(Sample("carton.des3").string()));
    CModelTreeCtrl* tree = CModelTreeCtrl::GetInstance();
    ASSERT_GT(tree->ItemCount(), 6u) << "the carton's assembly and solids are in the tree";
    Trigger(57602);
    ASSERT_TRUE(manager->GetDocuments().empty());
    EXPECT_EQ(tree->ItemCount(), 0u);
    EXPECT_EQ(tree->topLevelItemCount(), 0);

    CJov3DDoc* design = NewFlatDesign();
    ASSERT_NE(design, nullptr);
    // The new design's first assembly adds a row of its own.
    Trigger(DocumentCommands::ID_SHOW_3D);
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    const std::string rows = tree->Dump();
    EXPECT_EQ(rows.find("carton"), std::string::npos) << rows;
    EXPECT_NE(rows.find("Assembly 0"), std::string::npos) << rows;
}

// The repetition's form at the window's size as it starts: every caption and field whole.
TEST_F(DesignCommands, TheRepetitionFormIsWholeAtTheDefaultWindowSize)
{
    ASSERT_TRUE(app->OpenChosenFile(Sample("carton.des3").string()));
    frame->show();
    QApplication::processEvents();
    Trigger(DocumentCommands::ID_REPETITION);
    QApplication::processEvents();
    auto* repetition = dynamic_cast<CSplitFrameShapeRepetition*>(manager->GetActiveFrame());
    ASSERT_NE(repetition, nullptr);
    ASSERT_NE(repetition->GetForm(), nullptr);
    EXPECT_EQ(CutCaptions(static_cast<const QWidget*>(repetition->GetForm())), std::vector<std::string>());
    // The view above keeps its share.
    EXPECT_GT(static_cast<QWidget*>(repetition->GetViewShape())->height(), repetition->height() / 4);
}

// A tool's prompt belongs to its window: closing the design leaves "Ready".
TEST_F(DesignCommands, ThePromptOfAClosedDesignsWindowDoesNotStay)
{
    ASSERT_TRUE(app->OpenChosenFile(Sample("carton.des3").string()));
    CJov3DDoc* design = manager->GetActiveDocument();
    ASSERT_NE(design, nullptr);
    const std::string prompt = "Click a face to edit its relative fold angle and set the sequence number";
    frame->UpdateStatusText(prompt);
    ASSERT_EQ(frame->StatusText().toStdString(), prompt);
    Trigger(57602);
    QApplication::processEvents();
    EXPECT_TRUE(manager->GetDocuments().empty());
    EXPECT_EQ(frame->StatusText().toStdString(), "Ready");
}

// The bitmap export's file dialog lists its kinds as the dialog reads them: a label and its
// patterns apart by spaces, never the stored string of pipes.
TEST_F(DesignCommands, TheBitmapExportOffersItsImageKinds)
{
    ASSERT_TRUE(app->OpenChosenFile(Sample("carton.des3").string()));
    messages->prompts.clear();
    messages->fileNames = {(home.Path() / "shot.png").string()};
    Trigger(CJov3DView::ID_EXPORT_BITMAP);
    ASSERT_EQ(messages->prompts.size(), 1u);
    EXPECT_EQ(messages->prompts[0].filter, "Image file (*.bmp *.gif *.tif *.tiff *.jpg *.jpeg *.png);;All Files (*.*)");
    EXPECT_TRUE(QImage(QString::fromStdString((home.Path() / "shot.png").string())).width() > 0);
}

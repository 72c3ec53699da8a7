// The main window's layout kept between two runs in the same settings, its reset, the
// toolbar reset of Customize, the toolbars' context menu and the visual styles.
#include "ShellTestApp.h"

#include <Jov3DShell/DlgCustomize.h>
#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3DFrames/Jov3DDocManager.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QToolBar>

#include <memory>
#include <string>

using namespace Jov3DShellTest;

namespace
{
// The Standard toolbar's command ids, written in the form that Buttons returns, so the two can be
// compared as text.
constexpr const char* kStandardAsMade = "57600 57601 57603";

// A run of the program is stood for by one main window. Tests that need a later start make a
// second or third window against the same settings.
class Layout : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The window reads and writes its layout through QSettings, whose default location depends
        // on these names, so they come before any window is made.
        QCoreApplication::setOrganizationName("Dravino");
        QCoreApplication::setApplicationName("Jovalen3D");
    }
    void TearDown() override
    {
        // The runner is static and outlives a test, while the one installed below captures a local
        // variable by reference. It is cleared here so that no later dialog calls it.
        CJov3DDocManager::SetModalRunner(nullptr);
        ShellTest::TearDown();
    }

    // One run of the window: made and shown as the program does.
    std::unique_ptr<CMainFrame> Start()
    {
        auto frame = std::make_unique<CMainFrame>(programFile);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(frame->OnCreate("Jovalen3D"));
        frame->ShowWithStoredPlacement();
        return frame;
    }

    // Turns a toolbar into text: command ids in button order with blanks between them and "|" for
    // a separator, as in "57600 | 57603".
    static std::string Buttons(const QToolBar* toolbar)
    {
        std::string text;
        for (const QAction* action : toolbar->actions())
        {
            if (!text.empty())
                text += ' ';
            text += action->isSeparator() ? std::string("|") : std::to_string(action->data().toInt());
        }
        return text;
    }

    // Rows are found by the window id in their user data, so the order of the list does not
    // matter. The result is null for an id that is not listed, and the callers use it unchecked
    // except through the list they know.
    static QListWidgetItem* ToolbarRow(QListWidget* list, int windowId)
    {
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == windowId)
                return list->item(row);
        return nullptr;
    }

    // What a user does in Customize and with the panes: hides the View toolbar, makes a toolbar
    // of their own with "Fit 3D view", adds "Export STL" to the Standard toolbar, shows the log
    // console at the right and puts the filter pane in a tab beside the model explorer.
    static void Customise(CMainFrame& frame)
    {
        // The dialog works on the live frame, so its clicks change the toolbars at once. A failed
        // assertion in here ends this helper but not the test that called it.
        CDlgCustomize dialog(frame);
        auto* list = dialog.findChild<QListWidget*>("toolbars");
        auto* command = dialog.findChild<QComboBox*>("command");
        auto* add = dialog.findChild<QPushButton*>("addButton");
        ASSERT_TRUE(list && command && add);
        ToolbarRow(list, CMainFrame::kViewToolbar)->setCheckState(Qt::Unchecked);
        dialog.findChild<QPushButton*>("newToolbar")->click();
        // The new toolbar's row must have become the current one, because the add button puts the
        // chosen command into the toolbar of the current row.
        ASSERT_EQ(list->currentItem()->data(Qt::UserRole).toInt(), CMainFrame::kFirstUserToolbar);
        command->setCurrentIndex(command->findData(32808));
        add->click();
        // Moves the target from the new toolbar to the Standard one before the second click.
        // Without it 32872 would land in the user's toolbar.
        list->setCurrentItem(ToolbarRow(list, CMainFrame::kStandardToolbar));
        command->setCurrentIndex(command->findData(32872));
        add->click();

        QDockWidget* log = frame.Pane(CMainFrame::kLogPane);
        frame.addDockWidget(Qt::RightDockWidgetArea, log);
        log->show();
        frame.tabifyDockWidget(frame.Pane(CMainFrame::kModelPane), frame.Pane(CMainFrame::kFilterPane));
    }

    // States the layout that a reset must give, point by point the opposite of what Customise did.
    // It is used both right after a reset and after a fresh start.
    static void ExpectAsMade(CMainFrame& frame)
    {
        // The frame's own lookup and the Qt child list are checked separately, since a toolbar
        // could be dropped from the one and still live on as a child widget.
        EXPECT_EQ(frame.Toolbar(CMainFrame::kFirstUserToolbar), nullptr);
        EXPECT_EQ(frame.findChild<QToolBar*>(QString::number(CMainFrame::kFirstUserToolbar)), nullptr);
        // isHidden tells whether the widget itself was hidden, whatever the state of the window
        // around it.
        EXPECT_FALSE(frame.Toolbar(CMainFrame::kViewToolbar)->isHidden());
        EXPECT_EQ(Buttons(frame.Toolbar(CMainFrame::kStandardToolbar)), kStandardAsMade);
        EXPECT_TRUE(frame.Pane(CMainFrame::kLogPane)->isHidden());
        EXPECT_EQ(frame.dockWidgetArea(frame.Pane(CMainFrame::kLogPane)), Qt::BottomDockWidgetArea);
        EXPECT_TRUE(frame.tabifiedDockWidgets(frame.Pane(CMainFrame::kModelPane)).isEmpty());
    }
};

TEST_F(Layout, ToolbarsButtonsUserToolbarsAndPanesComeBackAtTheNextStart)
{
    {
        // The inner block closes and destroys the first window before the second is made, so the
        // second cannot take anything from a live one.
        const auto first = Start();
        Customise(*first);
        first->close();
    }
    const auto second = Start();
    EXPECT_TRUE(second->Toolbar(CMainFrame::kViewToolbar)->isHidden());
    QToolBar* own = second->Toolbar(CMainFrame::kFirstUserToolbar);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->windowTitle().toStdString(), "Custom 1");
    EXPECT_EQ(Buttons(own), "32808");
    // The added button comes after the original three, giving "57600 57601 57603 32872".
    EXPECT_EQ(Buttons(second->Toolbar(CMainFrame::kStandardToolbar)), std::string(kStandardAsMade) + " 32872");
    // The 2D tools' lists stand again in place of their buttons.
    for (const int id : {CMainFrame::kSelectPenType, CMainFrame::kSelectGroup, CMainFrame::kSelectLayer})
        EXPECT_NE(second->ToolbarCombo(id), nullptr) << id;
    EXPECT_EQ(second->ToolbarCombo(CMainFrame::kSelectPenType)->count(), 2);
    QDockWidget* log = second->Pane(CMainFrame::kLogPane);
    EXPECT_FALSE(log->isHidden());
    EXPECT_EQ(second->dockWidgetArea(log), Qt::RightDockWidgetArea);
    EXPECT_TRUE(second->tabifiedDockWidgets(second->Pane(CMainFrame::kModelPane))
                    .contains(second->Pane(CMainFrame::kFilterPane)));
    // The View menu's Toolbars item lists the user's toolbar too (the menus made before it gone).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An older menu with the same object name that still awaited deletion could otherwise be the
    // one found, and it would lack the user's toolbar.
    QMenu* toolbars = second->menuBar()->findChild<QMenu*>("32909");
    ASSERT_NE(toolbars, nullptr);
    EXPECT_TRUE(toolbars->actions().contains(own->toggleViewAction()));
}

TEST_F(Layout, ResetAllGoesBackToTheLayoutAsMadeAndTheNextStartKeepsIt)
{
    {
        const auto first = Start();
        Customise(*first);
        first->close();
    }
    {
        // The second start brings the customised layout back, and the reset then has to undo it in
        // a running window, not just in the settings.
        const auto second = Start();
        CDlgCustomize dialog(*second);
        dialog.findChild<QPushButton*>("resetLayout")->click();
        ExpectAsMade(*second);
        auto* list = dialog.findChild<QListWidget*>("toolbars");
        // The open dialog must follow the reset too: the user toolbar's row is gone, which leaves
        // the six built-in ones, and View is ticked again.
        EXPECT_EQ(list->count(), 6);
        EXPECT_EQ(ToolbarRow(list, CMainFrame::kViewToolbar)->checkState(), Qt::Checked);
        // A user toolbar made after the reset takes the first user window id again.
        EXPECT_EQ(second->AddUserToolbar("Mine")->objectName().toInt(), CMainFrame::kFirstUserToolbar);
        // Removes the toolbar "Mine" made just above. If it stayed, the third start would find a
        // first user toolbar and ExpectAsMade would fail.
        second->ResetLayout();
        second->close();
    }
    const auto third = Start();
    ExpectAsMade(*third);
}

TEST_F(Layout, CustomizeResetsTheSelectedToolbarToItsButtonsAsMade)
{
    const auto frame = Start();
    QToolBar* standard = frame->Toolbar(CMainFrame::kStandardToolbar);
    QToolBar* tools2D = frame->Toolbar(CMainFrame::k2DToolsToolbar);
    // Read before any button is removed, since this text is what the reset must give back.
    const std::string tools2DAsMade = Buttons(tools2D);
    // Leaves the Standard toolbar as "57600 57603 32872", so the reset has both a button to remove
    // and one to bring back.
    standard->addAction(frame->Command(32872));
    standard->removeAction(frame->Command(57601));
    tools2D->removeAction(frame->Command(32935));
    QToolBar* own = frame->AddUserToolbar("Mine");
    own->addAction(frame->Command(32808));

    CDlgCustomize dialog(*frame);
    auto* list = dialog.findChild<QListWidget*>("toolbars");
    auto* reset = dialog.findChild<QPushButton*>("resetToolbar");
    ASSERT_NE(reset, nullptr);
    // A user toolbar has no buttons as made to return to, so its reset button is disabled.
    // Clicking a disabled button does nothing in Qt, and its single button 32808 stays.
    const struct
    {
        int windowId;
        bool resettable;
        std::string after;
    } cases[] = {
        {CMainFrame::kStandardToolbar, true, kStandardAsMade},
        {CMainFrame::k2DToolsToolbar, true, tools2DAsMade},
        {CMainFrame::kFirstUserToolbar, false, "32808"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.windowId);
        // The reset button acts on the current row and is enabled or disabled by it, so the row is
        // selected before either is checked.
        list->setCurrentItem(ToolbarRow(list, c.windowId));
        EXPECT_EQ(reset->isEnabled(), c.resettable);
        reset->click();
        EXPECT_EQ(Buttons(frame->Toolbar(c.windowId)), c.after);
    }
    // The pen type list is made again with its two entries.
    ASSERT_NE(frame->ToolbarCombo(CMainFrame::kSelectPenType), nullptr);
    EXPECT_EQ(frame->ToolbarCombo(CMainFrame::kSelectPenType)->itemText(1).toStdString(), "Crease");
}

TEST_F(Layout, AStoredLayoutThatIsNotOneIsIgnoredAndUnknownButtonsAreLeftOut)
{
    QSettings settings;
    settings.setValue("MainFrame/Layout", QByteArray("not a layout"));
    // Expected to read back as "57600 | 57603": 12345 is no known command and is left out, while 0
    // stands for a separator.
    settings.setValue("Toolbars/32891/Buttons", QStringList{"57600", "12345", "0", "57603"});
    // No toolbar is made for 59999 although its button is a known one, whereas 59433 below is
    // accepted and loses only the entry that is not a number.
    settings.setValue("Toolbars/59999/Buttons", QStringList{"57600"});
    settings.setValue("Toolbars/59433/Buttons", QStringList{"32808", "junk"});
    settings.sync();
    const auto frame = Start();
    EXPECT_EQ(Buttons(frame->Toolbar(CMainFrame::kStandardToolbar)), "57600 | 57603");
    EXPECT_EQ(frame->Toolbar(59999), nullptr);
    ASSERT_NE(frame->Toolbar(59433), nullptr);
    EXPECT_EQ(Buttons(frame->Toolbar(59433)), "32808");
    // With the stored layout refused, the window falls back to the arrangement as made: View shown
    // and the log console hidden.
    EXPECT_FALSE(frame->Toolbar(CMainFrame::kViewToolbar)->isHidden());
    EXPECT_TRUE(frame->Pane(CMainFrame::kLogPane)->isHidden());
}

TEST_F(Layout, TheToolbarsContextMenuListsToolbarsAndPanesThenOpensCustomize)
{
    CJov3DApp app(programFile);
    // Replaces the splash screen's wait with nothing, so the start-up does not hold up the test.
    app.SetSplashPause([](int) {});
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainFrame();
    // Qt hands the popup menu to the caller, so the unique_ptr has to delete it.
    const std::unique_ptr<QMenu> menu(frame->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    for (QToolBar* toolbar : frame->Toolbars())
        EXPECT_TRUE(menu->actions().contains(toolbar->toggleViewAction())) << toolbar->objectName().toStdString();
    for (const int pane : {CMainFrame::kModelPane, CMainFrame::kFilterPane, CMainFrame::kLogPane})
        EXPECT_TRUE(menu->actions().contains(frame->Pane(pane)->toggleViewAction())) << pane;
    QAction* customize = menu->actions().last();
    EXPECT_EQ(customize->data().toInt(), 32887);
    EXPECT_EQ(customize->text().toStdString(), "Customize...");

    std::string opened;
    // Stands in for running the dialog: it notes which one was asked for and returns Rejected at
    // once, so the test does not block on a modal window.
    CJov3DDocManager::SetModalRunner([&](QDialog& dialog) {
        opened = dialog.objectName().toStdString();
        return static_cast<int>(QDialog::Rejected);
    });
    customize->trigger();
    EXPECT_EQ(opened, "32887");
    app.ExitInstance(0);
}

TEST_F(Layout, AVisualStyleAppliesAtOnceAndIsTheNextStartsOne)
{
    {
        const auto first = Start();
        QMenu* looks = first->menuBar()->findChild<QMenu*>("menu415");
        ASSERT_NE(looks, nullptr);
        QAction* dark = looks->findChild<QAction*>("look216");
        ASSERT_NE(dark, nullptr) << "the platform offers Fusion";
        EXPECT_EQ(dark->text().toStdString(), "Fusion, dark");
        EXPECT_TRUE(looks->findChild<QAction*>("look215")->isChecked()) << "Fusion is the default look";
        dark->trigger();
        EXPECT_EQ(QApplication::style()->name().toStdString(), "fusion");
        // Lightness runs from 0 to 255, and a window colour below 100 counts as dark here.
        EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100);
        // Checked before the window closes, so the choice must be stored as soon as it is made.
        EXPECT_EQ(QSettings().value("Workspace/ApplicationLook").toInt(), 216);
        first->close();
    }
    const auto second = Start();
    EXPECT_EQ(second->ApplicationLook(), 216);
    EXPECT_TRUE(second->menuBar()->findChild<QAction*>("look216")->isChecked());
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100);

    // The window starts in the dark look 216, so the first case also shows that the palette turns
    // light again. The unknown 999 is applied as 215, and 215 is also what gets stored.
    const struct
    {
        int stored;
        int applied;
        const char* style;
        bool dark;
    } cases[] = {{210, 210, "windows", false}, {215, 215, "fusion", false}, {999, 215, "fusion", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        second->SetApplicationLook(c.stored);
        EXPECT_EQ(second->ApplicationLook(), c.applied);
        EXPECT_EQ(QApplication::style()->name().toStdString(), c.style);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window).lightness() < 100, c.dark);
        EXPECT_EQ(QSettings().value("Workspace/ApplicationLook").toInt(), c.applied);
    }
}
} // namespace

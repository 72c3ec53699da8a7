/*
 * Tests the main window as it is first built and how it behaves afterwards: toolbars, panes,
 * status text, combo boxes, placement, help file and remote support. MakeFrame creates a window
 * with OnCreate but does not show it; the placement tests then call ShowWithStoredPlacement, which
 * takes up what an earlier window or the test itself left in QSettings. The help file can be set
 * through the same settings. Messages to the user are read back from Shown(), where they add up
 * over a test, so later checks count on from earlier ones.
 */
#include "ShellTestApp.h"

#include <Jov3DShell/MainFrame.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <vector>

using namespace Jov3DShellTest;

namespace
{
class MainFrameTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Both names are needed before the first QSettings is made, or the stored placement and
        // help file would be looked for in another location.
        QCoreApplication::setOrganizationName("Dravino");
        QCoreApplication::setApplicationName("Jovalen3D");
    }

    std::unique_ptr<CMainFrame> MakeFrame()
    {
        auto frame = std::make_unique<CMainFrame>(programFile);
        // A failure is recorded without leaving the function, because it has to return the frame;
        // fatal assertions need a void function.
        EXPECT_TRUE(frame->OnCreate("Jovalen3D"));
        return frame;
    }

    // The toolbar's buttons as command ids, "|" for a separator.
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

    // Gives the entries in list order, so one comparison covers their number, order and text.
    static std::vector<std::string> Items(const QComboBox* combo)
    {
        std::vector<std::string> items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(combo->itemText(i).toStdString());
        return items;
    }
};
} // namespace

TEST_F(MainFrameTest, TheToolbarsPanesAndTitleStandAsMade)
{
    const auto frame = MakeFrame();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Jovalen3D (x64)");
    EXPECT_TRUE(frame->GetThemeSupport().IsThemeOpen());
    EXPECT_EQ(frame->GetThemeSupport().Owner(), frame.get());
    // The order of this table matters: each row is compared by position with the toolbars in the
    // order they became children of the window.
    const std::pair<int, const char*> toolbars[] = {
        {CMainFrame::kStandardToolbar, "57600 57601 57603"},
        {CMainFrame::kSolidCreationToolbar, "33004 32802 32803 32804 32805 | 32867 32870 | 32843"},
        {CMainFrame::k2DToolsToolbar, "32934 32968 | 32935 | 32936 32937 32938 32939 32940 32941 | 32942 32943 | "
                                      "32944 32945 | 32949 32950 | 32946 | 57643 57644 | 32951 32952 | "
                                      "32963 32964 32966"},
        {CMainFrame::k3DToolsToolbar, "32828 32807 | 32793 32799 32921 32923 | 32995 32996 32836 32837 | "
                                      "32796 32795 32845 | 32931 32932 | 32970 | 32997 32998"},
        {CMainFrame::kExportToolbar, "32787 | 32885 32872 32973 32999 33003 | 32969 33000 33002 | "
                                     "32919 32830 32822 | 32990"},
        {CMainFrame::kViewToolbar, "32808 | 32810 32811 32812 | 32813 | 32956 32954 | 32989"},
    };
    // Looks at direct children alone, so a toolbar nested inside a pane would not be counted among
    // the six.
    const QList<QToolBar*> made = frame->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(made.size(), 6);
    for (int i = 0; i < 6; ++i)
    {
        const auto& [id, buttons] = toolbars[i];
        EXPECT_EQ(made[i]->objectName().toStdString(), std::to_string(id));
        // The buttons are read through the lookup by id and not through made[i], which tests that
        // lookup as well.
        EXPECT_EQ(Buttons(frame->Toolbar(id)), buttons) << id;
    }
    EXPECT_EQ(frame->Toolbar(CMainFrame::k2DToolsToolbar)->windowTitle().toStdString(), "2D tools");

    // The blank at the end of the filter pane's caption is part of the expected text. The last
    // value says whether the pane starts hidden.
    const std::tuple<int, const char*, Qt::DockWidgetArea, bool> panes[] = {
        {CMainFrame::kModelPane, "Model Explorer", Qt::LeftDockWidgetArea, false},
        {CMainFrame::kFilterPane, "2D view grp/layer filter ", Qt::LeftDockWidgetArea, false},
        {CMainFrame::kLogPane, "Log console", Qt::BottomDockWidgetArea, true},
    };
    for (const auto& [id, caption, area, hidden] : panes)
    {
        QDockWidget* pane = frame->Pane(id);
        ASSERT_NE(pane, nullptr) << id;
        EXPECT_EQ(pane->windowTitle().toStdString(), caption);
        EXPECT_EQ(frame->dockWidgetArea(pane), area);
        // The window is not shown in this test, so isVisible would be false for each pane;
        // isHidden still tells the log console from the other two.
        EXPECT_EQ(pane->isHidden(), hidden) << id;
    }
    ASSERT_NE(frame->Command(57669), nullptr);
    EXPECT_EQ(frame->Command(57669)->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(frame->Command(32808)->shortcut(), QKeySequence(Qt::Key_Z));
}

TEST_F(MainFrameTest, TheStatusPaneSaysReadyForAnEmptyText)
{
    const auto frame = MakeFrame();
    frame->UpdateStatusText("Pick a face");
    EXPECT_EQ(frame->StatusText().toStdString(), "Pick a face");
    frame->UpdateStatusText("");
    EXPECT_EQ(frame->StatusText().toStdString(), "Ready");
}

TEST_F(MainFrameTest, AToolbarResetBringsBackThe2DToolsComboBoxes)
{
    const auto frame = MakeFrame();
    // Puts the lists out of their initial state, so that the reset has something to undo: the
    // extra group must vanish and the pen type must go back from "Crease" to "Cut".
    frame->ToolbarCombo(CMainFrame::kSelectGroup)->addItem("Grp 1");
    frame->ToolbarCombo(CMainFrame::kSelectPenType)->setCurrentIndex(1);
    // The second round resets a toolbar that has already been reset, which would show combo boxes
    // piling up: there must still be three.
    for (int reset = 0; reset < 2; ++reset)
    {
        frame->ResetToolbar(CMainFrame::k2DToolsResource);
        QComboBox* pen = frame->ToolbarCombo(CMainFrame::kSelectPenType);
        ASSERT_NE(pen, nullptr);
        EXPECT_EQ(Items(pen), (std::vector<std::string>{"Cut", "Crease"}));
        EXPECT_EQ(pen->currentText().toStdString(), "Cut");
        EXPECT_EQ(pen->width(), 80);
        for (const int id : {CMainFrame::kSelectGroup, CMainFrame::kSelectLayer})
        {
            ASSERT_NE(frame->ToolbarCombo(id), nullptr);
            EXPECT_EQ(frame->ToolbarCombo(id)->count(), 0);
            EXPECT_EQ(frame->ToolbarCombo(id)->width(), 100);
        }
        QToolBar* toolbar = frame->Toolbar(CMainFrame::k2DToolsToolbar);
        EXPECT_EQ(toolbar->findChildren<QComboBox*>().size(), 3);
        // The last three ids take 3 * 5 digits and 2 blanks, so 17 characters are the end of the
        // text. They show that the buttons after the combo boxes are still in place.
        EXPECT_EQ(Buttons(toolbar).substr(Buttons(toolbar).size() - 17), "32963 32964 32966");
    }
    // Another toolbar's reset leaves the combo boxes alone.
    frame->ToolbarCombo(CMainFrame::kSelectLayer)->addItem("20");
    // The entry "20" must survive here, because 128 is not the resource of the 2D tools toolbar,
    // and it must go with the menu reset that follows.
    frame->ResetToolbar(128);
    EXPECT_EQ(frame->ToolbarCombo(CMainFrame::kSelectLayer)->count(), 1);
    // The start-up's menu reset empties the group and layer lists.
    frame->ResetMenuBar();
    EXPECT_EQ(frame->ToolbarCombo(CMainFrame::kSelectLayer)->count(), 0);
    EXPECT_EQ(frame->ToolbarCombo(CMainFrame::kSelectPenType)->count(), 2);
}

TEST_F(MainFrameTest, ThePlacementComesBackMaximisedOrNormal)
{
    {
        // Each block is one run of the program. Its window is closed and destroyed before the next
        // one is made and reads the stored placement.
        const auto frame = MakeFrame();
        frame->ShowWithStoredPlacement();
        frame->showMaximized();
        ASSERT_TRUE(frame->isMaximized());
        frame->close();
    }
    QSize normal;
    {
        const auto frame = MakeFrame();
        frame->ShowWithStoredPlacement();
        EXPECT_TRUE(frame->isMaximized());
        frame->showNormal();
        // A size a little above the minimum, so the window can take it. It is read back after the
        // resize, because that is the size the third window must have.
        frame->resize(frame->minimumSizeHint() + QSize(40, 30));
        normal = frame->size();
        // Closing while minimised must not store that state: the next window has to come up in its
        // normal size, neither minimised nor maximised.
        frame->showMinimized();
        frame->close();
    }
    const auto frame = MakeFrame();
    frame->ShowWithStoredPlacement();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), normal);
}

TEST_F(MainFrameTest, ADamagedPlacementIsIgnored)
{
    // Values of 44, 4 and 7 bytes that are not a usable placement. Each must leave the window
    // shown in its normal state.
    std::vector<QByteArray> damaged = {QByteArray(44, '\x03'), QByteArray("\x01\xd9\xd0\xcb", 4), QByteArray(7, 'x')};
    {
        // A real placement cut short.
        const auto frame = MakeFrame();
        // Maximised before saving, so that if the cut value were partly honoured, the window below
        // would come up maximised and the test would notice.
        frame->showMaximized();
        damaged.push_back(frame->saveGeometry().left(20));
        frame->hide();
    }
    for (const QByteArray& value : damaged)
    {
        // Overwrites the value of the round before, and does so before the window that is to read
        // it is made.
        QSettings().setValue("MainFrame/WP", value);
        const auto frame = MakeFrame();
        frame->ShowWithStoredPlacement();
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(frame->isMaximized()) << value.toHex().toStdString();
        EXPECT_FALSE(frame->isMinimized());
    }
}

TEST_F(MainFrameTest, HelpTestsAndOpensTheSameFile)
{
    const auto frame = MakeFrame();
    std::vector<std::filesystem::path> opened;
    // Replaces the opening of documents with a recorder that reports success, so no viewer starts
    // and the exact paths can be compared.
    frame->SetDocumentOpener([&](const std::filesystem::path& path) {
        opened.push_back(path);
        return true;
    });
    const std::filesystem::path expected = home.Path() / "Apps dir" / "Doc" / "Jovalen3D_ENU.pdf";
    EXPECT_EQ(frame->HelpFilePath(), expected);
    frame->OnHelp();
    // While the file is missing, the user gets a message with the full expected path and nothing
    // is opened.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "Help file could not be found.\n(Expected file: " + expected.string() + ")");
    EXPECT_TRUE(opened.empty());

    std::filesystem::create_directories(expected.parent_path());
    WriteProgram(expected, "%PDF-1.4\n");
    // Goes through the command and not through OnHelp directly, which also tests that the F1
    // command is connected to it.
    frame->Command(57669)->trigger();
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{expected});

    // A help file of the settings is the one looked for and opened.
    const std::filesystem::path other = home.Path() / "manual.pdf";
    // The setting names a file that does not exist yet. The message must name this file and not
    // fall back to the manual opened before, which is still there.
    QSettings().setValue("Settings/HelpFile", QString::fromStdString(other.string()));
    frame->OnHelp();
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1], "Help file could not be found.\n(Expected file: " + other.string() + ")");
    WriteProgram(other, "%PDF-1.4\n");
    frame->OnHelp();
    EXPECT_EQ(opened, (std::vector<std::filesystem::path>{expected, other}));
    // Still two messages, both from the missing files; opening a file that exists adds none.
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(MainFrameTest, RemoteSupportNamesAMissingProgram)
{
    const auto frame = MakeFrame();
    // The program is not in the test's program folder, so the start must fail with a message
    // giving the full path it was looked for at.
    frame->OnRemoteSupport();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "File " + (ProgramFolder() / "NV_Support_Participant_FR.exe").string() +
                              " could not be found. Please, make sure it is available.");
}

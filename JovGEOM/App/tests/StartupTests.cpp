/*
 * Starts the application object inside the test process under different command lines and
 * profiles, and checks the document calls, windows, message boxes and exit state that follow. A
 * test that needs settings writes them to the profile first, then builds the application, runs
 * InitInstance, looks at the result and ends with ExitInstance. MakeApp supplies a recording
 * document and a splash pause that only takes notes; both work through the fixture's members, so
 * the wanted behaviour must be set there before InitInstance. The last two tests use the program's
 * own document instead, and the command line tests need no application at all.
 */
#include "AppFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <App/CCommandLineInfoAdditional.h>
#include <App/CJovGEOMApp.h>
#include <App/CMainFrame.h>
#include <App/CMySplashWnd.h>

#include <Framework/CDiskFile.h>
#include <Database/CurrentBase.h>
#include <Framework/DocumentFrame.h>
#include <Services/LanguageLibrary.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace AppTest;

namespace
{
class Startup : public AppTestBase
{
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        // Only the folder is created; the program file is a path with nothing behind it.
        programFile = home.Path() / "bin" / "JovGEOM";
        std::filesystem::create_directories(programFile.parent_path());
    }
    // An application whose document is recorded by document and whose splash time is noted.
    std::unique_ptr<CJovGEOMApp> MakeApp()
    {
        auto app = std::make_unique<CJovGEOMApp>(programFile, CLanguageLibrary::SystemLanguages{});
        // The factory runs when the application asks for its document and copies openSucceeds and
        // commandFileFailure at that moment; later changes to these members do not reach a
        // document already made. The application owns the document, and the fixture keeps a plain
        // pointer that is good only as long as that application lives.
        app->SetDocumentFactory([this] {
            auto made = std::make_unique<FakeDocument>();
            made->openSucceeds = openSucceeds;
            made->commandFileFailure = commandFileFailure;
            document = made.get();
            return made;
        });
        // Takes the place of the real wait, so the tests do not sleep. The splash is looked for
        // during the pause, the moment at which the user would see it; each pause overwrites the
        // answer of the one before.
        app->SetSplashPause([this](int milliseconds) {
            pauses.push_back(milliseconds);
            splashShown = false;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (dynamic_cast<CMySplashWnd*>(widget) != nullptr && widget->isVisible())
                    splashShown = true;
        });
        return app;
    }
    // Opens the same profile file that the application uses and creates its folder first, because
    // a test may write settings before any application has run. Each call gives a new object.
    static Profile::CProfile Settings()
    {
        std::filesystem::create_directories(CJovGEOMApp::ProfilePath().parent_path());
        return Profile::CProfile(CJovGEOMApp::ProfilePath());
    }

    std::filesystem::path programFile;
    FakeDocument* document = nullptr;
    bool openSucceeds = true;
    std::function<void()> commandFileFailure;
    std::vector<int> pauses;
    bool splashShown = false;
};
} // namespace

TEST(CommandLine, TheLastSwitchDecidesTheModeAndAFileTurnsNewIntoOpen)
{
    using Info = CCommandLineInfoAdditional;
    struct Case
    {
        std::vector<std::string> arguments;
        const char* mode;
        Info::ShellCommand command;
        const char* file;
    };
    // A switch may begin with /, - or --, and its case does not matter. In the third row from the
    // end, /p comes after /QLX and takes the mode back to DEFAULT, while the file is kept for
    // printing.
    const Case cases[] = {
        {{}, "DEFAULT", Info::FileNew, ""},
        {{"/xml", "/tmp/batch.xml"}, "XML", Info::FileOpen, "/tmp/batch.xml"},
        {{"/XMLBATCH", "/tmp/batch.xml"}, "XML", Info::FileOpen, "/tmp/batch.xml"},
        {{"--xml", "batch.xml"}, "XML", Info::FileOpen, "batch.xml"},
        {{"/QLX"}, "QLX", Info::FileNew, ""},
        {{"-qlx", "/work/box.des"}, "QLX", Info::FileOpen, "/work/box.des"},
        {{"/QLX", "/p", "/work/box.des"}, "DEFAULT", Info::FilePrint, "/work/box.des"},
        {{"/work/box.des"}, "DEFAULT", Info::FileOpen, "/work/box.des"},
        // An absolute path is a file even where its first folder reads like a switch.
        {{"/xmlfiles/box.des"}, "DEFAULT", Info::FileOpen, "/xmlfiles/box.des"},
    };
    for (const Case& c : cases)
    {
        // The first row has no arguments, so the label must not reach for element 0 there.
        SCOPED_TRACE(c.arguments.empty() ? std::string("none") : c.arguments[0]);
        Info info;
        info.ParseCommandLine(c.arguments);
        EXPECT_EQ(info.StartMode, c.mode);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
    }
    // A one-name path that exists is a file, not a switch.
    EXPECT_FALSE(CCommandLineInfoAdditional::IsSwitch("/tmp"));
    EXPECT_TRUE(CCommandLineInfoAdditional::IsSwitch("/QLX"));
}

TEST(CommandLine, OnlyAForeignExtensionOfOneToFourCharactersIsDropped)
{
    // The extension des stays in either case, and abcde stays because it has five characters. A
    // dot in a folder name, as in /work/v1.2/box, starts no extension.
    const std::pair<const char*, const char*> cases[] = {
        {"/work/box.dxf", "/work/box"},     {"/work/box.des", "/work/box.des"},
        {"/work/box.DES", "/work/box.DES"}, {"/work/box.abcde", "/work/box.abcde"},
        {"/work/box", "/work/box"},         {"/work/v1.2/box", "/work/v1.2/box"},
        {"/w/a.b/c", "/w/a.b/c"},           {"/work/box.ai", "/work/box"},
    };
    for (const auto& [path, kept] : cases)
        EXPECT_EQ(CJovGEOMApp::PathWithoutForeignExtension(path), kept) << path;
}

TEST_F(Startup, AFirstStartWritesTheWindowKeysShowsTheSplashAndMakesANewDrawing)
{
    // Nothing has been written to the profile at this point, which is what makes this a first
    // start.
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    // Comparing the whole vector also proves that there was exactly one pause.
    EXPECT_EQ(pauses, std::vector<int>{CJovGEOMApp::kSplashMilliseconds});
    EXPECT_TRUE(splashShown);
    const Profile::CProfile settings = Settings();
    // The normal rectangle covers most of the screen, so a first start is useful unmaximized too.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect normal = CPersistentFrame::ParseRect(settings.GetProfileString("Windows Size", "Rect", ""));
    EXPECT_TRUE(screen.contains(normal)) << settings.GetProfileString("Windows Size", "Rect", "");
    // At least 80 percent of the screen, in whole numbers to avoid rounding: on a screen 1920
    // wide, the rectangle must be at least 1536 wide.
    EXPECT_GE(normal.width() * 10, screen.width() * 8);
    EXPECT_GE(normal.height() * 10, screen.height() * 8);
    EXPECT_EQ(settings.GetProfileString("Windows Size", "Icon", ""), "0");
    EXPECT_EQ(settings.GetProfileString("CommandBars16-Bar0", "Visible", ""), "1");
    ASSERT_NE(app->GetMainFrame(), nullptr);
    EXPECT_TRUE(app->GetMainFrame()->isVisible());
    EXPECT_TRUE(app->GetMainFrame()->isMaximized());
    // While the window is maximized, geometry() would give the maximized size; normalGeometry() is
    // the rectangle it returns to, and that must be the one written to the profile.
    EXPECT_EQ(app->GetMainFrame()->normalGeometry(), normal);
    // The order counts too: the drawing exists before the questionnaires are loaded, and the mode
    // comes last.
    EXPECT_EQ(document->calls, (std::vector<std::string>{"new", "questionnaires", "mode 0"}));
    app->ExitInstance(0);
}

// Text beside the icons, as the options sheet stores it, makes the bottom row's bars longer than
// the window; at the next start the direction and dimension fields of that row still show whole,
// in the maximized window a first start opens and in the normal one it keeps.
TEST_F(Startup, WithTextBesideTheIconsTheDirectionAndDimensionFieldsStayInTheWindow)
{
    // Themes 0 and 6: the usual and the large icons, text beside them.
    for (const int theme : {0, 6})
    {
        SCOPED_TRACE("theme " + std::to_string(theme));
        // Without this the second theme would start with the window keys left by the first pass
        // and would no longer be a first start.
        std::filesystem::remove(CJovGEOMApp::ProfilePath());
        Settings().WriteProfileInt("Preferences", "Theme", theme);
        auto app = MakeApp();
        ASSERT_TRUE(app->InitInstance({}));
        CMainFrame* frame = app->GetMainFrame();
        // Positions are measured below, and they mean little before the window is really on the
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        // Makes sure that the theme took effect; with icons alone the bars would be shorter and
        // the check on the fields would prove nothing.
        ASSERT_EQ(frame->Toolbar(253)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        for (const bool maximized : {true, false})
        {
            SCOPED_TRACE(maximized ? "maximized" : "normal");
            if (!maximized)
                frame->showNormal();
            ASSERT_EQ(frame->isMaximized(), maximized);
            // Lets the layout settle after the change of window state, before any field is
            // measured.
            ProcessEvents();
            for (const int command : {CMainFrame::kDirectionField, CMainFrame::kDimensionField})
            {
                const QLineEdit* field = frame->Field(command);
                EXPECT_TRUE(field->isVisible()) << command;
                // The field's position is relative to its own parent, so it is carried over to the
                // frame's coordinates. Visibility alone is not enough: a widget beyond the frame's
                // edge can still count as visible.
                const QRect place(field->mapTo(frame, QPoint(0, 0)), field->size());
                EXPECT_TRUE(frame->rect().contains(place)) << command << " at " << place.x() << "," << place.y()
                                                           << " in " << frame->width() << " x " << frame->height();
            }
        }
        app->ExitInstance(0);
    }
}

TEST_F(Startup, AStrokeFontThatCannotBeReadIsNamedInTheWarningAndTheStartGoesOn)
{
    const std::string missing = (home.Path() / "fonts" / "Missing.jov").string();
    // Written before the application is built, so that the start already finds the unreadable
    // font.
    Settings().WriteProfileString("POLICES", "Default", missing);
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(missing), std::string::npos) << boxes.boxes[0].text;
    // The style also carries the bits for the buttons; the mask leaves only the icon to compare.
    EXPECT_EQ(boxes.boxes[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
    app->ExitInstance(0);
}

TEST_F(Startup, AProfileThatHasMaxKeepsItsWindowKeys)
{
    {
        Profile::CProfile settings = Settings();
        settings.WriteProfileString("Windows Size", "Max", "0");
        // The four numbers are left, top, right and bottom: 410 - 10 gives the width 400 and 320 -
        // 20 the height 300 expected below.
        settings.WriteProfileString("Windows Size", "Rect", "0010 0020 0410 0320");
    }
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    EXPECT_FALSE(app->GetMainFrame()->isMaximized());
    EXPECT_EQ(app->GetMainFrame()->geometry(), QRect(10, 20, 400, 300));
    // The default "none" comes back only if the key is absent, so this shows that the start wrote
    // no Icon key, where a first start writes 0.
    EXPECT_EQ(Settings().GetProfileString("Windows Size", "Icon", "none"), "none");
    app->ExitInstance(0);
}

TEST_F(Startup, TheStartModesReachTheDocumentAndAFileOpensWithoutASplash)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::vector<std::string> calls;
        bool splash;
    };
    // The XML file is a command file and not a drawing, so that start makes a new drawing and
    // shows the splash, although the command line reads as an open. A foreign drawing is opened
    // and remembered under its full name, but the document then takes the path without .dxf.
    const Case cases[] = {
        {{"/xml", "/work/batch.xml"}, {"new", "questionnaires", "mode 2", "command file /work/batch.xml"}, true},
        {{"/QLX"}, {"new", "questionnaires", "mode 1", "import mapping"}, true},
        {{"/QLX", "/work/box.des"},
         {"open /work/box.des", "path /work/box.des (recent)", "path /work/box.des", "questionnaires", "mode 1",
          "import mapping"},
         false},
        {{"/work/box.dxf"},
         {"open /work/box.dxf", "path /work/box.dxf (recent)", "path /work/box", "questionnaires", "mode 0"},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments[0] + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        // The fixture lives through all the cases, so pauses of an earlier case would be counted
        // again.
        pauses.clear();
        auto app = MakeApp();
        ASSERT_TRUE(app->InitInstance(c.arguments));
        EXPECT_EQ(document->calls, c.calls);
        EXPECT_EQ(pauses.size(), c.splash ? 1u : 0u);
        app->ExitInstance(0);
    }
}

TEST_F(Startup, AFailedOpenEndsTheStartAndPrintingEndsItAfterTheDrawingOpened)
{
    // Has to be set before InitInstance, because the document copies it when it is made.
    openSucceeds = false;
    auto failing = MakeApp();
    EXPECT_FALSE(failing->InitInstance({"/work/missing.des"}));
    failing->ExitInstance(1);

    openSucceeds = true;
    auto printing = MakeApp();
    // False here does not mean failure: the drawing opens, but a print start must not go on into
    // the program's normal run. A false result alone therefore does not tell the two cases apart.
    EXPECT_FALSE(printing->InitInstance({"/QLX", "/p", "/work/box.des"}));
    EXPECT_EQ(printing->GetCommandLine().StartMode, "DEFAULT");
    // Covers both starts: neither the failed open nor the print start paused for a splash.
    EXPECT_TRUE(pauses.empty());
    printing->ExitInstance(0);
}

TEST_F(Startup, ACommandFileThatThrowsShowsItsMessageAndTheStartGoesOn)
{
    struct Case
    {
        std::function<void()> failure;
        std::string shown;
    };
    const std::string longText(80, 'x');
    // A standard exception shows its own text, and the file exception's 80 characters are cut to
    // 64. Something that is no exception class, here an int, gets a fixed sentence. The long text
    // is captured by copy because the function is stored and called later.
    const Case cases[] = {
        {[] { throw std::runtime_error("bad task"); }, "bad task"},
        {[longText] { throw CFileException(2, longText); }, std::string(64, 'x')},
        {[] { throw 7; }, "Unknown exception thrown in LoadCommandXML..."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        // Boxes from the previous case would otherwise satisfy the check that one was shown.
        boxes.boxes.clear();
        commandFileFailure = c.failure;
        auto app = MakeApp();
        ASSERT_TRUE(app->InitInstance({"/xml", "/work/batch.xml"}));
        ASSERT_FALSE(boxes.boxes.empty());
        // The last box is the one compared, so an earlier one during the start does not disturb
        // the check.
        EXPECT_EQ(boxes.boxes.back().text, c.shown);
        EXPECT_EQ(boxes.boxes.back().style & MB_ICONMASK, MB_ICONSTOP);
        EXPECT_TRUE(app->GetMainFrame()->isVisible());
        // Nothing would ever ask the program to quit: it ends at once, the run failed.
        EXPECT_TRUE(app->BatchEnded());
        // InitInstance has returned true and the frame is visible, so the failure of the batch can
        // be read only from this exit code.
        EXPECT_EQ(app->BatchExitCode(), 1);
        app->ExitInstance(0);
    }
}

TEST_F(Startup, TheTraceFileOpensFromTheProfileAndClosesAtExit)
{
    const std::filesystem::path trace = home.Path() / "trace.txt";
    Settings().WriteProfileString("Preferences", "Debug", trace.string());
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    // The file is read only after the exit, because the closing line is written there.
    app->ExitInstance(0);
    std::ostringstream read;
    // The temporary stream lives until the end of this statement, which is long enough for its
    // whole buffer to be copied.
    read << std::ifstream(trace).rdbuf();
    const std::string text = read.str();
    EXPECT_NE(text.find("1: Debut Session JOVALEN G"), std::string::npos);
    EXPECT_NE(text.find("app init instance"), std::string::npos);
    EXPECT_NE(text.find("Fin Session JOVALEN G"), std::string::npos);
    // A folder that does not exist writes nothing and the start goes on.
    Settings().WriteProfileString("Preferences", "Debug", (home.Path() / "none" / "trace.txt").string());
    auto second = MakeApp();
    EXPECT_TRUE(second->InitInstance({}));
    second->ExitInstance(0);
}

TEST_F(Startup, ThePrinterOrientationFollowsTheProfileForOneAndTwoOnly)
{
    // 0 and 3 are the neighbours just outside the accepted values; for them no printer is set up
    // at all. 1 gives portrait and 2 landscape.
    for (int orientation : {0, 1, 2, 3})
    {
        SCOPED_TRACE(orientation);
        Settings().WriteProfileInt("MISE EN PAGE", "Orientation", orientation);
        auto app = MakeApp();
        ASSERT_TRUE(app->InitInstance({}));
        if (orientation == 1 || orientation == 2)
        {
            ASSERT_NE(app->GetPrinter(), nullptr);
            EXPECT_EQ(app->GetPrinter()->pageLayout().orientation(),
                      orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
        }
        else
            EXPECT_EQ(app->GetPrinter(), nullptr);
        app->ExitInstance(0);
    }
}

// New and open wait for a command that waits for a point: it is cancelled, then they run.
TEST_F(Startup, NewAndOpenCancelAWaitingCommandFirstAndOpenRemembersItsFolder)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    std::vector<std::string> folders;
    // The dialog is replaced for the whole class and the function refers to local variables, so it
    // must be taken out again before the test returns. It accepts at once with a fixed path and
    // notes the folder it was offered.
    CMainFrame::SetFileDialog([&](const FileDialogRequest& request) {
        folders.push_back(request.folder);
        EXPECT_TRUE(request.open);
        EXPECT_EQ(request.filter, LanguageLibrary::GetText(214));
        FileDialogAnswer answer;
        answer.accepted = true;
        answer.path = "/work/boxes/box1.des";
        return answer;
    });
    // Drops the calls made by the start, so that only those of the command are compared.
    document->calls.clear();
    // Plays a command that is waiting for a point. OnNewDrawing may then only ask for the cancel
    // and must leave the document alone, since the waiting command is still using it.
    InputLoopRunning = 1;
    app->OnNewDrawing();
    EXPECT_EQ(InputCancelRequested, 1);
    EXPECT_TRUE(document->calls.empty());
    // The waiting command has now ended. The new drawing was put off, and it runs when the events
    // are processed.
    InputLoopRunning = 0;
    ProcessEvents();
    EXPECT_EQ(document->calls, (std::vector<std::string>{"save modified", "new"}));

    document->calls.clear();
    app->OnOpenDrawing();
    app->OnOpenDrawing();
    // The first dialog opens in the home folder because nothing is remembered yet; the second
    // opens in the folder of the path chosen by the first, /work/boxes/ from /work/boxes/box1.des.
    EXPECT_EQ(folders, (std::vector<std::string>{home.Path().string() + "/", "/work/boxes/"}));
    EXPECT_EQ(GetProgramProfile().GetProfileString("FILES", "DIRLASTOPENEDFILE", ""), "/work/boxes/");
    EXPECT_EQ(document->calls[0], "save modified");
    EXPECT_EQ(document->calls[1], "open /work/boxes/box1.des");
    CMainFrame::SetFileDialog(nullptr);
    app->ExitInstance(0);
}

TEST_F(Startup, TheContactPageOpensOnlyAWebAddressAndTheShortcutSheetItsFile)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    std::vector<std::string> opened;
    // Records the targets and opens nothing on the desktop. It refers to the local vector, so it
    // is removed before the test ends.
    CMainFrame::SetDesktopOpener([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    // Without a page of the installer's the user is told where one is set, never sent to a
    // made-up address; a setting that is no web address is refused the same way.
    const std::size_t before = boxes.boxes.size();
    // The page is asked for twice without success, first with no setting and then with a program's
    // path, which gives the two boxes counted below. Counting from before leaves out boxes shown
    // during the start.
    app->OnContact();
    GetProgramProfile().WriteProfileString("Settings", "ContactPage", "/usr/bin/xterm");
    app->OnContact();
    ASSERT_EQ(boxes.boxes.size(), before + 2);
    for (std::size_t k = before; k < boxes.boxes.size(); ++k)
    {
        EXPECT_NE(boxes.boxes[k].text.find("ContactPage"), std::string::npos) << boxes.boxes[k].text;
        EXPECT_NE(boxes.boxes[k].text.find(CJovGEOMApp::ProfilePath().string()), std::string::npos);
    }
    // The setting takes effect on the next call without a restart, so the page is looked up each
    // time it is asked for.
    GetProgramProfile().WriteProfileString("Settings", "ContactPage", "https://support.example.org/jov");
    app->OnContact();
    app->OnShortcuts();
    CMainFrame::SetDesktopOpener(nullptr);
    // Comparing the whole list also proves that neither refused request reached the opener.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://support.example.org/jov",
                                                (installRoot / "doc" / "JovShortCuts.pdf").string()}));
    app->ExitInstance(0);
}

// With the program's own document a start without a file makes the new drawing the current base.
TEST_F(Startup, TheProgramsDocumentStartsOnANewDrawing)
{
    // No document factory is set here, so the application makes its real document. The pause is
    // emptied only to save the wait.
    CJovGEOMApp app(programFile, CLanguageLibrary::SystemLanguages{});
    app.SetSplashPause([](int) {});
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_NE(app.GetDocument(), nullptr);
    CSuperBase* database = app.GetDocument()->GetDatabase();
    ASSERT_NE(database, nullptr);
    // Code that reaches the drawing through the global current base must find the very object that
    // the document owns, so the pointers are compared.
    EXPECT_EQ(BddSupprGetBase(), database);
    EXPECT_GE(database->GetGroupCount(), 1);
    EXPECT_GE(database->GetLayerCount(), 1);
    EXPECT_EQ(GetDocumentFrame(), app.GetMainFrame());
    // No result is checked: the update only has to get through on a drawing that is still empty.
    app.GetMainFrame()->UpdateCommandStates();
    // The menu bar carries the application's commands, About last under Help.
    const QList<QAction*> menus = app.GetMainFrame()->menuBar()->actions();
    ASSERT_EQ(menus.size(), 10);
    EXPECT_TRUE(menus.back()->menu()->actions().contains(app.GetMainFrame()->Command(CJovGEOMApp::kAboutCommand)));
    app.ExitInstance(0);
}

// The XML start hands the command file to the document's batch run; a file that is not there
// ends nothing: the frame is shown on the new drawing.
TEST_F(Startup, TheProgramsDocumentRunsTheCommandFileOfTheXmlStart)
{
    CJovGEOMApp app(programFile, CLanguageLibrary::SystemLanguages{});
    app.SetSplashPause([](int) {});
    // The start succeeds even though the command file does not exist, and the checks below find a
    // visible frame and a database to work on.
    ASSERT_TRUE(app.InitInstance({"--xml", (home.Path() / "missing.xml").string()}));
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
    ASSERT_NE(app.GetDocument()->GetDatabase(), nullptr);
    app.ExitInstance(0);
}

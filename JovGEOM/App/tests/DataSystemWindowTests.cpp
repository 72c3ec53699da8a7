// Saving to the product-data system and its report at the real window. The system's plug-in
// library is found as an installed one is: in the plug-in folder of the installation, or by the
// library search (a child process of this test each, with the tests' own plug-in put there), the
// same way for both commands; and the QLX mode saves without any plug-in. Each saved drawing is
// opened again, and the archive copy is read by ezdxf.
#include "WindowScenarioFixture.h"

#include <App/JovGEOMDocument.h>

namespace
{
constexpr int kSaveToDataSystem = CJovGEOMDoc::ID_SAVE_TO_DATA_SYSTEM;
constexpr int kReport = CMainFrame::kReport;
// Set in the child that runs with the plug-in where an installed one is found.
constexpr const char* kWithPlugin = "JOV_TEST_WITH_DATA_SYSTEM_PLUGIN";
// The installation's folder in the child that has the plug-in in its plug-in folder.
constexpr const char* kPluginInstallRoot = "JOV_TEST_PLUGIN_INSTALL_ROOT";

class DataSystemWindow : public WindowScenario
{
protected:
    DataSystemWindow()
    {
        if (const char* root = std::getenv(kPluginInstallRoot))
            installRoot = root;
    }
    CJovGEOMDoc& Document() const { return dynamic_cast<JovGEOMDocument&>(*app->GetDocument()).Document(); }
    // One 80 mm cut line drawn at the window on the drawing of the start (a new drawing would
    // leave the start mode), marked modified.
    void DrawOneLine()
    {
        ASSERT_TRUE(Signatures().empty());
        view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
        ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(80.0f, 0.0f), EndCommand()}));
        ASSERT_EQ(Signatures(), std::vector<std::string>{"1 lt1 40,0 r40 a0"});
        ASSERT_TRUE(app->GetDocument()->IsModified());
    }
    // The saved drawing opened again has the line.
    void ExpectReopened(const std::string& path)
    {
        ASSERT_TRUE(Play({Trigger(kNew)}));
        ASSERT_TRUE(Signatures().empty());
        nextFile = path;
        ASSERT_TRUE(Play({Trigger(kOpen)}));
        EXPECT_EQ(Signatures(), std::vector<std::string>{"1 lt1 40,0 r40 a0"});
    }
    // In this process, without a plug-in anywhere, the command is disabled; then the test runs
    // again in a child for each place an installed plug-in is found, and passes there.
    void ExpectDisabledHereAndPassedInChildren(int command)
    {
        Settle();
        QAction* action = Action(command);
        ASSERT_NE(action, nullptr);
        app->GetMainFrame()->UpdateCommandStates();
        EXPECT_FALSE(action->isEnabled()) << "no plug-in is where this process looks";
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
        // The installation's plug-in folder holds the tests' plug-in.
        const fs::path root = home.Path() / "installed";
        fs::create_directories(root / "plugins");
        fs::copy_file(fs::path(JOV_TEST_DATA_SYSTEM_PLUGIN_DIR) / kDataSystemLibrary,
                      root / "plugins" / kDataSystemLibrary);
        for (const std::string& place : {std::string("LD_LIBRARY_PATH=") + JOV_TEST_DATA_SYSTEM_PLUGIN_DIR,
                                         std::string(kPluginInstallRoot) + "=" + root.string()})
        {
            SCOPED_TRACE(place);
            std::string output;
            const int status = TestSupport::RunProcess(
                {"env", place, std::string(kWithPlugin) + "=1", fs::read_symlink("/proc/self/exe").string(), filter},
                output);
            EXPECT_EQ(status, 0) << output;
            EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        }
    }
};

class QlxDataSystemWindow : public DataSystemWindow
{
public:
    QlxDataSystemWindow() { startArguments = {"/QLX"}; }
};
} // namespace

// The default mode: the plug-in names the file, and the drawing is saved there.
TEST_F(DataSystemWindow, ThePluginNamesTheFileTheDrawingIsSavedUnder)
{
    if (std::getenv(kWithPlugin) == nullptr)
        return ExpectDisabledHereAndPassedInChildren(kSaveToDataSystem);
    const fs::path jobs = home.Path() / "jobs";
    fs::create_directories(jobs);
    GetProgramProfile().WriteProfileString("files", "REP TRAVAUX", jobs.string());
    GetProgramProfile().WriteProfileString("Preferences", "utilisateur", "anne");
    DrawOneLine();
    ASSERT_TRUE(Play({Trigger(kSaveToDataSystem)}));
    const fs::path saved = jobs / "sig-anne.des";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(Document().GetPathName(), saved.string());
    EXPECT_FALSE(app->GetDocument()->IsModified());
    // What crossed the boundary: the folder with its separator, the computer's name, the user.
    std::ifstream record(saved.string() + ".args");
    std::string folder, computer, user;
    std::getline(record, folder);
    std::getline(record, computer);
    std::getline(record, user);
    EXPECT_EQ(folder, jobs.string() + "/");
    EXPECT_EQ(computer, DataSystemComputerName());
    EXPECT_EQ(user, "anne");
    ExpectReopened(saved.string());
}

// The report (Production > Statistics): the same plug-in names the report's drawing in the work
// folder, which opens; a report it names that is not there is said to be missing.
TEST_F(DataSystemWindow, ThePluginsReportOpensAsTheDrawing)
{
    if (std::getenv(kWithPlugin) == nullptr)
        return ExpectDisabledHereAndPassedInChildren(kReport);
    const fs::path jobs = home.Path() / "jobs";
    fs::create_directories(jobs);
    GetProgramProfile().WriteProfileString("Files", "REP TRAVAUX", jobs.string());
    DrawOneLine();
    const fs::path report = jobs / "report.des";
    nextFile = report.string();
    ASSERT_TRUE(Play({Trigger(kSaveAs)}));
    ASSERT_TRUE(fs::exists(report));
    ASSERT_TRUE(Play({Trigger(kNew)}));
    ASSERT_TRUE(Signatures().empty());

    auto* statistics = frame->findChild<QMenu*>(QStringLiteral("menu_prod.stats"));
    ASSERT_NE(statistics, nullptr);
    ASSERT_TRUE(statistics->actions().contains(Action(kReport)));
    boxes.boxes.clear();
    ASSERT_TRUE(Play({Trigger(kReport)}));
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts()[0];
    EXPECT_EQ(Document().GetPathName(), report.string());
    EXPECT_EQ(Signatures(), std::vector<std::string>{"1 lt1 40,0 r40 a0"});

    ASSERT_TRUE(Play({Trigger(kNew)}));
    fs::remove(report);
    ASSERT_TRUE(Play({Trigger(kReport)}));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find(report.string()), std::string::npos) << boxes.Texts()[0];
    EXPECT_TRUE(Signatures().empty());
}

// The QLX mode without a plug-in: the command is enabled, the drawing is saved where it is (its
// name asked, being new), with an archive copy per listed format and the mapping file.
TEST_F(QlxDataSystemWindow, TheDrawingIsSavedInPlaceWithItsArchiveCopies)
{
    DrawOneLine();
    Document().GetArchiveFormats() = {"dxf"};
    const std::string native = (home.Path() / "box.des").string();
    nextFile = native;
    ASSERT_TRUE(Play({Trigger(kSaveToDataSystem)}));
    ASSERT_TRUE(fs::exists(native));
    EXPECT_FALSE(app->GetDocument()->IsModified());
    const std::string dxf = (home.Path() / "box.dxf").string();
    ASSERT_TRUE(fs::exists(dxf));
    EXPECT_EQ(DxfSummary(dxf), "1 80\n");
    const std::string mapping = (home.Path() / "box.xml").string();
    ASSERT_TRUE(fs::exists(mapping));
    std::string out;
    EXPECT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), "-c",
                   "import sys, xml.etree.ElementTree as t; print(t.parse(sys.argv[1]).getroot().tag)", mapping},
                  out),
              0)
        << out;
    ExpectReopened(native);
}

// Saving to the product-data system at the real window, in both routes: the system's plug-in
// library found by the library search (a child process of this test, with the tests' own
// plug-in's folder on its search path), and the QLX mode without any plug-in. Each saved drawing
// is opened again, and the archive copy is read by ezdxf.
#include "WindowScenarioFixture.h"

#include <App/JovGEOMDocument.h>

namespace
{
constexpr int kSaveToDataSystem = CJovGEOMDoc::ID_SAVE_TO_DATA_SYSTEM;
// Set in the child that runs with the plug-in on its library search path.
constexpr const char* kWithPlugin = "JOV_TEST_WITH_DATA_SYSTEM_PLUGIN";

class DataSystemWindow : public WindowScenario
{
protected:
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
};

class QlxDataSystemWindow : public DataSystemWindow
{
public:
    QlxDataSystemWindow() { startArguments = {"/QLX"}; }
};
} // namespace

// The default mode: without a plug-in on the search path the command is disabled; with the tests'
// plug-in (in a child of this test) it names the file, and the drawing is saved there.
TEST_F(DataSystemWindow, ThePluginNamesTheFileTheDrawingIsSavedUnder)
{
    const char* child = std::getenv(kWithPlugin);
    if (child == nullptr)
    {
        Settle();
        QAction* action = Action(kSaveToDataSystem);
        ASSERT_NE(action, nullptr);
        app->GetMainFrame()->UpdateCommandStates();
        EXPECT_FALSE(action->isEnabled()) << "no plug-in is on this process's library search path";
        const std::string filter = std::string("--gtest_filter=") +
                                   testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
                                   testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string output;
        const int status = TestSupport::RunProcess(
            {"env", std::string("LD_LIBRARY_PATH=") + JOV_TEST_DATA_SYSTEM_PLUGIN_DIR, std::string(kWithPlugin) + "=1",
             fs::read_symlink("/proc/self/exe").string(), filter},
            output);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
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

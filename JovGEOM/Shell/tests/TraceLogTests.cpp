#include <Shell/StatusMessage.h>
#include <Shell/TraceLog.h>

#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace

TEST(TraceLog, NumbersItsLinesFromOneForEachFileOpened)
{
    TraceLog("before any file %d", 1);
    TestSupport::ScopedTempDir dir;
    const auto first = dir.Path() / "first.txt";
    ASSERT_EQ(OpenTraceLog(first), 1);
    TraceLog("Dans %s pEG est nul ", "BddRecadrer");
    TraceLog("%d entities", 3);
    EXPECT_EQ(Bytes(first), "1: Dans BddRecadrer pEG est nul \n2: 3 entities\n");

    ASSERT_EQ(OpenTraceLog(first), 1);  // emptied, numbered again
    TraceLog("again");
    CloseTraceLog();
    TraceLog("after closing");
    EXPECT_EQ(Bytes(first), "1: again\n");
}

TEST(TraceLog, WritesNarrowTextAndCutsLongLines)
{
    TestSupport::TraceFile trace;
    TraceLog("Impossible d'attacher la base de données");
    TraceLog("%s", std::string(2000, 'x').c_str());
    const std::string bytes = Bytes(trace.Path());
    EXPECT_EQ(bytes.substr(0, 44), "1: Impossible d'attacher la base de donn\xE9" "es\n");
    EXPECT_EQ(trace.Lines().at(1), "2: " + std::string(1023, 'x'));
}

TEST(TraceLog, AFileThatCannotBeCreatedLeavesTracingOff)
{
    TestSupport::ScopedTempDir dir;
    EXPECT_EQ(OpenTraceLog(dir.Path() / "missing" / "trace.txt"), 0);
    TraceLog("nowhere");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

TEST(StatusMessage, ReachesTheInstalledStatusBarOnly)
{
    ShowStatusMessage("nobody sees %d", 1);
    std::vector<std::string> shown;
    SetStatusMessageTarget([&](const std::string& text) { shown.push_back(text); });
    ShowStatusMessage("   (X x Y) %7.3f x %7.3f", 100.0, 2.5);
    ShowStatusMessage("%s", std::string(3000, 'y').c_str());
    SetStatusMessageTarget({});
    ShowStatusMessage("gone");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "   (X x Y) 100.000 x   2.500");
    EXPECT_EQ(shown[1].size(), 3000u);
}

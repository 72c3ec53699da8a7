/*
 * Checks the numbered trace file, both opened directly and opened for a session through the
 * "Debug" profile setting. One trace is current for the whole process: opening a file makes it the
 * target of TraceLog, and text traced while none is open is dropped. The tests therefore compare
 * the file's exact bytes and close what they opened.
 */
#include <Services/TraceLog.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/TraceFile.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Reads in binary so that line ends and single-byte accents are compared as written; a file that
// cannot be opened gives an empty string.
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
    TraceLog("before any file");
    TestSupport::ScopedTempDir dir;
    const auto first = dir.Path() / "first.txt";
    ASSERT_EQ(OpenTraceLog(first), 1);
    TraceLog("Dans BddRecadrer pEG est nul ");
    TraceLog("3 entities");
    // Read while the trace is still open, so each line must reach the file without waiting for the
    // close.
    EXPECT_EQ(Bytes(first), "1: Dans BddRecadrer pEG est nul \n2: 3 entities\n");

    ASSERT_EQ(OpenTraceLog(first), 1); // emptied, numbered again
    TraceLog("again");
    CloseTraceLog();
    TraceLog("after closing");
    EXPECT_EQ(Bytes(first), "1: again\n");
}

// Texts from files and drawings reach the trace whole: no length limit, and a '%' in them is
// only a character.
TEST(TraceLog, WritesReadyTextsWholeInNarrowText)
{
    TestSupport::TraceFile trace;
    TraceLog("Impossible d'attacher la base de données");
    TraceLog(std::string(2000, 'x'));
    TraceLog("C:\\dessins\\100%s%n%d.des");
    const std::string bytes = Bytes(trace.Path());
    EXPECT_EQ(bytes.substr(0, 44), "1: Impossible d'attacher la base de donn\xE9"
                                   "es\n");
    const auto lines = trace.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "2: " + std::string(2000, 'x'));
    EXPECT_EQ(lines[2], "3: C:\\dessins\\100%s%n%d.des");
}

TEST(TraceLog, AFileThatCannotBeCreatedLeavesTracingOff)
{
    TestSupport::ScopedTempDir dir;
    EXPECT_EQ(OpenTraceLog(dir.Path() / "missing" / "trace.txt"), 0);
    TraceLog("nowhere");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

namespace
{
// The destructor body runs before traceDir is destroyed, so the trace is closed first, even when
// an assertion ended the test early.
class SessionTrace : public ProgramProfileTest
{
protected:
    ~SessionTrace() override { CloseTraceLog(); }
    TestSupport::ScopedTempDir traceDir;
};
} // namespace

TEST_F(SessionTrace, TheDebugSettingNamesTheTraceOfARun)
{
    const auto path = traceDir.Path() / "debug.txt";
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "Debug", path.string()));
    ASSERT_EQ(OpenSessionTrace(), 1);
    TraceLog("Init document");
    CloseSessionTrace();
    TraceLog("after exit");
    EXPECT_EQ(Bytes(path), "1: Debut Session JOVALEN G\xE9om\xE9trie\n"
                           "2: app init instance\n"
                           "3: Init document\n"
                           "4: Fermeture Fichier Police.jov\n"
                           "5: Fin Session JOVALEN G\xE9om\xE9trie\n");
}

TEST_F(SessionTrace, NoUsableDebugSettingMeansNoTraceAndNoFailure)
{
    struct Case
    {
        const char* what;
        bool write;
        std::string value;
    };
    // The row without a setting must stay first, since a value written by one row is still in the
    // profile for the next.
    const Case cases[] = {
        {"no setting", false, ""},
        {"an empty setting", true, ""},
        {"a missing folder", true, (traceDir.Path() / "missing" / "debug.txt").string()},
    };
    for (const Case& c : cases)
    {
        if (c.write)
        {
            ASSERT_TRUE(profile.WriteProfileString("Preferences", "Debug", c.value));
        }
        EXPECT_EQ(OpenSessionTrace(), 0) << c.what;
        TraceLog("lost");
        CloseSessionTrace();
        // Neither a trace file nor the "missing" folder may have been created.
        EXPECT_TRUE(std::filesystem::is_empty(traceDir.Path())) << c.what;
    }
}

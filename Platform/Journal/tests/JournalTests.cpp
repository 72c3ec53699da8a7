/*
 * Exercises the process-wide log through its static calls: the severity names, delivery to an
 * appender object, the file written between Initialize and Close, and a refused path. The log's
 * state is shared by the tests in this process, so the file test closes the log before it reads
 * the file back, and the appender test keeps its appender in an inner scope to end its capture.
 */
#include <Journal/CGlobalLog.h>
#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

using Journal::CGlobalLog;

TEST(Journal, SeverityNames)
{
    EXPECT_STREQ(nsCLog::SeverityName(100), "DEBUG");
    EXPECT_STREQ(nsCLog::SeverityName(200), "INFO");
    EXPECT_STREQ(nsCLog::SeverityName(300), "WARNING");
    EXPECT_STREQ(nsCLog::SeverityName(400), "ERROR");
    EXPECT_STREQ(nsCLog::SeverityName(500), "FATAL");
    EXPECT_STREQ(nsCLog::SeverityName(250), "");
}

TEST(Journal, AppenderReceivesEveryFieldAndStopsAfterRemoval)
{
    // Declared outside the scope so that the captured line can still be checked once the appender
    // is gone.
    std::vector<TestSupport::LogLine> seen;
    {
        TestSupport::CapturingAppender cap;
        CGlobalLog::writeLog("dir/Source.cpp", 42, "Ns::Cls::Fn", nsCLog::ERROR, "it failed");
        seen = cap.Lines();
        // An ASSERT, because seen[0] is read further down and must exist.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(cap.Contains(nsCLog::ERROR, "Ns::Cls::Fn", "failed"));
    }
    EXPECT_EQ(seen[0].file, "dir/Source.cpp");
    EXPECT_EQ(seen[0].line, 42);
    // A new appender starts empty: the line that cap received is not replayed to it.
    TestSupport::CapturingAppender later;
    EXPECT_EQ(later.Count(), 0u);
}

TEST(Journal, FileGetsLinesAndSurvivesConcurrentWriters)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("journal_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "test.log";
    ASSERT_TRUE(CGlobalLog::Initialize(path.string()));
    EXPECT_EQ(CGlobalLog::GetLogFilePath(), path.string());
    // Written before any worker starts, so it must be the first line of the file.
    CGlobalLog::writeLog(__FILE__, __LINE__, "main", nsCLog::DEBUG, "---- Starting test");

    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                CGlobalLog::writeLog(__FILE__, __LINE__, "worker", nsCLog::INFO,
                                     "t" + std::to_string(t) + " i" + std::to_string(i));
        });
    for (auto& th : threads)
        th.join();
    // Closed after the joins, so no worker is still writing, and before the file is read back.
    CGlobalLog::Close();

    std::ifstream in(path);
    std::string line;
    int count = 0;
    bool first = true;
    while (std::getline(in, line))
    {
        if (first)
        {
            EXPECT_NE(line.find("DEBUG main"), std::string::npos);
            EXPECT_NE(line.find("---- Starting test"), std::string::npos);
        }
        first = false;
        // Each line is whole: interleaving would break the "(file:line): text" tail.
        EXPECT_NE(line.find("): "), std::string::npos) << line;
        ++count;
    }
    // The opening line and 200 lines from each of 8 threads: 1601, so a lost or split line shows
    // here.
    EXPECT_EQ(count, 1 + 8 * 200);
    std::filesystem::remove_all(dir);
}

TEST(Journal, InitializeFailsOnUnwritablePath)
{
    EXPECT_FALSE(CGlobalLog::Initialize("/nonexistent-dir-for-journal/x.log"));
    EXPECT_TRUE(CGlobalLog::GetLogFilePath().empty());
    // Having no log file is not a failure of writeLog: it still returns true.
    EXPECT_TRUE(CGlobalLog::writeLog(__FILE__, __LINE__, "f", nsCLog::WARNING, "no file, still fine"));
}

/*
 * Checks the log list by logging through JOV_LOG or calling Append and then reading the rows back.
 * Lines are queued and become rows only when the list's own thread handles its events, so the
 * tests call processEvents between logging and reading. The remaining tests cover lines that
 * arrive around the end of a list or pane, and the column widths.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/ListCtrlLog.h>

#include <Journal/CGlobalLog.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The fixture has no widget members; the lists are created inside the tests, so making the
// application in SetUp is early enough.
class ListCtrlLogTest : public ::testing::Test
{
protected:
    void SetUp() override { Jov3DWidgetsTest::EnsureApplication(); }
};

// topLevelItem gives null for a row that does not exist, so callers assert the row count first.
QString Cell(const CListCtrlLog& list, int row, int column) { return list.topLevelItem(row)->text(column); }

TEST_F(ListCtrlLogTest, KeepsTheNewestHundredLinesNewestFirst)
{
    CListCtrlLog list;
    for (int i = 0; i < 150; ++i)
        JOV_LOG(nsCLog::INFO, "Loader::Run", "line " + std::to_string(i));
    QCoreApplication::processEvents();
    ASSERT_EQ(list.topLevelItemCount(), CListCtrlLog::MaxRows);
    EXPECT_EQ(Cell(list, 0, CListCtrlLog::MessageColumn), "line 149");
    EXPECT_EQ(Cell(list, 99, CListCtrlLog::MessageColumn), "line 50");
    EXPECT_EQ(Cell(list, 0, CListCtrlLog::FunctionColumn), "Loader::Run");
    EXPECT_EQ(Cell(list, 0, CListCtrlLog::FileColumn), QString(__FILE__));
    // Checked only for being filled, since the number changes with every edit above the JOV_LOG
    // line.
    EXPECT_FALSE(Cell(list, 0, CListCtrlLog::LineColumn).isEmpty());
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(Cell(list, 0, CListCtrlLog::TimeColumn)).hasMatch());
}

struct SeverityCase
{
    int severity;
    QString type;
    QColor colour; // of the Type and Message columns; invalid for the default
};

TEST_F(ListCtrlLogTest, SeverityNamesAndColours)
{
    const SeverityCase cases[] = {
        {100, "DEBUG", QColor()},
        {200, "INFO", QColor()},
        {300, "WARNING", QColor(0, 128, 0)},
        {400, "ERROR", QColor(255, 0, 0)},
        {500, "FATAL", QColor(255, 0, 0)},
        {250, "", QColor()},
        // Unnamed values the type can hold (its range is 0 to 511): no name, no colour.
        {0, "", QColor()},
        {511, "", QColor()},
    };
    CListCtrlLog list(nullptr, false);
    for (const SeverityCase& c : cases)
    {
        SCOPED_TRACE(c.severity);
        // The cast lets in values that no enumerator names, such as 250.
        ASSERT_TRUE(list.Append(static_cast<nsCLog::eSeverity>(c.severity), "a.cpp", 42, "F", "text"));
        QCoreApplication::processEvents();
        // Rows of earlier cases stay in the list; the newest is on top, so row 0 is the line just
        // appended.
        const QTreeWidgetItem* item = list.topLevelItem(0);
        EXPECT_EQ(item->text(CListCtrlLog::TypeColumn), c.type);
        EXPECT_EQ(item->text(CListCtrlLog::LineColumn), "42");
        for (int column : {CListCtrlLog::TypeColumn, CListCtrlLog::MessageColumn})
        {
            const QBrush brush = item->foreground(column);
            // An unset brush also reports black as its colour, so only its style tells "no colour
            // set" from black.
            if (c.colour.isValid())
                EXPECT_EQ(brush.color(), c.colour) << column;
            else
                EXPECT_EQ(brush.style(), Qt::NoBrush) << column;
        }
        for (int column : {CListCtrlLog::TimeColumn, CListCtrlLog::FileColumn, CListCtrlLog::LineColumn,
                           CListCtrlLog::FunctionColumn})
            EXPECT_EQ(item->foreground(column).color(), QColor(Qt::black)) << column;
    }
}

TEST_F(ListCtrlLogTest, LinesFromWorkerThreadsAllArriveInEachThreadsOrder)
{
    CListCtrlLog list;
    constexpr int perThread = 40;
    auto worker = [](const std::string& tag) {
        for (int i = 0; i < perThread; ++i)
            JOV_LOG(nsCLog::DEBUG, "Worker", tag + " " + std::to_string(i));
    };
    std::thread a(worker, "A"), b(worker, "B");
    a.join();
    b.join();
    // No worker touched the list: every line waits for the list's own thread.
    EXPECT_EQ(list.topLevelItemCount(), 0);
    QCoreApplication::processEvents();
    // 80 lines stay below the limit of 100 rows. With perThread above 50 the oldest lines would be
    // dropped and this count would fail.
    ASSERT_EQ(list.topLevelItemCount(), 2 * perThread);
    // Rows run newest first, so each thread's numbers fall going down the list.
    std::map<std::string, int> last{{"A", perThread}, {"B", perThread}};
    for (int row = 0; row < list.topLevelItemCount(); ++row)
    {
        const QStringList parts = Cell(list, row, CListCtrlLog::MessageColumn).split(' ');
        ASSERT_EQ(parts.size(), 2);
        const int n = parts[1].toInt();
        EXPECT_EQ(n, last[parts[0].toStdString()] - 1) << row;
        last[parts[0].toStdString()] = n;
    }
}

TEST_F(ListCtrlLogTest, ALineAfterTheWindowIsGoneIsRefused)
{
    CListCtrlLog list;
    JOV_LOG(nsCLog::ERROR, "F", "before");
    // The first line is still queued here, so the final count of 0 covers both a line waiting at
    // destruction and lines that come later.
    list.DestroyWindow();
    EXPECT_FALSE(list.Append(nsCLog::ERROR, "a.cpp", 1, "F", "after"));
    JOV_LOG(nsCLog::ERROR, "F", "after, through the log");
    QCoreApplication::processEvents();
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

TEST_F(ListCtrlLogTest, AGonePaneLeavesNoAppenderBehind)
{
    {
        CLogPane pane("Log console");
        JOV_LOG(nsCLog::INFO, "F", "queued, never shown");
    }
    // A dangling appender would be called here (the sanitizer build reports it).
    JOV_LOG(nsCLog::INFO, "F", "after the pane");
    // Gives a delivery still queued for the deleted list the chance to run; the test passes by
    // getting through this without a crash.
    QCoreApplication::processEvents();
}

TEST_F(ListCtrlLogTest, MessageColumnTakesTheWidthLeft)
{
    CLogPane pane("Log console");
    pane.resize(900, 300);
    pane.show();
    QCoreApplication::processEvents();
    CListCtrlLog* list = pane.List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(pane.windowTitle(), "Log console");
    EXPECT_FALSE(list->header()->sectionsClickable());
    // The other five columns take 100 pixels each, and the message column gets the rest of the
    // viewport.
    EXPECT_EQ(list->columnWidth(CListCtrlLog::MessageColumn), list->viewport()->width() - 5 * 100);
    EXPECT_GT(list->columnWidth(CListCtrlLog::MessageColumn), 0);
}
} // namespace

/*
 * Checks the text report on the lines of a drawing, first as text built from hand-made statistics,
 * then as a command that shows the report and saves it to a file. The first part splits the text
 * into lines and looks for whole lines, so the wording and the number format are both fixed by the
 * tests. The second part replaces the dialogs with a presenter that gives prepared answers and
 * records what it was asked, and it runs on an attached base of its own.
 */
#include <Operations/LineReport.h>

#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Framework/CWnd.h>
#include <Database/CurrentBase.h>
#include <Compound/LineStatistics.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    // Each step resumes two characters further on, past the CR LF. Text after the last line end
    // would be left over, and the check below the loop catches it.
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()); // every line ends in CR LF
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Two groups in use with a gap between them: rows 0 and 3. A report that simply took the first
// groupCount rows would miss group 3.
LineStatistics TwoGroups()
{
    LineStatistics s{};
    s.xmin = 0;
    s.xmax = 300;
    s.ymin = 0;
    s.ymax = 200;
    s.groupCount = 2;
    s.boardX = 1000;
    s.boardY = 500;
    s.woodX = 1100;
    s.woodY = 600;
    // The first value is the multiplicity, by which the group's area, lengths and arcs are
    // multiplied in the totals.
    s.rows[0] = {2, 1, 0, 100, 0, 50, 2500.0f, 400.0f, 300.0f, 0, 0, 0, 100.0f, 0, 0, {}};
    s.rows[3] = {1, 0, 0, 10, 0, 10, 0.0f, 40.0f, 40.0f, 0, 0, 0, 0, 0, 0, {}};
    return s;
}
} // namespace

TEST(LineReport, TotalsLossAndOneBlockPerGroupInUse)
{
    const std::vector<std::string> lines = Lines(BuildLineReport(TwoGroups()));
    EXPECT_TRUE(Has(lines, "Drawing: 300.00 x 200.00"));
    EXPECT_TRUE(Has(lines, "Area: 5000.00"));                                 // 2 x 2500
    EXPECT_TRUE(Has(lines, "Total length: 840.00"));                          // 2 x 400 + 40
    EXPECT_TRUE(Has(lines, "Rule length with the die board frame: 4240.00")); // 2200 + 840 + 1200
    EXPECT_TRUE(Has(lines, "(% perte = 0.00 %)"));                            // 100 - 5000e4 / 5e5
    // 2 x 300 + 40, from the cut lengths of the two groups.
    EXPECT_TRUE(Has(lines, "Cut: 640.00"));
    EXPECT_TRUE(Has(lines, "Arcs x multiplicity: 2"));
    // One ruled line per group block, so the empty rows 1 and 2 give no block.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\t==============================="), 2);
    EXPECT_TRUE(Has(lines, "Group 3"));

    LineStatistics small = TwoGroups();
    small.boardX = 1; // no board: no loss line
    for (const std::string& line : Lines(BuildLineReport(small)))
        EXPECT_EQ(line.find("perte"), std::string::npos);
}

namespace
{
// Answers for the dialogs: save is the reply to the shown report, and path is the chosen file,
// where an empty string means the dialog was cancelled.
class Presenter : public LineReportPresenter
{
public:
    bool ShowReport(CWnd*, const std::string& text) override
    {
        shown = text;
        return save;
    }
    std::string AskSaveFile(CWnd*, const std::string& folder, const std::string&, const std::string&) override
    {
        askedIn = folder;
        return path;
    }
    void OpenFile(const std::string& p) override { opened = p; }
    bool save = true;
    std::string path, shown, askedIn, opened;
};

class LineReportCommand : public ProgramProfileTest
{
protected:
    LineReportCommand()
    {
        // The command finds its drawing and its presenter through global settings, so both are
        // installed before a test runs. The profile entry supplies the folder that the save dialog
        // is expected to open in.
        GestBddAttachBase(&db);
        SetLineReportPresenter(&presenter);
        profile.WriteProfileString("FILES", "REP TRAVAUX", dir.Path().string());
    }
    ~LineReportCommand() override
    {
        // This body runs before db and presenter are destroyed, so the global settings never point
        // at dead members.
        SetLineReportPresenter(nullptr);
        GestBddDetachBase();
    }
    CSuperBase db;
    Presenter presenter;
};
} // namespace

TEST_F(LineReportCommand, SavesWholeWhenAskedAndNothingOtherwise)
{
    EXPECT_EQ(GestBddRapportLignes(0, nullptr), 0); // empty drawing: nothing shown
    EXPECT_TRUE(presenter.shown.empty());

    db.AddEntity(new CBddSeg(50, 0, 0, 50, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0));
    presenter.path = (dir.Path() / "report.txt").string();
    EXPECT_EQ(GestBddRapportLignes(0, nullptr), 1);
    EXPECT_EQ(presenter.askedIn, dir.Path().string());
    // Read in binary so that the CR LF line ends are compared as written.
    std::ifstream in(presenter.path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, presenter.shown);
    // The file is opened after saving, and by the path that the dialog returned.
    EXPECT_EQ(presenter.opened, presenter.path);

    // A cancelled dialog, or a folder that cannot take the file, writes nothing.
    presenter.opened.clear();
    for (const std::string& path : {std::string(), (dir.Path() / "missing" / "r.txt").string()})
    {
        presenter.path = path;
        EXPECT_EQ(GestBddRapportLignes(0, nullptr), 0);
        EXPECT_TRUE(presenter.opened.empty());
    }
    // The user looks at the report and declines to save it, which gives 0 as well.
    presenter.save = false;
    EXPECT_EQ(GestBddRapportLignes(0, nullptr), 0);
}

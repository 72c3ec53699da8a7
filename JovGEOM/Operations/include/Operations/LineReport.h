#pragma once

#include <cstdint>
#include <string>

class CWnd;
struct LineStatistics;

// The report of line lengths and material loss per group, built from the line statistics: one
// numbered text per line (texts 3037 to 3060, 130 to 141, 191 to 195), each filled with its values
// and cut to 80 characters, lines ending in CR LF. A text of the loaded language that cannot take
// its values gives the built-in one.
std::string BuildLineReport(const LineStatistics& statistics);

// What shows the report and asks where to save it (the result dialog and the save dialog of the
// program); a test's or the batch mode's own elsewhere.
class LineReportPresenter
{
public:
    virtual ~LineReportPresenter() = default;
    // Shows the text; true when the user asks to save it.
    virtual bool ShowReport(CWnd* owner, const std::string& text) = 0;
    // The ".txt" file to write, the dialog starting in folder with filter and title; empty when
    // cancelled.
    virtual std::string AskSaveFile(CWnd* owner, const std::string& folder, const std::string& filter,
                                    const std::string& title) = 0;
    // Opens the saved file in the desktop's text viewer.
    virtual void OpenFile(const std::string& path) = 0;
};
// Installs the presenter (not owned; null removes it). Without one the report is not shown.
void SetLineReportPresenter(LineReportPresenter* presenter);

// Computes the statistics of the current base and shows the report; when the user asks, writes it
// to the file chosen (whole or not at all) and opens that file. Nothing is shown when the
// statistics cannot be computed. 1 when written, else 0.
int32_t GestBddRapportLignes(int32_t ignored, CWnd* owner);

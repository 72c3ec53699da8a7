/*
 * Turns the line statistics of a drawing into a text report, shows it and saves it if the user
 * goes on. BuildLineReport writes the totals over all groups first, then a block for each group in
 * use, with wording taken from numbered texts. GestBddRapportLignes drives the sequence of
 * computing, showing, asking for a path, writing and opening, and any step that fails or is
 * declined ends it with 0. The presenter must be set beforehand, since without one nothing is
 * shown or saved.
 */
#include <Operations/LineReport.h>

#include <Services/ProgramProfile.h>
#include <Compound/LineStatistics.h>
#include <Profile/CProfile.h>
#include <SafeSave/SafeSaveFile.h>
#include <Services/LanguageLibrary.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>
#include <Services/TraceLog.h>

#include <initializer_list>

namespace
{
constexpr std::size_t kLineLength = 80;
constexpr int32_t kSaveFilter = 45535;
constexpr int32_t kSaveTitle = 45536;

// Returns a reference to the static pointer, so the same function serves to read and to set it.
// The presenter is not owned and must outlive its use here.
LineReportPresenter*& Presenter()
{
    static LineReportPresenter* presenter = nullptr;
    return presenter;
}

class Report
{
public:
    // The cut to 80 characters comes before the line end is added, so a long line still ends
    // properly. Raw does neither, and its callers supply their own line end.
    void Line(int number, std::initializer_list<double> values = {})
    {
        std::string line = GetRealsText(number, values);
        if (line.size() > kLineLength)
            line.resize(kLineLength);
        m_text += line + "\r\n";
    }
    void Raw(const std::string& line) { m_text += line; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// The record's four-byte values by the index the report names them with (6 the area, 7 the total
// length, 8 to 14 the line kinds).
float Value(const LineStatisticsRow& row, int index)
{
    // The order is the index minus 6, so index 8 reads cut and index 14 dimension. An index
    // outside 6 to 14 would read past the array.
    const float* values[] = {&row.surfaceArea, &row.total,  &row.cut,  &row.perfo,    &row.perfoCrease,
                             &row.halfCut,     &row.crease, &row.axis, &row.dimension};
    return *values[index - 6];
}
} // namespace

std::string BuildLineReport(const LineStatistics& s)
{
    Report r;
    const double t1 = s.boardX, t2 = s.boardY, t3 = s.woodX, t4 = s.woodY;
    r.Line(3037);
    r.Line(3038, {s.xmax - s.xmin, s.ymax - s.ymin});
    r.Line(3040, {static_cast<double>(s.groupCount)});
    r.Line(3039, {t1});
    r.Line(3041, {t2});
    r.Line(3046, {t3});
    r.Line(3047, {t4});
    double arcs = 0, area = 0, length = 0;
    double kinds[7] = {};
    for (const LineStatisticsRow& row : s.rows)
    {
        const double n = row.multiplicity;
        // A group with no copies adds nothing to the totals and gets no block below.
        if (n <= 0)
            continue;
        arcs += n * row.arcCount;
        area += n * Value(row, 6);
        length += n * Value(row, 7);
        for (int k = 8; k <= 14; ++k)
            kinds[k - 8] += n * Value(row, k);
    }
    // The perimeter of the wood rectangle is added to the line length: wood 700 by 500 and length
    // 12000 give 14400.
    r.Line(195, {2 * t3 + length + 2 * t4});
    r.Line(3053, {area});
    std::string loss;
    // The factor 10000 joins the percentage to an area unit 100 times the square of the sheet's
    // unit. An area of 4500 on a 1000 by 600 sheet fills 75 %, so the loss is 25.00 %. Tiny areas
    // and sheets skip the line.
    if (area > 0.1 && t1 > 1 && FormatReals("(%% perte = %.2f %%)\r\n", {100.0 - area * 10000.0 / (t1 * t2)}, loss))
        r.Raw(loss);
    r.Line(3054, {length});
    const int kindTexts[7] = {3055, 3056, 3057, 3058, 3059, 191, 192};
    for (int k = 0; k < 7; ++k)
        r.Line(kindTexts[k], {kinds[k]});
    r.Line(3060, {arcs});
    for (int i = 0; i < LineStatisticsGroups; ++i)
    {
        const LineStatisticsRow& row = s.rows[i];
        const double n = row.multiplicity;
        if (n <= 0)
            continue;
        r.Raw("\t===============================\r\n");
        r.Line(3042, {static_cast<double>(i)});
        r.Line(3043, {n});
        r.Line(3044, {static_cast<double>(row.arcCount)});
        r.Line(3045, {row.xmax - row.xmin, row.ymax - row.ymin});
        const int valueTexts[8] = {130, 131, 132, 134, 135, 136, 193, 194};
        // Here k starts at index 7, so the group's total length comes before its seven line kinds.
        for (int k = 0; k < 8; ++k)
            r.Line(valueTexts[k], {Value(row, 7 + k)});
        r.Line(137, {Value(row, 6)});
        r.Line(138, {n * Value(row, 6)});
        r.Line(139, {n * Value(row, 7)});
        // Only the first five kinds, cut to crease, are repeated multiplied by the number of
        // copies.
        const int timesTexts[5] = {141, 3048, 3049, 3050, 3051};
        for (int k = 0; k < 5; ++k)
            r.Line(timesTexts[k], {n * Value(row, 8 + k)});
        r.Line(3052, {n * row.arcCount});
    }
    return r.Text();
}

void SetLineReportPresenter(LineReportPresenter* presenter) { Presenter() = presenter; }

int32_t GestBddRapportLignes(int32_t /*ignored*/, CWnd* owner)
{
    LineStatistics statistics{};
    if (!ComputeLineStatistics(&statistics))
        return 0;
    LineReportPresenter* presenter = Presenter();
    const std::string text = BuildLineReport(statistics);
    if (!presenter || !presenter->ShowReport(owner, text))
        return 0;
    // The temporary folder reports its own failure.
    const std::string temp = Pathes::GetTempDirectory();
    if (temp.empty())
        return 0;
    // The temporary folder is the default for a profile without a working folder.
    const std::string folder = GetProgramProfile().GetProfileString("FILES", "REP TRAVAUX", temp);
    const std::string path = presenter->AskSaveFile(owner, folder, LanguageLibrary::GetText(kSaveFilter),
                                                    LanguageLibrary::GetText(kSaveTitle));
    if (path.empty())
        return 0;
    SafeSave::SafeSaveFile file;
    // The steps run in order and stop at the first failure; the error is read for the trace before
    // Discard gives the file up.
    if (!file.Open(path) || !file.Write(text) || !file.Commit())
    {
        TraceLog("Echec d'ecriture dans " + path + " : " + file.GetError());
        file.Discard();
        return 0;
    }
    presenter->OpenFile(path);
    return 1;
}

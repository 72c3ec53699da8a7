/*
 * Replaces the & and % markers in a text by values from the line statistics, the context, named
 * dimensions and the clock. SubstituteTextVariables runs the replacements one after the other over
 * the same string, so their order decides what happens when one marker begins with another, and
 * text put in by one step is still seen by the later ones. The statistics are computed at most
 * once per call, when the first marker asks for them. A dimension lookup walks the entities with a
 * plain function, which finds its state through a file-level pointer. The substitution registers
 * itself when the program's static objects are initialised.
 */
#include <Compound/TextVariables.h>

#include <Compound/CBddCote.h>
#include <Des99Format/Des99Format.h>
#include <Services/ProgramProfile.h>
#include <Compound/EntityWalk.h>
#include <Geometry/ArithmeticString.h>
#include <Compound/LineStatistics.h>
#include <Profile/CProfile.h>
#include <Services/ProgramContextReset.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

namespace
{
TextVariableClock installedClock = nullptr;

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // POSIX does not require localtime_r to read the time zone setting itself, so it is loaded
    // first.
    tzset();
    localtime_r(&now, &local);
    return local;
}

std::string Fixed(double value, int32_t decimals) { return FormatFixed(value, decimals); }

// printf's "%<width>..." padding: blanks before a shorter text.
std::string PadLeft(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// The text up to the first occurrence of cut, which is dropped with all that follows.
std::string CutAt(std::string text, std::string_view cut)
{
    const std::size_t at = text.find(cut);
    if (at != std::string::npos)
        text.erase(at);
    return text;
}

// Replaces every marker by value(), searching on after each inserted value; value is asked only
// when a marker is there.
void ReplaceAll(std::string& text, std::string_view marker, const std::function<std::string()>& value)
{
    std::size_t from = 0;
    for (;;)
    {
        const std::size_t at = text.find(marker, from);
        if (at == std::string::npos)
            return;
        const std::string inserted = value();
        text.replace(at, marker.size(), inserted);
        // Stepping past the inserted text keeps the loop finite: a file path that itself holds &f
        // would otherwise be replaced without end.
        from = at + inserted.size();
    }
}

// The drawing's statistics, computed on first use; zero when the drawing has nothing to count.
class LazyStatistics
{
public:
    const LineStatistics& Get()
    {
        if (!m_stats)
        {
            m_stats.emplace();
            *m_stats = LineStatistics{};
            // Wipes what a failed computation may have left. m_stats stays engaged, so the
            // computation is not tried again for the next marker.
            if (!ComputeLineStatistics(&*m_stats))
                *m_stats = LineStatistics{};
        }
        return *m_stats;
    }
    // The sum over the groups of the group's copies times its value.
    double Weighted(float LineStatisticsRow::*field)
    {
        double sum = 0.0;
        for (const LineStatisticsRow& row : Get().rows)
            sum += static_cast<double>(row.multiplicity) * static_cast<double>(row.*field);
        return sum;
    }

private:
    std::optional<LineStatistics> m_stats;
};

// "&LgRaPt(" n ")": the creases of layer n for n from 1 to 16, nothing for any other n; without
// a closing ")" only the opening is removed.
void ReplaceLayerCreases(std::string& text, LazyStatistics& stats)
{
    static constexpr std::string_view kMarker = "&LgRaPt(";
    std::size_t from = 0;
    for (;;)
    {
        const std::size_t at = text.find(kMarker, from);
        if (at == std::string::npos)
            return;
        const std::size_t open = at + kMarker.size();
        const std::size_t close = text.find(')', open);
        if (close == std::string::npos)
        {
            // The text has moved up, so the search resumes at the same place; &LgRaPt(5 without
            // its closing bracket leaves 5.
            text.erase(at, kMarker.size());
            from = at;
            continue;
        }
        int32_t layer = 0;
        const char* first = text.data() + open;
        const char* last = text.data() + close;
        const auto parsed = std::from_chars(first, last, layer);
        std::string value;
        // The whole content must be a number in range: 2x, a leading blank, 0 or 17 leave value
        // empty, and the marker then vanishes from the text. Layer 1 is element 0 of
        // creaseByLayer.
        if (parsed.ec == std::errc() && parsed.ptr == last && layer >= 1 && layer <= CreaseLayerCount)
        {
            double sum = 0.0;
            for (const LineStatisticsRow& row : stats.Get().rows)
                sum += static_cast<double>(row.multiplicity) * static_cast<double>(row.creaseByLayer[layer - 1]);
            value = Fixed(sum, 0);
        }
        text.replace(at, close + 1 - at, value);
        from = at + value.size();
    }
}

// "%name%": the context's value, or the named dimension's; the step ends at a name holding a
// blank or a "%" without its partner.
void ReplaceDimensionReferences(std::string& text, const TextVariableContext& context)
{
    std::size_t from = 0;
    for (;;)
    {
        const std::size_t open = text.find('%', from);
        if (open == std::string::npos)
            return;
        const std::size_t close = text.find('%', open + 1);
        if (close == std::string::npos)
            return;
        const std::string name = text.substr(open + 1, close - open - 1);
        // In "50 % of 20 %" the name would be the text between the two signs, blanks included, so
        // plain percentages stay; references further on are then left alone too.
        if (name.find(' ') != std::string::npos)
            return;
        std::string value;
        float found = 0.0f;
        // A given context value stands in for every reference, whatever its name. Otherwise 12.0
        // becomes 12, 12.5 stays, and an unknown or empty name removes the reference.
        if (context.hasValue == 1)
            value = CutAt(Fixed(context.value, 1), ".0");
        else if (LookupDimensionValue(name, found))
            value = CutAt(Fixed(found, 1), ".0");
        text.replace(open, close + 1 - open, value);
        from = open + value.size();
    }
}

// "&(" expression ")&": its value; an opening without a closing is removed.
void ReplaceExpressions(std::string& text, const TextVariableContext& context)
{
    std::size_t from = 0;
    for (;;)
    {
        const std::size_t open = text.find("&(", from);
        if (open == std::string::npos)
            return;
        const std::size_t close = text.find(")&", open + 2);
        if (close == std::string::npos)
        {
            text.erase(open, 2);
            from = open;
            continue;
        }
        std::string value;
        // Here too the context value replaces the whole expression, which is then not evaluated.
        // Evaluated results lose only a .00 ending: 3.00 becomes 3, 2.50 stays 2.50.
        if (context.hasValue == 1)
            value = Fixed(context.value, 0);
        else
            value = CutAt(Fixed(EvalArithmeticString(text.substr(open + 2, close - open - 2)), 2), ".00");
        text.replace(open, close + 2 - open, value);
        from = open + value.size();
    }
}

// The file name: what follows the last separator of either kind.
std::string FileName(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FormatTime(const char* format)
{
    const std::tm now = installedClock ? installedClock() : LocalNow();
    char buffer[128];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &now);
    return std::string(buffer, n);
}

// The current dimension lookup: the walk's callback has no argument of its own.
struct Lookup
{
    std::string reference;
    bool found = false;
    float value = 0.0f;
};
// Set only while LookupDimensionValue walks the base; MatchDimension dereferences it without a
// test and must not be called otherwise.
Lookup* lookup = nullptr;

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// A dimension matches when its own text is the reference with its percent signs: the name L finds
// a dimension reading %L% or %l%. The result is 0 on a match and 1 for anything else.
int32_t MatchDimension(CBdd* entity)
{
    const int32_t type = entity->GetType();
    if (type < des99::kTypeDimRadiusInner || type > des99::kTypeDimAngle)
        return 1;
    const auto* cote = dynamic_cast<const CBddCote*>(entity);
    if (!cote || !cote->GetOption2() || !cote->GetTextMode() || !EqualIgnoringCase(cote->GetText(), lookup->reference))
        return 1;
    lookup->found = true;
    lookup->value = cote->GetValue();
    return 0;
}
} // namespace

// Fills just the two names used by &u and &s; the other context fields are left as they are.
void LoadTextVariableNames(TextVariableContext& context)
{
    const Profile::CProfile& profile = GetProgramProfile();
    context.userName = profile.GetProfileString("Preferences", "utilisateur");
    context.companyName = profile.GetProfileString("Preferences", "societe");
}

void SetTextVariableClock(TextVariableClock clock) { installedClock = clock; }

int32_t LookupDimensionValue(std::string_view name, float& value)
{
    if (name.empty())
        return 0;
    Lookup current;
    current.reference = "%" + std::string(name) + "%";
    // The outer pointer is put back after the walk, so a lookup started inside another does not
    // leave that one pointing at a dead local.
    Lookup* const outer = lookup;
    lookup = &current;
    GestBddParcourtBase(MatchDimension);
    lookup = outer;
    if (!current.found)
        return 0;
    value = current.value;
    return 1;
}

void SubstituteTextVariables(std::string& text, const TextVariableContext& context)
{
    LazyStatistics stats;
    ReplaceAll(text, "&FmtX", [&] { return Fixed(stats.Get().boardX, 0); });
    ReplaceAll(text, "&FmtY", [&] { return Fixed(stats.Get().boardY, 0); });
    ReplaceAll(text, "&nMod", [&] { return PadLeft(std::to_string(stats.Get().groupCount), 2); });
    ReplaceAll(text, "&nPos", [&] {
        double copies = 0.0;
        for (const LineStatisticsRow& row : stats.Get().rows)
            copies += row.multiplicity;
        return Fixed(copies, 0);
    });
    ReplaceAll(text, "&Xmin", [&] { return Fixed(stats.Get().xmin, 0); });
    ReplaceAll(text, "&Ymin", [&] { return Fixed(stats.Get().ymin, 0); });
    ReplaceAll(text, "&Xmax", [&] { return Fixed(stats.Get().xmax, 0); });
    ReplaceAll(text, "&Ymax", [&] { return Fixed(stats.Get().ymax, 0); });
    ReplaceAll(text, "&HtX", [&] { return Fixed(std::fabs(stats.Get().xmax - stats.Get().xmin), 0); });
    ReplaceAll(text, "&HtY", [&] { return Fixed(std::fabs(stats.Get().ymax - stats.Get().ymin), 0); });
    ReplaceAll(text, "&LgFi", [&] { return Fixed(stats.Weighted(&LineStatisticsRow::total), 0); });
    ReplaceAll(text, "&LgCo", [&] { return Fixed(stats.Weighted(&LineStatisticsRow::cut), 0); });
    ReplaceAll(text, "&LgPe", [&] { return Fixed(stats.Weighted(&LineStatisticsRow::perfo), 0); });
    ReplaceAll(text, "&LgPr", [&] { return Fixed(stats.Weighted(&LineStatisticsRow::perfoCrease), 0); });
    ReplaceAll(text, "&LgMc", [&] { return Fixed(stats.Weighted(&LineStatisticsRow::halfCut), 0); });
    // Must come before &LgRa, which is the start of this marker and would leave Pt( and the layer
    // number behind.
    ReplaceLayerCreases(text, stats);
    ReplaceAll(text, "&Surf", [&] {
        double area = 0.0;
        for (const LineStatisticsRow& row : stats.Get().rows)
            area += row.surfaceArea;
        return Fixed(area, 0);
    });
    // Done before the paths and names go in, so a percent sign in those is not read as a
    // reference.
    ReplaceDimensionReferences(text, context);
    ReplaceAll(text, "&LgRa", [&] { return Fixed(stats.Weighted(&LineStatisticsRow::crease), 0); });
    ReplaceAll(text, "&e", [&] { return PadLeft(Fixed(context.displayScale, 3), 5); });
    // &fe and &fs come before &f, or &fe would turn into the full path followed by an e.
    ReplaceAll(text, "&fe", [&] { return FileName(context.filePath); });
    ReplaceAll(text, "&fs", [&] {
        const std::string name = FileName(context.filePath);
        // Drops the last four characters by count, not at the dot: box.ext gives box, a name of
        // four or fewer characters gives nothing.
        return name.substr(0, name.size() < 4 ? 0 : name.size() - 4);
    });
    ReplaceAll(text, "&f", [&] { return context.filePath; });
    ReplaceAll(text, "&d", [] { return FormatTime("%d / %m / %y"); });
    ReplaceAll(text, "&h", [] { return FormatTime("%H:%M:%S"); });
    ReplaceAll(text, "&u", [&] { return context.userName; });
    ReplaceAll(text, "&s", [&] { return context.companyName; });
    ReplaceAll(text, "&a", [&] { return context.applicationName; });
    // Comes last, so that markers inside an expression are numbers by now: with boardX at 400,
    // &(&FmtX/2)& has already become &(400/2)&.
    ReplaceExpressions(text, context);
}

// The texts of the entities below take their variables from here. Every program of the core links
// this object (JovGEOM/CMakeLists.txt).
namespace
{
bool InstallTextVariables()
{
    SetTextVariableSubstitution(SubstituteTextVariables);
    return true;
}
} // namespace

// Initialising this constant performs the registration. extern "C" gives it external linkage and a
// plain symbol name; a namespace constant would otherwise be local to this object.
extern "C" const bool JovGEOMTextVariablesInstalled = InstallTextVariables();

// Returns a reference to the stored text, not a copy: writing through the result changes it.
std::string& DimensionTextUnderTest() { return ProgramContextPart<DimensionTextUnderTest>(); }

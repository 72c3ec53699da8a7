/*
 * Loads and stores the plotter settings and the paper formats in one section of the program
 * profile. Load reads the settings, lists the standard formats and then the custom ones as rows,
 * and lets the chosen row's format replace the limits and orientation. Store writes the settings
 * back and rewrites the chosen row's record from the current limits. A format is kept as a text
 * record of name, four limits and orientation, parted by semicolons.
 */
#include <Dialogs/PlotterSettings.h>

#include <Dialogs/PageSetup.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/TextFormat.h>

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr const char* kSection = "Traceur";
// These keys are looked up by their exact spelling, accents included, so changing one cuts the
// program off from values already saved.
constexpr const char* kStandardCount = "Nb Formats Papier Standards";
constexpr const char* kCustomCount = "Nb Formats Papier Personalisés";
// The name of a standard format above the built-in ones that has no record.
constexpr int32_t kUnnamedFormat = 45530;
constexpr std::size_t kNameLength = 30;

// The fields are name, left, bottom, right, top and orientation. The portrait rows differ from
// their landscape partners only in name and orientation, 1 against 0; the limits are the same.
// Format numbers start at 1, so number n is at index n - 1, and the order must stay as it is
// because records and rows refer to it by number.
const PaperFormat kBuiltIn[kBuiltInPaperFormatCount] = {
    {"A4 Portrait", 0, 0, 297, 210, 1}, {"A4 Paysage", 0, 0, 297, 210, 0},  {"A3 Portrait", 0, 0, 420, 297, 1},
    {"A3 Paysage", 0, 0, 420, 297, 0},  {"A2 Portrait", 0, 0, 594, 420, 1}, {"A2 Paysage", 0, 0, 594, 420, 0},
    {"A1 Portrait", 0, 0, 840, 594, 1}, {"A1 Paysage", 0, 0, 840, 594, 0},  {"A0 Portrait", 0, 0, 1188, 840, 1},
    {"A0 Paysage", 0, 0, 1188, 840, 0}, {"Rouleau", 0, 0, 1200, 840, 0}};

Profile::CProfile& Prefs() { return GetProgramProfile(); }

std::string RecordKey(bool custom, int32_t number)
{
    return (custom ? "Format Papier Personalisé " : "Format Papier Standard ") + std::to_string(number);
}

// An empty result stands for a format without a record; the callers then fall back or skip it.
std::string ReadRecord(bool custom, int32_t number)
{
    return Prefs().GetProfileString(kSection, RecordKey(custom, number), "");
}

float Real(const std::string& text) { return static_cast<float>(ParseLeadingReal(text)); }

std::string RealText(float value) { return FormatFixed(value, 6); }

// The limits and orientation of format into settings.
void Take(PlotterSettings& settings, const PaperFormat& format)
{
    settings.left = format.left;
    settings.bottom = format.bottom;
    settings.right = format.right;
    settings.top = format.top;
    settings.orientation = format.orientation;
}
} // namespace

// A number out of range is brought to the nearest end, so 0 gives the first format.
const PaperFormat& BuiltInPaperFormat(int32_t number)
{
    return kBuiltIn[std::clamp(number, 1, kBuiltInPaperFormatCount) - 1];
}

// Takes "A;B" apart into "A" in out and "B" left in text. Without a semicolon out is emptied and
// text is left whole, so the caller can still use the remainder.
void SplitFirstField(std::string& text, std::string& out)
{
    const std::size_t cut = text.find(';');
    if (cut == std::string::npos)
    {
        out.clear();
        return;
    }
    out = text.substr(0, cut);
    text.erase(0, cut + 1);
}

// In "A4;0;0;297;210;1" the five calls of next take the name and the limits, and the "1" left over
// is the orientation. In the shorter "A4;0;0;297" the fourth call finds no semicolon and swaps the
// remaining "297" into the right limit, so that top and orientation are read from empty text.
PaperFormat ParsePaperFormatRecord(std::string record)
{
    // Fields in order; a record cut short leaves its last fields empty (a last field without its
    // ";" is still that field, not the orientation).
    const auto next = [&record] {
        std::string field;
        SplitFirstField(record, field);
        if (field.empty() && record.find(';') == std::string::npos)
            std::swap(field, record);
        return field;
    };
    PaperFormat format;
    format.name = next();
    for (float* limit : {&format.left, &format.bottom, &format.right, &format.top})
        *limit = Real(next());
    // The name and limits have been taken off by now, and atoi gives 0 when nothing is left.
    format.orientation = std::atoi(record.c_str());
    return format;
}

// Writes the fields in the order ParsePaperFormatRecord reads them. The limits are kept to two
// decimals and padded on the right to seven places, so 297 is written as "297.00 ".
std::string FormatPaperFormatRecord(const PaperFormat& format)
{
    std::string record = format.name;
    for (float limit : {format.left, format.bottom, format.right, format.top})
    {
        std::string field;
        FormatReals("%-7.2f", {limit}, field);
        record += ";" + field;
    }
    return record + ";" + std::to_string(format.orientation);
}

void PlotterConfiguration::Load()
{
    Profile::CProfile& profile = Prefs();
    PlotterSettings& s = settings;
    // The limits and orientation read here stand only when the chosen row supplies no format;
    // otherwise the two Apply calls below replace them. The scale is not part of a format and
    // stays.
    s.left = Real(profile.GetProfileString(kSection, "gauche", "0"));
    s.bottom = Real(profile.GetProfileString(kSection, "bas", "0"));
    s.right = Real(profile.GetProfileString(kSection, "droit", "0"));
    s.top = Real(profile.GetProfileString(kSection, "haut", "0"));
    s.scale = Real(profile.GetProfileString(kSection, "Echelle", "1.0"));
    s.orientation = profile.GetProfileInt(kSection, "orientation", 0);
    s.formatIndex = profile.GetProfileInt(kSection, "Format Papier", 0);

    rows.clear();
    // The built-in formats are listed even when the profile holds no count or a smaller one.
    const int32_t standards = std::max(profile.GetProfileInt(kSection, kStandardCount, 0), kBuiltInPaperFormatCount);
    for (int32_t i = 1; i <= standards; ++i)
    {
        std::string record = ReadRecord(false, i);
        std::string name;
        // Without a record, a built-in number takes its name from the table and a higher one the
        // general text for unnamed formats.
        if (record.empty())
            name = i <= kBuiltInPaperFormatCount ? kBuiltIn[i - 1].name : LanguageLibrary::GetText(kUnnamedFormat);
        else
            name = ParsePaperFormatRecord(record).name;
        rows.push_back({CutToField(name, kNameLength), false, i});
    }
    const int32_t customs = profile.GetProfileInt(kSection, kCustomCount, 0);
    for (int32_t i = 1; i <= customs; ++i)
    {
        const std::string record = ReadRecord(true, i);
        // Custom numbers without a record get no row, so a row's place and its record number can
        // differ: if record 2 is missing, custom format 3 is the second custom row. That is why
        // the row carries its own number.
        if (!record.empty())
            rows.push_back({CutToField(ParsePaperFormatRecord(record).name, kNameLength), true, i});
    }
    // The rows must be complete before this, as the format index points into them. At most one of
    // the two calls has an effect, since each returns at once for a row of the other sort.
    ApplyStandardFormat();
    ApplyCustomFormat();

    s.buffer = static_cast<uint32_t>(profile.GetProfileInt(kSection, "buffer", 80));
    s.delay = static_cast<uint32_t>(profile.GetProfileInt(kSection, "temps", 500));
    s.port = profile.GetProfileString(kSection, "port", "");
    s.text = profile.GetProfileInt(kSection, "texte", 8);
    s.header = profile.GetProfileInt(kSection, "Entete HPGL2", 0);
}

// The index counts from 0 over standard and custom rows together. The result is null when it
// points at no row, and the pointer holds only until the rows are changed.
const PaperFormatRow* PlotterConfiguration::ChosenRow() const
{
    const int32_t i = settings.formatIndex;
    return i >= 0 && i < static_cast<int32_t>(rows.size()) ? &rows[static_cast<std::size_t>(i)] : nullptr;
}

// A saved record goes before the built-in table, so a standard format altered by Store keeps its
// new limits. A higher number without a record leaves the settings as they were.
void PlotterConfiguration::ApplyStandardFormat()
{
    const PaperFormatRow* row = ChosenRow();
    if (!row || row->custom)
        return;
    const std::string record = ReadRecord(false, row->record);
    if (!record.empty())
        Take(settings, ParsePaperFormatRecord(record));
    else if (row->record <= kBuiltInPaperFormatCount)
        Take(settings, kBuiltIn[row->record - 1]);
}

void PlotterConfiguration::ApplyCustomFormat()
{
    const PaperFormatRow* row = ChosenRow();
    if (!row || !row->custom)
        return;
    const std::string record = ReadRecord(true, row->record);
    if (!record.empty())
        Take(settings, ParsePaperFormatRecord(record));
}

// Writes the built-in formats once, as long as the profile has no standard count, and does nothing
// for a negative format index. True also means that nothing had to be written.
bool PlotterConfiguration::WriteDefaultFormats() const
{
    if (settings.formatIndex < 0 || Prefs().GetProfileInt(kSection, kStandardCount, 0) >= 1)
        return true;
    bool written = Prefs().WriteProfileInt(kSection, kStandardCount, kBuiltInPaperFormatCount);
    for (int32_t i = 1; i <= kBuiltInPaperFormatCount; ++i)
        written = Prefs().WriteProfileString(kSection, RecordKey(false, i), FormatPaperFormatRecord(kBuiltIn[i - 1])) &&
                  written;
    return written;
}

bool PlotterConfiguration::Store() const
{
    Profile::CProfile& profile = Prefs();
    const PlotterSettings& s = settings;
    bool written = profile.WriteProfileString(kSection, "gauche", RealText(s.left));
    written = profile.WriteProfileString(kSection, "bas", RealText(s.bottom)) && written;
    written = profile.WriteProfileString(kSection, "droit", RealText(s.right)) && written;
    written = profile.WriteProfileString(kSection, "haut", RealText(s.top)) && written;
    written = profile.WriteProfileString(kSection, "Echelle", RealText(s.scale)) && written;
    written = profile.WriteProfileInt(kSection, "Format Papier", s.formatIndex) && written;
    // This must come before the chosen record is written: on first use it writes every built-in
    // record, and run later it would put the default limits over the chosen one.
    written = WriteDefaultFormats() && written;
    if (const PaperFormatRow* row = ChosenRow())
    {
        // The limits and orientation on display become the chosen format itself, whether standard
        // or custom. The name comes from the row and so is at most kNameLength bytes long.
        const PaperFormat shown{row->name, s.left, s.bottom, s.right, s.top, s.orientation};
        written =
            profile.WriteProfileString(kSection, RecordKey(row->custom, row->record), FormatPaperFormatRecord(shown)) &&
            written;
    }
    written = profile.WriteProfileInt(kSection, "buffer", static_cast<int32_t>(s.buffer)) && written;
    written = profile.WriteProfileInt(kSection, "temps", static_cast<int32_t>(s.delay)) && written;
    written = profile.WriteProfileString(kSection, "port", s.port) && written;
    written = profile.WriteProfileInt(kSection, "texte", s.text) && written;
    written = profile.WriteProfileInt(kSection, "orientation", s.orientation) && written;
    written = profile.WriteProfileInt(kSection, "Entete HPGL2", s.header) && written;
    return written;
}

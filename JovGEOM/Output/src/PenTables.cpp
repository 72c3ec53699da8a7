/*
 * Keeps numbered pens for two devices, screen and printer, as editable data and as ready-made CPen
 * objects. LoadParamPen has to run first: it fills the data from built-in values overlaid with
 * those stored in the profile, then builds the objects. The setters change the data in memory and
 * rebuild the objects of that pen, and StockParamPen writes the data back to the profile. The pen
 * numbers the setters accept depend on the count in the profile, which LoadParamPen sets. A
 * printer argument of 0 picks the screen table, another value the printer table.
 */
#include <Output/PenTables.h>

#include <Output/LineType.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <limits>
#include <stdexcept>

using PenTables::kColourCount;
using PenTables::kPenCount;
using PenTables::kTableSize;
using PenTables::NamedColour;

namespace
{
constexpr const char* kSection = "PARAMETRES";
constexpr const char* kCountKey = "NBSTYLOS";
constexpr const char* kRatioKey = "Ratio Largeur";
// Pens 1 to 13 take their names from the language texts of their line types.
constexpr int32_t kLastNamedPen = 13;

// Colours are 0x00BBGGRR, with red in the low byte: 0xFF0000 is light blue and 0x0000FF light red.
const std::array<NamedColour, kColourCount> kPalette = {{
    {0x000000, "Noir"},
    {0x770000, "Bleu Foncé"},
    {0x007700, "Vert Foncé"},
    {0x777700, "Cyan Foncé"},
    {0x000077, "Rouge Foncé"},
    {0x770077, "Magenta Foncé"},
    {0x007777, "Marron"},
    {0x808080, "Gris Clair"},
    {0x3F3F3F, "Gris Foncé"},
    {0xFF0000, "Bleu Clair"},
    {0x00FF00, "Vert Clair"},
    {0xFFFF00, "Cyan Clair"},
    {0x0000FF, "Rouge Clair"},
    {0xFF00FF, "Magenta Clair"},
    {0x00FFFF, "Jaune"},
    {0xFFFFFF, "Blanc"},
}};

// Built-in values of pens 1 to 16: screen, printer.
const char* const kDefaults[kPenCount][2] = {
    {"0,0,12,2,255,Coupant", "0,2,12,2,255,Coupant"},
    {"1,0,14,3,16711680,Perfo. Rainant", "1,0,14,3,8388608,Perfo. Rainant"},
    {"0,1,5,6,7798903,Construction.", "0,1,5,6,7798903,Construction."},
    {"1,0,4,1,255,Perfo", "1,0,4,1,119,Perfo"},
    {"0,0,11,5,16776960,Mi-chair", "0,1,11,5,16776960,Mi-chair"},
    {"0,0,14,3,16711680,Rainant", "0,1,14,3,8388608,Rainant"},
    {"3,0,9,3,16711680,Axe", "3,0,9,3,16711680,Axe"},
    {"0,0,2,4,8453888,Cotation", "0,2,2,4,8421440,Cotation"},
    {"0,0,6,3,16711680,Rainant-Inversé", "0,0,14,3,16711680,Rainant-Inversé"},
    {"0,0,8,2,255,Anti-Coupe", "0,0,12,2,255,Anti-Coupe"},
    {"1,1,15,1,255,Arrachage (pointillés)", "1,1,4,1,255,Arrachage (pointillés)"},
    {"0,0,3,4,32768,Texte", "0,0,2,4,32768,Texte"},
    {"0,0,13,4,32768,Zone", "0,0,2,4,32768,Zone"},
    {"0,0,15,0,8421504,Origine", "0,0,15,0,8421504,Origine"},
    {"0,0,16,0,8388608,Grille", "0,0,16,0,7798784,Grille"},
    {"0,0,10,0,16742777,Ponts", "0,2,10,0,16742777,Ponts"},
};

struct DeviceTables
{
    std::array<PENDATA, kTableSize> pens;
    std::array<NamedColour, kColourCount> colours = kPalette;
    std::array<CPen, kTableSize> linePens;
    std::array<CPen, kTableSize> solidPens;
};

struct PenState
{
    DeviceTables screen;
    DeviceTables printer;
    int32_t widthRatio = PenTables::kDefaultWidthRatio;
};

PenState& State()
{
    static PenState state;
    return state;
}

DeviceTables& Tables(int32_t printer) { return printer ? State().printer : State().screen; }

// Read from the profile at each call. Without a stored count it is 0 and no pen number is
// accepted; a larger count is cut to kPenCount so that it cannot lead past the tables.
int32_t PenCount()
{
    const int32_t stored = GetProgramProfile().GetProfileInt(kSection, kCountKey, 0);
    return std::clamp(stored, 0, kPenCount);
}

bool IsPen(int32_t pen) { return pen >= 1 && pen <= PenCount(); }

// One integer as the stored values hold them: blanks, an optional sign and digits.
bool ReadInteger(const std::string& text, std::size_t& at, long long low, long long high, long long& value)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const std::size_t digits = at;
    long long magnitude = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
    {
        magnitude = magnitude * 10 + (text[at++] - '0');
        // A negative bound reaches one further than the positive one, so high + 1 is let through
        // here and the final test decides: for a short, -32768 passes and 32768 fails. Stopping
        // here also keeps a long row of digits from overflowing the magnitude.
        if (magnitude > high + 1)
            return false;
    }
    if (at == digits)
        return false;
    value = negative ? -magnitude : magnitude;
    return value >= low && value <= high;
}

// Reads the five numbers and the name over the fields of pen; fields from the first one that
// cannot be read keep their values, and so does a name without a comma before it.
void ParsePenValue(const std::string& text, PENDATA& pen)
{
    constexpr long long intMin = std::numeric_limits<int32_t>::min();
    constexpr long long intMax = std::numeric_limits<int32_t>::max();
    const struct
    {
        long long low;
        long long high;
    } ranges[5] = {{SHRT_MIN, SHRT_MAX}, {intMin, intMax}, {intMin, intMax}, {intMin, intMax}, {intMin, intMax}};
    // Starts from the present fields so that a value cut short changes only what it holds. "0,5,x"
    // sets style 0 and width 5, then stops at x and leaves the other three numbers alone.
    long long values[5] = {pen.style, pen.width, pen.colourIndex, pen.auxValue, pen.colour};
    std::size_t at = 0;
    for (int field = 0; field < 5; ++field)
    {
        if (field > 0 && (at >= text.size() || text[at++] != ','))
            break;
        long long value = 0;
        if (!ReadInteger(text, at, ranges[field].low, ranges[field].high, value))
            break;
        values[field] = value;
    }
    pen.style = static_cast<int16_t>(values[0]);
    pen.width = static_cast<int32_t>(values[1]);
    pen.colourIndex = static_cast<int32_t>(values[2]);
    pen.auxValue = static_cast<int32_t>(values[3]);
    pen.colour = static_cast<int32_t>(values[4]);
    // The name is what follows the last comma, so a name must not hold a comma itself.
    const std::size_t comma = text.rfind(',');
    if (comma != std::string::npos)
        pen.name = text.substr(comma + 1);
}

// pen must lie between 1 and kPenCount, since it indexes the built-in values unchecked. The stored
// value is read over the built-in one, so a partial value falls back on it number by number.
PENDATA LoadPen(int32_t pen, int32_t printer)
{
    PENDATA data;
    const std::string builtIn = kDefaults[pen - 1][printer ? 1 : 0];
    ParsePenValue(builtIn, data);
    const std::string stored = GetProgramProfile().GetProfileString(kSection, PenTables::PenKey(pen, printer));
    if (!stored.empty())
        ParsePenValue(stored, data);
    if (pen <= kLastNamedPen)
        data.name = LineTypeText(static_cast<LineType>(pen));
    return data;
}

// Computed in 64 bits and clamped, since the product of two ints can overflow: 100000 by 30000
// gives 2147483647.
int32_t Widened(int32_t width, int32_t ratio)
{
    const long long wide = static_cast<long long>(width) * ratio;
    return static_cast<int32_t>(
        std::clamp<long long>(wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The line and solid pens of one pen of one table. After a colour change a styled printer pen
// is drawn one pixel wide.
void BuildPens(int32_t pen, int32_t printer, bool afterColourChange)
{
    DeviceTables& tables = Tables(printer);
    const PENDATA& data = tables.pens[pen];
    const bool solid = data.style == PS_SOLID;
    if (!printer)
    {
        tables.linePens[pen] = CPen(data.style, solid ? data.width : 0, data.colour);
        tables.solidPens[pen] = CPen(PS_SOLID, data.width, data.colour);
        return;
    }
    // The ratio applies to the printer alone. With width 2 and ratio 4 a solid pen is 8 wide,
    // while a styled line pen stays at 2, or takes 0 after a colour change.
    const int32_t wide = Widened(data.width, State().widthRatio);
    if (solid)
        tables.linePens[pen] = CPen(PS_SOLID, wide, data.colour);
    else
        tables.linePens[pen] = CPen(data.style, afterColourChange ? 0 : data.width, data.colour);
    tables.solidPens[pen] = CPen(PS_SOLID, wide, data.colour);
}

// The range is the fixed kPenCount and not the count in the profile. Other numbers, 0 included,
// get a default pen that lives as long as the program, so the returned reference stays valid.
const CPen& PenObject(const std::array<CPen, kTableSize>& pens, int32_t pen)
{
    static const CPen fallback;
    return pen >= 1 && pen <= kPenCount ? pens[pen] : fallback;
}
} // namespace

std::string PenTables::FormatPenValue(const PENDATA& pen)
{
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%d,%d,%d,%d,%d,", pen.style, pen.width, pen.colourIndex, pen.auxValue,
                  pen.colour);
    return numbers + pen.name;
}

std::string PenTables::PenKey(int32_t pen, int32_t printer)
{
    // The number is padded on the right to two places: pen 1 gives "STYLO1 " with a trailing
    // blank, pen 10 gives "STYLO10". Loading and saving both build their keys here and have to
    // agree.
    char key[32];
    std::snprintf(key, sizeof key, printer ? "NB STYLO%-2d" : "STYLO%-2d", pen);
    return key;
}

namespace
{
void (*&PerforationLoader())(Profile::CProfile&)
{
    static void (*loader)(Profile::CProfile&) = nullptr;
    return loader;
}
} // namespace

void SetPerforationLoader(void (*loader)(Profile::CProfile& profile)) { PerforationLoader() = loader; }

void LoadParamPen()
{
    Profile::CProfile& profile = GetProgramProfile();
    if (PerforationLoader())
        PerforationLoader()(profile);
    // The ratio has to be known before the pens are built, as the printer widths are multiplied by
    // it.
    State().widthRatio = profile.GetProfileInt(kSection, kRatioKey, PenTables::kDefaultWidthRatio);
    profile.WriteProfileInt(kSection, kCountKey, kPenCount);
    for (int32_t printer = 0; printer <= 1; ++printer)
        for (int32_t pen = 1; pen <= kPenCount; ++pen)
            Tables(printer).pens[pen] = LoadPen(pen, printer);
    for (int32_t printer = 0; printer <= 1; ++printer)
        for (int32_t pen = 1; pen <= kPenCount; ++pen)
            BuildPens(pen, printer, false);
}

void StockParamPen()
{
    TraceLog("Dans StockParamPen");
    Profile::CProfile& profile = GetProgramProfile();
    const int32_t count = PenCount();
    for (int32_t printer = 0; printer <= 1; ++printer)
        for (int32_t pen = 1; pen <= count; ++pen)
            profile.WriteProfileString(kSection, PenTables::PenKey(pen, printer),
                                       PenTables::FormatPenValue(Tables(printer).pens[pen]));
}

int32_t GetPenWidth(int32_t pen, int32_t printer) { return IsPen(pen) ? Tables(printer).pens[pen].width : -1; }

int32_t GetPenColour(int32_t pen, int32_t printer) { return IsPen(pen) ? Tables(printer).pens[pen].colour : -1; }

void SetPenWidth(int32_t pen, int32_t width, int32_t printer)
{
    if (!IsPen(pen))
        return;
    Tables(printer).pens[pen].width = width;
    BuildPens(pen, printer, false);
}

// Differs from SetPenWidth for a styled printer pen, whose line width drops to 0 here and returns
// to the stored width there, so the order of the two calls shows in the result.
void SetPenColour(int32_t pen, int32_t colour, int32_t printer)
{
    if (!IsPen(pen))
        return;
    Tables(printer).pens[pen].colour = colour;
    BuildPens(pen, printer, true);
}

// Slot 0 is allowed here, unlike in the setters, and a number outside the table throws. Changes
// made through the reference reach the CPen objects only when the pen is built again.
PENDATA& GetPenData(int32_t pen, int32_t printer)
{
    if (pen < 0 || pen >= kTableSize)
        throw std::out_of_range("Invalid pen number required in GetPenData");
    return Tables(printer).pens[pen];
}

const std::array<NamedColour, kColourCount>& GetColourTable(int32_t printer) { return Tables(printer).colours; }

const CPen& GetLinePen(int32_t pen, int32_t printer) { return PenObject(Tables(printer).linePens, pen); }

const CPen& GetSolidPen(int32_t pen, int32_t printer) { return PenObject(Tables(printer).solidPens, pen); }

int32_t GetPenWidthRatio() { return State().widthRatio; }

void SetEditedPen(int32_t pen, int32_t printer, int32_t width, int32_t colour, int32_t ratio)
{
    if (!IsPen(pen))
        return;
    State().widthRatio = ratio;
    DeviceTables& tables = Tables(printer);
    PENDATA& data = tables.pens[pen];
    data.width = width;
    data.colour = colour;
    if (!printer)
    {
        BuildPens(pen, printer, false);
        return;
    }
    const int32_t wide = Widened(width, ratio);
    const bool solid = data.style == PS_SOLID;
    // A styled line pen takes the ratio itself as its width, unlike in BuildPens: width 3 and
    // ratio 4 give 12 for a solid pen and 4 for a styled one.
    tables.linePens[pen] = CPen(data.style, solid ? wide : ratio, colour);
    tables.solidPens[pen] = CPen(PS_SOLID, wide, colour);
}

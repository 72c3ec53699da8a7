/*
 * Imports cutting-machine files in several dialects. The user picks a post-processor, whose code
 * selects either one of the three interpreters here (G-code, Kongsberg, WILD) or the HPGL
 * converter. Each interpreter reads its commands from a ByteStream, keeps position, pen and line
 * type in a Drawing, and writes lines and arcs to the import buffer. CncImport then reads the
 * finished buffer back in as a drawing. The scale, the line type table and the buffer must be set
 * up before an interpreter runs, which ConvertCncBytes does.
 */
#include <Files/TextImporters.h>

#include "TextImportCommon.h"

#include <Files/GestFic.h>
#include <Files/ImportBuffer.h>
#include <Files/ImportSettings.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Services/ValuePrompt.h>

#include <cmath>
#include <vector>

// The order is that of the choice shown to the user, while the number is the code ConvertCncFile
// switches on, so the two are independent: WILD is at index 7 but has code 4. CncImport preselects
// the last entry.
const std::array<PostProcessor, 10> kPostProcessors = {{
    {"Data Technology DTI", 9},
    {"Elcede NCP", 5},
    {"Kongsberg ", 3},
    {"Lasercomb Laser PPS", 2},
    {"Lasercomb HSP", 6},
    {"Misomex", 7},
    {"SEI", 8},
    {"WILD", 4},
    {"ZUND", 1},
    {"ARISTO", 10},
}};

namespace
{
using textimport::ByteStream;
using textimport::kEnd;

constexpr float kDegToRad = 0.017453292f;
constexpr std::size_t kLongestNumber = 78;

// The current point, line type, pen and parameter table of one conversion.
struct Drawing
{
    ImportBuffer& buffer;
    // Line types by pen number. The interpreters index it with values from 0 to 8, so it must keep
    // nine entries.
    std::array<int32_t, 9> table;
    float x = 0.0f;
    float y = 0.0f;
    int32_t lineType = 1;
    bool down = false;

    // Draws whatever the pen state is; callers test it first. The current point follows, so
    // successive calls form a connected line.
    void LineTo(float toX, float toY)
    {
        ImpBufWriteSegment(buffer, x, y, toX, toY, lineType, 1);
        x = toX;
        y = toY;
    }
    // "P" n: 0 < n < 9 selects table entry n.
    void SelectPen(float n)
    {
        // A fraction is cut off, so 2.7 takes entry 2 and 0.5 takes entry 0. Out of range, the
        // current line type stays.
        if (n > 0.0f && n < 9.0f)
            lineType = table[static_cast<std::size_t>(n)];
    }
};

// ----- G-code -----

bool IsAxis(int c) { return c == 'A' || c == 'I' || c == 'J' || c == 'K' || c == 'X' || c == 'Y'; }

// One G-code number with the axis letter before it (the last one wins); 0 when there is none.
int GcodeReadNumber(ByteStream& in, float& value, int& letter)
{
    std::string text;
    bool tooLong = false;
    for (;;)
    {
        const int c = in.Get();
        // A number counts only once another character has ended it; digits that run into the end
        // of the data yield 0.
        if (c == kEnd || c == 0xFF)
            return 0;
        const bool digits = !text.empty();
        if (IsAxis(c))
        {
            // A letter after digits belongs to the next number and is put back: X10Y20 gives 10
            // with X, and the next call starts at Y.
            if (digits)
            {
                in.Unget();
                break;
            }
            letter = c;
            continue;
        }
        // Separators before the first digit are skipped, line ends included, so a letter and its
        // number, or the two halves of a pair, may stand on different lines.
        if (c == '\n' || c == '\r' || c == ' ' || c == ',')
        {
            if (digits)
                break;
            continue;
        }
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')
        {
            if (text.size() < kLongestNumber)
                text += static_cast<char>(c);
            else
                tooLong = true;
            continue;
        }
        // A semicolon is consumed as a terminator. Any other character, such as the G of the next
        // word, is put back for the caller to interpret.
        if (c != ';')
            in.Unget();
        if (!digits)
            return 0;
        break;
    }
    // Tested only after the loop, so an overlong number is refused but has been read to its end,
    // and its remaining digits are not taken for a new one.
    if (tooLong)
        return 0;
    value = textimport::ToFloat(ParseLeadingReal(text));
    return 1;
}

// Line ends, blanks and block numbers (N and digits).
void GcodeSkipBlank(ByteStream& in)
{
    for (;;)
    {
        const int c = in.Get();
        if (c == '\n' || c == '\r' || c == ' ')
            continue;
        // In "N120 X5" the block number is dropped, the blank after it skipped, and X left as the
        // next character. The end of the data is not put back because nothing was read.
        if (c == 'N')
        {
            int d = in.Get();
            while (d >= '0' && d <= '9')
                d = in.Get();
            if (d != kEnd)
                in.Unget();
            continue;
        }
        if (c != kEnd)
            in.Unget();
        return;
    }
}

// A coordinate pair of which either axis may be missing: bit 1 when x was given, bit 2 y.
int GcodeReadPair(ByteStream& in, float& x, float& y)
{
    x = 0.0f;
    y = 0.0f;
    GcodeSkipBlank(in);
    int letter = 0;
    float value = 0.0f;
    // The letter starts as 0, so a number without any axis letter gives no pair.
    if (!GcodeReadNumber(in, value, letter))
        return 0;
    if (letter == 'Y' || letter == 'J' || letter == 'A' || letter == 'K')
    {
        y = value;
        return 2;
    }
    if (letter != 'X' && letter != 'I')
        return 0;
    x = value;
    const bool centre = letter == 'I';
    // The position is kept because the second number may turn out to belong elsewhere. "X10 Y20"
    // and "X10 20" both give 3; "X10 X20" gives 1 and goes back so that X20 starts the next pair.
    const std::size_t before = in.Position();
    letter = centre ? 'J' : 'Y'; // a bare second number is the ordinate
    if (GcodeReadNumber(in, value, letter))
    {
        if (centre ? (letter == 'J' || letter == 'K') : (letter == 'Y' || letter == 'A'))
        {
            y = value;
            return 3;
        }
        // A word of another pair (the next abscissa, or the centre after an end point).
        in.Restore(before);
    }
    return 1;
}

class GcodeConversion
{
public:
    GcodeConversion(ByteStream& in, Drawing& d) : m_in(in), m_d(d) {}

    void Run()
    {
        // Interprets letter by letter and skips what it does not know. A failed buffer ends the
        // loop, so no further elements are written to it.
        for (int c = m_in.Get(); c != kEnd && !m_d.buffer.Failed(); c = m_in.Get())
        {
            switch (c)
            {
            case 'A':
            case 'X':
            case 'Y':
                // Coordinates without a G word repeat the last kind of move. The letter is put
                // back because GcodeReadPair needs it to tell the axes apart.
                m_in.Unget();
                Moves();
                break;
            case 'G':
                GWord();
                break;
            case 'M':
                MWord();
                break;
            case 'R':
            {
                float factor = 0.0f;
                int letter = 0;
                if (GcodeReadNumber(m_in, factor, letter))
                {
                    // From here on ordinates are angles on a cylinder with this radius, and the
                    // mode lasts to the end of the file.
                    m_cylinderFactor = factor;
                    m_cylinder = true;
                }
                break;
            }
            default:
                break;
            }
        }
    }

private:
    // The word's number (G1 and G01 alike); -1 when no digit follows the letter.
    int32_t WordNumber()
    {
        int32_t n = -1;
        for (int c = m_in.Get();; c = m_in.Get())
        {
            if (c < '0' || c > '9')
            {
                // The character that ends the number is often the axis letter of the first
                // coordinate, so it must go back.
                if (c != kEnd)
                    m_in.Unget();
                return n;
            }
            // The cap keeps a long run of digits from overflowing; a value that large matches none
            // of the codes tested.
            n = std::min((n < 0 ? 0 : n) * 10 + (c - '0'), 100000);
        }
    }

    void GWord()
    {
        const int32_t code = WordNumber();
        // These only take up the pair behind G20, which is read here so that Run does not mistake
        // it for a move.
        float x = 0.0f;
        float y = 0.0f;
        if (code == 0)
        {
            // The pen state outlasts the word: coordinates on later lines without a G word are
            // drawn or not according to the last G0 or G1.
            m_d.down = false;
            Moves();
        }
        else if (code == 1 || (code >= 70 && code <= 79))
        {
            m_d.down = true;
            Moves();
        }
        else if (code == 20)
            GcodeReadPair(m_in, x, y);
        else if (code == 2 || code == 3)
            Arc(code == 2 ? -1 : 1);
        else if (code == 90 || code == 91)
            m_incremental = code == 91;
    }

    void MWord()
    {
        const int32_t code = WordNumber();
        // M51, M55 and M56 set the fixed line types 1, 5 and 8, whereas M61 to M65 look up table
        // entries 1 to 5. Other M words change nothing.
        if (code == 51 || code == 55 || code == 56)
            m_d.lineType = code == 51 ? 1 : code == 55 ? 5 : 8;
        else if (code >= 61 && code <= 65)
            m_d.lineType = m_d.table[static_cast<std::size_t>(code - 60)];
    }

    // The next pair as a point: the cylinder's turn, the increment, and a missing axis keeping
    // the current coordinate (adding nothing in incremental mode).
    bool Point(float& x, float& y)
    {
        const int given = GcodeReadPair(m_in, x, y);
        if (!given)
            return false;
        // The arc length for an angle in degrees: after R100, Y90 becomes 90 * 100 * 0.01745,
        // about 157.08. This has to precede the lines below, because the current y they add or
        // substitute is already a length and must not be converted again.
        if (m_cylinder)
            y = y * m_cylinderFactor * kDegToRad;
        if (m_incremental)
        {
            x += m_d.x;
            y += m_d.y;
        }
        else
        {
            if (!(given & 1))
                x = m_d.x;
            if (!(given & 2))
                y = m_d.y;
        }
        return true;
    }

    void Moves()
    {
        float x = 0.0f;
        float y = 0.0f;
        // Takes as many pairs as follow one another and stops at the first character that starts
        // no pair, which remains for Run.
        while (!m_d.buffer.Failed() && Point(x, y))
        {
            if (m_d.down)
                m_d.LineTo(x, y);
            // LineTo has already set the position when the pen is down; these lines matter for
            // moves with the pen up.
            m_d.x = x;
            m_d.y = y;
        }
    }

    void Arc(int32_t direction)
    {
        float ex = 0.0f;
        float ey = 0.0f;
        if (!Point(ex, ey))
            return;
        float cx = 0.0f;
        float cy = 0.0f;
        // The end point and the centre are both resolved against the same start, so the position
        // may change only after the arc is written. Without a second pair, the first is the centre
        // of a full circle through the current point, which stays put: from (0, 0), G3 X10 Y0
        // alone gives radius 10 around (10, 0).
        if (Point(cx, cy))
        {
            ImpBufWriteArc(m_d.buffer, direction, m_d.x, m_d.y, ex, ey, cx, cy, m_d.lineType, 1);
            m_d.x = ex;
            m_d.y = ey;
        }
        else
            ImpBufWriteCircle(m_d.buffer, ex, ey, Distance2D(m_d.x, m_d.y, ex, ey), m_d.lineType, 1);
    }

    ByteStream& m_in;
    Drawing& m_d;
    bool m_incremental = false;
    bool m_cylinder = false;
    float m_cylinderFactor = 57.29578f;
};

// ----- Kongsberg and WILD: HPGL numbers -----

void ReadPairsDrawing(ByteStream& in, Drawing& d, bool draw)
{
    float x = 0.0f;
    float y = 0.0f;
    // The position follows each pair whether or not a line is drawn, so a later line starts from
    // the right point.
    while (!d.buffer.Failed() && textimport::HpglReadPair(in, x, y))
    {
        if (draw)
            d.LineTo(x, y);
        d.x = x;
        d.y = y;
    }
}

void KongsbergRun(ByteStream& in, Drawing& d)
{
    for (int c = in.Get(); c != kEnd && !d.buffer.Failed(); c = in.Get())
    {
        float n = 0.0f;
        if (c == 'D')
        {
            const int s = in.Get();
            // D1 lowers the pen and D2 raises it. Another character is put back, as it may be a
            // command of its own.
            if (s == '1' || s == '2')
                d.down = s == '1';
            else if (s != kEnd)
                in.Unget();
        }
        else if (c == 'G')
        {
            const int s = in.Get();
            if (s == '1')
                ReadPairsDrawing(in, d, d.down);
            else if (s == '2' || s == '3')
            {
                float ex = 0.0f;
                float ey = 0.0f;
                float cx = 0.0f;
                float cy = 0.0f;
                if (textimport::HpglReadPair(in, ex, ey) && textimport::HpglReadPair(in, cx, cy))
                {
                    // The centre is an offset from the start of the arc, not an absolute point:
                    // starting at (10, 0) with offset (5, 0) it lies at (15, 0). G2 goes as
                    // direction -1 and G3 as 1.
                    ImpBufWriteArc(d.buffer, s == '2' ? -1 : 1, d.x, d.y, ex, ey, d.x + cx, d.y + cy, d.lineType, 1);
                    d.x = ex;
                    d.y = ey;
                }
            }
            else if (s != kEnd)
                in.Unget();
        }
        else if (c == 'P' && textimport::HpglReadNumber(in, n))
            d.SelectPen(n);
    }
}

void WildRun(ByteStream& in, Drawing& d)
{
    // Set by E, G or J together with the centre, and used by the next A or C, so one of those
    // words has to come before an arc.
    float radius = 0.0f;
    for (int c = in.Get(); c != kEnd && !d.buffer.Failed(); c = in.Get())
    {
        float a = 0.0f;
        float b = 0.0f;
        float n = 0.0f;
        switch (c)
        {
        case 'A':
        case 'C':
            if (textimport::HpglReadPair(in, a, b))
            {
                // The angles come in hundredths of a degree: 9000 is 90 degrees.
                a /= 100.0f;
                b /= 100.0f;
                if (c == 'A')
                    ImpBufWriteArcAngles(d.buffer, d.x, d.y, radius, a, b, d.lineType, 1);
                else
                    ImpBufWriteArcAngles(d.buffer, d.x, d.y, radius, b, a, d.lineType, 1);
                // Until here the current point was the centre; now it becomes the arc's end at
                // angle b. With centre (0, 0), radius 10 and angles 0 and 9000 that is (0, 10). C
                // passes the angles swapped but ends at b as well. Another arc needs its centre
                // set anew.
                d.x += radius * std::cos(b * kDegToRad);
                d.y += radius * std::sin(b * kDegToRad);
            }
            break;
        case 'D':
        case 'W':
        case 'Y':
            ReadPairsDrawing(in, d, true);
            break;
        case 'E':
        case 'G':
        case 'J':
            if (textimport::HpglReadPair(in, a, b) && textimport::HpglReadNumber(in, n))
            {
                // The current point is lent to the centre here without drawing, and nothing
                // changes unless both the pair and the radius can be read.
                d.x = a;
                d.y = b;
                radius = n;
            }
            break;
        case 'P':
            if (textimport::HpglReadNumber(in, n))
                d.SelectPen(n);
            break;
        case 'U':
            ReadPairsDrawing(in, d, false);
            break;
        default:
            break;
        }
    }
}

// The starting values of one dialect: the scale, the line type table by pen number, and the name
// of the settings file read on top of them.
struct DialectFrame
{
    float scale;
    std::array<int32_t, 9> table;
    const char* settings;
};

DialectFrame FrameOf(CncDialect dialect)
{
    switch (dialect)
    {
    case CncDialect::Gcode:
        return {1.0f, {1, 1, 6, 6, 8, 8, 8, 8, 8}, "boschjov.jov"};
    case CncDialect::Kongsberg:
        return {0.025f, {1, 8, 6, 6, 8, 8, 8, 8, 8}, "kongjov.jov"};
    // An unknown dialect is treated as WILD, which agrees with the final else in ConvertCncBytes.
    case CncDialect::Wild:
    default:
        return {0.025f, {1, 1, 6, 6, 8, 8, 8, 8, 8}, "wildjov.jov"};
    }
}

int32_t ConvertFile(CncDialect dialect, const std::string& path)
{
    std::string bytes;
    if (!textimport::ReadWholeFile(path, bytes))
        return 0;
    return ConvertCncBytes(dialect, bytes);
}
} // namespace

int32_t ConvertCncBytes(CncDialect dialect, std::string_view bytes)
{
    DialectFrame frame = FrameOf(dialect);
    ImportBufferState().Reset(frame.scale);
    // Needs the scale that Reset has just set, and must come before the Drawing is built, since
    // that takes its own copy of the table.
    ImportSettingsRead(ImportBufferState().scale, frame.table.data(), ImportSettingsPath(frame.settings));
    ImportBuffer buffer;
    if (!buffer.Start(false))
        return 0;
    Drawing d{buffer, frame.table};
    ByteStream in(bytes);
    if (dialect == CncDialect::Gcode)
        GcodeConversion(in, d).Run();
    else if (dialect == CncDialect::Kongsberg)
        KongsbergRun(in, d);
    else
        WildRun(in, d);
    // Two records or fewer count as a file with no drawing in it. The buffer is then aborted
    // instead of finished, so the caller gets 0 and reads nothing back.
    if (ImportBufferState().records <= 2)
    {
        buffer.Abort();
        return 0;
    }
    return buffer.Finish() ? 1 : 0;
}

int32_t GcodeConvert(const std::string& path) { return ConvertFile(CncDialect::Gcode, path); }
int32_t KongsbergConvert(const std::string& path) { return ConvertFile(CncDialect::Kongsberg, path); }
int32_t WildConvert(const std::string& path) { return ConvertFile(CncDialect::Wild, path); }

// Takes the code of a post-processor, not its place in the list. Codes 2 and 5 share the G-code
// interpreter, the plotter-like machines go to the HPGL converter with the current pen table, and
// an unknown code gives 0.
int32_t ConvertCncFile(int32_t code, const std::string& path)
{
    switch (code)
    {
    case 2:
    case 5:
        return GcodeConvert(path);
    case 3:
        return KongsbergConvert(path);
    case 4:
        return WildConvert(path);
    case 1:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    {
        HpglPenTable pens{};
        GetHpglPenTable(pens);
        return ConvertHpglFile(path, &pens);
    }
    default:
        return 0;
    }
}

int32_t CncImport(const std::string& path)
{
    ValuePromptProvider* prompts = GetValuePromptProvider();
    std::vector<std::string> names;
    for (const PostProcessor& p : kPostProcessors)
        names.emplace_back(p.name);
    int32_t chosen = static_cast<int32_t>(kPostProcessors.size()) - 1;
    // The answer is an index into the list and is checked against its bounds before use. No prompt
    // provider, a cancelled choice or an index out of range ends the import before the file is
    // opened.
    if (!prompts || !prompts->AskChoice(nullptr, "Post-processor", names, chosen) || chosen < 0 ||
        chosen >= static_cast<int32_t>(kPostProcessors.size()))
        return 0;
    if (!ConvertCncFile(kPostProcessors[static_cast<std::size_t>(chosen)].code, path))
        return 0;
    // The existing drawing is not touched until the conversion has succeeded; only then is the
    // buffer read back.
    return GestFicRead(ImportBufferPath(), nullptr) ? 1 : 0;
}

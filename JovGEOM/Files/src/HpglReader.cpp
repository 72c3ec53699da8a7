/*
 * Converts HPGL plotter text into the import buffer and then has GestFicRead load the buffer file
 * into the drawing. HpglConversion scans for two-letter commands, keeps the pen position and state
 * between them, and writes segments, arcs and circles as it goes. The number reader stops at the
 * first character that cannot belong to a number and hands it back, which is how the scan finds
 * the next command. The buffer state must be reset and the settings read before the conversion
 * starts.
 */
#include <Files/TextImporters.h>

#include "TextImportCommon.h"

#include <Files/GestFic.h>
#include <Files/ImportBuffer.h>
#include <Files/ImportSettings.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/Pathes.h>

namespace
{
constexpr float kHpglScale = 0.025f; // 40 plotter units to the millimetre
constexpr std::size_t kLongestNumber = 79;
constexpr HpglPenTable kDefaultPens = {8, 1, 6, 8, 8, 5, 1, 6, 8, 9, 10, 11, 12, 13};

bool IsNumberCharacter(int c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// A number that was too long is refused, and value then keeps what it held.
int Converted(const std::string& text, bool tooLong, float& value)
{
    if (tooLong)
        return 0;
    value = textimport::ToFloat(ParseLeadingReal(text));
    return 1;
}

// One conversion's state: position in plotter units, pen, line type, absolute or relative pairs.
class HpglConversion
{
public:
    HpglConversion(textimport::ByteStream& in, ImportBuffer& buffer, const HpglPenTable& pens)
        : m_in(in), m_buffer(buffer), m_pens(pens)
    {
    }

    void Run()
    {
        // Any character that cannot start a known command is passed over, so separators and the
        // arguments of unsupported commands do no harm.
        for (int c = m_in.Get(); c != textimport::kEnd && !m_buffer.Failed(); c = m_in.Get())
        {
            if (c != 'A' && c != 'C' && c != 'P' && c != 'S')
                continue;
            const int second = m_in.Get();
            if (second == textimport::kEnd)
                return;
            Command(c, second);
        }
    }

private:
    void Command(int first, int second)
    {
        float x = 0.0f;
        float y = 0.0f;
        float n = 0.0f;
        // Both letters are packed into one integer so that a single switch can tell the commands
        // apart.
        switch ((first << 8) | second)
        {
        case ('P' << 8) | 'U':
            // The pen state is set before the pairs are read, because coordinates may follow PU or
            // PD directly, and it stays in force for later PA and PR commands.
            m_down = false;
            Pairs();
            return;
        case ('P' << 8) | 'D':
            m_down = true;
            Pairs();
            return;
        case ('P' << 8) | 'A':
            m_relative = false;
            Pairs();
            return;
        case ('P' << 8) | 'R':
            m_relative = true;
            Pairs();
            return;
        case ('A' << 8) | 'A':
            if (textimport::HpglReadPair(m_in, x, y) && textimport::HpglReadNumber(m_in, n))
                ImpBufWriteArcFromPoint(m_buffer, x, y, m_x, m_y, n, m_lineType, 1);
            return;
        case ('C' << 8) | 'I':
            if (textimport::HpglReadNumber(m_in, n))
                ImpBufWriteCircle(m_buffer, m_x, m_y, n, m_lineType, 1);
            return;
        case ('S' << 8) | 'P':
            // The table is indexed from 0, so pen 3 takes entry 2, which is line type 6 in the
            // default table. A pen outside 1 to 13 leaves the line type as it was.
            if (!textimport::HpglReadNumber(m_in, n))
                m_down = true;
            else if (const int32_t pen = textimport::TruncateToInt(n); pen >= 1 && pen <= 13)
                m_lineType = m_pens[static_cast<std::size_t>(pen - 1)];
            return;
        case ('S' << 8) | 'I':
            textimport::HpglReadPair(m_in, x, y);
            return;
        default:
            return;
        }
    }

    // The pairs of PU, PD, PA and PR: after PR they are offsets from the position, as a plotter
    // takes them, until PA.
    void Pairs()
    {
        float x = 0.0f;
        float y = 0.0f;
        // Reads pairs until one is incomplete. From (100, 100) after PR, the values 10,0,0,10 lead
        // to (110, 100) and then (110, 110), since each offset counts from the point just reached.
        while (!m_buffer.Failed() && textimport::HpglReadPair(m_in, x, y))
        {
            if (m_relative)
            {
                x += m_x;
                y += m_y;
            }
            if (m_down)
                ImpBufWriteSegment(m_buffer, m_x, m_y, x, y, m_lineType, 1);
            // The position moves with the pen up as well, so the next segment starts at the right
            // place.
            m_x = x;
            m_y = y;
        }
    }

    textimport::ByteStream& m_in;
    ImportBuffer& m_buffer;
    const HpglPenTable& m_pens;
    float m_x = 0.0f;
    float m_y = 0.0f;
    bool m_down = false;
    bool m_relative = false;
    int32_t m_lineType = 1;
};
} // namespace

// Returns 1 with the number, or 0 when the input ends or another character comes before a digit,
// sign or point. Separators ahead of the number are skipped, and one ']' is allowed among them.
int textimport::HpglReadNumber(ByteStream& in, float& value)
{
    std::string text;
    bool tooLong = false;
    bool bracket = false;
    for (;;)
    {
        const int c = in.Get();
        if (c == kEnd || c == 0xFF)
            return 0;
        if (c == '\n' || c == '\r' || c == ' ' || c == ',' || c == ']')
        {
            if (!text.empty())
                return Converted(text, tooLong, value);
            if (c == ']')
            {
                if (bracket)
                    return 0;
                bracket = true;
            }
            continue;
        }
        if (IsNumberCharacter(c))
        {
            // Characters beyond the limit are still consumed, so the whole number is passed over
            // before it is refused.
            if (text.size() < kLongestNumber)
                text += static_cast<char>(c);
            else
                tooLong = true;
            continue;
        }
        // The semicolon is consumed. After "PD;" this yields 0 and ends the list of pairs.
        if (c == ';')
            return text.empty() ? 0 : Converted(text, tooLong, value);
        // The character goes back to the stream because it may be the first letter of the next
        // command, which Run has to see.
        in.Unget();
        return text.empty() ? 0 : Converted(text, tooLong, value);
    }
}

int textimport::HpglReadPair(ByteStream& in, float& x, float& y)
{
    x = 0.0f;
    y = 0.0f;
    return HpglReadNumber(in, x) && HpglReadNumber(in, y) ? 1 : 0;
}

std::string ImportBufferPath() { return V8CompanionPath(Pathes::GetTempDirectory() + "$buffer.des", "DES"); }

const char* const HpglPenKeys[8] = {"blanc", "noir", "rouge", "vert", "jaune", "bleu", "mag", "cyan"};
const HpglPenTable DefaultHpglPens = kDefaultPens;

void GetHpglPenTable(HpglPenTable& table)
{
    // Only the first eight pens have a profile key; the others keep their defaults.
    table = kDefaultPens;
    for (std::size_t i = 0; i < 8; ++i)
        table[i] = GetProgramProfile().GetProfileInt("IMPORTHPGL", HpglPenKeys[i], kDefaultPens[i]);
}

int32_t ConvertHpglBytes(std::string_view bytes, const HpglPenTable* table)
{
    // Works on a copy, since the settings file may change the pens and the caller's table must
    // stay as it is.
    HpglPenTable pens = table ? *table : kDefaultPens;
    ImportBufferState().Reset(kHpglScale);
    ImportSettingsRead(ImportBufferState().scale, pens.data(), ImportSettingsPath("hpgljov.jov"));
    ImportBuffer buffer;
    if (!buffer.Start(false))
        return 0;
    textimport::ByteStream in(bytes);
    HpglConversion(in, buffer, pens).Run();
    // A record count of 2 after the run is treated as a failed conversion, and the buffer is
    // dropped instead of finished.
    if (ImportBufferState().records == 2)
    {
        buffer.Abort();
        return 0;
    }
    return buffer.Finish() ? 1 : 0;
}

int32_t ConvertHpglFile(const std::string& path, const HpglPenTable* table)
{
    std::string bytes;
    if (!textimport::ReadWholeFile(path, bytes))
        return 0;
    return ConvertHpglBytes(bytes, table);
}

int32_t ImportHpglFile(const std::string& path)
{
    HpglPenTable pens{};
    GetHpglPenTable(pens);
    if (!ConvertHpglFile(path, &pens))
        return 0;
    return GestFicRead(ImportBufferPath(), nullptr) ? 1 : 0;
}

/*
 * Converts the bytes of an LCD text file into the import buffer, which ImportNFile then loads as a
 * drawing. Each line is a record: its first letter picks the handler and its fields, ended by ']',
 * give the numbers. Sheet and placement records change the state that later lines, arcs and texts
 * are drawn with, so records must be handled in file order. The group level and the buffer state
 * are shared with the rest of the import and are reset at the start of a conversion.
 */
#include <Files/TextImporters.h>

#include "TextImportCommon.h"

#include <Files/GestFic.h>
#include <Files/ImportBuffer.h>
#include <Files/ImportSettings.h>
#include <Services/ProgramProfile.h>
#include <Services/TraceLog.h>

#include <cmath>
#include <vector>

namespace
{
constexpr float kDegToRad = 0.017453292f;
// Indexed by the pen number of a record, 0 to 25; the entry is the line type. The settings may
// replace entries in a copy of this table.
constexpr std::array<int32_t, 26> kDefaultPens = {3, 1, 6, 4, 2, 5, 4, 7, 8, 1, 8, 6, 6,
                                                  7, 7, 1, 8, 7, 8, 8, 7, 8, 8, 3, 8, 0};

struct Placement
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float scale = 1.0f;

    // Scales, then turns, then shifts. With x 10, y 0, angle 90 and scale 2, the point (1, 0)
    // becomes (10, 2). Both inputs are scaled into locals first because px is overwritten before
    // py is worked out.
    void Apply(float& px, float& py) const
    {
        const float c = std::cos(angle * kDegToRad);
        const float s = std::sin(angle * kDegToRad);
        const float sx = scale * px;
        const float sy = scale * py;
        px = x + c * sx - s * sy;
        py = y + s * sx + c * sy;
    }
};

// The fields of a line from its third character on, each ended by ']': blanks, control
// characters and bytes above 127 dropped, an empty field "0". Field 1 is fields[1].
std::vector<float> SplitFields(const std::string& line)
{
    // The placeholder at index 0 makes the indexes match the field numbers: "L 1]2.5]]" gives {0,
    // 1, 2.5, 0}. Characters after the last ']' form no field.
    std::vector<float> fields(1, 0.0f);
    std::string field;
    for (std::size_t i = 2; i < line.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == ']')
        {
            fields.push_back(textimport::ToFloat(field.empty() ? 0.0 : ParseLeadingReal(field)));
            field.clear();
        }
        else if (c > 0x20 && c < 0x80)
            field += static_cast<char>(c);
    }
    return fields;
}

// One conversion: every import starts from the identity placements, no sheet and group 0.
class LcdConversion
{
public:
    LcdConversion(textimport::ByteStream& in, ImportBuffer& buffer, const std::array<int32_t, 26>& pens)
        : m_in(in), m_buffer(buffer), m_pens(pens)
    {
        ImportGroupLevel() = 0;
    }

    void Run()
    {
        std::string line;
        while (!m_buffer.Failed() && m_in.ReadLine(line))
        {
            if (line.empty())
                continue;
            const char letter = line[0];
            m_fields = SplitFields(line);
            // Without the placeholder; the list holds at least that one, so the subtraction cannot
            // wrap below zero.
            const std::size_t count = m_fields.size() - 1;
            switch (letter)
            {
            case 'A':
                if (count >= 13)
                    Arc();
                break;
            case 'F':
                if (count >= 4)
                    Frame();
                break;
            case 'I':
                if (count >= 5)
                    Place();
                break;
            case 'L':
                // More than eight fields means that fields 8 and 9, which the bridged form needs,
                // are both there.
                if (count >= 5)
                    Line(count > 8);
                break;
            case 'S':
                if (count >= 5)
                    Sheet();
                break;
            case 'T':
                // No minimum of fields here: the record owns the line after it, which must be
                // consumed or it would be taken for a record itself.
                Text();
                break;
            default:
                break;
            }
        }
    }

private:
    // Field n; 0 for a field the line does not have.
    float F(std::size_t n) const { return n < m_fields.size() ? m_fields[n] : 0.0f; }
    int32_t I(std::size_t n) const { return textimport::TruncateToInt(F(n)); }

    int32_t Attribute(int32_t pen) const
    {
        // Pens outside 0 to 25 take type 7, and table entries outside 1 to 8 take type 8, as the
        // default entry 0 of pen 25 does. The type stays below 32, so the group can sit above it:
        // pen 2 in group 3 gives 6 + 96 = 102 with the default pens.
        int32_t lineType = pen < 0 || pen > 25 ? 7 : m_pens[static_cast<std::size_t>(pen)];
        if (lineType < 1 || lineType > 8)
            lineType = 8;
        return lineType + 32 * ImportGroupLevel();
    }

    void Line(bool bridged)
    {
        float x1 = F(2), y1 = F(3), x2 = F(4), y2 = F(5);
        m_current.Apply(x1, y1);
        m_current.Apply(x2, y2);
        if (bridged)
            ImpBufWriteBridgedSegment(m_buffer, x1, y1, x2, y2, Attribute(I(6)), 1, I(8), F(9));
        else
            ImpBufWriteSegment(m_buffer, x1, y1, x2, y2, Attribute(I(6)), 1);
    }

    void Arc()
    {
        float x1 = F(2), y1 = F(3), x2 = F(4), y2 = F(5), cx = F(12), cy = F(13);
        m_current.Apply(x1, y1);
        m_current.Apply(x2, y2);
        m_current.Apply(cx, cy);
        // A negative field 14 exchanges the two ends, which turns the direction of the arc round.
        // An absent field reads as 0 and leaves them alone.
        if (F(14) < 0.0f)
        {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        if (I(8) > 0)
            ImpBufWriteBridgedArc(m_buffer, 1, x1, y1, x2, y2, cx, cy, Attribute(I(6)), 1, I(8), F(9));
        else
            ImpBufWriteArc(m_buffer, 1, x1, y1, x2, y2, cx, cy, Attribute(I(6)), 1);
    }

    void Frame()
    {
        ImportBufferStateData& state = ImportBufferState();
        state.minX = F(1);
        state.minY = F(2);
        state.maxX = F(3);
        state.maxY = F(4);
    }

    void Sheet()
    {
        // Sheet 1 drops both placements and opens a new group. Other sheet numbers keep the
        // placements, and Place then combines with the base instead of replacing it.
        m_sheet = I(3);
        if (m_sheet == 1)
        {
            m_current = m_base = Placement{};
            // Far beyond the groups a drawing has; keeps the attribute word's arithmetic defined.
            if (ImportGroupLevel() < v8::kLargestNumber)
                ++ImportGroupLevel();
        }
    }

    void Place()
    {
        // With field 1 equal to 1 the record sets the placement for what follows; otherwise it
        // writes a pose of the current group and leaves the placements unchanged.
        const float x = F(2), y = F(3), angle = F(4), scale = F(5);
        if (I(1) == 1)
        {
            if (m_sheet == 1)
                m_base = m_current = Placement{x, y, angle, scale};
            else
                m_current = Placement{x + m_base.x, y + m_base.y, angle + m_base.angle, scale * m_base.scale};
            return;
        }
        const float a = angle - m_base.angle;
        const float c = std::cos(a * kDegToRad);
        const float s = std::sin(a * kDegToRad);
        // The second pair is the shift that, after the turn by a, brings the base point to (x, y).
        // For base (10, 0) at angle 0 and a record (5, 5) at 90, the turned base is (0, 10) and
        // the shift (5, -5).
        ImpBufWritePose(m_buffer, x - m_base.x, y - m_base.y, a, x - c * m_base.x + s * m_base.y,
                        y - s * m_base.x - c * m_base.y, ImportGroupLevel(), 1);
    }

    void Text()
    {
        float x = F(8), y = F(9);
        m_current.Apply(x, y);
        const float height = F(3) * m_current.scale;
        const float angle = F(10);
        const int32_t attribute = Attribute(I(7));
        // The text is the next line, without the ']' that ends it.
        std::string text;
        // The last character is dropped whatever it is. At the end of the input an empty text is
        // still written.
        if (m_in.ReadLine(text) && !text.empty())
            text.pop_back();
        ImpBufWriteText(m_buffer, x, y, height, angle, 1, attribute, 1, text);
    }

    textimport::ByteStream& m_in;
    ImportBuffer& m_buffer;
    // A reference, like the stream and the buffer: the caller's objects must outlive the
    // conversion.
    const std::array<int32_t, 26>& m_pens;
    std::vector<float> m_fields;
    Placement m_current;
    Placement m_base;
    int32_t m_sheet = 0;
};
} // namespace

int32_t ConvertLcdBytes(std::string_view bytes)
{
    std::array<int32_t, 26> pens = kDefaultPens;
    // Reset before the settings are read, so that they work on the fresh scale and not on that of
    // an earlier import.
    ImportBufferState().Reset(1.0f);
    ImportSettingsRead(ImportBufferState().scale, pens.data(), ImportSettingsPath("njov.jov"));
    ImportBuffer buffer;
    if (!buffer.Start(true))
        return 0;
    textimport::ByteStream in(bytes);
    LcdConversion(in, buffer, pens).Run();
    return buffer.Finish() ? 1 : 0;
}

int32_t ConvertLcdFile(const std::string& path)
{
    TraceLog("Convertir fichier LCD " + path);
    std::string bytes;
    if (!textimport::ReadWholeFile(path, bytes))
        return 0;
    return ConvertLcdBytes(bytes);
}

int32_t ImportNFile(const std::string& path)
{
    TraceLog("Ouverture fichier N : " + path);
    if (!ConvertLcdFile(path))
        return 0;
    // The conversion leaves its result in the buffer file, which is read back here like a drawing
    // file.
    return GestFicRead(ImportBufferPath(), nullptr) ? 1 : 0;
}

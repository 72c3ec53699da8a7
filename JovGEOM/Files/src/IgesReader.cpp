/*
 * Converts an IGES file into the import buffer and then has GestFicRead load the buffer file. The
 * section counts in the last line tell where the directory and parameter records begin. The
 * directory is walked entry by entry: each supported entity has its parameters read into m_values
 * and its matrix and view looked up, and is then written as segments or arcs. Drawing entities
 * fill the view table that later entities use, so directory order matters. Damaged input is
 * reported by throwing Damaged, which ConvertIgesBytes turns into a return of 0.
 */
#include <Files/IgesReader.h>

#include "TextImportCommon.h"
#include "TextScan.h"

#include <Files/GestFic.h>
#include <Files/ImportBuffer.h>
#include <Files/TextImporters.h>
#include <Geometry/MathFunctions.h>
#include <Output/OutputFile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/TraceLog.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kDamaged = 59496;
constexpr std::size_t kColumns = 80;
// A parameter record carries data in its first 64 columns only; the columns after them hold the
// record's own references and numbering.
constexpr std::size_t kParameterColumns = 64;

// Thrown by Require and caught in ConvertIgesBytes, which passes the text on as the reason for the
// failure.
struct Damaged
{
    std::string why;
};

void Require(bool condition, const char* why)
{
    if (!condition)
        throw Damaged{why};
}

// The integer a field's characters begin with, as a C conversion reads it: blanks skipped, one
// sign, digits; 0 when there are none or the number does not fit.
int32_t FieldInteger(std::string_view text)
{
    // A field holding "   -12" gives -12, and "12A" gives 12, because reading stops at the first
    // character that is not a digit.
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    std::size_t end = at;
    if (end < text.size() && (text[end] == '-' || text[end] == '+'))
        ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    int32_t value = 0;
    return textscan::ParseInt(text.substr(at, end - at), value) ? value : 0;
}

// One view of the current drawing: its directory pointer, its scale and its offset on the sheet.
struct ViewEntry
{
    int32_t pointer;
    float scale;
    float x;
    float y;
};

// A matrix entity's rotation R (row by row) and translation T.
struct Matrix
{
    // The default is the identity, which leaves a point where it is.
    std::array<float, 9> r{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 3> t{0, 0, 0};
};

class IgesConversion
{
public:
    IgesConversion(std::string_view bytes, ImportBuffer& buffer) : m_bytes(bytes), m_buffer(buffer)
    {
        const std::size_t cr = bytes.find('\r');
        // A carriage return before offset 84 means lines of 80 columns plus CR and LF, 82 bytes;
        // otherwise a single line feed is assumed, 81 bytes.
        m_recordSize = cr != std::string_view::npos && cr < 84 ? 82 : 81;
        // The limit is about twice the records the file can hold. A file of 8100 bytes with
        // 81-byte records gives 2 * 101 + 64 = 266.
        m_recordBudget = 2 * (static_cast<int64_t>(bytes.size() / m_recordSize) + 1) + 64;
    }

    void Run()
    {
        // The counts must be known first: every directory and parameter index is computed from
        // them.
        ReadSectionCounts();
        WalkDirectory();
    }

private:
    // The 80 characters of the record at index (from 0); false past the end of the file.
    bool Record(int64_t index, std::string_view& record) const
    {
        if (index < 0)
            return false;
        // The product is formed in 64 bits, so a large index from a damaged file fails the size
        // test instead of wrapping round to a valid offset.
        const uint64_t at = static_cast<uint64_t>(index) * m_recordSize;
        if (at >= m_bytes.size())
            return false;
        // The last record may be shorter than 80 characters, so callers have to check its length.
        record = m_bytes.substr(static_cast<std::size_t>(at), kColumns);
        return true;
    }

    // The terminate record: the file's last line, whatever line end it has or lacks.
    std::string_view TerminateRecord() const
    {
        std::string_view rest = m_bytes;
        while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r'))
            rest.remove_suffix(1);
        const std::size_t start = rest.rfind('\n');
        rest.remove_prefix(start == std::string_view::npos ? 0 : start + 1);
        return rest.substr(0, kColumns);
    }

    void ReadSectionCounts()
    {
        const std::string_view last = TerminateRecord();
        static constexpr char kLetters[4] = {'S', 'G', 'D', 'P'};
        int32_t* counts[4] = {&m_start, &m_global, &m_directory, &m_parameter};
        for (std::size_t k = 0; k < 4; ++k)
        {
            // Each count is a letter and seven digits, so "S      1G      3" gives 1 and 3. A
            // missing letter or a line that is too short ends the import.
            Require(last.size() >= 8 * k + 8 && last[8 * k] == kLetters[k], "terminate record without its counts");
            *counts[k] = FieldInteger(last.substr(8 * k + 1, 7));
            Require(*counts[k] >= 0, "negative section count");
        }
        TraceLog(FormatInCLocale("START     Section = %d", m_start));
        TraceLog(FormatInCLocale("GLOBAL    Section = %d", m_global));
        TraceLog(FormatInCLocale("DIRECTORY Section = %d", m_directory));
        // The parameter count is only checked and traced; the positions depend on the three counts
        // before it.
        TraceLog(FormatInCLocale("PARAMETER Section = %d", m_parameter));
        TraceLog(FormatInCLocale("RECORD    Size    = %d", static_cast<int32_t>(m_recordSize)));
    }

    struct Entry
    {
        int32_t type = 0;
        int32_t parameters = 0;
        int32_t fontPattern = 0;
        int32_t level = 0;
        int32_t view = 0;
        int32_t matrix = 0;
        int32_t colour = 0;
        int32_t lines = 0;
        int32_t form = 0;
    };

    // The directory entry whose first record has the index given.
    Entry ReadDirectoryEntry(int64_t index) const
    {
        std::string_view first;
        std::string_view second;
        Require(Record(index, first) && Record(index + 1, second), "directory entry past the end");
        // Fields are eight columns wide and counted from 1, so field 2 starts at offset 8. One
        // that lies beyond a short record reads as 0.
        auto field = [](std::string_view record, std::size_t n) {
            return (n - 1) * 8 < record.size() ? FieldInteger(record.substr((n - 1) * 8, 8)) : 0;
        };
        Entry e;
        e.type = field(first, 1);
        e.parameters = field(first, 2);
        e.fontPattern = field(first, 4);
        e.level = field(first, 5);
        e.view = field(first, 6);
        e.matrix = field(first, 7);
        e.colour = field(second, 3);
        e.lines = field(second, 4);
        e.form = field(second, 5);
        return e;
    }

    void WalkDirectory()
    {
        // Record indexes count from 0, so with 1 start and 3 global records the directory begins
        // at index 4.
        const int64_t first = static_cast<int64_t>(m_start) + m_global;
        const int64_t end = first + m_directory;
        // A directory entry takes two records, hence the step of 2.
        for (int64_t i = first; i < end; i += 2)
        {
            const Entry e = ReadDirectoryEntry(i);
            // The line type, layer, form and view are set for each entity before its reader runs,
            // and the readers take them from the members.
            m_attribute = IgesLineType(e.fontPattern, e.colour);
            m_layer = IgesLayerWord(e.level);
            m_form = e.form;
            // The lookup knows only the views of the last drawing read so far. An entity whose
            // view is not among them is placed without one.
            const auto view = m_viewIndex.find(e.view);
            m_view = e.view != 0 && view != m_viewIndex.end() ? static_cast<int64_t>(view->second) : -1;
            // Arc, copious data, line, drawing and view are handled; other types are skipped
            // before their parameters are read.
            switch (e.type)
            {
            case 100:
            case 106:
            case 110:
            case 404:
            case 410:
                break;
            default:
                continue;
            }
            if (ReadParameters(e.parameters, e.lines, m_values) == 0)
                continue;
            // ReadMatrix reads its parameters into a vector of its own, so the entity's values
            // just read into m_values survive.
            ReadMatrix(e.matrix);
            if (e.type == 100)
                ReadArc();
            else if (e.type == 106)
                ReadCopiousData();
            else if (e.type == 110)
                ReadLine();
            else if (e.type == 404)
                ReadDrawing();
            else
                ReadView();
            if (m_buffer.Failed())
                return;
        }
    }

    // The parameter values of the records from the pointer on, columns 1 to 64: values end at a
    // comma or semicolon (which also ends the entity), a Hollerith string counts as one value 0.
    std::size_t ReadParameters(int32_t pointer, int32_t lines, std::vector<float>& values)
    {
        values.clear();
        // Parameter pointers count from 1 within their section, hence the subtraction.
        const int64_t first = static_cast<int64_t>(m_start) + m_global + m_directory + pointer - 1;
        std::string collected;
        bool hollerith = false;
        int64_t skip = 0;
        for (int64_t k = 0; k < lines; ++k)
        {
            std::string_view record;
            if (pointer <= 0 || !Record(first + k, record))
                break;
            // Entities that claim each other's records without ending would make the work grow
            // with the square of the file.
            Require(++m_parameterRecordsRead <= m_recordBudget, "parameter data read over and over");
            record = record.substr(0, kParameterColumns);
            // Characters up to '#' in the character table, blanks among them, are not collected,
            // so "1 2" becomes "12".
            for (const char c : record)
            {
                // The text of a string may hold commas and semicolons and may run on into the next
                // record, so it is passed over by count. In "5HA,B;C," the five characters after H
                // are skipped and the last comma adds the value 0.
                if (skip > 0)
                {
                    --skip;
                    continue;
                }
                if (c == ',' || c == ';')
                {
                    values.push_back(hollerith ? 0.0f : ValueOf(collected));
                    collected.clear();
                    hollerith = false;
                    if (c == ';')
                        return values.size();
                }
                else if (c == 'H' && !hollerith)
                {
                    // A length the file cannot hold ends in skipping the rest.
                    const long length = std::strtol(collected.c_str(), nullptr, 10);
                    skip = length > 0 ? length : 0;
                    hollerith = true;
                    collected.clear();
                }
                else if (static_cast<unsigned char>(c) > '#' && !hollerith)
                    collected += c;
            }
        }
        // Reached when the records run out before a semicolon; characters not yet ended by a comma
        // are not counted as a value.
        return values.size();
    }

    // A value's characters as a real, 'D' taken for the exponent's 'E'; the number they begin
    // with when they hold more; 0 for none.
    static float ValueOf(const std::string& text)
    {
        double value = 0.0;
        if (textscan::ParseReal(text, value, true))
            return static_cast<float>(value);
        std::string_view digits(text);
        // std::from_chars does not accept a leading plus sign, so it is removed first.
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return result.ec == std::errc() ? textimport::ToFloat(value) : 0.0f;
    }

    // Value n counted from 1 (the entity type), 0 for one the entity did not give.
    float V(std::size_t n) const { return n >= 1 && n <= m_values.size() ? m_values[n - 1] : 0.0f; }

    void ReadMatrix(int32_t pointer)
    {
        // The previous entity's matrix must not carry over, so both members are reset before the
        // pointer is tested.
        m_matrix = Matrix();
        m_hasMatrix = false;
        if (pointer <= 0 || pointer > m_directory)
            return;
        // Entities often share a matrix. Keeping it by pointer saves reading it again and using up
        // the record budget.
        const auto cached = m_matrices.find(pointer);
        if (cached == m_matrices.end())
        {
            const Entry e = ReadDirectoryEntry(static_cast<int64_t>(m_start) + m_global + pointer - 1);
            std::vector<float> values;
            Matrix m;
            // The 13 values are the type and three rows of four: three rotation terms and the
            // translation. Row 1 takes indexes 5, 6 and 7 and its translation from 8. A pointer
            // that leads to anything else is stored as the identity.
            if (e.type == 124 && ReadParameters(e.parameters, e.lines, values) >= 13)
                for (int row = 0; row < 3; ++row)
                {
                    for (int col = 0; col < 3; ++col)
                        m.r[static_cast<std::size_t>(3 * row + col)] =
                            values[static_cast<std::size_t>(1 + 4 * row + col)];
                    m.t[static_cast<std::size_t>(row)] = values[static_cast<std::size_t>(4 + 4 * row)];
                }
            m_matrices.emplace(pointer, m);
        }
        m_matrix = m_matrices.at(pointer);
        m_hasMatrix = true;
    }

    // The point through the entity's matrix, then through its view.
    void TransformPoint(float& x, float& y, float z) const
    {
        if (m_hasMatrix)
        {
            const auto& r = m_matrix.r;
            // Both results are computed before x is overwritten, since the second still needs the
            // old x. Only the new x and y are formed, but z contributes to them through r[2] and
            // r[5].
            const float px = r[0] * x + r[1] * y + r[2] * z + m_matrix.t[0];
            const float py = r[3] * x + r[4] * y + r[5] * z + m_matrix.t[1];
            x = px;
            y = py;
        }
        if (m_view < 0)
            return;
        const ViewEntry& v = m_views[static_cast<std::size_t>(m_view)];
        x = v.scale * x + v.x;
        y = v.scale * y + v.y;
    }

    // Whether the matrix and the view turn the plane over (a mirror): the arcs then run the other way.
    bool Mirrors() const
    {
        if (!m_hasMatrix)
            return false;
        // A negative determinant means a mirror: factors -1 and 1 on the axes give -1. The view
        // multiplies x and y by the same scale, which cannot turn the plane over, so it needs no
        // test.
        const auto& r = m_matrix.r;
        return r[0] * r[4] - r[1] * r[3] < 0.0f;
    }

    // Value 1 is the type, followed by x, y, z of the start and of the end, so at least 7 values
    // are needed.
    void ReadLine()
    {
        if (m_values.size() < 7)
            return;
        float x1 = V(2), y1 = V(3), x2 = V(5), y2 = V(6);
        TransformPoint(x1, y1, V(4));
        TransformPoint(x2, y2, V(7));
        ImpBufWriteSegment(m_buffer, x1, y1, x2, y2, m_attribute, m_layer);
    }

    void ReadCopiousData()
    {
        if (m_values.size() < 3)
            return;
        const int32_t ip = textimport::TruncateToInt(V(2));
        const int64_t n = textimport::TruncateToInt(V(3));
        // With ip 1 the points are x, y pairs from value 5 on and share the z in value 4. With ip
        // 2 they are triples from value 4 on; otherwise each point takes six values, of which the
        // first three are used.
        const std::size_t stride = ip == 1 ? 2 : ip == 2 ? 3 : 6;
        const std::size_t from = ip == 1 ? 5 : 4;
        std::vector<std::array<float, 2>> points;
        for (int64_t k = 0; k < n; ++k)
        {
            const std::size_t at = from + static_cast<std::size_t>(k) * stride;
            // Stops at the first point the values do not fully cover, so a count larger than the
            // data does not lengthen the loop.
            if (at + (ip == 1 ? 1 : 2) > m_values.size())
                break;
            float x = V(at);
            float y = V(at + 1);
            TransformPoint(x, y, ip == 1 ? V(4) : V(at + 2));
            points.push_back({x, y});
        }
        // Forms 31 to 38 hold separate lines, two points each: four points give two segments. In
        // the other forms the points are joined in a row, and four points give three segments.
        const bool pairs = m_form >= 31 && m_form <= 38;
        for (std::size_t k = 1; k < points.size(); k += pairs ? 2 : 1)
            if (!ImpBufWriteSegment(m_buffer, points[k - 1][0], points[k - 1][1], points[k][0], points[k][1],
                                    m_attribute, m_layer))
                return;
    }

    void ReadArc()
    {
        if (m_values.size() < 8)
            return;
        const float z = V(2);
        float cx = V(3), cy = V(4), sx = V(5), sy = V(6), ex = V(7), ey = V(8);
        // The three points are moved first and the arc taken from the moved ones, so that rotated,
        // scaled and mirrored arcs come out right.
        TransformPoint(cx, cy, z);
        TransformPoint(sx, sy, z);
        TransformPoint(ex, ey, z);
        // The arc is written from start to end angle in increasing direction. A mirror reverses
        // that direction, so the ends change places.
        if (Mirrors())
        {
            std::swap(sx, ex);
            std::swap(sy, ey);
        }
        float a0 = 0.0f, a1 = 0.0f, radius = 0.0f, ignored = 0.0f;
        GetSegmentAngleLength(cx, cy, sx, sy, &a0, &ignored);
        // The radius is the length from the centre to the moved end point; the length to the start
        // point is not used.
        GetSegmentAngleLength(cx, cy, ex, ey, &a1, &radius);
        if (a0 < 0.0f)
            a0 += 360.0f;
        if (std::fabs(a0) < 0.1f)
            a0 = 0.0f;
        if (std::fabs(a1) < 0.1f)
            a1 = 0.0f;
        if (a1 < 0.0f)
            a1 += 360.0f;
        // The end angle must not lie below the start: an arc from 350 to 10 is written as 350 to
        // 370.
        if (a0 > a1)
            a1 += 360.0f;
        // Start and end at the same point mean a full circle, so equal angles become a span of
        // 360.
        if (std::fabs(a1 - a0) < 0.1f)
            a1 = a0 + 360.0f;
        ImpBufWriteArcAngles(m_buffer, cx, cy, radius, a0, a1, m_attribute, m_layer);
    }

    void ReadDrawing()
    {
        const int64_t n = textimport::TruncateToInt(V(2));
        // A new drawing replaces the views of the one before it, so the table never mixes two
        // drawings.
        m_views.clear();
        m_viewIndex.clear();
        // Each view takes three values from value 3 on: pointer, x and y. The first needs 5
        // values, the second 8, and the loop ends where they run short whatever count is given.
        for (int64_t k = 0; k < n && 5 + 3 * static_cast<std::size_t>(k) <= m_values.size(); ++k)
        {
            const std::size_t at = 3 + 3 * static_cast<std::size_t>(k);
            const int32_t pointer = textimport::TruncateToInt(V(at));
            // An entity's view is the first entry of its pointer.
            m_viewIndex.emplace(pointer, m_views.size());
            // The scale stays 1 until a view entity sets it.
            m_views.push_back({pointer, 1.0f, V(at + 1), V(at + 2)});
        }
    }

    void ReadView()
    {
        const int32_t v = textimport::TruncateToInt(V(2));
        // The number v is used as a position from 1 in the view table, so the drawing must have
        // been read before. A number outside the table is ignored.
        if (v >= 1 && static_cast<std::size_t>(v) <= m_views.size() && m_values.size() >= 3)
            m_views[static_cast<std::size_t>(v - 1)].scale = V(3);
    }

    std::string_view m_bytes;
    ImportBuffer& m_buffer;
    std::size_t m_recordSize = 81;
    int32_t m_start = 0;
    int32_t m_global = 0;
    int32_t m_directory = 0;
    int32_t m_parameter = 0;
    int64_t m_parameterRecordsRead = 0;
    int64_t m_recordBudget = 0;
    std::vector<float> m_values;
    std::vector<ViewEntry> m_views;
    // Leads from a view's directory pointer to its position in m_views; the two are cleared and
    // filled together.
    std::unordered_map<int32_t, std::size_t> m_viewIndex;
    std::unordered_map<int32_t, Matrix> m_matrices;
    Matrix m_matrix;
    bool m_hasMatrix = false;
    int32_t m_attribute = 1;
    int32_t m_layer = 1;
    int32_t m_form = 0;
    // The entry of the view table the current entity is seen through, -1 for none.
    int64_t m_view = -1;
};
} // namespace

int32_t IgesLineType(int32_t fontPattern, int32_t colour)
{
    // Patterns repeat every five, so 6 is treated like 1. For patterns 1 and 2 the colour also has
    // a say: pattern 1 with colour 3 gives line type 8, with colour 5 line type 6.
    switch (fontPattern % 5)
    {
    case 1:
        return colour == 3 ? 8 : colour == 4 || colour == 7 ? 5 : colour == 5 ? 6 : 1;
    case 2:
        return colour == 6 || colour == 7 ? 4 : 2;
    case 3:
        return 3;
    case 4:
        return 7;
    default:
        return 1;
    }
}

// Turns a level into a word with one bit for each of 14 layers. Level 0 counts as 1, level 3 gives
// 4, and level 17 wraps to 3 and also gives 4. A negative level is returned unchanged.
int32_t IgesLayerWord(int32_t level)
{
    int32_t v = level == 0 ? 1 : level;
    if (v > 14)
        v %= 14;
    if (v >= 1 && v <= 14)
        return 1 << (v - 1);
    return level;
}

int32_t ConvertIgesBytes(std::string_view bytes, std::string* why)
{
    ImportBufferState().Reset(1.0f);
    ImportBufferStateData& state = ImportBufferState();
    // The extents start inverted, so the first point within a million units can lower the minimum
    // and raise the maximum.
    state.minX = state.minY = 1000000.0f;
    state.maxX = state.maxY = -1000000.0f;
    ImportBuffer buffer;
    if (!buffer.Start(false))
        return 0;
    try
    {
        IgesConversion(bytes, buffer).Run();
    }
    catch (const Damaged& damaged)
    {
        // The caller may pass no string, and the reason is then dropped. Finish is not called on
        // this path.
        if (why)
            *why = damaged.why;
        return 0;
    }
    catch (const std::bad_alloc&)
    {
        TraceLog("Iges Jov : Pb Memoire Alloc");
        if (why)
            *why = "out of memory";
        return 0;
    }
    return buffer.Finish() ? 1 : 0;
}

int32_t ConvertIgesFile(const std::string& path)
{
    TraceLog(FormatInCLocale("Convertir fichier IGES  %s", path.c_str()));
    std::string bytes;
    if (!textimport::ReadWholeFile(path, bytes))
        return 0;
    std::string why;
    const int32_t converted = ConvertIgesBytes(bytes, &why);
    // The message box appears only when there is a reason to give; a file that cannot be read or a
    // buffer that fails returns 0 without one.
    if (!converted && !why.empty())
    {
        TraceLog("Fichier IGES illisible " + path + " : " + why);
        AskMessageBox({LanguageLibrary::GetText(kDamaged) + path, "Message", MB_OK | MB_ICONSTOP});
    }
    return converted;
}

// The buffer file is loaded only after a complete conversion, so a damaged file does not reach the
// drawing.
int32_t ImportIgesFile(const std::string& path)
{
    if (!ConvertIgesFile(path))
        return 0;
    return GestFicRead(ImportBufferPath(), nullptr) ? 1 : 0;
}

int32_t IgesImportRoute(const std::string& path, CEG*) { return ImportIgesFile(path); }

// Has to be called once before files of this route can be imported through IgesImportRoute.
void InstallIgesRoute() { SetImportReader(ImportRoute::Iges, IgesImportRoute); }

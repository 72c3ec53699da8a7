#include <Output/StrokeFontFile.h>

#include <Services/TraceLog.h>

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

namespace
{
// Reads the next decimal integer as "%d" does (blanks first, then an optional sign and digits);
// false, with value untouched, when there is none or it does not fit.
bool ReadInt(std::string_view line, std::size_t& pos, int32_t& value)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    std::size_t start = pos;
    if (start < line.size() && line[start] == '+')
        ++start;
    int32_t read = 0;
    const auto [end, error] = std::from_chars(line.data() + start, line.data() + line.size(), read);
    if (error != std::errc())
        return false;
    value = read;
    pos = static_cast<std::size_t>(end - line.data());
    return true;
}

// " %c": the next character that is not blank.
bool ReadCode(std::string_view line, std::size_t& pos, char& code)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    if (pos >= line.size())
        return false;
    code = line[pos++];
    return true;
}

bool NextLine(std::ifstream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

std::string Name(const std::filesystem::path& path, int32_t glyph)
{
    return path.string() + " glyph " + std::to_string(glyph);
}
} // namespace

int32_t ReadStrokeFontFile(const std::filesystem::path& path, StrokeFontRecord& font)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    std::string line;
    // The last point read; a field or line that is missing keeps it, as the file always read.
    int32_t x = 0;
    int32_t y = 0;
    char code = '\0';
    for (int32_t k = 0; k < StrokeGlyphCount; ++k)
    {
        if (!NextLine(in, line))
            return k >= StrokeFontMinGlyphs ? 1 : 0;
        std::size_t pos = 0;
        int32_t unused = 0;
        int32_t count = 0;
        if (!ReadInt(line, pos, unused) || !ReadInt(line, pos, count))
        {
            TraceLog("Police: en-tete illisible, " + Name(path, k) + " sans trait");
            count = 0;
        }
        if (count < 0)
        {
            TraceLog("Police: nombre de points negatif, " + Name(path, k) + " sans trait");
            count = 0;
        }
        if (count > StrokeGlyphMaxPoints)
            TraceLog("Police: " + std::to_string(count) + " points, " + Name(path, k) + " garde les " +
                     std::to_string(StrokeGlyphMaxPoints) + " premiers");
        StrokeGlyph& glyph = font.glyphs[k];
        glyph.count = static_cast<uint8_t>(count < StrokeGlyphMaxPoints ? count : StrokeGlyphMaxPoints);
        for (int32_t j = 0; j < count; ++j)
        {
            if (!NextLine(in, line))
            {
                // The end of the file inside a glyph: the rest of it repeats the last point.
                for (; j < glyph.count; ++j)
                    glyph.points[j] = {static_cast<int8_t>(x), static_cast<int8_t>(y), code};
                break;
            }
            std::size_t p = 0;
            if (ReadInt(line, p, x) && ReadInt(line, p, y))
                ReadCode(line, p, code);
            if (j < StrokeGlyphMaxPoints)
                glyph.points[j] = {static_cast<int8_t>(x), static_cast<int8_t>(y), code};
        }
    }
    return 1;
}

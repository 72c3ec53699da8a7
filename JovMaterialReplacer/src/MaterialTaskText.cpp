/*
 * Turns numbers, colours, flags and words of a task into text and back, the same whatever locale
 * the process runs in. The writers use the classic stream locale and the number readers a cached
 * "C" locale. The list readers share one path: the text is cut at blanks, the number of parts is
 * checked, and the leading parts are converted. The remaining functions compare words and decide
 * which file names are acceptable.
 */
#include <JovMaterialReplacer/MaterialTaskText.h>

#include <climits>
#include <cstdlib>
#include <locale>
#include <locale.h>
#include <sstream>

namespace MaterialTask
{
const char* const kNamespace = "http://jovsuite.example/JovMaterialReplace";
const char* const kSchemaFile = "MaterialReplacerTool.xsd";

namespace
{
// The "C" locale of the strto* calls, made once: atof would follow the process's locale.
locale_t CLocale()
{
    // A function-local static is initialised at the first call, even with several threads, so
    // later calls reuse the same handle.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}
} // namespace

std::string FormatReal(double value)
{
    // The stream keeps its default of six significant digits, so 0.1234567 is written as 0.123457
    // and 40.0 as 40.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string ColorToString(const float* rgba)
{
    return FormatReal(rgba[0]) + " " + FormatReal(rgba[1]) + " " + FormatReal(rgba[2]) + " " + FormatReal(rgba[3]);
}

std::string FormatPair(double a, double b) { return FormatReal(a) + " " + FormatReal(b); }

std::string FormatPair(unsigned int a, unsigned int b) { return std::to_string(a) + " " + std::to_string(b); }

const char* FormatFlag(bool flag) { return flag ? "true" : "false"; }

std::vector<std::string> SplitAtBlanks(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;)
    {
        // Each single blank separates, so "1  2" gives "1", "" and "2", and an empty text gives
        // one empty part rather than none.
        const std::size_t blank = text.find(' ', start);
        parts.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos)
            return parts;
        start = blank + 1;
    }
}

// Text after the number is ignored, and text without a leading number gives 0.
double LeadingReal(const std::string& text) { return strtod_l(text.c_str(), nullptr, CLocale()); }

int32_t LeadingInt(const std::string& text)
{
    // Base 10 stops at the first other character, so "12px" gives 12 and "0x1F" gives 0. The wide
    // type leaves room to clamp: "3000000000" becomes 2147483647 instead of wrapping.
    const long long value = strtoll_l(text.c_str(), nullptr, 10, CLocale());
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

namespace
{
template <class T, class Convert>
bool ReadList(const std::string& text, std::size_t count, T* values, Convert convert)
{
    const std::vector<std::string> parts = SplitAtBlanks(text);
    // The count is checked before anything is stored, so a short list leaves the caller's values
    // as they were. Surplus parts are ignored: "1 0 0 1 0" read for four gives 1, 0, 0, 1.
    if (parts.size() < count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        values[i] = convert(parts[i]);
    return true;
}
} // namespace

bool ReadReals(const std::string& text, std::size_t count, double* values)
{
    return ReadList(text, count, values, LeadingReal);
}

bool ReadFloats(const std::string& text, std::size_t count, float* values)
{
    return ReadList(text, count, values, [](const std::string& part) { return static_cast<float>(LeadingReal(part)); });
}

bool ReadInts(const std::string& text, std::size_t count, int32_t* values)
{
    return ReadList(text, count, values, LeadingInt);
}

bool SameWord(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
    {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // Only ASCII letters are folded, by adding 32 ('A' 65 becomes 'a' 97), so the result
        // doesn't depend on a locale.
        const auto lx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
        const auto ly = (y >= 'A' && y <= 'Z') ? y + 32 : y;
        if (lx != ly)
            return false;
    }
    // Both must end together; otherwise "top" would match "topside".
    return i == a.size() && b[i] == '\0';
}

bool IsPlainFileName(const std::string& name)
{
    // Both kinds of slash are refused on every platform, and so is an embedded NUL, where a C file
    // call would end the name early.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

bool IsCollectedImageName(const std::string& name)
{
    // The first dot must stand at index 36, which also guarantees that the loop below stays inside
    // the name and that position 37 is valid for substr.
    const std::size_t dot = name.find('.');
    if (dot != 36)
        return false;
    for (std::size_t i = 0; i < 36; ++i)
    {
        const char c = name[i];
        // Dashes at 8, 13, 18 and 23 give groups of 8, 4, 4, 4 and 12 hexadecimal digits.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex)
            return false;
    }
    const std::string extension = name.substr(37);
    // The extension is compared exactly, so "PNG" or a second dot, as in "png.bak", is refused.
    return extension == "bmp" || extension == "jpg" || extension == "png";
}
} // namespace MaterialTask

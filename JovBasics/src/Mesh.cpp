/*
 * Saves and loads a triangle mesh as text: a count line, then one line per triangle with three
 * points and three edge flags. Export builds the whole text in memory before handing it over to be
 * saved, while import reads triangle by triangle through the stream operator. The reading helpers
 * expect the punctuation the writing helpers produce, so both sides have to change together.
 */
#include <JovBasics/Mesh.h>

#include <SafeSave/SafeSaveFile.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

namespace
{
// Longer than any double or count that the writer produces.
const std::size_t MAX_TOKEN = 64;

void WriteNumber(std::string& out, double v)
{
    char buffer[MAX_TOKEN];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), v);
    out.append(buffer, result.ptr);
}

// A triangle comes out as, for example, "(0, 0, 0) - (1, 0, 0) - (0, 1, 0) 1 1 0", with the flags
// in edge order.
void WriteTriangle(std::string& out, const CGAL::Triangle_3Edges& t)
{
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
            out += " - ";
        out += '(';
        WriteNumber(out, t[i].x());
        out += ", ";
        WriteNumber(out, t[i].y());
        out += ", ";
        WriteNumber(out, t[i].z());
        out += ')';
    }
    for (int k = 0; k < 3; ++k)
        out += t.edge(k) ? " 1" : " 0";
}

bool Fail(std::istream& in)
{
    in.setstate(std::ios::failbit);
    return false;
}

bool Expect(std::istream& in, char expected)
{
    in >> std::ws;
    // Peeking leaves a wrong character in the stream; the end of the data fails here as well.
    if (in.peek() != std::char_traits<char>::to_int_type(expected))
        return Fail(in);
    in.get();
    return true;
}

// The characters up to (not including) the terminator, which is consumed; blanks skipped
// before and after.
bool ReadToken(std::istream& in, char terminator, std::string& token)
{
    token.clear();
    in >> std::ws;
    for (;;)
    {
        const int c = in.get();
        if (c == std::char_traits<char>::eof())
            return Fail(in);
        if (c == std::char_traits<char>::to_int_type(terminator))
            break;
        // The limit stops a missing terminator from drawing the rest of the file into the token.
        if (token.size() == MAX_TOKEN)
            return Fail(in);
        token += static_cast<char>(c);
    }
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t'))
        token.pop_back();
    return true;
}

bool ReadNumber(std::istream& in, char terminator, double& v)
{
    std::string token;
    if (!ReadToken(in, terminator, token))
        return false;
    const char* end = token.data() + token.size();
    const auto result = std::from_chars(token.data(), end, v);
    // The whole token has to be a number: "1.5x" stops at the x and is refused.
    if (token.empty() || result.ec != std::errc() || result.ptr != end)
        return Fail(in);
    return true;
}

bool ReadPoint(std::istream& in, Point_3& p)
{
    double x, y, z;
    if (!Expect(in, '(') || !ReadNumber(in, ',', x) || !ReadNumber(in, ',', y) || !ReadNumber(in, ')', z))
        return false;
    p = Point_3(x, y, z);
    return true;
}

bool ReadFlag(std::istream& in, bool& flag)
{
    in >> std::ws;
    // A flag is exactly one character, so "11" reads as two set flags.
    const int c = in.get();
    if (c != '0' && c != '1')
        return Fail(in);
    flag = c == '1';
    return true;
}

bool ReadCount(std::istream& in, unsigned int& count)
{
    std::string token;
    in >> std::ws;
    // Stops at the first non-digit and leaves it in the stream. At the end of the data peek
    // returns EOF, which isdigit accepts as an argument and rejects as a digit.
    while (token.size() < MAX_TOKEN && std::isdigit(in.peek()))
        token += static_cast<char>(in.get());
    const char* end = token.data() + token.size();
    const auto result = std::from_chars(token.data(), end, count);
    // A count too large for unsigned int makes from_chars report an error, so it is refused rather
    // than wrapped.
    return !token.empty() && result.ec == std::errc() && result.ptr == end;
}

} // namespace

namespace JovBasics
{
bool Mesh::exportFile(const std::string& path) const
{
    std::string text = std::to_string(m_triangles.size());
    text += '\n';
    for (const CGAL::Triangle_3Edges& t : m_triangles)
    {
        WriteTriangle(text, t);
        text += '\n';
    }
    return SafeSave::SaveFile(path, text);
}

bool Mesh::importFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned int count = 0;
    if (!in || !ReadCount(in, count))
        return false;
    // The count is the file's claim only: nothing is reserved for it, and the reads below end
    // with the data.
    for (unsigned int i = 0; i < count; ++i)
    {
        CGAL::Triangle_3Edges t;
        if (!(in >> t))
            return false;
        m_triangles.push_back(t);
    }
    return true;
}
} // namespace JovBasics

namespace CGAL
{
std::ostream& operator<<(std::ostream& out, const Triangle_3Edges& t)
{
    std::string text;
    WriteTriangle(text, t);
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::istream& operator>>(std::istream& in, Triangle_3Edges& t)
{
    ::Point_3 p[3];
    bool flags[3];
    for (int i = 0; i < 3; ++i)
        if ((i > 0 && !Expect(in, '-')) || !ReadPoint(in, p[i]))
            return in;
    for (int k = 0; k < 3; ++k)
        if (!ReadFlag(in, flags[k]))
            return in;
    // The target is assigned only after every part has been read, so a failed read leaves it
    // unchanged.
    t = Triangle_3Edges(p[0], p[1], p[2], flags[0], flags[1], flags[2]);
    return in;
}
} // namespace CGAL

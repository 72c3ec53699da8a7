#pragma once

#include <array>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <set>
#include <string>
#include <vector>

// What the CF2 and DDES parsers share: numbers of the fields, the placement of a model's
// entities, the model table and the pose of a later placement of a model.
namespace cf2::detail
{
constexpr double kDegree = 0.0174532925;

inline bool StartsWith(const std::string& line, const char* keyword)
{
    return line.compare(0, std::char_traits<char>::length(keyword), keyword) == 0;
}

// One line without its line end ("\r\n" or "\n"); false at the end of the input.
inline bool ReadLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// The longest decimal prefix of text (sign, digits, point, exponent), 0 when there is none.
inline double Number(const std::string& text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digitsStart = i;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i < n && text[i] == '.')
        ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == '.'))
        return 0.0;
    if (i < n && (text[i] == 'e' || text[i] == 'E'))
    {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < n && text[j] >= '0' && text[j] <= '9')
        {
            while (j < n && text[j] >= '0' && text[j] <= '9')
                ++j;
            i = j;
        }
    }
    return std::strtod(text.substr(0, i).c_str(), nullptr);
}

// Truncation, held inside int so that a huge field cannot overflow.
inline int Integer(const std::string& text)
{
    const double v = Number(text);
    if (!(v > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(v < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// The fields of the last lines split: up to twelve, each of any length. A field a line does not
// reach keeps its earlier text, as the formats' writers expect.
class FieldTable
{
public:
    static constexpr std::size_t kFields = 12;

    FieldTable() { Clear(); }
    void Clear() { m_fields.fill("0"); }

    // Splits line from position from at each separator; bytes below "!" are dropped and an empty
    // field reads "0". Returns the number of separators that ended a field.
    int Split(const std::string& line, std::size_t from, char separator)
    {
        int count = 0;
        std::size_t index = 0;
        std::string field;
        for (std::size_t i = from; i <= line.size(); ++i)
        {
            if (i == line.size() || line[i] == separator)
            {
                if (index < kFields)
                    m_fields[index] = field.empty() ? "0" : field;
                ++index;
                field.clear();
                if (i < line.size())
                    ++count;
            }
            else if (static_cast<unsigned char>(line[i]) >= '!' && index < kFields)
                field += line[i];
        }
        return count;
    }

    const std::string& Text(std::size_t i) const { return m_fields[i]; }
    double F(std::size_t i) const { return Number(m_fields[i]); }
    int I(std::size_t i) const { return Integer(m_fields[i]); }

private:
    std::array<std::string, kFields> m_fields;
};

// The line type of a format's line code from its table; other for a code it does not list.
struct CodeLineType
{
    int code;
    int lineType;
};
template <std::size_t N>
int LineTypeOf(int code, const std::array<CodeLineType, N>& table, int other)
{
    for (const CodeLineType& entry : table)
        if (entry.code == code)
            return entry.lineType;
    return other;
}

struct Placement
{
    double tx = 0.0;
    double ty = 0.0;
    double angle = 0.0;
    double scale = 1.0;

    // A point of a model: x scaled by |scale|, y by scale (a negative scale mirrors in y), then
    // turned by the angle and moved.
    void Place(double px, double py, double& x, double& y) const
    {
        const double xs = px * std::fabs(scale), ys = py * scale;
        const double c = std::cos(angle * kDegree), s = std::sin(angle * kDegree);
        x = c * xs - s * ys + tx;
        y = s * xs + c * ys + ty;
    }
};

// A placement as the files give it: a negative y scale with a positive x scale mirrors as a
// negative x scale does, which turns the model by half a turn.
inline Placement FilePlacement(double x, double y, double angle, double xScale, double yScale)
{
    if (yScale < 0 && xScale > 0)
        xScale = -xScale;
    if (xScale < 0)
        angle += 180.0;
    return Placement{x, y, angle, xScale};
}

// A later placement (x, y, angle) of a model placed first by first: the rotation angle about
// the origin and the move (u, v) that carry the model's placed entities there.
struct PoseMove
{
    double angle;
    double u;
    double v;
};
inline PoseMove PoseOf(const Placement& first, double x, double y, double angle)
{
    const double theta = angle - first.angle;
    const double c = std::cos(theta * kDegree), s = std::sin(theta * kDegree);
    return PoseMove{theta, x - c * first.tx + s * first.ty, y - s * first.tx - c * first.ty};
}

// Start and end of an arc as it is written counter-clockwise: a clockwise arc, and an arc of a
// mirrored model, run the other way.
inline bool SwapArcEnds(double direction, const Placement& placement)
{
    return (direction < 0) != (placement.scale < 0);
}

struct Model
{
    std::string name;
    Placement first;
    bool firstUse = false;
};

// The models of one file, numbered from 1 in order of first mention, up to a limit; names
// beyond it are reported once each.
class ModelTable
{
public:
    enum class Lookup
    {
        Known,
        New,
        Full
    };

    explicit ModelTable(int maxModels) : m_max(maxModels < 0 ? 0u : static_cast<std::size_t>(maxModels)) {}

    // number: the model's number (1 ...), 0 when the table is full.
    template <class OnRefused>
    Lookup Find(const std::string& name, int& number, OnRefused&& onRefused)
    {
        number = NumberOf(name);
        if (number > 0)
            return Lookup::Known;
        if (m_models.size() >= m_max)
        {
            number = 0;
            if (m_refused.insert(name).second)
                onRefused(name);
            return Lookup::Full;
        }
        m_models.push_back(Model{name, Placement(), false});
        number = static_cast<int>(m_models.size());
        return Lookup::New;
    }

    // The number of a model the table holds, 0 for another name.
    int NumberOf(const std::string& name) const
    {
        for (std::size_t i = 0; i < m_models.size(); ++i)
            if (m_models[i].name == name)
                return static_cast<int>(i) + 1;
        return 0;
    }

    Model& At(int number) { return m_models[static_cast<std::size_t>(number) - 1]; }

private:
    const std::size_t m_max;
    std::vector<Model> m_models;
    std::set<std::string> m_refused;
};
} // namespace cf2::detail

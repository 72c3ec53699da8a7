#include <Cf2Format/Cf2Parser.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

namespace cf2
{
namespace
{
constexpr double kDegree = 0.0174532925;
constexpr std::size_t kFields = 12;

struct Placement
{
    double tx = 0.0;
    double ty = 0.0;
    double angle = 0.0;
    double scale = 1.0;
};

struct Model
{
    std::string name;
    Placement first;
};

bool StartsWith(const std::string& line, const char* keyword)
{
    return line.compare(0, std::char_traits<char>::length(keyword), keyword) == 0;
}

// The longest decimal prefix of text (sign, digits, point, exponent), 0 when there is none.
double Number(const std::string& text)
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
int Integer(const std::string& text)
{
    const double v = Number(text);
    if (!(v > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(v < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

class Parser
{
public:
    Parser(Cf2RecordSink& sink, int maxModels) : m_sink(sink), m_maxModels(maxModels < 0 ? 0 : maxModels)
    {
        m_fields.fill("0");
    }

    void Run(std::istream& in)
    {
        std::string line;
        while (ReadLine(in, line))
        {
            if (StartsWith(line, "MAIN"))
                continue;
            if (StartsWith(line, "ORDER"))
            {
                while (ReadLine(in, line) && !StartsWith(line, "END"))
                {
                }
                continue;
            }
            if (StartsWith(line, "UM"))
                continue;
            if (StartsWith(line, "LL"))
            {
                if (Split(line) > 1)
                    m_sink.ExtentsMin(F(0), F(1));
                continue;
            }
            if (StartsWith(line, "UR"))
            {
                if (Split(line) > 2)
                    m_sink.ExtentsMax(F(2), F(3));
                continue;
            }
            if (StartsWith(line, "SCALE"))
                continue;
            if (StartsWith(line, "C,"))
                Call(line);
            else if (StartsWith(line, "SUB,"))
                Sub(line);
            else if (StartsWith(line, "END"))
            {
                m_placement = Placement();
                m_level = 1;
            }
            else if (StartsWith(line, "L,"))
                Line(line);
            else if (StartsWith(line, "A,"))
                ArcLine(line);
            else if (StartsWith(line, "T,"))
                TextLine(line, in);
        }
    }

private:
    enum class Lookup
    {
        Known,
        New,
        Full
    };

    static bool ReadLine(std::istream& in, std::string& line)
    {
        if (!std::getline(in, line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }

    // Splits the text after the first comma into the fields; returns the number of later commas.
    // Fields the line does not reach keep their earlier text, as the format's writers expect.
    int Split(const std::string& line)
    {
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos)
            return -1;
        int count = 0;
        std::size_t index = 0;
        std::string field;
        for (std::size_t i = comma + 1; i <= line.size(); ++i)
        {
            if (i == line.size() || line[i] == ',')
            {
                if (index < kFields)
                    m_fields[index] = field.empty() ? "0" : field;
                ++index;
                field.clear();
                if (i < line.size())
                    ++count;
            }
            else if (static_cast<unsigned char>(line[i]) >= '!')
            {
                if (index < kFields)
                    field += line[i];
            }
        }
        return count;
    }

    double F(std::size_t i) const { return Number(m_fields[i]); }
    int I(std::size_t i) const { return Integer(m_fields[i]); }

    Lookup Find(const std::string& name, std::size_t& index)
    {
        for (index = 0; index < m_models.size(); ++index)
            if (m_models[index].name == name)
            {
                m_level = static_cast<int>(index) + 2;
                return Lookup::Known;
            }
        if (m_models.size() >= static_cast<std::size_t>(m_maxModels))
        {
            m_level = 1;
            if (m_refused.insert(name).second)
                m_sink.ModelBeyondTable(name);
            return Lookup::Full;
        }
        m_models.push_back(Model{name, Placement()});
        index = m_models.size() - 1;
        m_level = static_cast<int>(index) + 2;
        return Lookup::New;
    }

    void Call(const std::string& line)
    {
        Split(line);
        const std::string name = m_fields[0];
        const double x = F(1), y = F(2);
        double angle = F(3), xScale = F(4);
        const double yScale = F(5);
        if (yScale < 0 && xScale > 0)
            xScale = -xScale;
        if (xScale < 0)
            angle += 180.0;
        std::size_t index = 0;
        const Lookup found = Find(name, index);
        if (found == Lookup::New)
            m_models[index].first = Placement{x, y, angle, xScale};
        else if (found == Lookup::Known)
        {
            const Placement& p = m_models[index].first;
            const double theta = angle - p.angle;
            const double c = std::cos(theta * kDegree), s = std::sin(theta * kDegree);
            m_sink.Pose(x - p.tx, y - p.ty, theta, x - c * p.tx + s * p.ty, y - s * p.tx - c * p.ty, m_level - 1);
            m_placement = Placement();
        }
        m_level = 1;
    }

    void Sub(const std::string& line)
    {
        Split(line);
        std::size_t index = 0;
        const Lookup found = Find(m_fields[0], index);
        if (found == Lookup::Known)
        {
            m_placement = m_models[index].first;
            m_sink.ModelName(m_level - 1, m_models[index].name);
        }
        else
        {
            m_placement = Placement();
            if (found == Lookup::New)
                m_sink.UncalledModel(m_level - 1, m_models[index].name);
        }
    }

    void Place(double px, double py, double& x, double& y) const
    {
        const double xs = px * std::fabs(m_placement.scale), ys = py * m_placement.scale;
        const double c = std::cos(m_placement.angle * kDegree), s = std::sin(m_placement.angle * kDegree);
        x = c * xs - s * ys + m_placement.tx;
        y = s * xs + c * ys + m_placement.ty;
    }

    void Line(const std::string& line)
    {
        const int count = Split(line);
        if (count <= 6)
            return;
        double x1, y1, x2, y2;
        Place(F(3), F(4), x1, y1);
        Place(F(5), F(6), x2, y2);
        const bool bridged = count >= 8;
        m_sink.Segment(x1, y1, x2, y2, Cf2LineType(I(1)), m_level - 1, bridged ? I(7) : -1, bridged ? F(8) : 0.0);
    }

    void ArcLine(const std::string& line)
    {
        const int count = Split(line);
        if (count <= 9)
            return;
        double sx, sy, ex, ey, cx, cy;
        Place(F(3), F(4), sx, sy);
        Place(F(5), F(6), ex, ey);
        Place(F(7), F(8), cx, cy);
        bool swap = F(9) < 0;
        if (m_placement.scale < 0)
            swap = !swap;
        if (swap)
        {
            std::swap(sx, ex);
            std::swap(sy, ey);
        }
        const bool bridged = count >= 10;
        m_sink.Arc(sx, sy, ex, ey, cx, cy, Cf2LineType(I(1)), m_level - 1, bridged ? I(10) : -1, bridged ? F(11) : 0.0);
    }

    void TextLine(const std::string& line, std::istream& in)
    {
        const int count = Split(line);
        if (count < 7)
            return;
        double x, y;
        Place(F(3), F(4), x, y);
        const double height = F(6) * std::fabs(m_placement.scale);
        const double angle = F(5) + m_placement.angle;
        const int lineType = Cf2LineType(I(1));
        std::string text;
        ReadLine(in, text);
        m_sink.Text(x, y, angle, height, lineType, m_level - 1, text);
    }

    Cf2RecordSink& m_sink;
    std::array<std::string, kFields> m_fields;
    const int m_maxModels;
    std::vector<Model> m_models;
    std::set<std::string> m_refused; // names beyond the table, reported once each
    Placement m_placement;
    int m_level = 1;
};
} // namespace

int Cf2LineType(int code)
{
    switch (code)
    {
    case 0:
        return 12;
    case 1:
        return 1;
    case 2:
        return 6;
    case 3:
        return 4;
    case 4:
        return 5;
    case 40:
        return 9;
    case 41:
        return 11;
    case 42:
        return 2;
    case 43:
        return 7;
    case 44:
        return 10;
    case 45:
        return 13;
    default:
        return 8;
    }
}

void ParseCf2(std::istream& in, Cf2RecordSink& sink, int maxModels)
{
    Parser parser(sink, maxModels);
    parser.Run(in);
}
} // namespace cf2

/*
 * Turns a CF2 stream into calls on a record sink in a single forward pass. A C line stores a
 * model's first placement or, for a later call, sends a pose; a SUB line loads the stored
 * placement, so calls must come before the definition they place. Entity lines then move their
 * points through the current placement and go out under the current group, until END returns both
 * to the main drawing.
 */
#include <Cf2Format/Cf2Parser.h>

#include "PlacedModels.h"

#include <array>

namespace cf2
{
namespace
{
using namespace detail;

class Parser
{
public:
    Parser(Cf2RecordSink& sink, int maxModels) : m_sink(sink), m_models(maxModels) {}

    void Run(std::istream& in)
    {
        std::string line;
        while (ReadLine(in, line))
        {
            if (StartsWith(line, "MAIN"))
                continue;
            if (StartsWith(line, "ORDER"))
            {
                // The loop consumes the block's own END, so it never reaches the branch that
                // resets placement and level. Without an END the block runs to the end of the
                // input.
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
    using Lookup = ModelTable::Lookup;

    // Splits the text after the first comma; returns the number of later commas, -1 without one.
    int Split(const std::string& line)
    {
        // The keyword is not a field: in "L,1,42,0" field 0 is "1" and field 1 is "42". The count
        // is therefore also the index of the line's last field.
        const std::size_t comma = line.find(',');
        return comma == std::string::npos ? -1 : m_fields.Split(line, comma + 1, ',');
    }

    double F(std::size_t i) const { return m_fields.F(i); }
    int I(std::size_t i) const { return m_fields.I(i); }

    // Sets the level: model number + 1, or 1 (the main drawing) when the table is full.
    Lookup Find(const std::string& name, int& number)
    {
        const Lookup found =
            m_models.Find(name, number, [this](const std::string& refused) { m_sink.ModelBeyondTable(refused); });
        // Entities go out under m_level - 1: model 3 sets level 4 and lands in group 3, a refused
        // model's number 0 gives group 0.
        m_level = number + 1;
        return found;
    }

    // A model's first call sends nothing; it only fixes where the definition is drawn. A later one
    // is sent relative to it: after a call at (10, 0), one at (20, 0) turned by 90 gives shift
    // (10, 0), angle 90 and u, v = 20, -10.
    void Call(const std::string& line)
    {
        Split(line);
        const Placement call = FilePlacement(F(1), F(2), F(3), F(4), F(5));
        int number = 0;
        const Lookup found = Find(m_fields.Text(0), number);
        if (found == Lookup::New)
            m_models.At(number).first = call;
        else if (found == Lookup::Known)
        {
            const Placement& p = m_models.At(number).first;
            const PoseMove pose = PoseOf(p, call.tx, call.ty, call.angle);
            m_sink.Pose(call.tx - p.tx, call.ty - p.ty, pose.angle, pose.u, pose.v, number);
            m_placement = Placement();
        }
        // Find has moved the level to the called model, but entities after a call still belong to
        // the main drawing.
        m_level = 1;
    }

    void Sub(const std::string& line)
    {
        Split(line);
        int number = 0;
        const Lookup found = Find(m_fields.Text(0), number);
        if (found == Lookup::Known)
        {
            m_placement = m_models.At(number).first;
            m_sink.ModelName(number, m_models.At(number).name);
        }
        else
        {
            // A SUB with no earlier call draws its model where defined. It also enters the name,
            // so a later C line finds it Known and sends a pose.
            m_placement = Placement();
            if (found == Lookup::New)
                m_sink.UncalledModel(number, m_models.At(number).name);
        }
    }

    void Line(const std::string& line)
    {
        const int count = Split(line);
        if (count <= 6)
            return;
        double x1, y1, x2, y2;
        m_placement.Place(F(3), F(4), x1, y1);
        m_placement.Place(F(5), F(6), x2, y2);
        const bool bridged = count >= 8;
        m_sink.Segment(x1, y1, x2, y2, Cf2LineType(I(1)), m_level - 1, bridged ? I(7) : -1, bridged ? F(8) : 0.0);
    }

    void ArcLine(const std::string& line)
    {
        const int count = Split(line);
        if (count <= 9)
            return;
        double sx, sy, ex, ey, cx, cy;
        m_placement.Place(F(3), F(4), sx, sy);
        m_placement.Place(F(5), F(6), ex, ey);
        m_placement.Place(F(7), F(8), cx, cy);
        // Direction and mirroring cancel out: direction -1 in a model of scale -1 keeps its ends.
        if (SwapArcEnds(F(9), m_placement))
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
        // Returning here leaves the next line unread, so Run handles it as an ordinary line.
        if (count < 7)
            return;
        double x, y;
        m_placement.Place(F(3), F(4), x, y);
        const double height = F(6) * std::fabs(m_placement.scale);
        const double angle = F(5) + m_placement.angle;
        const int lineType = Cf2LineType(I(1));
        std::string text;
        ReadLine(in, text);
        m_sink.Text(x, y, angle, height, lineType, m_level - 1, text);
    }

    Cf2RecordSink& m_sink;
    FieldTable m_fields;
    ModelTable m_models;
    Placement m_placement;
    int m_level = 1;
};
} // namespace

int Cf2LineType(int code)
{
    static constexpr std::array<CodeLineType, 11> kTable{
        {{0, 12}, {1, 1}, {2, 6}, {3, 4}, {4, 5}, {40, 9}, {41, 11}, {42, 2}, {43, 7}, {44, 10}, {45, 13}}};
    return LineTypeOf(code, kTable, 8);
}

void ParseCf2(std::istream& in, Cf2RecordSink& sink, int maxModels)
{
    Parser parser(sink, maxModels);
    parser.Run(in);
}
} // namespace cf2

/*
 * Reads a DDES stream twice, because a model's entities may precede the block that places it. The
 * first pass only enters models and their first placements into the table, in the file's own
 * units; the stream is then rewound, so it must be seekable. The second pass learns the unit,
 * sends entities in millimetres through the current model's placement, and sends a pose for each
 * further copy in the placement blocks.
 */
#include <Cf2Format/DdesParser.h>

#include "PlacedModels.h"

#include <array>
#include <utility>

namespace cf2
{
namespace
{
using namespace detail;

constexpr double kInch = 25.4;

class Parser
{
public:
    Parser(Cf2RecordSink& sink, int maxModels) : m_sink(sink), m_models(maxModels) {}

    void Run(std::istream& in)
    {
        m_fields.Clear();
        FirstPass(in);
        // Reading to the end has set the fail bit, and seekg does nothing until that is cleared.
        in.clear();
        in.seekg(0);
        if (!in)
            return;
        // Fields a line does not reach keep older text, so values left by the first pass would
        // otherwise leak into the second.
        m_fields.Clear();
        std::string line;
        while (ReadLine(in, line))
        {
            if (StartsWith(line, "DDES2"))
            {
                std::string unit;
                // The unit is the line after the keyword: one starting with "M" leaves lengths as
                // they are, another makes them inches, so a length of 2 becomes 50.8.
                if (ReadLine(in, unit))
                    m_unit = StartsWith(unit, "M") ? 1.0 : kInch;
            }
            else if (StartsWith(line, "*"))
            {
                std::string name;
                if (ReadLine(in, name))
                    ModelStart(name);
            }
            else if (StartsWith(line, "END"))
            {
                m_placement = Placement();
                // The level here is the group number itself, with 0 for the main drawing; the CF2
                // parser keeps it one higher.
                m_level = 0;
            }
            else if (StartsWith(line, "LINE"))
                Line(line);
            else if (StartsWith(line, "ARC"))
                ArcLine(line);
            else if (StartsWith(line, "TEXT"))
                TextLine(line, in);
            else if (StartsWith(line, "%"))
                PlacementBlock(in);
        }
    }

private:
    using Lookup = ModelTable::Lookup;

    // A line of the file; lines that start with a backslash are comments.
    static bool ReadLine(std::istream& in, std::string& line)
    {
        // The qualifier picks the shared reader; unqualified, the name would find this member and
        // call itself without end.
        while (detail::ReadLine(in, line))
            if (!StartsWith(line, "\\"))
                return true;
        return false;
    }

    // The pairs of a placement block after its skipped line: a model name and its placement
    // line, until "END", "EOF" or the end of the input.
    template <class OnPair>
    static void ReadPairs(std::istream& in, OnPair&& onPair)
    {
        std::string line;
        if (!ReadLine(in, line))
            return;
        std::string name, placement;
        // The closing END is consumed here and does not reach Run. A last name without a placement
        // line is dropped.
        while (ReadLine(in, name) && !StartsWith(name, "END") && !StartsWith(name, "EOF") && ReadLine(in, placement))
            onPair(name, placement);
    }

    // Splits the line (leading blanks skipped) at each blank; F0 is the keyword. Returns the
    // number of blanks that ended a field.
    int Split(const std::string& line)
    {
        const std::size_t first = line.find_first_not_of(' ');
        return m_fields.Split(line, first == std::string::npos ? line.size() : first, ' ');
    }

    double F(std::size_t i) const { return m_fields.F(i); }
    int I(std::size_t i) const { return m_fields.I(i); }
    // A length of the file in millimetres.
    double L(std::size_t i) const { return F(i) * m_unit; }

    // Reads whatever line was split last, so Split must come first. Fields 0 and 1 are the
    // position, 6 the angle, 7 and 8 the scales; 2 to 5 describe the grid and are read by
    // PlacementBlock.
    Placement LinePlacement(double unit) { return FilePlacement(F(0) * unit, F(1) * unit, F(6), F(7), F(8)); }

    Lookup Find(const std::string& name, int& number)
    {
        return m_models.Find(name, number, [this](const std::string& refused) { m_sink.ModelBeyondTable(refused); });
    }

    void FirstPass(std::istream& in)
    {
        std::string line;
        while (ReadLine(in, line))
        {
            if (!StartsWith(line, "%"))
                continue;
            ReadPairs(in, [this](const std::string& name, const std::string& placement) {
                int number = 0;
                if (Find(name, number) != Lookup::New)
                    return;
                Split(placement);
                // The unit is not known in this pass, so the position stays in file units and is
                // multiplied by m_unit where it is used.
                m_models.At(number).first = LinePlacement(1.0);
                // Marks that the first copy is still to come; the model's own entities stand for
                // it, so PlacementBlock sends no pose for it.
                m_models.At(number).firstUse = true;
            });
        }
    }

    void ModelStart(const std::string& name)
    {
        int number = 0;
        const Lookup found = Find(name, number);
        m_level = number;
        m_placement = Placement();
        if (found == Lookup::Known)
        {
            // Works on a copy: scaling the table's entry would convert it again at the next use.
            m_placement = m_models.At(number).first;
            m_placement.tx *= m_unit;
            m_placement.ty *= m_unit;
        }
        else if (found == Lookup::New)
            m_sink.UncalledModel(number, name);
    }

    void PlacementBlock(std::istream& in)
    {
        ReadPairs(in, [this](const std::string& name, const std::string& line) {
            // Looks up without adding, since the first pass has already entered or refused the
            // names; 0 means there was no room.
            const int number = m_models.NumberOf(name);
            if (number == 0)
                return;
            Split(line);
            const Placement at = LinePlacement(m_unit);
            const double columnStep = L(4), rowStep = L(5);
            const int columns = I(2), rows = I(3);
            if (columns < 1 || rows < 1)
                return;
            // Widened before multiplying, as two large int fields could overflow an int product.
            const long long copies = static_cast<long long>(columns) * rows;
            // The limit covers the grids of the whole file together. A refused grid is not added
            // to m_copies, so a smaller one after it can still fit.
            if (copies > kMaxGridCopies - m_copies)
            {
                m_sink.GridRefused(name, copies);
                return;
            }
            m_copies += copies;
            Model& model = m_models.At(number);
            const Placement first{model.first.tx * m_unit, model.first.ty * m_unit, model.first.angle, 1.0};
            for (int i = 1; i <= columns; ++i)
                for (int j = 1; j <= rows; ++j)
                {
                    // Only cell (1, 1) has i * j == 1. It is skipped on the model's first use and
                    // sent in later ones: a first grid of 3 by 2 sends five poses, the same grid
                    // again sends six.
                    if (i * j > 1 || !model.firstUse)
                    {
                        const PoseMove pose =
                            PoseOf(first, (i - 1) * columnStep + at.tx, (j - 1) * rowStep + at.ty, at.angle);
                        m_sink.Pose(i * columnStep + at.tx, j * rowStep + at.ty, pose.angle, pose.u, pose.v, number);
                    }
                    model.firstUse = false;
                }
        });
        m_placement = Placement();
        m_level = 0;
    }

    void Line(const std::string& line)
    {
        // Five blanks are the least accepted, which makes field 5, the line code, the last one
        // certain to be on the line.
        if (Split(line) <= 4)
            return;
        double x1, y1, x2, y2;
        m_placement.Place(L(1), L(2), x1, y1);
        m_placement.Place(L(3), L(4), x2, y2);
        const int bridges = I(7);
        // A count below 1 goes out as -1 with width 0, the same marks for "no bridges" that the
        // CF2 parser uses.
        m_sink.Segment(x1, y1, x2, y2, DdesLineType(I(5)), m_level, bridges < 1 ? -1 : bridges,
                       bridges < 1 ? 0.0 : L(8));
    }

    void ArcLine(const std::string& line)
    {
        if (Split(line) <= 9)
            return;
        double sx, sy, ex, ey, cx, cy;
        m_placement.Place(L(1), L(2), sx, sy);
        m_placement.Place(L(3), L(4), ex, ey);
        m_placement.Place(L(5), L(6), cx, cy);
        if (SwapArcEnds(F(7), m_placement))
        {
            std::swap(sx, ex);
            std::swap(sy, ey);
        }
        const int bridges = I(10);
        m_sink.Arc(sx, sy, ex, ey, cx, cy, DdesLineType(I(8)), m_level, bridges < 1 ? -1 : bridges,
                   bridges < 1 ? 0.0 : L(11));
    }

    // The angle is the file's: a model's placement turns the text's position only.
    void TextLine(const std::string& line, std::istream& in)
    {
        if (Split(line) <= 5)
            return;
        double x, y;
        m_placement.Place(L(1), L(2), x, y);
        const double height = L(3) * std::fabs(m_placement.scale);
        const int lineType = DdesLineType(I(6));
        const double angle = F(5);
        std::string text;
        // The shared reader is used on purpose of content: a text may start with a backslash,
        // which this class's ReadLine would skip as a comment.
        detail::ReadLine(in, text);
        m_sink.Text(x, y, angle, height, lineType, m_level, text);
    }

    Cf2RecordSink& m_sink;
    FieldTable m_fields;
    ModelTable m_models;
    Placement m_placement;
    double m_unit = 1.0;
    int m_level = 0;
    long long m_copies = 0; // of the grids placed so far
};
} // namespace

int DdesLineType(int code)
{
    static constexpr std::array<CodeLineType, 5> kTable{{{43, 7}, {100, 1}, {200, 6}, {300, 4}, {400, 2}}};
    return LineTypeOf(code, kTable, 8);
}

void ParseDdes(std::istream& in, Cf2RecordSink& sink, int maxModels)
{
    Parser parser(sink, maxModels);
    parser.Run(in);
}
} // namespace cf2

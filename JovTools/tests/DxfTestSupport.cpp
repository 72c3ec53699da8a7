/*
 * Turns drawings and text files into lists of curve records and compares them, either curve by
 * curve or by summed length and extent. Flatten and ReadExpected build the same kind of record,
 * whose numbers have a fixed order per curve kind, and Same and Trace depend on that order because
 * they index by position. Trace turns a record into points, which CompareSummary and CurvesLength
 * then measure. DrawnLength works without records and adds up the draw calls of the document. The
 * comparisons return text, so an empty string means agreement.
 */
#include "DxfTestSupport.h"

#include "DxfGeometry.h"

#include <JovFactory/JovArc.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>
#include <JovBasics/AngleMath.h>
#include <JovBasics/NurbsHelpers.h>
#include <TestSupport/RecordingGraphics.h>
#include <TestSupport/RunProcess.h>

#include <algorithm>
#include <limits>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace DxfTest
{
namespace
{
// An entity without a layer gets a fixed word rather than an empty name, so that Describe still
// prints a layer field for it.
std::string LayerName(const JovEntities::JovEntity* entity)
{
    return entity->GetLayer() != nullptr ? entity->GetLayer()->GetName() : std::string("<none>");
}

// Appends the entity as one record, with t applied to its geometry. The concrete type decides the
// record kind, and an entity that is none of the three types adds nothing.
void AddCurve(std::vector<Curve>& out, const JovEntities::JovEntity2D* entity, const Aff_transformation_2& t)
{
    // Pen 0 stands for an entity without a pen. Same ignores the pen; only CompareSummary uses it.
    const int pen = entity->GetPen() != nullptr ? entity->GetPen()->GetCode() : 0;
    if (const auto* segment = dynamic_cast<const JovEntities::JovSegment*>(entity))
    {
        const Point_2 p0 = t(segment->Pt0());
        const Point_2 p1 = t(segment->Pt1());
        out.push_back(Curve{"LINE", LayerName(entity), {p0.x(), p0.y(), p1.x(), p1.y()}, pen});
    }
    else if (const auto* arc = dynamic_cast<const JovEntities::JovArc*>(entity))
    {
        // The arc is transformed as a whole, because a placement can change its radius and angles
        // as well as its centre.
        const auto placed = JovTools::DxfGeometry::TransformArc(
            t, JovTools::DxfGeometry::Arc{arc->Center(), arc->Radius(), arc->Angle0(), arc->Angle1()});
        out.push_back(Curve{"ARC",
                            LayerName(entity),
                            {placed.center.x(), placed.center.y(), placed.radius, placed.angle0, placed.angle1},
                            pen});
    }
    else if (const auto* nurbs = dynamic_cast<const JovEntities::JovNurbs*>(entity))
    {
        // The point count is stored ahead of the points because Same and Trace need it to find
        // where the coordinates end and the knots begin.
        Curve curve{"SPLINE", LayerName(entity), {double(nurbs->GetDegree()), double(nurbs->CtrlPoints().size())}, pen};
        for (const Point_2& p : nurbs->CtrlPoints())
        {
            const Point_2 q = t(p);
            curve.values.push_back(q.x());
            curve.values.push_back(q.y());
        }
        // Knots and weights are copied without t: an affine map of a NURBS curve moves its control
        // points only.
        curve.values.push_back(double(nurbs->Knots().size()));
        curve.values.insert(curve.values.end(), nurbs->Knots().begin(), nurbs->Knots().end());
        // Weights only for a rational curve, so a plain one reads as the peer writes it.
        bool rational = false;
        for (const double& w : nurbs->Weights())
            rational = rational || w != 1.0;
        if (rational)
            curve.values.insert(curve.values.end(), nurbs->Weights().begin(), nurbs->Weights().end());
        out.push_back(curve);
    }
}

// Brings an angle into one turn from 0 up to 360. std::fmod keeps the sign of its argument, hence
// the correction: 450 gives 90, and -90 stays -90 until 360 is added, giving 270.
double Turn(const double& degrees)
{
    double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// The arguments are not interchangeable: e is the expected curve and gets scaled, while a is
// already in the units of the document.
bool Same(const Curve& e, const Curve& a, const double& scale)
{
    // Equal sizes are checked first because the code below reads both lists with the same index.
    if (e.kind != a.kind || e.layer != a.layer || e.values.size() != a.values.size())
        return false;
    // The tolerance grows with the scale, so it stays at 1e-6 in the units of the expected curve.
    // With scale 25.4 it is 2.54e-5.
    const double tol = 1e-6 * scale;
    if (e.kind == "ARC")
    {
        // Centre x, centre y and radius are lengths and take the scale; the two angles after them
        // do not.
        for (int i = 0; i < 3; ++i)
            if (std::fabs(e.values[i] * scale - a.values[i]) > tol)
                return false;
        // Expected angles may wrap past zero: from 350 to 10, Turn(-340) gives a sweep of 20. A
        // full circle from 0 to 360 would come out as 0, so that result is read as 360. The actual
        // sweep is a plain difference, so its end angle has to lie above its start.
        const double eSweep = Turn(e.values[4] - e.values[3]) == 0.0 ? 360.0 : Turn(e.values[4] - e.values[3]);
        const double aSweep = a.values[4] - a.values[3];
        // Starts on either side of zero, such as 0 and 359.9999999, are nearly 360 apart after
        // Turn, so a gap close to 360 also counts as equal.
        const double startGap = std::fabs(Turn(e.values[3]) - Turn(a.values[3]));
        return std::fabs(eSweep - aSweep) < 1e-6 && (startGap < 1e-6 || std::fabs(startGap - 360.0) < 1e-6);
    }
    // In a spline with n control points the coordinates fill indices 2 to 2n + 1, which is 2 to 9
    // for four points. Only these are scaled.
    for (std::size_t i = 0; i < e.values.size(); ++i)
    {
        // The spline's degree, counts and knots are not lengths.
        const bool length = e.kind == "LINE" || (i >= 2 && i < 2 + 2 * std::size_t(e.values[1]));
        const double want = length ? e.values[i] * scale : e.values[i];
        if (std::fabs(want - a.values[i]) > tol)
            return false;
    }
    return true;
}

// Numbers print with the default six significant digits, so a missing and an extra curve can look
// alike in the report and still differ by more than the tolerance.
std::string Describe(const Curve& c)
{
    std::ostringstream text;
    text << c.kind << " " << c.layer;
    for (const double v : c.values)
        text << " " << v;
    return text.str();
}
} // namespace

// Reads one curve per line: kind, layer, then numbers. Fields are split at white space, so a layer
// name has to be a single word. A file that cannot be opened gives an empty list, and Compare then
// reports each actual curve as extra.
std::vector<Curve> ReadExpected(const std::string& path)
{
    std::vector<Curve> result;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        Curve curve;
        fields >> curve.kind >> curve.layer;
        double v;
        while (fields >> v)
            curve.values.push_back(v);
        result.push_back(curve);
    }
    return result;
}

// Works in two passes: a visitor gathers the entities, then each one is turned into curves, with
// block references expanded on the way.
std::vector<Curve> Flatten(const JovEntities::JovFactory& document)
{
    std::vector<Curve> result;
    const Aff_transformation_2 identity(CGAL::IDENTITY);
    std::vector<const JovEntities::JovEntity*> entities;
    struct Collect : JovEntities::JovFactoryVisitorConst
    {
        std::vector<const JovEntities::JovEntity*>* out;
        void Initialize(const JovEntities::JovFactoryBase*) override {}
        bool Process(const JovEntities::JovEntity* e) override
        {
            out->push_back(e);
            return true;
        }
        void Finish() override {}
    } collect;
    // This has to be set before the visit, because Process writes through the pointer and it has
    // no default.
    collect.out = &entities;
    document.ProcessVisitor(&collect, JovEntities::JovFilter());
    for (const JovEntities::JovEntity* entity : entities)
    {
        // References are handled before the general 2D case because AddCurve has no branch for
        // them and would add nothing.
        if (const auto* ref = dynamic_cast<const JovEntities::JovBlockRef*>(entity))
        {
            const JovEntities::JovBlock* block = document.GetBlockByName(ref->GetBlockName());
            // A reference is a grid of copies: 2 rows and 3 columns add each curve of the block
            // six times, each with the transformation of its own cell. Layer and pen come from the
            // entity inside the block, not from the reference.
            for (int row = 0; row < ref->GetRowsCount(); ++row)
                for (int col = 0; col < ref->GetColsCount(); ++col)
                    for (const JovEntities::JovEntity* inner : block->GetEntities())
                        if (const auto* drawn = dynamic_cast<const JovEntities::JovEntity2D*>(inner))
                            AddCurve(result, drawn, ref->GetTransformation(row, col));
        }
        else if (const auto* drawn = dynamic_cast<const JovEntities::JovEntity2D*>(entity))
            AddCurve(result, drawn, identity);
    }
    return result;
}

// Pairs the curves one to one without regard to order. Each expected curve takes the first unused
// actual curve that Same accepts.
std::string Compare(const std::vector<Curve>& expected, const std::vector<Curve>& actual, const double& scale)
{
    // The marks make duplicates count: a line drawn twice but expected once leaves one extra.
    std::vector<bool> used(actual.size(), false);
    std::string problems;
    for (const Curve& e : expected)
    {
        bool found = false;
        for (std::size_t i = 0; i < actual.size() && !found; ++i)
            if (!used[i] && Same(e, actual[i], scale))
                used[i] = found = true;
        if (!found)
            problems += "missing: " + Describe(e) + "\n";
    }
    // Extra curves print in the units of the document and missing ones in those of the expected
    // list, so at scale 25.4 a length of 1 in one report corresponds to 25.4 in the other.
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!used[i])
            problems += "extra: " + Describe(actual[i]) + "\n";
    return problems;
}

std::vector<Point_2> Trace(const Curve& curve, const unsigned int& samples)
{
    std::vector<Point_2> points;
    const std::vector<double>& v = curve.values;
    if (curve.kind == "LINE")
        return {Point_2(v[0], v[1]), Point_2(v[2], v[3])};
    if (curve.kind == "ARC")
    {
        // The angle step divides by this number, so an arc needs at least one sample.
        const int steps = static_cast<int>(samples);
        // The loop includes both ends and so gives samples + 1 points. Angles run straight from
        // start to end without wrapping: an arc across zero has to be stored as 350 to 370, since
        // 350 to 10 would be traced backwards over 340 degrees.
        for (int i = 0; i <= steps; ++i)
        {
            const double a = (v[3] + (v[4] - v[3]) * i / steps) * JovBasics::AngleMath::kPi / 180.0;
            points.emplace_back(v[0] + v[2] * std::cos(a), v[1] + v[2] * std::sin(a));
        }
        return points;
    }
    // SPLINE: degree, point count, points, knot count, knots, then the weights when the curve has them.
    const auto degree = static_cast<unsigned int>(v[0]);
    const auto count = static_cast<std::size_t>(v[1]);
    std::vector<Point_2> control;
    for (std::size_t i = 0; i < count; ++i)
        control.emplace_back(v[2 + 2 * i], v[3 + 2 * i]);
    // With four points and eight knots, the knot count is at index 10, the knots at 11 to 18, and
    // weights from 19 on.
    const auto knotCount = static_cast<std::size_t>(v[2 + 2 * count]);
    const std::vector<double> knots(v.begin() + 3 + 2 * count, v.begin() + 3 + 2 * count + knotCount);
    // Whatever follows the knots is taken as weights. AddCurve omits them when they are all 1, so
    // a list that does not fit the point count is replaced by ones, which describe the same plain
    // curve.
    std::vector<double> weights(v.begin() + 3 + 2 * count + knotCount, v.end());
    if (weights.size() != count)
        weights.assign(count, 1.0);
    JovBasics::NurbsHelpers::Nurbs2Points(degree, control, knots, weights, samples, points);
    return points;
}

// Measures the curves per layer and per pen first, then reads the summary and checks each of its
// lines against those sums.
std::string CompareSummary(const std::string& path, const std::vector<Curve>& actual, const double& tolerance,
                           const std::map<int, int>* penOfColour)
{
    struct Sum
    {
        double length = 0.0;
        // The box starts inside out, so the first point sets all four sides. A layer without
        // points keeps the infinities.
        double box[4] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    };
    std::map<std::string, Sum> layers;
    std::map<int, double> pens;
    for (const Curve& c : actual)
    {
        const std::vector<Point_2> points = Trace(c);
        Sum& sum = layers[c.layer];
        double length = 0.0;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            // The first point has no predecessor to measure from, but it still counts for the
            // extent.
            if (i > 0)
                length += std::sqrt(CGAL::squared_distance(points[i - 1], points[i]));
            sum.box[0] = std::min(sum.box[0], points[i].x());
            sum.box[1] = std::min(sum.box[1], points[i].y());
            sum.box[2] = std::max(sum.box[2], points[i].x());
            sum.box[3] = std::max(sum.box[3], points[i].y());
        }
        sum.length += length;
        pens[c.pen] += length;
    }
    std::ostringstream problems;
    std::map<int, double> expectedPens;
    std::set<std::string> seen;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "LAYER")
        {
            std::string name;
            Sum want;
            fields >> name >> want.length >> want.box[0] >> want.box[1] >> want.box[2] >> want.box[3];
            seen.insert(name);
            // For a layer that was not drawn this inserts an empty sum, whose infinite box fails
            // the check against a finite extent.
            const Sum& got = layers[name];
            bool same = std::fabs(got.length - want.length) <= tolerance;
            for (int i = 0; i < 4; ++i)
                same = same && std::fabs(got.box[i] - want.box[i]) <= tolerance;
            if (!same)
                problems << "layer " << name << ": length " << got.length << " for " << want.length << ", extent "
                         << got.box[0] << " " << got.box[1] << " " << got.box[2] << " " << got.box[3] << " for "
                         << want.box[0] << " " << want.box[1] << " " << want.box[2] << " " << want.box[3] << "\n";
        }
        else if (kind == "COLOUR" && penOfColour != nullptr)
        {
            int colour = 0;
            double length = 0.0;
            fields >> colour >> length;
            // Several colours may share a pen, so lengths are added: 10 and 5 for two colours on
            // one pen give 15.
            const auto pen = penOfColour->find(colour);
            expectedPens[pen != penOfColour->end() ? pen->second : 1] += length;
        }
    }
    for (const auto& [name, sum] : layers)
        if (seen.count(name) == 0)
            problems << "layer " << name << " not expected (length " << sum.length << ")\n";
    if (penOfColour != nullptr)
    {
        // Pens from both sides are gathered, so one that occurs on a single side is compared with
        // the zero that the map lookup creates.
        std::set<int> all;
        for (const auto& [pen, length] : pens)
            all.insert(pen);
        for (const auto& [pen, length] : expectedPens)
            all.insert(pen);
        for (const int pen : all)
            if (std::fabs(pens[pen] - expectedPens[pen]) > tolerance)
                problems << "pen " << pen << ": length " << pens[pen] << " for " << expectedPens[pen] << "\n";
    }
    return problems.str();
}

// Sums segment and arc calls while the document draws itself, which gives a figure that does not
// depend on Flatten or Trace.
double DrawnLength(JovEntities::JovFactory& document)
{
    struct Measure : TestSupport::RecordingGraphics
    {
        double length = 0.0;
        void DrawSegment2D(const Point_2& a, const Point_2& b) override
        {
            length += std::sqrt(CGAL::squared_distance(a, b));
        }
        void DrawArc(const Point_2&, const double& radius, const double& start, const double& end) override
        {
            // Arc angles are in degrees, and the direction does not matter: radius 2 from 0 to 90
            // adds about 3.14.
            length += radius * std::fabs(end - start) * JovBasics::AngleMath::kPi / 180.0;
        }
    } measure;
    document.Draw(&measure, JovEntities::JovFilter());
    return measure.length;
}

// Adds the chords between traced points, so a curved record comes out very slightly short of its
// true length.
double CurvesLength(const std::vector<Curve>& curves)
{
    double total = 0.0;
    for (const Curve& c : curves)
    {
        const std::vector<Point_2> points = Trace(c);
        for (std::size_t i = 1; i < points.size(); ++i)
            total += std::sqrt(CGAL::squared_distance(points[i - 1], points[i]));
    }
    return total;
}

double SummaryLength(const std::string& path)
{
    double total = 0.0;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string kind, name;
        double length = 0.0;
        // The kind check keeps out COLOUR lines, which also have a number in third place and would
        // count the same curves again.
        if (fields >> kind >> name >> length && kind == "LAYER")
            total += length;
    }
    return total;
}

// The interpreter and the script come first, so the given arguments reach the script in their
// order, each as a separate item.
int RunPeer(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{TestSupport::Python3(), std::string(JOV_TEST_DATA_DIR) + "/dxf_peer.py"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return TestSupport::RunProcess(argv);
}
} // namespace DxfTest

/*
 * Checks the conversion of Bezier chains and NURBS curves into arcs and segments against a
 * separate evaluation of the same curves. A Definition holds a curve in double precision and
 * serves two ends: NewEntity or NewBezier makes from it the float entity that is converted, and
 * Dense samples it as the reference. Measure then compares the returned list with those samples in
 * both directions. Curve settings must be set, and the entity added to the drawing, before
 * Nurbs2Circles is called. Further tests look at the fitting functions alone, the state of the
 * drawing afterwards, refused input and the conversion of a whole list.
 */
#include <DatabaseFixtures.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>
#include <Database/CListe.h>
#include <Input/CurveToArcs.h>
#include <Input/CurvesToArcs.h>
#include <Output/CEG.h>
#include <Database/CSuperBaseListener.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Double precision keeps the reference finer than the float coordinates handed to the entities.
struct Pt
{
    double x = 0.0;
    double y = 0.0;
};

double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A curve by its own definition (full knot vector), evaluated here with de Boor's recurrence on
// homogeneous points, apart from the library the conversion uses.
struct Definition
{
    int32_t degree = 3;
    std::vector<Pt> points;
    // Needs points.size() + degree + 1 entries, and weights one per point; At indexes both without
    // checking. It may stay empty for a Bezier chain, whose entity is built from the points alone,
    // until the test fills it in for sampling.
    std::vector<double> knots;
    std::vector<double> weights;

    // Finds the knot span holding t, blends the degree + 1 control points that act on it, and
    // divides by the blended weight at the end. It expects t between knots[degree] and
    // knots[points.size()].
    Pt At(double t) const
    {
        const int32_t p = degree;
        const int32_t n = static_cast<int32_t>(points.size());
        int32_t k = p;
        // Steps over repeated knots to a span of non-zero length, and stops at the last one so
        // that the end parameter still has a span. With knots 0 0 0 1 1 2 2 2, degree 2 and five
        // points, t = 1 moves k from 2 to 4, the span from 1 to 2, and t = 2 stays there.
        while (k < n - 1 && t >= knots[static_cast<size_t>(k + 1)])
            ++k;
        std::vector<std::array<double, 3>> d(static_cast<size_t>(p + 1));
        for (int32_t j = 0; j <= p; ++j)
        {
            const size_t i = static_cast<size_t>(j + k - p);
            // Multiplying by the weight first makes the blending linear, so a rational curve needs
            // no other treatment than a polynomial one.
            d[static_cast<size_t>(j)] = {points[i].x * weights[i], points[i].y * weights[i], weights[i]};
        }
        // j runs downwards because each step overwrites d[j] and still needs d[j - 1] from the
        // previous round.
        for (int32_t r = 1; r <= p; ++r)
            for (int32_t j = p; j >= r; --j)
            {
                const size_t i = static_cast<size_t>(j + k - p);
                // The divisor spans at least knots[k] to knots[k + 1], so it is not zero as long
                // as the chosen span has a length.
                const double alpha = (t - knots[i]) / (knots[i + static_cast<size_t>(p - r + 1)] - knots[i]);
                for (int c = 0; c < 3; ++c)
                    d[static_cast<size_t>(j)][static_cast<size_t>(c)] =
                        (1 - alpha) * d[static_cast<size_t>(j - 1)][static_cast<size_t>(c)] +
                        alpha * d[static_cast<size_t>(j)][static_cast<size_t>(c)];
            }
        return {d[static_cast<size_t>(p)][0] / d[static_cast<size_t>(p)][2],
                d[static_cast<size_t>(p)][1] / d[static_cast<size_t>(p)][2]};
    }

    // Gives count + 1 points at even parameter steps, both ends included. The steps are even in
    // the parameter, not in length along the curve.
    std::vector<Pt> Dense(int32_t count) const
    {
        // The curve is defined between these two knots only; for the wavy cubic with six points
        // they are knots[3] = 0 and knots[6] = 3.
        const double t0 = knots[static_cast<size_t>(degree)];
        const double t1 = knots[points.size()];
        std::vector<Pt> out;
        for (int32_t i = 0; i <= count; ++i)
            out.push_back(At(t0 + (t1 - t0) * i / count));
        return out;
    }

    CBddNurbs* NewEntity() const
    {
        std::vector<CJovPoint> p;
        for (const Pt& q : points)
            p.emplace_back(static_cast<float>(q.x), static_cast<float>(q.y));
        // The last three arguments are line attributes: a curve built with 3, 6, 5 is expected to
        // pass on layer 3, line type 6 and group 5 to its pieces. The caller takes over the raw
        // pointer and hands it to the drawing.
        return new CBddNurbs(degree, p, knots, weights, 0, CListAsso(), 3, 6, 5);
    }
};

// Four knots at 0 and four at 1 make a single span, and equal weights make the rational form an
// ordinary cubic Bezier.
Definition Bezier(Pt a, Pt c1, Pt c2, Pt b) { return {3, {a, c1, c2, b}, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 1, 1, 1}}; }

// Rational quadratic pieces of a circle of radius r about the origin, scaled by (sx, sy).
Definition CirclePieces(double r, int32_t quarters, double sx = 1, double sy = 1)
{
    // The cosine of 45 degrees, half the angle of a quarter: the weight a corner point needs for
    // the quadratic piece to be a true circular arc.
    const double w = std::sqrt(0.5);
    const Pt unit[9] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    Definition d{2, {}, {0, 0, 0}, {}};
    for (int32_t i = 0; i <= 2 * quarters; ++i)
    {
        d.points.push_back({unit[i].x * r * sx, unit[i].y * r * sy});
        d.weights.push_back(i % 2 == 1 ? w : 1.0);
    }
    // Each inner knot is doubled so that the quarters meet at an on-circle point and stay separate
    // conics. Two quarters give 0 0 0 1 1 2 2 2: eight knots for five points of degree 2.
    for (int32_t q = 1; q < quarters; ++q)
        d.knots.insert(d.knots.end(), {double(q), double(q)});
    d.knots.insert(d.knots.end(), {double(quarters), double(quarters), double(quarters)});
    return d;
}

CBddBezier* NewBezier(const Definition& d)
{
    CBezierCurve chain;
    // Neighbouring pieces share an end point, hence the step of 3: seven points give pieces
    // starting at 0 and 3. AddSegment takes both ends first and the two inner control points after
    // them. Knots and weights are not used here.
    for (size_t i = 0; i + 3 < d.points.size(); i += 3)
        chain.AddSegment(static_cast<float>(d.points[i].x), static_cast<float>(d.points[i].y),
                         static_cast<float>(d.points[i + 3].x), static_cast<float>(d.points[i + 3].y),
                         static_cast<float>(d.points[i + 1].x), static_cast<float>(d.points[i + 1].y),
                         static_cast<float>(d.points[i + 2].x), static_cast<float>(d.points[i + 2].y));
    return new CBddBezier(chain, 0, CListAsso(), 3, 6, 5);
}

// The distance from p to a created arc or segment.
double DistanceToPiece(Pt p, const CBdd& e)
{
    if (const auto* arc = dynamic_cast<const CBddArc*>(&e))
    {
        const Pt c{arc->GetX(), arc->GetY()};
        const double r = arc->GetRadius();
        // Angles of the entity are in degrees and the sweep runs counterclockwise from the start
        // angle, so a is how far p lies past the start.
        double a = std::atan2(p.y - c.y, p.x - c.x) * 180 / M_PI - arc->GetAngle();
        // Brings a into one turn even when it is negative. For an arc starting at 350 with a sweep
        // of 20, a point at 5 degrees gives -345, then 15, which is inside the sweep.
        a = std::fmod(std::fmod(a, 360) + 360, 360);
        // Inside the sweep the nearest point lies on the same ray from the centre; outside it, the
        // nearer of the two ends counts. A point that rounding puts just before the start falls to
        // the second case and still gets a distance near 0.
        if (a <= arc->GetSweepAngle())
            return std::fabs(Dist(p, c) - r);
        const double s = arc->GetAngle() * M_PI / 180;
        const double f = (arc->GetAngle() + arc->GetSweepAngle()) * M_PI / 180;
        return std::min(Dist(p, {c.x + r * std::cos(s), c.y + r * std::sin(s)}),
                        Dist(p, {c.x + r * std::cos(f), c.y + r * std::sin(f)}));
    }
    const double a = e.GetAngle() * M_PI / 180;
    // A segment is stored by its midpoint, direction and half length, so the projection on its
    // line is limited to -h and h. The segment from (0, 0) to (0.4, 0) has X 0.2 and radius 0.2.
    const double h = e.GetRadius();
    const Pt u{std::cos(a), std::sin(a)};
    const double along = std::clamp((p.x - e.GetX()) * u.x + (p.y - e.GetY()) * u.y, -h, h);
    return Dist(p, {e.GetX() + along * u.x, e.GetY() + along * u.y});
}

// Points along a created piece.
std::vector<Pt> Along(const CBdd& e, int32_t count)
{
    std::vector<Pt> out;
    for (int32_t i = 0; i <= count; ++i)
    {
        const double f = static_cast<double>(i) / count;
        if (const auto* arc = dynamic_cast<const CBddArc*>(&e))
        {
            const double a = (arc->GetAngle() + f * arc->GetSweepAngle()) * M_PI / 180;
            out.push_back({arc->GetX() + arc->GetRadius() * std::cos(a), arc->GetY() + arc->GetRadius() * std::sin(a)});
        }
        else
        {
            const double a = e.GetAngle() * M_PI / 180;
            // Maps f from 0..1 to -radius..radius, since a segment's position is its middle and
            // not its start.
            const double s = (2 * f - 1) * e.GetRadius();
            out.push_back({e.GetX() + s * std::cos(a), e.GetY() + s * std::sin(a)});
        }
    }
    return out;
}

// The nearest distance to the chords rather than to the sample points, so the spacing of the
// samples hardly counts. On the circle of radius 20 with 4000 steps the chords leave the curve by
// less than 1e-5, far below the tolerance of 0.01. Fewer than two points give 1e300.
double DistanceToPolyline(Pt p, const std::vector<Pt>& line)
{
    double best = 1e300;
    for (size_t i = 1; i < line.size(); ++i)
    {
        const Pt a = line[i - 1], b = line[i];
        const double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
        // Two equal neighbouring samples have no direction; t = 0 then measures to the point
        // itself instead of dividing by zero.
        double t = len2 > 0 ? ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, Dist(p, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}));
    }
    return best;
}

struct Pieces
{
    int32_t arcs = 0;
    int32_t segments = 0;
    double curveToPieces = 0; // farthest dense sample from every piece
    double piecesToCurve = 0; // farthest point of a piece from the curve
    bool wellFormed = true;   // finite values, positive sweeps
};

// Both distances are the worst case of a nearest distance. One direction alone would not do: a
// missing stretch shows only in curveToPieces, a piece that runs off the curve only in
// piecesToCurve. An empty list leaves curveToPieces at 1e300, so it cannot pass a tolerance.
Pieces Measure(CListe& list, const std::vector<Pt>& dense)
{
    Pieces m;
    std::vector<const CBdd*> pieces;
    // Keys of a list start at 1 and run up to GetCount() inclusive.
    for (int32_t key = 1; key <= list.GetCount(); ++key)
    {
        const CBdd* e = list.GetEntityAt(key);
        pieces.push_back(e);
        const auto* arc = dynamic_cast<const CBddArc*>(e);
        (arc ? m.arcs : m.segments)++;
        // The sweep must be positive because DistanceToPiece and Along read it as counterclockwise
        // from the start angle.
        m.wellFormed = m.wellFormed && std::isfinite(e->GetX()) && std::isfinite(e->GetY()) &&
                       std::isfinite(e->GetAngle()) && std::isfinite(e->GetRadius()) &&
                       (!arc || (arc->GetSweepAngle() > 0 && std::isfinite(arc->GetSweepAngle())));
    }
    for (const Pt& p : dense)
    {
        double best = 1e300;
        for (const CBdd* e : pieces)
            best = std::min(best, DistanceToPiece(p, *e));
        m.curveToPieces = std::max(m.curveToPieces, best);
    }
    for (const CBdd* e : pieces)
        for (const Pt& p : Along(*e, 64))
            m.piecesToCurve = std::max(m.piecesToCurve, DistanceToPolyline(p, dense));
    return m;
}

// Keeps the pointers in the order they are reported, without owning them, so a test can compare
// both which entities were removed and how often.
struct ErasedRecorder : CSuperBaseListener
{
    void OnEntityRemoved(CBdd* entity) override { erased.push_back(entity); }
    std::vector<CBdd*> erased;
};
} // namespace

// The curve settings are the process's; each test gets the defaults and leaves them so.
class CurveToArcsTest : public ProgramProfileTest
{
protected:
    // The copy is taken in the initializer, before the body overwrites the settings.
    // GetArcFitParameters() is separate and not covered here; the test that changes it assigns the
    // defaults itself.
    CurveToArcsTest() : saved(GetBezierConfig()) { GetBezierConfig() = CBezierConfig(); }
    ~CurveToArcsTest() override { GetBezierConfig() = saved; }

    CBezierConfig saved;
    CSuperBase drawing;
};

// The arcs and segments stay within the tolerance of the curve, both ways, on a dense sampling
// of the curve: the curve's points near a piece, every piece near the curve.
TEST_F(CurveToArcsTest, PiecesHoldTheToleranceAgainstTheCurve)
{
    // The distance from each end to its control point for a cubic that follows a quarter circle of
    // radius 50, about 27.61.
    const double k = 0.5522847498 * 50;
    struct Case
    {
        const char* what;
        Definition curve;
        bool asBezier;
        double step;
        int32_t arcs, segments; // arcs -1: more than one; segments -1: at least one
        double tolerance;
    };
    // The expected kinds follow from the shapes. The half ellipse has half axes 52 and 48, so its
    // chord is 104 against a mean diameter of 100, and one arc will not do. The control points of
    // the straight piece all satisfy y = x / 2. The last curve leaves its 40 long chord by only
    // about 0.01 at the middle, so a single segment keeps within 0.03.
    const Case cases[] = {
        {"quarter circle as one Bezier piece", Bezier({50, 0}, {50, k}, {k, 50}, {0, 50}), true, 50, 1, 0, 0.05},
        {"S-shaped Bezier piece", Bezier({0, 0}, {60, 0}, {-20, 40}, {40, 40}), true, 5, -1, 0, 0.05},
        {"Bezier chain of two pieces",
         {3, {{0, 0}, {20, 30}, {40, 30}, {60, 0}, {80, -30}, {100, -30}, {120, 0}}, {}, {}},
         true,
         5,
         -1,
         0,
         0.05},
        // Its inflections turn by less than a degree a step: straight pieces among the arcs.
        {"wavy rational cubic over three spans",
         {3,
          {{0, 0}, {10, 20}, {20, -20}, {30, 20}, {40, -20}, {50, 0}},
          {0, 0, 0, 0, 1, 2, 3, 3, 3, 3},
          {1, 1, 2, 1, 1, 1}},
         false,
         2.5,
         -1,
         -1,
         0.05},
        {"half circle", CirclePieces(30, 2), false, 50, 1, 0, 0.01},
        {"whole circle", CirclePieces(20, 4), false, 50, 1, 0, 0.01},
        // On the mean circle within 5 %, but its chord is longer than that circle's diameter.
        {"half ellipse", CirclePieces(1, 2, 52, 48), false, 5, -1, 0, 0.05},
        {"straight Bezier piece", Bezier({0, 0}, {10, 5}, {20, 10}, {40, 20}), true, 50, 0, 1, 1e-3},
        {"arc of radius 10000 turning less than a degree a step",
         {2, {{0, -20}, {0.02, 0}, {0, 20}}, {0, 0, 0, 1, 1, 1}, {1, std::cos(0.002), 1}},
         false,
         5,
         0,
         1,
         0.03},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A copy, because a chain's knots and weights are filled in below and the table is const.
        Definition curve = c.curve;
        if (curve.knots.empty())
        {
            // A Bezier chain's pieces, one cubic Bezier span each.
            curve.knots = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
            curve.weights.assign(curve.points.size(), 1.0);
        }
        GetBezierConfig().LengthStep = c.step;
        CBdd* entity = c.asBezier ? static_cast<CBdd*>(NewBezier(curve)) : curve.NewEntity();
        // The drawing keeps the entities of the earlier cases too; the returned list holds the
        // pieces of this curve only, which is why it is measured and not the drawing.
        drawing.AddEntity(entity);
        CListe* list = Nurbs2Circles(&drawing, entity);
        ASSERT_NE(list, nullptr);
        const Pieces m = Measure(*list, curve.Dense(4000));
        EXPECT_TRUE(m.wellFormed);
        if (c.arcs >= 0)
        {
            EXPECT_EQ(m.arcs, c.arcs);
        }
        else
        {
            EXPECT_GT(m.arcs, 1);
        }
        if (c.segments >= 0)
        {
            EXPECT_EQ(m.segments, c.segments);
        }
        else
        {
            EXPECT_GT(m.segments, 0);
        }
        EXPECT_LE(m.curveToPieces, c.tolerance);
        EXPECT_LE(m.piecesToCurve, c.tolerance);
        // The pieces are also held by the drawing, which is their owner, so the list is emptied
        // before it is deleted.
        list->RemoveAll();
        delete list;
    }
}

TEST_F(CurveToArcsTest, SingleArcSegmentAndMixedResults)
{
    // One result object serves the calls below. The exact sizes expected after each also show that
    // a call replaces what the one before left.
    ArcFitResult result;
    {
        SCOPED_TRACE("quarter circle, default settings: one arc of the mean radius through the ends");
        const double k = 0.5522847498 * 50;
        const CJovPoint quarter[4] = {{50, 0}, {50, static_cast<float>(k)}, {static_cast<float>(k), 50}, {0, 50}};
        GetArcFitParameters() = ArcFitParameters();
        ASSERT_EQ(BezierSegmentToArcs(quarter, result), 1);
        ASSERT_EQ(result.arcs.size(), 1u);
        EXPECT_TRUE(result.pieces.empty());
        const FittedArc& arc = result.arcs[0];
        // The step arcs' radii vary with the piece's curvature (about 49 to 51).
        EXPECT_NEAR(arc.radius, 50, 0.1);
        // The remainder accepts a start angle just below 2 pi as well as one just above 0; both
        // mean the positive x axis.
        EXPECT_NEAR(std::remainder(arc.start, 2 * M_PI), 0, 2e-3);
        EXPECT_NEAR(arc.end - arc.start, M_PI / 2, 2e-3);
        // With no radius error allowed the four step arcs stay; a step of 0 gives four steps.
        GetArcFitParameters().radiusError = 0;
        GetArcFitParameters().stepLength = 0;
        ASSERT_EQ(BezierSegmentToArcs(quarter, result), 1);
        EXPECT_EQ(result.arcs.size(), 4u);
        for (const FittedArc& a : result.arcs)
            EXPECT_GT(a.end, a.start);
    }
    {
        SCOPED_TRACE("a corner keeps its straight pieces and the arc across it");
        const CJovPoint corner[3] = {{0, 0}, {100, 0}, {100, 100}};
        // Degree 1 with three points needs five knots; the corner (100, 0) is reached at parameter
        // 1.
        const double knots[5] = {0, 0, 1, 2, 2};
        const double weights[3] = {1, 1, 1};
        GetArcFitParameters() = ArcFitParameters();
        ASSERT_EQ(NurbsToArcs(1, 3, corner, 3, weights, 5, knots, result), 1);
        // Each straight step puts its two end points into pieces, so eight entries stand for four
        // steps.
        EXPECT_EQ(result.pieces.size(), 8u); // four straight steps
        EXPECT_EQ(result.arcs.size(), 1u);
    }
    {
        SCOPED_TRACE("a step far below the curve's length is bounded");
        const CJovPoint line[4] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
        GetArcFitParameters().stepLength = 1e-9;
        ASSERT_EQ(BezierSegmentToArcs(line, result), 1);
        EXPECT_EQ(result.pieces.size(), 2u);
    }
    // Puts the process-wide parameters back to their defaults for the calls below and for later
    // tests.
    GetArcFitParameters() = ArcFitParameters();
    const CJovPoint p[2] = {{0, 0}, {1, 0}};
    // The knots fall from 1 to 0.5, so there is no valid span order.
    const double badKnots[4] = {0, 1, 0.5, 1};
    const double weights[2] = {1, 1};
    EXPECT_EQ(NurbsToArcs(1, 2, p, 2, weights, 4, badKnots, result), 0);
    EXPECT_EQ(NurbsToArcs(1, 2, p, 1, weights, 4, badKnots, result), 0);
    // The straight line above left two entries in pieces; a refusal must not leave them to be
    // taken for its own result.
    EXPECT_TRUE(result.arcs.empty() && result.pieces.empty());
    EXPECT_DOUBLE_EQ(AngleOfVector2Pi(1, 0), 0);
    EXPECT_DOUBLE_EQ(AngleOfVector2Pi(0, 1), M_PI / 2);
    EXPECT_DOUBLE_EQ(AngleOfVector2Pi(-1, 0), M_PI);
    // The range is 0 to 2 pi, so directions below the x axis give 3 pi / 2 here and not -pi / 2.
    // The length of the vector does not matter.
    EXPECT_DOUBLE_EQ(AngleOfVector2Pi(0, -2), 3 * M_PI / 2);
    EXPECT_NEAR(AngleOfVector2Pi(-1, -1), 5 * M_PI / 4, 1e-12);
}

// The new pieces live in the drawing with the curve's attributes and associations; the curve is
// erased there, its listeners told.
TEST_F(CurveToArcsTest, TheDrawingHoldsThePiecesAndTheCurveIsErased)
{
    ErasedRecorder listener;
    drawing.AddListener(&listener);
    auto* target = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 1, 1, 1, 0, 0);
    drawing.AddEntity(target);
    CListAsso associations;
    // The target is an entity of the same drawing, so the pieces can be checked for pointing to
    // that very object.
    associations.Add(2, target);
    auto* curve = NewBezier(Bezier({0, 0}, {60, 0}, {-20, 40}, {40, 40}));
    curve->SetAssoList(associations);
    // Selected beforehand, so that the check for a cleared selection below proves something.
    curve->SetSelected(1);
    drawing.AddEntity(curve);
    GetBezierConfig().LengthStep = 10;

    CListe* list = Nurbs2Circles(&drawing, curve);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetCount(), 1);
    // Erasing only marks the curve: it keeps its place and is still counted. The target has key 1
    // and the curve key 2, so the pieces start at key 3.
    EXPECT_EQ(drawing.GetCount(), 2 + list->GetCount());
    for (int32_t key = 1; key <= list->GetCount(); ++key)
    {
        CBdd* e = list->GetEntityAt(key);
        EXPECT_EQ(e, drawing.GetEntityAt(2 + key));
        EXPECT_EQ(e->GetOwner(), &drawing);
        EXPECT_EQ(e->GetLayer(), 3);
        EXPECT_EQ(e->GetLineType(), 6);
        EXPECT_EQ(e->GetGroup(), 5);
        ASSERT_EQ(e->GetAssoList().GetCount(), 1);
        EXPECT_EQ(e->GetAssoList().GetTargetAt(1), target);
    }
    EXPECT_TRUE(curve->IsErased());
    EXPECT_TRUE(curve->IsHidden());
    EXPECT_FALSE(curve->IsSelected());
    // Exactly one report, for the curve; neither the target nor the new pieces may appear.
    EXPECT_EQ(listener.erased, std::vector<CBdd*>{curve});
    list->RemoveAll();
    delete list;

    // A NURBS curve shorter than 0.5 is one segment between the ends of its polyline.
    Definition tiny{2, {{0, 0}, {0.2, 0.1}, {0.4, 0}}, {0, 0, 0, 1, 1, 1}, {1, 1, 1}};
    CBddNurbs* small = tiny.NewEntity();
    drawing.AddEntity(small);
    list = Nurbs2Circles(&drawing, small);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 1);
    const CBdd* segment = list->GetEntityAt(1);
    EXPECT_EQ(segment->GetType(), 1);
    EXPECT_NEAR(segment->GetX(), 0.2f, 1e-6f);
    EXPECT_NEAR(segment->GetY(), 0, 1e-6f);
    EXPECT_NEAR(segment->GetRadius(), 0.2f, 1e-6f);
    list->RemoveAll();
    delete list;

    // A chain without pieces gives an empty list and is erased all the same.
    auto* empty = new CBddBezier(CBezierCurve(), 0, CListAsso(), 1, 1, 1);
    drawing.AddEntity(empty);
    list = Nurbs2Circles(&drawing, empty);
    // An empty list means converted with nothing to show, while null is the answer for a refused
    // curve, which stays in the drawing.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_TRUE(empty->IsErased());
    delete list;
    // The listener is local and the drawing belongs to the fixture and outlives it, so it must be
    // taken off before the test returns.
    drawing.RemoveListener(&listener);
}

TEST_F(CurveToArcsTest, RefusedCurvesStayAsTheyAre)
{
    TestSupport::TraceFile trace;
    auto* segment = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 1, 1, 1, 0, 0);
    drawing.AddEntity(segment);
    // Knots that go down: the curve cannot be evaluated.
    auto* broken = new CBddNurbs(2, {{0, 0}, {1, 1}, {2, 0}}, {0, 0, 0, 1, 0.5, 1}, {1, 1, 1}, 0, CListAsso(), 1, 1, 1);
    drawing.AddEntity(broken);
    // The order of these four calls fixes the numbers at the start of the trace lines checked
    // below. Each refusal writes one line.
    EXPECT_EQ(Nurbs2Circles(nullptr, segment), nullptr);
    EXPECT_EQ(Nurbs2Circles(&drawing, nullptr), nullptr);
    EXPECT_EQ(Nurbs2Circles(&drawing, segment), nullptr);
    EXPECT_EQ(Nurbs2Circles(&drawing, broken), nullptr);
    EXPECT_FALSE(segment->IsErased());
    EXPECT_FALSE(broken->IsErased());
    EXPECT_EQ(drawing.GetCount(), 2);
    const std::vector<std::string> lines = trace.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "1: Dans Nurbs2Circles pSB est nul");
    EXPECT_EQ(lines[1], "2: Dans  Nurbs2Circles pEntiteBezier est nul ");
    EXPECT_EQ(lines[2], "3: Dans  Nurbs2Circles pEntiteNurb  n'est pas un CBddNurbs");
    // Only the beginning is compared; the text after the colon is left open and printed if the
    // check fails.
    EXPECT_EQ(lines[3].rfind("4: NURBS curve not turned into arcs: ", 0), 0u) << lines[3];
}

// The list conversion takes the Bezier chains and NURBS curves of the list, the drawing itself
// here, and leaves the rest.
TEST_F(CurveToArcsTest, ListConversionTakesOnlyLiveCurves)
{
    const double k = 0.5522847498 * 50;
    auto* segment = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 1, 1, 1, 0, 0);
    auto* bezier = NewBezier(Bezier({50, 0}, {50, k}, {k, 50}, {0, 50}));
    auto* nurbs = CirclePieces(20, 2).NewEntity();
    auto* gone = NewBezier(Bezier({0, 0}, {1, 1}, {2, 1}, {3, 0}));
    for (CBdd* e :
         {static_cast<CBdd*>(segment), static_cast<CBdd*>(bezier), static_cast<CBdd*>(nurbs), static_cast<CBdd*>(gone)})
        drawing.AddEntity(e);
    // Erased before the conversion and therefore to be skipped. It is the fourth entity, so had it
    // been converted the count below would be above 6.
    gone->SetErased(1, 0);
    CEG engine;
    TestSupport::RecordingDC dc;
    // The drawing is both the place for the new pieces and the list to convert, so the list grows
    // during the call.
    EXPECT_TRUE(GestBddCurvesToArcs(&drawing, &drawing, &dc, &engine));
    EXPECT_TRUE(bezier->IsErased());
    EXPECT_TRUE(nurbs->IsErased());
    EXPECT_FALSE(segment->IsErased());
    EXPECT_EQ(drawing.GetCount(), 6); // one arc for each converted curve
    for (int32_t key = 5; key <= 6; ++key)
        EXPECT_EQ(drawing.GetEntityAt(key)->GetType(), 5);

    CListe onlySegments;
    // The list only refers to a segment that the drawing holds, and is emptied again before it
    // goes out of scope.
    onlySegments.AddReference(segment);
    // False also stands for a valid call that found no curve to convert; the segment is left alone
    // and neither a device context nor an engine is given.
    EXPECT_FALSE(GestBddCurvesToArcs(&drawing, &onlySegments, nullptr, nullptr));
    EXPECT_FALSE(GestBddCurvesToArcs(nullptr, &onlySegments, nullptr, nullptr));
    EXPECT_FALSE(GestBddCurvesToArcs(&drawing, nullptr, nullptr, nullptr));
    onlySegments.RemoveAll();
}

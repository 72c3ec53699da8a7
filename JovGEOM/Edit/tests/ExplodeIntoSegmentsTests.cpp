// The chords of ellipses and arcs (on their curve, their counts, the hand-over of partners) and
// the hatch lines (against shapely's intersection of the same lines with the boundary).
#include <Compound/CBddHachure.h>
#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Edit/ExplodeIntoSegments.h>
#include <Geometry/MathFunctions.h>
#include <Database/Associations.h>
#include <TestSupport/TraceFile.h>

#include "HatchOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Expected points are computed in double from degrees, so the tolerances below only have to absorb
// the single precision of the entities.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

struct Ends
{
    double x1, y1, x2, y2;
};

// A segment entity stores its middle, angle and half length, so its ends have to be rebuilt.
// GetRadius gives the half length: a segment from (0, 0) to (100, 0) has middle (50, 0) and radius
// 50. The order of the two ends matters, since the chain check needs to know where a chord starts.
Ends EndsOf(CBdd* e)
{
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(e->GetX(), e->GetY(), e->GetAngle(), e->GetRadius(), &x1, &y1, &x2, &y2);
    return {x1, y1, x2, y2};
}

// Reads the base in its own order, numbered from 1, because the tests match the k-th entity with
// the k-th expected chord or line. An entity of another type is reported but still converted, so
// the callers' count checks see every entity.
std::vector<Ends> Segments(CSuperBase& base)
{
    std::vector<Ends> out;
    for (int32_t k = 1; k <= base.GetCount(); ++k)
    {
        CBdd* e = base.GetEntityAt(k);
        EXPECT_EQ(e->GetType(), 1);
        out.push_back(EndsOf(e));
    }
    return out;
}

// The chain of chords from the first point: each starts where the one before ended.
void ExpectChain(const std::vector<Ends>& chords)
{
    // Zero or one chord passes without a comparison, so callers assert the count first.
    for (size_t i = 1; i < chords.size(); ++i)
    {
        EXPECT_NEAR(chords[i].x1, chords[i - 1].x2, 1e-3) << i;
        EXPECT_NEAR(chords[i].y1, chords[i - 1].y2, 1e-3) << i;
    }
}

// Builds the ellipse that the tests will explode: centre (10, 20), tilt 30 degrees, half axes 50
// and 0.4 * 50 = 20, layer 3, group 5. The expectations below repeat these numbers, so both must
// change together.
std::unique_ptr<CBddEllipse> ExplodedEllipse(float sweep, float start)
{
    return std::make_unique<CBddEllipse>(sweep, start, 0.4f, 10.0f, 20.0f, 30.0f, 50.0f, 0, CListAsso(), 3,
                                         LineTypes::Crease, 5);
}
} // namespace

TEST(ExplodeIntoSegments, EllipseChordsLieOnTheEllipseAndFollowTheSweep)
{
    // For an ellipse n is the count for a full turn: an arc gets its share of it by the size of
    // the sweep, whatever its sign, and at least one chord. With n = 80, a sweep of 90 or -90
    // gives 80 * 90 / 360 = 20, while a sweep of 2 would give 0.44 and still gets 1.
    struct Case
    {
        float sweep;
        float start;
        int32_t n;
        size_t chords;
    };
    const Case cases[] = {
        {360, 30, 80, 80}, {90, 60, 80, 20}, {2, 45, 80, 1}, {-90, 100, 80, 20}, {360, 30, 7, 7}, {180, 0, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sweep << " from " << c.start << ", n " << c.n);
        auto ellipse = ExplodedEllipse(c.sweep, c.start);
        CSuperBase out;
        ASSERT_EQ(EclatEllipse(ellipse.get(), &out, c.n, 1), 1);
        const std::vector<Ends> chords = Segments(out);
        ASSERT_EQ(chords.size(), c.chords);
        ExpectChain(chords);
        const double r = 30 * kDegree;
        const double a = 50;
        const double b = 20;
        const auto expectOnEllipse = [&](double x, double y, double p) {
            // Turns the point back by the tilt about the centre: u runs along the long axis and v
            // along the short one, where the ellipse has its plain equation.
            const double u = (x - 10) * std::cos(r) + (y - 20) * std::sin(r);
            const double v = -(x - 10) * std::sin(r) + (y - 20) * std::cos(r);
            EXPECT_NEAR(u * u / (a * a) + v * v / (b * b), 1.0, 1e-4);
            // At its parameter: the chords walk the sweep's way from the start.
            EXPECT_NEAR(u, a * std::cos(p), 1e-3);
            EXPECT_NEAR(v, b * std::sin(p), 1e-3);
        };
        // The start angle includes the tilt, the parameter does not. A start of 30 is therefore
        // parameter 0, the end of the long axis, at (10 + 50 cos 30, 20 + 50 sin 30) = (53.30,
        // 45).
        const double p0 = (c.start - 30) * kDegree;
        // Divides by the chords really made, not by n, so that they cover the whole sweep: 90
        // degrees in 20 chords is 4.5 each, and the single chord of the 2 degree case spans all 2.
        // A negative sweep gives a negative step and walks backwards.
        const double step = c.sweep * kDegree / static_cast<double>(c.chords);
        for (size_t i = 0; i < chords.size(); ++i)
        {
            expectOnEllipse(chords[i].x1, chords[i].y1, p0 + static_cast<double>(i) * step);
            expectOnEllipse(chords[i].x2, chords[i].y2, p0 + static_cast<double>(i + 1) * step);
        }
        // The chord takes the ellipse's attributes.
        CBdd* first = out.GetEntityAt(1);
        EXPECT_EQ(first->GetLayer(), 3);
        EXPECT_EQ(first->GetLineType(), LineTypes::Crease);
        EXPECT_EQ(first->GetGroup(), 5);
        EXPECT_EQ(first->IsHidden(), 0);
        // Only a full turn closes on itself: the last chord has to end where the first began.
        if (c.sweep == 360)
        {
            EXPECT_NEAR(chords.back().x2, chords.front().x1, 1e-3);
            EXPECT_NEAR(chords.back().y2, chords.front().y1, 1e-3);
        }
    }
}

TEST(ExplodeIntoSegments, ArcChordsAreTheCountGivenWhateverTheSweep)
{
    // Unlike the ellipse, an arc is cut into exactly n chords for any sweep: 90 degrees with n =
    // 80 gives 80 chords here against 20 there. The sweep of -120 in 12 goes from 200 down to 80
    // in steps of -10, and the full turn in one chord starts and ends at the same point.
    struct Case
    {
        float start;
        float sweep;
        int32_t n;
    };
    const Case cases[] = {{0, 360, 80}, {30, 90, 80}, {10, 2, 80}, {200, -120, 12}, {45, 360, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.sweep << ", n " << c.n);
        CBddArc arc(-5, 7, c.start, 40, 0, CListAsso(), 2, LineTypes::Cut, 1, 0, 0, c.sweep);
        CSuperBase out;
        ASSERT_EQ(EclatCercle(&arc, &out, c.n, 1), 1);
        const std::vector<Ends> chords = Segments(out);
        ASSERT_EQ(chords.size(), static_cast<size_t>(c.n));
        ExpectChain(chords);
        const double step = c.sweep / static_cast<double>(c.n);
        for (size_t i = 0; i < chords.size(); ++i)
        {
            // Chord i ends at step i + 1. Checking the ends is enough for the later starts too,
            // because the chain check ties each start to the end before it.
            const double a = (c.start + static_cast<double>(i + 1) * step) * kDegree;
            EXPECT_NEAR(std::hypot(chords[i].x2 + 5, chords[i].y2 - 7), 40, 1e-4);
            EXPECT_NEAR(chords[i].x2, -5 + 40 * std::cos(a), 1e-3) << i;
            EXPECT_NEAR(chords[i].y2, 7 + 40 * std::sin(a), 1e-3) << i;
        }
        EXPECT_NEAR(chords.front().x1, -5 + 40 * std::cos(c.start * kDegree), 1e-3);
    }
}

// Counts and sweeps that would give no chord (or divide by zero) are refused: nothing made.
TEST(ExplodeIntoSegments, CurvesThatGiveNoChordAreRefused)
{
    struct Case
    {
        const char* what;
        float sweep;
        int32_t n;
    };
    // The not-a-number sweep has its own row because NaN compares unequal to everything, zero
    // included: a plain test for a zero sweep would let it through.
    const Case cases[] = {{"no chord", 90, 0},
                          {"negative count", 90, -3},
                          {"no sweep", 0, 80},
                          {"sweep not a number", std::nanf(""), 80}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto ellipse = ExplodedEllipse(c.sweep, 0);
        CBddArc arc(0, 0, 0, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, c.sweep);
        CSuperBase out;
        EXPECT_EQ(EclatEllipse(ellipse.get(), &out, c.n, 1), 0);
        EXPECT_EQ(EclatCercle(&arc, &out, c.n, 1), 0);
        // Both workers were given the same base, so one count shows that neither left a piece
        // behind when it refused.
        EXPECT_EQ(out.GetCount(), 0);
    }
    // A worker given an entity of another kind makes nothing.
    CBddPoint point;
    CSuperBase out;
    EXPECT_EQ(EclatEllipse(&point, &out, 80, 1), 0);
    EXPECT_EQ(EclatCercle(&point, &out, 80, 1), 0);
    EXPECT_EQ(EclatHachure(&point, &out, 1.0f, 1), 0);
    EXPECT_EQ(out.GetCount(), 0);
}

// A partner the curve links with kind 2 or 4 is linked with every chord and let go by the curve;
// every chord lists the curve's partners with the curve's kinds. An erased partner gets no link.
TEST(ExplodeIntoSegments, PartnersMoveToTheChords)
{
    for (const bool ellipse : {true, false})
    {
        // The last argument of the workers decides whether the partners' side of the links is
        // changed; the links listed by the chords are the same either way.
        for (const int32_t handOver : {1, 0})
        {
            SCOPED_TRACE(testing::Message() << (ellipse ? "ellipse" : "arc") << ", hand-over " << handOver);
            std::unique_ptr<CBdd> curve;
            if (ellipse)
                curve = ExplodedEllipse(90, 0);
            else
                curve = std::make_unique<CBddArc>(0, 0, 0, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, 90.0f);
            CBddPoint live;
            CBddPoint erased;
            CBddPoint other;
            // The arguments are target, kind, holder: this adds (2, live) to the curve's list, and
            // the next line adds (1, curve) to the partner's. The curve ends with kinds 2, 4 and
            // 3, in that order, which is the order looked for in each chord.
            GestBddAddAssociation(&live, 2, curve.get());
            GestBddAddAssociation(curve.get(), 1, &live);
            GestBddAddAssociation(&erased, 4, curve.get());
            GestBddAddAssociation(curve.get(), 1, &erased);
            // Erased only after it was linked, so the curve still lists it when it is exploded.
            erased.SetErased(1, 0);
            // Kind 3 and no link back: this partner must come out with an empty list.
            GestBddAddAssociation(&other, 3, curve.get());
            CSuperBase out;
            ASSERT_EQ((ellipse ? EclatEllipse : EclatCercle)(curve.get(), &out, 8, handOver), 1);
            const int32_t chords = out.GetCount();
            // The same n of 8 gives the quarter ellipse 8 * 90 / 360 = 2 chords and the arc all 8.
            ASSERT_EQ(chords, ellipse ? 2 : 8);
            for (int32_t k = 1; k <= chords; ++k)
            {
                // The chord also lists the erased partner with kind 4, though that partner gets no
                // link in return.
                CListAsso& list = out.GetEntityAt(k)->GetAssoList();
                ASSERT_EQ(list.GetCount(), 3);
                EXPECT_EQ(list.GetKindAt(1), 2);
                EXPECT_EQ(list.GetTargetAt(1), &live);
                EXPECT_EQ(list.GetKindAt(2), 4);
                EXPECT_EQ(list.GetKindAt(3), 3);
            }
            CListAsso& partner = live.GetAssoList();
            if (handOver)
            {
                // A cut tie stays in the list as an entry of kind 0 instead of being removed, so
                // the chords follow from position 2: 3 entries for the ellipse, 9 for the arc.
                ASSERT_EQ(partner.GetCount(), 1 + chords);
                EXPECT_EQ(partner.GetKindAt(1), 0); // the tie with the curve is cut
                EXPECT_EQ(partner.GetTargetAt(1), curve.get());
                for (int32_t k = 1; k <= chords; ++k)
                {
                    EXPECT_EQ(partner.GetKindAt(1 + k), 1);
                    EXPECT_EQ(partner.GetTargetAt(1 + k), out.GetEntityAt(k));
                }
                EXPECT_EQ(curve->GetAssoList().GetKindAt(1), 0);
            }
            else
            {
                // Without hand-over the tie between curve and partner is intact on both sides, and
                // the partner does not know the chords that list it.
                ASSERT_EQ(partner.GetCount(), 1);
                EXPECT_EQ(partner.GetKindAt(1), 1);
                EXPECT_EQ(curve->GetAssoList().GetKindAt(1), 2);
            }
            EXPECT_EQ(erased.GetAssoList().GetCount(), 1);
            EXPECT_EQ(other.GetAssoList().GetCount(), 0);
        }
    }
}

TEST(ExplodeIntoSegments, MissingArgumentsWriteTheirTraceLines)
{
    TestSupport::TraceFile trace;
    CBddArc arc;
    CSuperBase out;
    EXPECT_EQ(EclatEllipse(&arc, nullptr, 80, 1), 0);
    EXPECT_EQ(EclatEllipse(nullptr, &out, 80, 1), 0);
    // With both arguments missing only the base is reported: it is checked before the entity, and
    // the first failure ends the call.
    EXPECT_EQ(EclatCercle(nullptr, nullptr, 80, 1), 0);
    EXPECT_EQ(EclatCercle(nullptr, &out, 80, 1), 0);
    EXPECT_EQ(EclatHachure(&arc, nullptr, 1.0f, 1), 0);
    EXPECT_EQ(EclatHachure(nullptr, &out, 1.0f, 1), 0);
    // Compares the whole trace, so an extra line fails as well as a missing one. The numbers count
    // the lines of the trace, and the space at the end of each text is part of it.
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans EclatEllipse pSB est nul ", "2: Dans EclatEllipse pEntite est nul ",
                                        "3: Dans EclatCercle pSB est nul ", "4: Dans EclatCercle pEntite est nul ",
                                        "5: Dans EclatHachure pSB est nul ", "6: Dans EclatHachure pEntite est nul "}));
}

namespace
{
// A closed polyline of segments tied to a hatch both ways (kind 1 from the hatch, 3 back).
struct HatchedOutline
{
    // The hatch's list points to the pieces without owning them. Members are destroyed in reverse
    // order, so declaring the pieces first lets the hatch go before them.
    std::vector<std::unique_ptr<CBddSeg>> pieces;
    std::unique_ptr<CBddHachure> hatch;

    HatchedOutline(const std::vector<std::pair<float, float>>& corners, int32_t style, float spacing, float angle)
    {
        CListAsso list;
        for (size_t i = 0; i < corners.size(); ++i)
        {
            const auto [x1, y1] = corners[i];
            // The modulo joins the last corner to the first, so callers must not repeat the first
            // corner: for a square, i = 3 runs from (0, side) back to (0, 0).
            const auto [x2, y2] = corners[(i + 1) % corners.size()];
            float a = 0.0f;
            float length = 0.0f;
            GetSegmentAngleLength(x1, y1, x2, y2, &a, &length);
            pieces.push_back(std::make_unique<CBddSeg>((x1 + x2) / 2, (y1 + y2) / 2, a, length / 2, 0, CListAsso(), 0,
                                                       LineTypes::Cut, 0, -1, -1));
            list.Add(1, pieces.back().get());
        }
        hatch = std::make_unique<CBddHachure>(style, spacing, angle, 0.0f, 0.0f, 0.0f, 0.0f, 0, list, 4,
                                              LineTypes::Dimension, 2);
        // The links back need the hatch's address, so they can only be added once it is built.
        for (auto& piece : pieces)
            GestBddAddAssociation(hatch.get(), 3, piece.get());
    }
};

std::vector<std::pair<float, float>> Square(float side) { return {{0, 0}, {side, 0}, {side, side}, {0, side}}; }
} // namespace

// Angle 0: the lines run along x, line k at y = side - k * step counted from the top (the frame's
// across coordinate is -y).
TEST(ExplodeIntoSegments, HatchLinesOfASquare)
{
    struct Case
    {
        int32_t style;
        float pixel;
        std::vector<int32_t> lines;
    };
    // With a spacing of 5 the step is 2 * 5 * pixel, so at pixel 1 a side of 100 has its lines at
    // y = 90 down to 10, the edges at 100 and 0 getting none. Styles 2 and 4 leave out every third
    // line: 3, 6 and 9.
    const Case cases[] = {
        {1, 1.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {2, 1.0f, {1, 2, 4, 5, 7, 8}},
        {4, 1.0f, {1, 2, 4, 5, 7, 8}},
        // Zoomed in twice: twice the lines at half the distance.
        {1, 0.5f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", pixel " << c.pixel);
        HatchedOutline o(Square(100), c.style, 5, 0);
        CSuperBase out;
        ASSERT_EQ(EclatHachure(o.hatch.get(), &out, c.pixel, 1), 1);
        const std::vector<Ends> segments = Segments(out);
        ASSERT_EQ(segments.size(), c.lines.size());
        const double step = 10.0 * c.pixel;
        for (size_t i = 0; i < segments.size(); ++i)
        {
            const Ends& e = segments[i];
            EXPECT_NEAR(e.y1, 100 - c.lines[i] * step, 1e-4) << i;
            EXPECT_NEAR(e.y2, e.y1, 1e-4);
            // The direction in which a line is drawn is left open, hence the smaller and the
            // larger x.
            EXPECT_NEAR(std::min(e.x1, e.x2), 0, 1e-4);
            EXPECT_NEAR(std::max(e.x1, e.x2), 100, 1e-4);
        }
        CBdd* first = out.GetEntityAt(1);
        // Hatch lines start without associations, whereas the chords of a curve list its partners.
        EXPECT_EQ(first->GetAssoList().GetCount(), 0);
        EXPECT_EQ(first->GetLayer(), 4);
        EXPECT_EQ(first->GetLineType(), LineTypes::Dimension);
        EXPECT_EQ(first->GetGroup(), 2);
        // The ties with the boundary are cut on both sides.
        CListAsso& hatchList = o.hatch->GetAssoList();
        for (int32_t k = 1; k <= hatchList.GetCount(); ++k)
            EXPECT_EQ(hatchList.GetKindAt(k), 0);
        EXPECT_EQ(o.pieces[0]->GetAssoList().GetKindAt(1), 0);
    }
}

// A hatch narrower than one line distance, or than two (its only line lying on its edge), gives
// nothing and keeps its ties.
TEST(ExplodeIntoSegments, HatchThatGivesNoLineIsRefused)
{
    // The step is 10 here, so 9 is below one step and 15 lies between one and two. Hand-over is
    // asked for, yet kinds 1 and 3 must survive: ties are cut only when lines were made.
    for (const float side : {9.0f, 15.0f})
    {
        SCOPED_TRACE(side);
        HatchedOutline o(Square(side), 1, 5, 0);
        CSuperBase out;
        EXPECT_EQ(EclatHachure(o.hatch.get(), &out, 1.0f, 1), 0);
        EXPECT_EQ(out.GetCount(), 0);
        EXPECT_EQ(o.hatch->GetAssoList().GetKindAt(1), 1);
        EXPECT_EQ(o.pieces[0]->GetAssoList().GetKindAt(1), 3);
    }
}

// A comb of 400 teeth: every line crosses the boundary 800 times, more than a fixed list of
// crossings would hold.
TEST(ExplodeIntoSegments, HatchLineCrossingTheBoundaryManyTimes)
{
    std::vector<std::pair<float, float>> corners{{0, 0}, {800, 0}};
    // Walks the teeth from right to left, going on from the corner (800, 0). Tooth t fills x from
    // 2t + 1 to 2t + 2 and y from 10 to 100, so the last one is 799 to 800 and comes first. The
    // final corner (0, 10) is closed to (0, 0) by the outline.
    for (int32_t t = 400; t-- > 0;)
    {
        corners.push_back({2.0f * t + 2, 100});
        corners.push_back({2.0f * t + 1, 100});
        corners.push_back({2.0f * t + 1, 10});
        corners.push_back({2.0f * t, 10});
    }
    HatchedOutline o(corners, 1, 5, 0);
    CSuperBase out;
    ASSERT_EQ(EclatHachure(o.hatch.get(), &out, 1.0f, 0), 1);
    // Keyed by y in rounded hundredths, so that rounding noise in the ends does not split one line
    // into several: y = 90 becomes 9000.
    std::map<long, int32_t> perLine;
    for (const Ends& e : Segments(out))
        ++perLine[std::lround(e.y1 * 100)];
    // The lines above the comb's base cross each tooth once: 400 segments on each.
    int32_t combLines = 0;
    for (const auto& [y, count] : perLine)
        if (y > 1000)
        {
            EXPECT_EQ(count, 400) << y;
            ++combLines;
        }
    EXPECT_EQ(combLines, 9);
}

// The segments of a hatch against shapely's intersection of the same lines with the boundary
// polygon (the hatch's own oracle script, given the lines the explosion drew).
TEST(ExplodeIntoSegments, HatchLinesMatchShapelyIntersection)
{
    // The outline is concave, so a line can cross it more than twice and fall into several
    // segments.
    const std::vector<std::pair<float, float>> star{{0, 0},   {60, 10},  {100, -20}, {90, 40}, {130, 80},
                                                    {70, 75}, {40, 120}, {30, 60},   {-20, 40}};
    struct Case
    {
        int32_t style;
        float angle;
        float pixel;
    };
    const Case cases[] = {{1, 0, 0.5f}, {1, 30, 0.37f}, {2, 100, 0.29f}, {4, 135, 0.6f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", angle " << c.angle);
        HatchedOutline o(star, c.style, 2.0f, c.angle);
        CSuperBase out;
        ASSERT_EQ(EclatHachure(o.hatch.get(), &out, c.pixel, 1), 1);
        std::vector<HatchChord> got;
        for (const Ends& e : Segments(out))
            got.push_back({e.x1, e.y1, e.x2, e.y2});
        // Scaled to length one, so that v below is a true distance across the lines and can be
        // compared with a fixed tolerance.
        const double norm = std::hypot(o.hatch->GetSine(), o.hatch->GetCosine());
        const double s = o.hatch->GetSine() / norm;
        const double k = o.hatch->GetCosine() / norm;
        std::vector<double> lines;
        for (const HatchChord& e : got)
        {
            // Every point of a line has the same v; at angle 0 it is -y. Only the last value is
            // compared, which relies on the explosion giving all segments of one line in a row.
            const double v = e.x1 * s - e.y1 * k;
            if (lines.empty() || std::fabs(lines.back() - v) > 1e-3)
                lines.push_back(v);
        }
        ASSERT_GT(lines.size(), 20u);

        std::vector<HatchChord> expected;
        std::string failure;
        // The oracle cuts just the lines that were drawn, so this test judges where they are cut;
        // their positions are covered by the square. If shapely cannot run the test fails, it is
        // not skipped.
        ASSERT_TRUE(ShapelyHatchChords(*o.hatch, lines, expected, failure)) << "shapely did not run: " << failure;
        // Has to stop the test on a difference, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(got.size(), expected.size());
        // The two sources may list their segments in different orders, so both are put in the same
        // one before they are compared pair by pair.
        OrderHatchChords(got, 100);
        OrderHatchChords(expected, 100);
        // The segments keep their ends in single precision.
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_NEAR(got[i].x1, expected[i].x1, 2e-3) << i;
            EXPECT_NEAR(got[i].y1, expected[i].y1, 2e-3) << i;
            EXPECT_NEAR(got[i].x2, expected[i].x2, 2e-3) << i;
            EXPECT_NEAR(got[i].y2, expected[i].y2, 2e-3) << i;
        }
    }
}

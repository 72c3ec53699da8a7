/*
 * Checks the chain of cubic segments, CBezierCurve, through its public calls: building and
 * editing, nodes, handles and polyline, drawing, transformations, comparison and point tests. Many
 * cases start from ThreeSegmentChain; they compare bit for bit with SameBits where the arithmetic
 * is exact and within a tolerance where it rounds. The number of chords in a polyline comes from a
 * process-wide setting, so tests that depend on it hold a ScopedDefinition. That object must exist
 * before the polyline or point test is called, and it puts the default settings back when it goes.
 */
#include "BezierFixtures.h"

#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// A chain that is a straight line from (x, y), length long, at direction degrees: one segment
// with its handles at the thirds.
CBezierCurve StraightChain(float x, float y, float direction, float length)
{
    // Handles at one and two thirds make the cubic run at an even speed: with start 0 and length
    // 30 they sit at 10 and 20, and the point at t is 30 t. The chords are then equally long and
    // all lie on the line.
    const float dx = CosDegF(direction) * length;
    const float dy = SinDegF(direction) * length;
    CBezierCurve chain;
    chain.AddSegment(x, y, x + dx, y + dy, x + dx / 3.0f, y + dy / 3.0f, x + 2.0f * dx / 3.0f, y + 2.0f * dy / 3.0f);
    return chain;
}

// The point of the exact cubic at t, in double.
CJovPoint OnCurve(const CBezier& s, double t)
{
    // The four weights are the Bernstein polynomials and sum to 1; at t = 0.5 they are 1/8, 3/8,
    // 3/8 and 1/8. Summing in double and rounding once at the end keeps the result independent of
    // the midpoint subdivision that makes the polyline.
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
    return CJovPoint(static_cast<float>(a * s.GetStart().GetX() + b * s.GetControl1().GetX() +
                                        c * s.GetControl2().GetX() + d * s.GetEnd().GetX()),
                     static_cast<float>(a * s.GetStart().GetY() + b * s.GetControl1().GetY() +
                                        c * s.GetControl2().GetY() + d * s.GetEnd().GetY()));
}
} // namespace

TEST(BezierCurve, AnEmptyChainHasNoFormsAndIgnoresEveryChange)
{
    ScopedDefinition settings(6);
    CBezierCurve chain;
    EXPECT_TRUE(chain.GetPolyline().empty());
    EXPECT_TRUE(chain.GetNodes().empty());
    EXPECT_TRUE(chain.GetControlPoints().empty());
    CEG engine;
    engine.SetDeviceSize(100, 100, 100.0f);
    TestSupport::RecordingDC dc;
    chain.Draw(&dc, &engine);
    EXPECT_TRUE(dc.Calls().empty());
    const CJovPoint p(1.0f, 2.0f);
    // With no points to move, a transformation still reports success. A false return is what a
    // null pointer gives, as TransformationsOfTheChain shows.
    EXPECT_TRUE(chain.Translate(&p));
    EXPECT_TRUE(chain.Rotate(&p, 30.0f));
    EXPECT_TRUE(chain.Mirror(p, 30.0f));
    EXPECT_TRUE(chain.ScaleAbout(p, 2.0f));
    EXPECT_TRUE(chain.Scale(2.0f, 3.0f));
    chain.Reverse();
    // Removing from an empty chain returns 0 and leaves the count at 0 instead of taking it below.
    EXPECT_EQ(chain.RemoveFirst(), 0);
    EXPECT_EQ(chain.RemoveLast(), 0);
    EXPECT_EQ(chain.GetCount(), 0);
    EXPECT_FALSE(chain.IsPointOn(p, 1.0f));
    // The marker value shows that a failed lookup does not write to its output argument, so a
    // caller's earlier angle survives a miss.
    float angle = 123.0f;
    EXPECT_FALSE(chain.GetDirectionAtPoint(p, angle));
    EXPECT_EQ(angle, 123.0f);
}

TEST(BezierCurve, ThePolylineHoldsEveryNodeAtItsPlace)
{
    const CBezierCurve chain = ThreeSegmentChain();
    const std::vector<CJovPoint> nodes = chain.GetNodes();
    ASSERT_EQ(nodes.size(), 4u);
    struct Case
    {
        int32_t definition;
        std::size_t points;
        std::size_t step;
    };
    // Each segment gives 2^(Definition - 1) chords and neighbours share a node, so three segments
    // give 3 * 2^(Definition - 1) + 1 points: 3 * 32 + 1 = 97 at 6. The last two cases show the
    // limits: 0 acts like 1, and 30 gives 2048 chords per segment, the number that 12 gives by
    // this rule, which bounds the size of the polyline.
    const Case cases[] = {{1, 4, 1}, {2, 7, 2}, {6, 97, 32}, {0, 4, 1}, {30, 6145, 2048}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.definition);
        ScopedDefinition settings(c.definition);
        const std::vector<CJovPoint> polyline = chain.GetPolyline();
        ASSERT_EQ(polyline.size(), c.points);
        // Node k is point k * step, so at Definition 6 the nodes are points 0, 32, 64 and 96. Bit
        // equality demands that subdivision passes the ends of a segment through unchanged.
        for (std::size_t k = 0; k < nodes.size(); ++k)
            EXPECT_TRUE(SameBits(polyline[k * c.step], nodes[k])) << k;
    }
}

TEST(BezierCurve, NodesAndControlPointsComeInChainOrder)
{
    const CBezierCurve chain = ThreeSegmentChain();
    // Three segments have four nodes, not six, because a shared end and start is listed once.
    // Handles are not shared, so each segment gives its Control1 and then its Control2.
    const std::vector<CJovPoint> expectedNodes = {{0.0f, 0.0f}, {30.0f, 10.0f}, {50.0f, 40.0f}, {20.0f, 55.0f}};
    const std::vector<CJovPoint> expectedControls = {{5.0f, 20.0f},  {25.0f, -10.0f}, {35.0f, 30.0f},
                                                     {60.0f, 25.0f}, {40.0f, 45.0f},  {30.0f, 50.0f}};
    const std::vector<CJovPoint> nodes = chain.GetNodes();
    const std::vector<CJovPoint> controls = chain.GetControlPoints();
    ASSERT_EQ(nodes.size(), expectedNodes.size());
    ASSERT_EQ(controls.size(), expectedControls.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_TRUE(SameBits(nodes[i], expectedNodes[i])) << i;
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_TRUE(SameBits(controls[i], expectedControls[i])) << i;
}

TEST(BezierCurve, IndexedAccessStaysInsideTheChain)
{
    CBezierCurve chain = ThreeSegmentChain();
    const CBezier replacement(1.0f, 1.0f, 2.0f, 2.0f, 1.0f, 2.0f, 2.0f, 1.0f);
    EXPECT_FALSE(chain.SetAt(3, replacement)) << "the count is no index: no append";
    EXPECT_FALSE(chain.SetAt(-1, replacement));
    EXPECT_FALSE(chain.SetSegmentPoints(3, {}, {}, {}, {}));
    EXPECT_EQ(chain.SetSegmentCoords(-1, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    // The four rejected calls must leave no trace, so the chain is compared with a newly built one
    // before the valid calls begin.
    EXPECT_TRUE(SameBits(chain, ThreeSegmentChain()));
    // The setters report a bad index through their return value, false or 0. GetAt returns a
    // reference and has no segment to refer to, so it throws.
    EXPECT_THROW(chain.GetAt(3), std::out_of_range);
    EXPECT_THROW(chain.GetAt(-1), std::out_of_range);

    EXPECT_TRUE(chain.SetAt(1, replacement));
    EXPECT_TRUE(SameBits(chain.GetAt(1), replacement));
    // The eight numbers are start, end, first handle and second handle, each as x then y, the same
    // order as in the CBezier constructor. Passing them in drawing order, with the end last, would
    // compile and give another curve.
    EXPECT_EQ(chain.SetSegmentCoords(2, 1, 2, 3, 4, 5, 6, 7, 8), 1);
    EXPECT_TRUE(SameBits(chain.GetAt(2), CBezier(1, 2, 3, 4, 5, 6, 7, 8)));
    EXPECT_TRUE(chain.SetSegmentPoints(0, {8, 7}, {6, 5}, {4, 3}, {2, 1}));
    EXPECT_TRUE(SameBits(chain.GetAt(0), CBezier(8, 7, 6, 5, 4, 3, 2, 1)));
    chain.GetAt(0).SetEnd(CJovPoint(9.0f, 9.0f));
    EXPECT_EQ(chain.GetAt(0).GetEnd().GetX(), 9.0f) << "GetAt gives the segment itself";
}

TEST(BezierCurve, BuildingAndRemovingSegments)
{
    const CBezierCurve source = ThreeSegmentChain();
    // Three routes, a chain made from one segment, Append, and AddSegment with points, must give
    // the same chain as AddSegment with coordinates.
    CBezierCurve chain(source.GetAt(0));
    EXPECT_EQ(chain.GetCount(), 1);
    chain.Append(source.GetAt(1));
    chain.AddSegment(source.GetAt(2).GetStart(), source.GetAt(2).GetEnd(), source.GetAt(2).GetControl1(),
                     source.GetAt(2).GetControl2());
    EXPECT_TRUE(SameBits(chain, source));

    // Source and target are one object here. The append must not read through references that the
    // growth of the target makes invalid, nor loop up to a count that rises as it adds. Segments 3
    // to 5 must repeat 0 to 2.
    EXPECT_EQ(chain.AppendCurve(chain), 6) << "a chain appended to itself doubles";
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_TRUE(SameBits(chain.GetAt(i), source.GetAt(i % 3))) << i;

    CBezierCurve copy(source);
    EXPECT_TRUE(SameBits(copy, source));
    // Removing the first segment moves the others down one index: source segment 1 becomes 0 and 2
    // becomes 1. Removing the last then leaves source segment 1 alone.
    copy.RemoveFirst();
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_TRUE(SameBits(copy.GetAt(0), source.GetAt(1)));
    EXPECT_TRUE(SameBits(copy.GetAt(1), source.GetAt(2)));
    copy.RemoveLast();
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_TRUE(SameBits(copy.GetAt(0), source.GetAt(1)));
    copy.RemoveFirst();
    EXPECT_EQ(copy.GetCount(), 0);
    chain.RemoveAll();
    EXPECT_EQ(chain.GetCount(), 0);
}

TEST(BezierCurve, DrawsEachSegmentAsOneCubic)
{
    CEG engine;
    engine.SetDeviceSize(200, 100, 100.0f); // device x = 2 x, device y = 100 - 2 y
    CBezierCurve chain;
    chain.AddSegment(0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 5.0f, 10.0f, 5.0f);
    chain.AddSegment(10.0f, 0.0f, 20.0f, 10.0f, 10.0f, -5.0f, 20.0f, 5.0f);
    TestSupport::RecordingDC dc;
    chain.Draw(&dc, &engine);
    // Device y grows downwards, so the handle (10, -5) lands at (20, 110). Each PolyBezier takes
    // start, first handle, second handle, end, although AddSegment takes the end before the
    // handles. A MoveTo comes before each segment, even where the previous one ended at that very
    // point.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"MoveTo 0 100", "PolyBezier 0 100 0 90 20 90 20 100",
                                                    "MoveTo 20 100", "PolyBezier 20 100 20 110 40 90 40 80"}));
    dc.Clear();
    // Draw needs both the context and the engine; with either one null it returns without drawing.
    chain.Draw(&dc, nullptr);
    chain.Draw(nullptr, &engine);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(BezierCurve, ReverseRunsTheSameCurveBackwards)
{
    ScopedDefinition settings(4);
    const CBezierCurve chain = ThreeSegmentChain();
    CBezierCurve reversed = chain;
    reversed.Reverse();
    const std::vector<CJovPoint> nodes = chain.GetNodes();
    const std::vector<CJovPoint> back = reversed.GetNodes();
    ASSERT_EQ(back.size(), nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k)
        EXPECT_TRUE(SameBits(back[k], nodes[nodes.size() - 1 - k])) << k;
    // Reversal changes the order of the segments, the ends of each and also its handles. The old
    // last segment, (50, 40) to (20, 55) with handles (40, 45) and (30, 50), comes first, with
    // (30, 50) as its first handle. Swapping the ends alone would bend the curve differently.
    EXPECT_TRUE(SameBits(reversed.GetAt(0), CBezier(20.0f, 55.0f, 50.0f, 40.0f, 30.0f, 50.0f, 40.0f, 45.0f)));
    // The same curve: the polylines are mirror images up to the rounding of the midpoints.
    const std::vector<CJovPoint> forward = chain.GetPolyline();
    const std::vector<CJovPoint> backward = reversed.GetPolyline();
    ASSERT_EQ(backward.size(), forward.size());
    for (std::size_t i = 0; i < forward.size(); ++i)
    {
        EXPECT_NEAR(backward[i].GetX(), forward[forward.size() - 1 - i].GetX(), 1e-4f) << i;
        EXPECT_NEAR(backward[i].GetY(), forward[forward.size() - 1 - i].GetY(), 1e-4f) << i;
    }
    reversed.Reverse();
    EXPECT_TRUE(SameBits(reversed, chain)) << "points are only copied";
}

TEST(BezierCurve, TransformationsOfTheChain)
{
    const CBezierCurve chain = ThreeSegmentChain();
    const CJovPoint centre(7.0f, -3.0f);

    CBezierCurve turned = chain;
    EXPECT_TRUE(turned.Rotate(&centre, 0.0f));
    EXPECT_TRUE(SameBits(turned, chain)) << "a rotation by 0 is exact";
    EXPECT_FALSE(turned.Rotate(nullptr, 10.0f));
    // The chain's last end, (20, 55), is (13, 58) away from the centre. A quarter turn
    // counterclockwise makes that (-58, 13), so the point lands at (-51, 10).
    turned.Rotate(&centre, 90.0f);
    EXPECT_NEAR(turned.GetAt(2).GetEnd().GetX(), 7.0f - 58.0f, 1e-4f);
    EXPECT_NEAR(turned.GetAt(2).GetEnd().GetY(), -3.0f + 13.0f, 1e-4f);

    const float angles[] = {0.0f, 27.5f, 90.0f, 135.0f, 300.0f};
    for (const float angle : angles)
    {
        SCOPED_TRACE(angle);
        CBezierCurve mirrored = chain;
        // The axis is the line through centre at this angle. Mirroring twice about it brings each
        // point back, so no expected coordinates are needed; the inequality after the first call
        // rules out a Mirror that does nothing.
        EXPECT_TRUE(mirrored.Mirror(centre, angle));
        EXPECT_TRUE(mirrored != chain);
        mirrored.Mirror(centre, angle);
        for (int32_t i = 0; i < chain.GetCount(); ++i)
        {
            const std::vector<CJovPoint> a = {mirrored.GetAt(i).GetStart(), mirrored.GetAt(i).GetEnd(),
                                              mirrored.GetAt(i).GetControl1(), mirrored.GetAt(i).GetControl2()};
            const std::vector<CJovPoint> b = {chain.GetAt(i).GetStart(), chain.GetAt(i).GetEnd(),
                                              chain.GetAt(i).GetControl1(), chain.GetAt(i).GetControl2()};
            for (std::size_t k = 0; k < 4; ++k)
            {
                // Float precision of coordinates up to 60 from the centre.
                EXPECT_NEAR(a[k].GetX(), b[k].GetX(), 3e-5f) << i << " " << k;
                EXPECT_NEAR(a[k].GetY(), b[k].GetY(), 3e-5f) << i << " " << k;
            }
        }
    }

    CBezierCurve moved = chain;
    const CJovPoint by(0.5f, -1.0f);
    EXPECT_TRUE(moved.Translate(&by));
    EXPECT_FALSE(moved.Translate(nullptr));
    // The offsets and factors used from here on give results that a float holds exactly for these
    // coordinates, so bits can be compared without a tolerance.
    EXPECT_TRUE(SameBits(moved.GetAt(1), CBezier(30.5f, 9.0f, 50.5f, 39.0f, 35.5f, 29.0f, 60.5f, 24.0f)));
    CBezierCurve scaled = chain;
    EXPECT_TRUE(scaled.ScaleAbout(CJovPoint(30.0f, 10.0f), 0.5f));
    // The point (30, 10) stays fixed and distances from it are halved: the end (50, 40) goes to 30
    // + 10 and 10 + 15, that is (40, 25).
    EXPECT_TRUE(SameBits(scaled.GetAt(1), CBezier(30.0f, 10.0f, 40.0f, 25.0f, 32.5f, 20.0f, 45.0f, 17.5f)));
    scaled = chain;
    // Scale works about the origin with one factor per axis, and a negative factor mirrors: (50,
    // 40) becomes (-50, 80).
    EXPECT_TRUE(scaled.Scale(-1.0f, 2.0f));
    EXPECT_TRUE(SameBits(scaled.GetAt(2), CBezier(-50.0f, 80.0f, -20.0f, 110.0f, -40.0f, 90.0f, -30.0f, 100.0f)));
}

TEST(BezierCurve, AssignmentCopiesAndKeepsAChainAssignedToItself)
{
    const CBezierCurve source = ThreeSegmentChain();
    CBezierCurve chain;
    // The target already holds a segment, so the comparison shows that assignment replaces the
    // content: three segments afterwards, not four.
    chain.AddSegment(1, 1, 1, 1, 1, 1, 1, 1);
    chain = source;
    EXPECT_TRUE(SameBits(chain, source));
    CBezierCurve& alias = chain;
    // An assignment that emptied the target before copying would lose the source here, as both are
    // the same object.
    chain = alias;
    EXPECT_TRUE(SameBits(chain, source));
    chain = CBezierCurve();
    EXPECT_EQ(chain.GetCount(), 0);
}

TEST(BezierCurve, ChainsCompareSegmentBySegment)
{
    const CBezierCurve chain = ThreeSegmentChain();
    CBezierCurve nearlyMoved = chain;
    // The literal rounds to the float just above 5, so the two chains differ in their bits and
    // still compare equal.
    nearlyMoved.GetAt(0).SetControl1(CJovPoint(5.0000005f, 20.0f)); // within the epsilon
    CBezierCurve moved = chain;
    moved.GetAt(2).SetControl1(CJovPoint(40.0f, 45.0001f));
    CBezierCurve reordered;
    reordered.Append(chain.GetAt(1));
    reordered.Append(chain.GetAt(0));
    reordered.Append(chain.GetAt(2));
    CBezierCurve shorter = chain;
    shorter.RemoveLast();
    struct Case
    {
        const char* what;
        CBezierCurve a;
        CBezierCurve b;
        bool equal;
    };
    const Case cases[] = {
        {"two empty chains", CBezierCurve(), CBezierCurve(), true},
        {"a copy", chain, chain, true},
        {"a handle moved within the epsilon", chain, nearlyMoved, true},
        {"a handle moved beyond the epsilon", chain, moved, false},
        {"the same segments in another order", chain, reordered, false},
        {"one segment fewer", chain, shorter, false},
        {"empty against one segment", CBezierCurve(), CBezierCurve(chain.GetAt(0)), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both orders are tried because a comparison that walked only the left chain's segments
        // would call an empty or shorter left side equal to a longer right side.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(BezierCurve, PointTestsWorkOnThePolyline)
{
    ScopedDefinition settings(3);
    // Definition 3 gives four chords per segment: chords 0 to 3, 4 to 7 and 8 to 11 belong to the
    // three segments, and polyline points 4 and 8 are the nodes between them.
    const CBezierCurve chain = ThreeSegmentChain();
    const std::vector<CJovPoint> polyline = chain.GetPolyline();
    ASSERT_EQ(polyline.size(), 13u);
    const auto chordDirection = [&](std::size_t i) {
        return DirectionAngle(polyline[i].GetX(), polyline[i].GetY(), polyline[i + 1].GetX(), polyline[i + 1].GetY());
    };

    // Within 0.001 of a chord's middle, even straight across the chord.
    const CJovPoint middle = CBezier::Midpoint(polyline[5], polyline[6]);
    const float across = chordDirection(5) + 90.0f;
    const CJovPoint beside(middle.GetX() + CosDegF(across) * 0.0009f, middle.GetY() + SinDegF(across) * 0.0009f);
    // Passing 0 does not demand an exact hit: a point 0.0009 off the chord is still accepted,
    // while the one 0.05 off is refused at 0.001.
    EXPECT_TRUE(chain.IsPointOn(beside, 0.0f));
    float angle = -1.0f;
    EXPECT_TRUE(chain.GetDirectionAtPoint(beside, angle));
    // The angle is that of the chord that was hit, equal to the last bit, and not the tangent of
    // the cubic at that place.
    EXPECT_EQ(angle, chordDirection(5));
    const CJovPoint off(middle.GetX() + CosDegF(across) * 0.05f, middle.GetY() + SinDegF(across) * 0.05f);
    EXPECT_FALSE(chain.IsPointOn(off, 0.001f));

    // A joint belongs to the earlier chord, inside a segment and between two segments.
    for (const std::size_t joint : {std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{8}})
    {
        SCOPED_TRACE(joint);
        // If the two chords at a joint ran almost the same way, the check below could not tell
        // whose direction came back, so more than 1 degree between them is required first.
        ASSERT_GT(std::fabs(chordDirection(joint - 1) - chordDirection(joint)), 1.0f);
        angle = -1.0f;
        EXPECT_TRUE(chain.GetDirectionAtPoint(polyline[joint], angle));
        EXPECT_EQ(angle, chordDirection(joint - 1));
    }
    // The start and the end are on the chain, with the first and the last chord's direction.
    EXPECT_TRUE(chain.GetDirectionAtPoint(polyline.front(), angle));
    EXPECT_EQ(angle, chordDirection(0));
    EXPECT_TRUE(chain.GetDirectionAtPoint(polyline.back(), angle));
    EXPECT_EQ(angle, chordDirection(11));

    angle = 77.0f;
    EXPECT_FALSE(chain.GetDirectionAtPoint(CJovPoint(100.0f, 100.0f), angle));
    EXPECT_EQ(angle, 77.0f);
}

TEST(BezierCurve, RaisingTheDefinitionBringsThePolylineOntoTheCurve)
{
    // A point of the exact curve halfway between two polyline points at Definition 6 is a
    // polyline point at Definition 7.
    const CBezierCurve chain(CBezier(0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 80.0f, 100.0f, 80.0f));
    // 5/64 is 2.5/32, so at Definition 6 the point faces the middle of the chord from t = 2/32 to
    // 3/32 and is about 0.07 away from it, far beyond the tolerance of 0.001. With the 64 chords
    // of Definition 7 it is polyline point 5.
    const CJovPoint onCurve = OnCurve(chain.GetAt(0), 5.0 / 64.0);
    ScopedDefinition settings(6);
    EXPECT_FALSE(chain.IsPointOn(onCurve, 0.001f));
    settings.Set(7);
    EXPECT_TRUE(chain.IsPointOn(onCurve, 0.001f));
}

TEST(BezierCurve, PointTestsOnChordsNearTheHorizontal)
{
    // IsPointOnSegment compares a chord's direction and the point's direction from the chord's
    // middle modulo 180 both ways round, so chords running just below 180 or just below 360 find
    // their points as the others do.
    ScopedDefinition settings(1);
    struct Case
    {
        float direction;
        bool quarterFound;
    };
    const Case cases[] = {{0.0f, true},   {0.05f, true},   {179.5f, true}, {179.95f, true},
                          {180.0f, true}, {180.05f, true}, {359.95f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction);
        const CBezierCurve chain = StraightChain(5.0f, 5.0f, c.direction, 20.0f);
        // At Definition 1 the chain is a single chord of length 20, and this point lies before its
        // middle. Seen from the middle it is therefore in the opposite direction: for a chord at
        // 0.05 it is at 180.05, which agrees only modulo 180.
        const CJovPoint quarter(5.0f + CosDegF(c.direction) * 5.0f, 5.0f + SinDegF(c.direction) * 5.0f);
        const CJovPoint middle(5.0f + CosDegF(c.direction) * 10.0f, 5.0f + SinDegF(c.direction) * 10.0f);
        EXPECT_EQ(chain.IsPointOn(quarter, 0.001f), c.quarterFound);
        // At the middle itself there is no direction from the middle to compare, so this point has
        // a check of its own.
        EXPECT_TRUE(chain.IsPointOn(middle, 0.001f));
        float angle = -1.0f;
        EXPECT_EQ(chain.GetDirectionAtPoint(quarter, angle), c.quarterFound);
    }
}

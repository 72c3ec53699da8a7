/*
 * Checks where a chain crosses a segment, an arc or another chain. Crossings are taken on the
 * chords of the flattened polyline, so each test first fixes the chord count with a
 * ScopedDefinition, and the expected points depend on where the chord joints fall. Straight chains
 * with equal chords give cases that can be worked out by hand; random chains are compared with
 * outside scripts and with a plain loop over the chord pairs. The queries differ at joints: a
 * segment through a joint is reported once per chord, while two chains that meet at a joint report
 * nothing.
 */
#include "BezierFixtures.h"

#include <Database/CBddSeg.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Database/OffsetIntersections.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// A straight chain from (x0, y) to (x0 + 32, y) with its handles at the thirds: at Definition 6
// its 32 chords are 1 long and the joints fall on x0 + k.
CBezierCurve StraightIntersectionChain(float x0, float y0, float x1, float y1)
{
    CBezierCurve chain;
    // The thirds are taken of the signed difference, so the chain can run either way: from 32 to 0
    // the handles are at about 21.33 and 10.67.
    chain.AddSegment(x0, y0, x1, y1, x0 + (x1 - x0) / 3.0f, y0 + (y1 - y0) / 3.0f, x0 + 2.0f * (x1 - x0) / 3.0f,
                     y0 + 2.0f * (y1 - y0) / 3.0f);
    return chain;
}

void ExpectPoints(const std::vector<CJovPoint>& found, const std::vector<CJovPoint>& expected)
{
    // The order of the points counts as well as their places. A failed ASSERT leaves only this
    // helper, not the calling test, but that keeps the loop from reading past the shorter list.
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i)
    {
        EXPECT_NEAR(found[i].GetX(), expected[i].GetX(), 1e-3f) << i;
        EXPECT_NEAR(found[i].GetY(), expected[i].GetY(), 1e-3f) << i;
    }
}
} // namespace

TEST(BezierIntersections, SegmentAgainstTheChords)
{
    ScopedDefinition settings(6);
    const CBezierCurve chain = StraightIntersectionChain(0.0f, 0.0f, 32.0f, 0.0f);
    struct Case
    {
        const char* what;
        float x1, y1, x2, y2;
        std::vector<CJovPoint> expected;
    };
    // Joints lie at whole x, so 16.5 is inside one chord, while 16 ends one chord and starts the
    // next and gives two equal points. Nearly parallel pairs give nothing: 0.02 over 28 is about
    // 0.041 degree. The last case, 0.0488 over 28, is about 0.0998 degree and crosses at x = 2 +
    // 5.74 = 7.74.
    const std::vector<Case> cases = {
        {"inside a chord", 16.5f, -5.0f, 16.5f, 5.0f, {{16.5f, 0.0f}}},
        {"at a chord joint, once per chord", 16.0f, -5.0f, 16.0f, 5.0f, {{16.0f, 0.0f}, {16.0f, 0.0f}}},
        {"slanted", 10.5f, -2.0f, 14.5f, 2.0f, {{12.5f, 0.0f}}},
        {"short of the chain", 10.5f, 1.0f, 10.5f, 5.0f, {}},
        {"ending on the chain", 10.5f, 0.0f, 10.5f, 5.0f, {{10.5f, 0.0f}}},
        {"parallel within 0.05 degree, overlapping", 2.0f, 0.0f, 30.0f, 0.02f, {}},
        {"at 179.95 degrees, overlapping", 30.0f, 0.0f, 2.0f, 0.024f, {}},
        {"at 0.1 degree", 2.0f, -0.01f, 30.0f, 0.0388f, {{2.0f + 0.01f * 28.0f / 0.0488f, 0.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectPoints(chain.IntersectSegment(c.x1, c.y1, c.x2, c.y2), c.expected);
    }
    EXPECT_TRUE(CBezierCurve().IntersectSegment(0.0f, 0.0f, 1.0f, 1.0f).empty());
}

TEST(BezierIntersections, ChordsNearHorizontalEitherWayRound)
{
    // Chords running at 0.05, 179.95, 180.05 and 359.95 degrees, crossed by a steep segment and
    // by a second chain: the crossing is found whichever side of 0 or 180 the chords fall.
    ScopedDefinition settings(6);
    // This is about 0.028, the height gained over a length of 32 at 0.05 degree. Swapping the
    // ends, or the end that is raised, gives the four directions.
    const float rise = 32.0f * std::tan(0.05f * 3.14159265f / 180.0f);
    for (const CBezierCurve& chain :
         {StraightIntersectionChain(0.0f, 0.0f, 32.0f, rise), StraightIntersectionChain(32.0f, 0.0f, 0.0f, rise),
          StraightIntersectionChain(32.0f, rise, 0.0f, 0.0f), StraightIntersectionChain(0.0f, rise, 32.0f, 0.0f)})
    {
        // The segment's x goes from 16.5 to 16.6 while y goes from -5 to 5, so it meets the chain
        // near 16.55. That is clear of the joints at 16 and 17, where two points would come back
        // instead of one.
        const std::vector<CJovPoint> found = chain.IntersectSegment(16.5f, -5.0f, 16.6f, 5.0f);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(found[0].GetX(), 16.55f, 1e-3f);
        // And by a second chain: one crossing inside both chords.
        const std::vector<CJovPoint> crossings =
            chain.IntersectCurve(StraightIntersectionChain(16.55f, -15.5f, 16.55f, 16.5f));
        ASSERT_EQ(crossings.size(), 1u);
        EXPECT_NEAR(crossings[0].GetX(), 16.55f, 1e-3f);
    }
}

TEST(BezierIntersections, ArcTangentsSweepsAndAngles)
{
    ScopedDefinition settings(6);
    // Every chord lies on y = 10, tangent to the circle of radius 10 about the origin at
    // (0, 10), which is inside the chord from -0.5 to 0.5.
    const CBezierCurve tangent = StraightIntersectionChain(-15.5f, 10.0f, 16.5f, 10.0f);
    // Each call replaces the content of this vector with one angle per point, measured from the
    // arc's start: the touch at (0, 10) gives 90 for a start of 0, and 0 for a start of 90.
    std::vector<float> angles;
    // Strictly inside the sweep: twice.
    ExpectPoints(tangent.IntersectArc(0.0f, 0.0f, 10.0f, 0.0f, 180.0f, angles), {{0.0f, 10.0f}, {0.0f, 10.0f}});
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_FLOAT_EQ(angles[0], 90.0f);
    // On the arc's start: once.
    ExpectPoints(tangent.IntersectArc(0.0f, 0.0f, 10.0f, 90.0f, 90.0f, angles), {{0.0f, 10.0f}});
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_FLOAT_EQ(angles[0], 0.0f);
    // Off the arc.
    EXPECT_TRUE(tangent.IntersectArc(0.0f, 0.0f, 10.0f, 180.0f, 90.0f, angles).empty());
    EXPECT_TRUE(angles.empty());

    // Crossing at angle 359.98, just past the end of a sweep of 359.96: a sweep that rounds to
    // 360 is a full circle.
    const CBezierCurve secant = StraightIntersectionChain(-15.7f, -0.003f, 16.3f, -0.003f);
    // The right-hand crossing is about 0.017 degree below the x axis, at 359.983, so taking the
    // sweep of 359.96 literally would lose it. The chain runs from left to right, so the crossing
    // at x = -10 comes first.
    const std::vector<CJovPoint> full = secant.IntersectArc(0.0f, 0.0f, 10.0f, 0.0f, 359.96f, angles);
    ASSERT_EQ(full.size(), 2u);
    EXPECT_NEAR(full[0].GetX(), -10.0f, 1e-3f);
    EXPECT_NEAR(full[1].GetX(), 10.0f, 1e-3f);
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_NEAR(angles[0], 180.0f, 0.05f);
}

TEST(BezierIntersections, TwoChainsCrossInsideChordsOnly)
{
    ScopedDefinition settings(6);
    // This chain has its joints at whole x. A vertical chain starting at y = -16 has a joint at y
    // = 0, and one starting at -15.5 has the middle of a chord there, so x and the starting y
    // choose which chains meet at a joint.
    const CBezierCurve horizontal = StraightIntersectionChain(0.0f, 0.0f, 32.0f, 0.0f);
    // At a joint of both chains: nothing.
    EXPECT_TRUE(horizontal.IntersectCurve(StraightIntersectionChain(16.0f, -16.0f, 16.0f, 16.0f)).empty());
    // At a joint of one: nothing.
    EXPECT_TRUE(horizontal.IntersectCurve(StraightIntersectionChain(16.0f, -15.5f, 16.0f, 16.5f)).empty());
    // Inside both: once.
    ExpectPoints(horizontal.IntersectCurve(StraightIntersectionChain(16.5f, -15.5f, 16.5f, 16.5f)), {{16.5f, 0.0f}});
    // Overlapping: parallel chords give nothing.
    EXPECT_TRUE(horizontal.IntersectCurve(StraightIntersectionChain(0.25f, 0.0f, 32.25f, 0.0f)).empty());
    EXPECT_TRUE(horizontal.IntersectCurve(CBezierCurve()).empty());
}

namespace
{
void WritePolyline(std::ostream& out, const std::vector<CJovPoint>& polyline)
{
    // The count goes before the coordinates, so two polylines can follow each other on one line
    // and still be told apart.
    out << ' ' << polyline.size();
    for (const CJovPoint& p : polyline)
        out << ' ' << p.GetX() << ' ' << p.GetY();
}

// Every point of each list has one of the other within 0.01, and the counts agree.
void ExpectSamePoints(const std::vector<CJovPoint>& ours, const std::vector<CJovPoint>& theirs)
{
    ASSERT_EQ(ours.size(), theirs.size());
    // Both directions are needed: with ours {a, a} and theirs {a, b} the counts agree and each
    // point of ours has a match, and only the pass over theirs finds b unmatched. Order does not
    // matter here, unlike in ExpectPoints.
    for (const auto* list : {&ours, &theirs})
    {
        const auto& other = list == &ours ? theirs : ours;
        for (const CJovPoint& p : *list)
        {
            bool matched = false;
            for (const CJovPoint& q : other)
                matched = matched || std::hypot(p.GetX() - q.GetX(), p.GetY() - q.GetY()) < 0.01f;
            EXPECT_TRUE(matched) << p.GetX() << ' ' << p.GetY();
        }
    }
}

CBezierCurve RandomChain(std::mt19937& random, int segments)
{
    std::uniform_real_distribution<float> coordinate(0.0f, 100.0f);
    CBezierCurve chain;
    CJovPoint node(coordinate(random), coordinate(random));
    for (int i = 0; i < segments; ++i)
    {
        const CJovPoint end(coordinate(random), coordinate(random));
        const float c1x = coordinate(random), c1y = coordinate(random);
        const float c2x = coordinate(random), c2y = coordinate(random);
        chain.AddSegment(node.GetX(), node.GetY(), end.GetX(), end.GetY(), c1x, c1y, c2x, c2y);
        // The end is reused as the next start with the same bits, so the chain has no gaps.
        node = end;
    }
    return chain;
}
} // namespace

// Random chains against segments, arcs and each other: shapely on the same flattened polylines
// for segments and chains, a double-precision line-circle solution per chord for arcs.
TEST(BezierIntersectionsOracle, RandomChainsAgreeWithOutsideIntersections)
{
    ScopedDefinition settings(5);
    // The fixed seed repeats the same draws from run to run, so the query number in a failure
    // leads back to the same chains.
    std::mt19937 random(62);
    std::uniform_real_distribution<float> coordinate(0.0f, 100.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_real_distribution<float> radius(5.0f, 40.0f);
    struct Query
    {
        std::vector<CJovPoint> ours;
    };
    // Answers are matched by position alone: query i is line i of both files, three per round in
    // the order segment, chain, arc. A new kind of query has to be added to this order and to the
    // i % 3 labels below together.
    std::vector<Query> queries;
    const std::string input = testing::TempDir() + "bezier_intersections_" + std::to_string(getpid()) + ".txt";
    const std::string answers = input + ".out";
    {
        std::ofstream out(input);
        out.imbue(std::locale::classic());
        out.precision(9);
        for (int round = 0; round < 20; ++round)
        {
            const CBezierCurve chain = RandomChain(random, 4);
            const CBezierCurve other = RandomChain(random, 3);
            // The script receives these flattened points, 4 * 16 + 1 = 65 at Definition 5, and not
            // the cubics, so a disagreement points to the intersection step and not to the
            // flattening.
            const std::vector<CJovPoint> polyline = chain.GetPolyline();
            const float x1 = coordinate(random), y1 = coordinate(random);
            const float x2 = coordinate(random), y2 = coordinate(random);
            out << "seg";
            WritePolyline(out, polyline);
            out << ' ' << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << '\n';
            queries.push_back({chain.IntersectSegment(x1, y1, x2, y2)});

            out << "crv";
            WritePolyline(out, polyline);
            WritePolyline(out, other.GetPolyline());
            out << '\n';
            queries.push_back({chain.IntersectCurve(other)});

            const float cx = coordinate(random), cy = coordinate(random), r = radius(random);
            const float start = angle(random), sweep = angle(random);
            std::vector<float> angles;
            out << "arc";
            WritePolyline(out, polyline);
            out << ' ' << cx << ' ' << cy << ' ' << r << ' ' << start << ' ' << sweep << '\n';
            queries.push_back({chain.IntersectArc(cx, cy, r, start, sweep, angles)});
            EXPECT_EQ(angles.size(), queries.back().ours.size());
        }
    }
    const int status = TestSupport::RunShapely(JOV_TEST_DATA_DIR "/bezier_intersection_oracle.py", {input, answers});
    std::remove(input.c_str());
    ASSERT_EQ(status, 0) << "the shapely oracle did not run";
    std::ifstream in(answers);
    in.imbue(std::locale::classic());
    size_t total = 0;
    for (size_t i = 0; i < queries.size(); ++i)
    {
        std::string line;
        // A query without crossings still needs its own line, an empty one, or the later answers
        // would be matched with the wrong queries.
        ASSERT_TRUE(std::getline(in, line));
        std::istringstream values(line);
        values.imbue(std::locale::classic());
        std::vector<CJovPoint> theirs;
        float x = 0.0f, y = 0.0f;
        while (values >> x >> y)
            theirs.emplace_back(x, y);
        SCOPED_TRACE(testing::Message() << "query " << i << " ("
                                        << (i % 3 == 0   ? "segment"
                                            : i % 3 == 1 ? "chain"
                                                         : "arc")
                                        << ")");
        ExpectSamePoints(queries[i].ours, theirs);
        total += theirs.size();
    }
    std::remove(answers.c_str());
    // The draw must exercise crossings, not only misses.
    EXPECT_GT(total, 40u);
}

// Chain against chain tries only chords whose boxes meet: the points, and their order, must be
// those of trying every pair of chords by the same rules.
TEST(BezierIntersections, ChainCrossingsAreThoseOfEveryChordPair)
{
    ScopedDefinition settings(5);
    std::mt19937 random(6262);
    size_t total = 0;
    for (int round = 0; round < 10; ++round)
    {
        // At Definition 5 the chains have 96 and 80 chords, so the plain loop tries 7680 pairs per
        // round. Chords of a are the outer loop and chords of b the inner one, which sets the
        // order that IntersectCurve must return.
        const CBezierCurve a = RandomChain(random, 6);
        const CBezierCurve b = RandomChain(random, 5);
        const std::vector<CJovPoint> pa = a.GetPolyline();
        const std::vector<CJovPoint> pb = b.GetPolyline();
        std::vector<CJovPoint> expected;
        CBddSeg ca;
        CBddSeg cb;
        for (size_t i = 0; i + 1 < pa.size(); ++i)
        {
            ca.SetFromEnds(pa[i].GetX(), pa[i].GetY(), pa[i + 1].GetX(), pa[i + 1].GetY());
            for (size_t j = 0; j + 1 < pb.size(); ++j)
            {
                cb.SetFromEnds(pb[j].GetX(), pb[j].GetY(), pb[j + 1].GetX(), pb[j + 1].GetY());
                CJovPoint p;
                // A pair counts only if IntersectOffsetLines, with both offsets 0, reports a point
                // and IsPointOnSegment then finds it on both chords. GetX and GetY return
                // references, so their addresses let the result be written straight into p.
                if (IntersectOffsetLines(&ca, &cb, 0.0f, 0.0f, &p.GetX(), &p.GetY()) != 0 &&
                    IsPointOnSegment(ca.GetX(), ca.GetY(), ca.GetAngle(), ca.GetRadius(), p.GetX(), p.GetY(), 1,
                                     0.001f) != 0 &&
                    IsPointOnSegment(cb.GetX(), cb.GetY(), cb.GetAngle(), cb.GetRadius(), p.GetX(), p.GetY(), 1,
                                     0.001f) != 0)
                    expected.push_back(p);
            }
        }
        const std::vector<CJovPoint> found = a.IntersectCurve(b);
        ASSERT_EQ(found.size(), expected.size()) << round;
        for (size_t k = 0; k < found.size(); ++k)
            EXPECT_TRUE(SameBits(found[k], expected[k])) << round << ' ' << k;
        total += found.size();
    }
    // Without a minimum, rounds in which both lists are empty would pass and prove nothing.
    EXPECT_GT(total, 20u);
}

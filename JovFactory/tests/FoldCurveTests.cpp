/*
 * Checks how fold curves, which are polylines, are joined, compared and queried. Connect is run
 * over tables of point lists, the tolerances are probed just inside and at or beyond their limits,
 * and a curve of a single point shows which calls throw and which simply answer false.
 */
#include <JovFactory/JovFoldCurve.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using JovEntities::JovFoldCurve;

namespace
{
JovFoldCurve Curve(std::vector<Point_2> points) { return JovFoldCurve(points); }
} // namespace

TEST(JovFoldCurve, ConnectCasesKeepTheDirectionAndTheSharedPointOfThisCurve)
{
    struct Case
    {
        std::vector<Point_2> a, b, expected;
    };
    // Curve a keeps its direction and its own end point: 5 and 5.03 meet, and the result holds 5.
    // When b meets the first point of a, it is put in front, and b is reversed wherever its
    // direction does not fit.
    const std::vector<Case> cases = {
        // last meets first
        {{{0, 0}, {5, 0}}, {{5.03, 0}, {9, 0}}, {{0, 0}, {5, 0}, {9, 0}}},
        // last meets last
        {{{0, 0}, {5, 0}}, {{9, 0}, {5.03, 0}}, {{0, 0}, {5, 0}, {9, 0}}},
        // first meets last
        {{{5, 0}, {9, 0}}, {{0, 0}, {5, 0}}, {{0, 0}, {5, 0}, {9, 0}}},
        // first meets first
        {{{5, 0}, {9, 0}}, {{5, 0}, {0, 0}}, {{0, 0}, {5, 0}, {9, 0}}},
        // polylines: last meets last, B walked backwards
        {{{0, 0}, {2, 1}, {4, 0}}, {{8, 0}, {6, 1}, {4, 0}}, {{0, 0}, {2, 1}, {4, 0}, {6, 1}, {8, 0}}},
        // no end meets: appended as in the first case
        {{{0, 0}, {1, 0}}, {{3, 0}, {4, 0}}, {{0, 0}, {1, 0}, {4, 0}}},
    };
    for (const Case& c : cases)
    {
        JovFoldCurve a = Curve(c.a);
        a.Connect(Curve(c.b));
        EXPECT_EQ(a.GetPoints(), c.expected);
        // One point is lost in each join, the end of b at the joint. This holds even when nothing
        // meets: in the last case (3, 0) is dropped and the curve runs from (1, 0) straight to (4,
        // 0).
        EXPECT_EQ(a.GetPoints().size(), c.a.size() + c.b.size() - 1);
    }
}

TEST(JovFoldCurve, EndsMeetStrictlyWithinTolerance)
{
    const JovFoldCurve curve(Segment_2(Point_2(0, 0), Point_2(10, 0)));
    // The limit is 0.05 and excluded: a gap of 0.049 connects, exactly 0.05 does not. The curve
    // overload below is tried at the other end, with gaps of 0.04 and 0.06.
    EXPECT_TRUE(curve.CanConnect(Segment_2(Point_2(0.049, 0), Point_2(-5, 0))));
    EXPECT_FALSE(curve.CanConnect(Segment_2(Point_2(0.05, 0), Point_2(-5, 0))));
    EXPECT_TRUE(curve.CanConnect(Curve({{-5, 0}, {10.04, 0}})));
    EXPECT_FALSE(curve.CanConnect(Curve({{-5, 0}, {10.06, 0}})));
}

TEST(JovFoldCurve, StraightnessOrderingAndPointOn)
{
    // A middle point 0.04 off the line between the ends still counts as straight, one that is 1
    // off does not. Two points are straight whatever their position.
    EXPECT_TRUE(Curve({{0, 0}, {5, 0.04}, {10, 0}}).IsSegment());
    EXPECT_FALSE(Curve({{0, 0}, {5, 1}, {10, 0}}).IsSegment());
    EXPECT_TRUE(Curve({{0, 0}, {5, 1}}).IsSegment());

    const JovFoldCurve a = Curve({{0, 0}, {5, 0}});
    const JovFoldCurve b = Curve({{6, 0}, {9, 0}});
    EXPECT_TRUE(JovFoldCurve::Compare(a, b));
    EXPECT_FALSE(JovFoldCurve::Compare(b, a));

    const JovFoldCurve line = Curve({{0, 0}, {10, 0}});
    EXPECT_TRUE(line.IsPtOn(Point_2(5, 0.01), 0.05));
    EXPECT_FALSE(line.IsPtOn(Point_2(20, 0), 0.05));
    EXPECT_FALSE(line.IsPtOn(Point_2(5, 3), 0.05));
    // A single point forms no segment to lie on, so the answer is false even for that very point,
    // and without the exception the end queries throw.
    EXPECT_FALSE(Curve({{5, 0}}).IsPtOn(Point_2(5, 0), 0.05));
}

TEST(JovFoldCurve, InvalidCurveThrowsOnEveryEndQuery)
{
    const JovFoldCurve one = Curve({{1, 1}});
    const JovFoldCurve good = Curve({{0, 0}, {1, 0}});
    EXPECT_FALSE(one.IsValid());
    // Compare appears twice because either argument may be the invalid one, and both have to be
    // checked.
    for (const auto& query : std::vector<std::function<void()>>{
             [&] { one.GetExtremity0(); }, [&] { one.GetExtremity1(); }, [&] { one.ToSegment(); },
             [&] { one.ToVector(); }, [&] { JovFoldCurve::Compare(good, one); },
             [&] { JovFoldCurve::Compare(one, good); }})
    {
        try
        {
            query();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "JovFoldCurve is invalid!");
        }
    }
}

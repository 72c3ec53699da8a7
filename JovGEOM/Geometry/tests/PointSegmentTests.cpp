/*
 * Checks points, segments, their transformations and the gaps between sets of segments on small
 * figures whose answers can be worked out by hand. The tests share no state, so they run in any
 * order. Results go out in two ways, as a return value and through a reference argument, and the
 * tests check what that argument holds after a failed search too. Exact comparison is kept for
 * values that come out exact in float; rounded ones get a tolerance.
 */
#include <Geometry/CJovPoint.h>
#include <Geometry/CJovSegment.h>
#include <Geometry/CJovTransRotation.h>
#include <Geometry/CJovTransTranslation.h>
#include <Geometry/JovConstants.h>
#include <Geometry/JovSegmentGaps.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
TEST(JovConstants, Values)
{
    EXPECT_EQ(JovConstants::Epsilon(), 1e-6);
    EXPECT_EQ(JovConstants::Pi(), 2.0 * std::asin(1.0));
}

TEST(CJovPoint, ComparesWithinEpsilon)
{
    const CJovPoint origin(0.0f, 0.0f);
    // Both offsets are 5e-7, half the epsilon; the 1e-5 used below is ten times the epsilon, on
    // one axis at a time.
    EXPECT_TRUE(origin == CJovPoint(0.0000005f, -0.0000005f));
    EXPECT_FALSE(origin != CJovPoint(0.0000005f, -0.0000005f));
    EXPECT_FALSE(origin == CJovPoint(0.00001f, 0.0f));
    EXPECT_TRUE(origin != CJovPoint(0.00001f, 0.0f));
    EXPECT_TRUE(origin != CJovPoint(0.0f, -0.00001f));
}

TEST(CJovPoint, AccessAndCopy)
{
    CJovPoint p(1.5f, -2.0f);
    // GetX gives a reference, so assigning to it changes the point itself.
    p.GetX() = 3.0f;
    EXPECT_EQ(p.GetX(), 3.0f);
    CJovPoint q;
    EXPECT_EQ(q.GetX(), 0.0f);
    q = p;
    EXPECT_EQ(q.GetY(), -2.0f);
    q.Set(7.0f, 8.0f);
    EXPECT_EQ(q.GetX(), 7.0f);
    EXPECT_EQ(q.GetY(), 8.0f);
}

TEST(CJovPoint, DistanceAndNearest)
{
    // Sides of 3 and 4 give exactly 5, so no tolerance is needed.
    EXPECT_EQ(JovDistance(CJovPoint(1.0f, 1.0f), CJovPoint(4.0f, 5.0f)), 5.0f);
    CJovPoint result;
    const CJovPoint a(1.0f, 0.0f), b(0.0f, 1.0f), c(3.0f, 0.0f);
    // A tie gives the second candidate.
    EXPECT_TRUE(JovNearestPoint(result, CJovPoint(), a, b) == b);
    EXPECT_TRUE(result == b);
    EXPECT_TRUE(JovNearestPoint(result, CJovPoint(), a, c) == a);
    EXPECT_TRUE(result == a);
}

TEST(CJovSegment, VerticalDistanceTo)
{
    struct Case
    {
        CJovSegment segment;
        CJovPoint point;
        bool found;
        float distance;
    };
    // The distance is the segment's y at the point's x less the point's y: at x = 5 the diagonal
    // is at 5, so a point at y = 2 gives 3 and one at y = 8 gives -3. The ends count, as x = 10
    // shows. An upright segment measures to its nearer end, and gives 0 for a point on it.
    const Case cases[] = {
        {CJovSegment(0, 0, 10, 10), CJovPoint(5.0f, 2.0f), true, 3.0f},
        {CJovSegment(10, 10, 0, 0), CJovPoint(5.0f, 8.0f), true, -3.0f},
        {CJovSegment(0, 0, 10, 10), CJovPoint(11.0f, 0.0f), false, 99.0f},
        {CJovSegment(0, 0, 10, 10), CJovPoint(10.0f, 0.0f), true, 10.0f},
        {CJovSegment(2, 1, 2, 4), CJovPoint(2.0f, 0.0f), true, 1.0f},
        {CJovSegment(2, 4, 2, 1), CJovPoint(2.0f, 5.0f), true, -1.0f},
        {CJovSegment(2, 1, 2, 4), CJovPoint(2.0f, 3.0f), true, 0.0f},
        {CJovSegment(2, 1, 2, 4), CJovPoint(2.1f, 3.0f), false, 99.0f},
    };
    for (const Case& c : cases)
    {
        // A value no found case expects: where nothing is found it must still be 99, so the
        // argument is left alone.
        float d = 99.0f;
        EXPECT_EQ(c.segment.VerticalDistanceTo(c.point, d), c.found) << c.point.GetX() << "," << c.point.GetY();
        EXPECT_FLOAT_EQ(d, c.distance);
    }
}

TEST(CJovTransformation, RotationAndTranslation)
{
    const std::unique_ptr<CJovTransformation> quarter = std::make_unique<CJovTransRotation>(JovConstants::Pi() / 2.0);
    const CJovPoint p = quarter->TransformPoint(CJovPoint(1.0f, 0.0f));
    // The cosine of a rounded quarter turn is not quite zero, hence the tolerance.
    EXPECT_NEAR(p.GetX(), 0.0f, 1e-7f);
    EXPECT_EQ(p.GetY(), 1.0f);

    const std::unique_ptr<CJovTransformation> move = std::make_unique<CJovTransTranslation>(2.0f, -1.0f);
    const CJovSegment s = move->TransformSegment(CJovSegment(0, 0, 1, 1));
    EXPECT_TRUE(s.GetFirstPoint() == CJovPoint(2.0f, -1.0f));
    EXPECT_TRUE(s.GetSecondPoint() == CJovPoint(3.0f, 0.0f));

    // The turn is counterclockwise: (1, 0) goes to (0, 1) and (0, 2) to (-2, 0).
    const CJovSegment r = quarter->TransformSegment(CJovSegment(1, 0, 0, 2));
    EXPECT_NEAR(r.GetFirstPoint().GetX(), 0.0f, 1e-7f);
    EXPECT_EQ(r.GetFirstPoint().GetY(), 1.0f);
    EXPECT_EQ(r.GetSecondPoint().GetX(), -2.0f);
    EXPECT_NEAR(r.GetSecondPoint().GetY(), 0.0f, 1e-6f);
}

using Segments = std::vector<CJovSegment>;

TEST(JovSegmentGaps, VerticalGap)
{
    float gap = 0.0f;
    EXPECT_TRUE(JovVerticalGap({CJovSegment(0, 0, 10, 0)}, {CJovSegment(2, 5, 8, 5)}, gap));
    EXPECT_EQ(gap, 5.0f);
    // B's end points over a wide A count too: the smallest gap wins.
    EXPECT_TRUE(JovVerticalGap({CJovSegment(0, 0, 10, 0), CJovSegment(0, 3, 1, 3)}, {CJovSegment(-5, 4, 20, 4)}, gap));
    // Over x from 0 to 1 the gaps are 4 - 0 and 4 - 3, and the smaller is given.
    EXPECT_FLOAT_EQ(gap, 1.0f);
    EXPECT_FALSE(JovVerticalGap({CJovSegment(0, 0, 10, 0)}, {CJovSegment(20, 5, 30, 5)}, gap));
    // Unlike VerticalDistanceTo, a failed search overwrites the argument, here with a large value.
    EXPECT_EQ(gap, 1000000.0f);
    // B below A, and touching: neither is a gap above.
    EXPECT_FALSE(JovVerticalGap({CJovSegment(0, 0, 10, 0)}, {CJovSegment(2, -5, 8, -5)}, gap));
    EXPECT_FALSE(JovVerticalGap({CJovSegment(0, 0, 10, 0)}, {CJovSegment(10, 0, 20, 3)}, gap));
}

TEST(JovSegmentGaps, GapInEachDirection)
{
    const Segments wall = {CJovSegment(0, 0, 0, 10)};
    const Segments right = {CJovSegment(4, 2, 4, 8)};
    const Segments floor = {CJovSegment(0, 0, 10, 0)};
    const Segments below = {CJovSegment(2, -3, 8, -3)};
    float gap = 0.0f;
    // The last argument picks the side of the first set on which the second is sought: 0 right, 1
    // left, 2 below.
    EXPECT_TRUE(JovSegmentsGap(wall, right, gap, 0));
    EXPECT_NEAR(gap, 4.0f, 1e-5f);
    EXPECT_FALSE(JovSegmentsGap(wall, right, gap, 1));
    EXPECT_TRUE(JovSegmentsGap(right, wall, gap, 1));
    EXPECT_NEAR(gap, 4.0f, 1e-5f);
    EXPECT_TRUE(JovSegmentsGap(floor, below, gap, 2));
    EXPECT_NEAR(gap, 3.0f, 1e-5f);
    EXPECT_FALSE(JovSegmentsGap(floor, below, gap, 3));
    // 7 looks upward, from y = -3 to y = 0.
    EXPECT_TRUE(JovSegmentsGap(below, floor, gap, 7));
    EXPECT_NEAR(gap, 3.0f, 1e-5f);
}
} // namespace

/*
 * Feeds loose segments to the region finder and checks the loop sets that come back, in which the
 * first loop is the outer contour and later ones are holes. Regions runs the two stages in order,
 * ComputeFaces and then RemoveHoleFillers, and the results are held against known areas or against
 * Shapely. Further tests cover unusable segments, an abort through the job's listener and the
 * comparison of two loops.
 */
#include "JovExtrusionRegions.h"
#include "ShapelyLoopSets.h"

#include <JovBasics/JovJob.h>
#include <JovBasics/JovJobListener.h>

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <string>

using JovTools::JovExtrusionRegions;
using JovTools::JovLoopSet;

namespace
{
// ComputeFaces reports its progress and learns of an abort through a job. The tests hand it this
// one without running it, so DoWork has nothing to do.
class ReportingJob : public JovBasics::JovJob
{
protected:
    unsigned int DoWork() override { return 0; }
};

// Counts progress reports and asks for an abort at the given one (-1: never).
class AbortingListener : public JovBasics::JovJobListener
{
public:
    explicit AbortingListener(int abortAt) : m_abortAt(abortAt) {}
    void OnJobInitialize() override {}
    void OnJobBegin(const int& count, const std::string&) override { begunWith = count; }
    void OnJobProgress(const int& value, const std::string&) override
    {
        ++reports;
        if (value == m_abortAt)
            AbortJob();
    }
    void OnJobEnd(const int&, const std::string&) override {}

    // Starts at -1 so that a job which was not begun differs from one begun with a count of zero.
    int begunWith = -1;
    int reports = 0;

private:
    int m_abortAt;
};

// The sides run counter-clockwise from (x0, y0) if x0 < x1 and y0 < y1. Neighbours share the exact
// corner point, so the outline is closed.
void AddRectangle(std::vector<Segment_2>& segments, double x0, double y0, double x1, double y1)
{
    const Point_2 a(x0, y0), b(x1, y0), c(x1, y1), d(x0, y1);
    segments.insert(segments.end(), {Segment_2(a, b), Segment_2(b, c), Segment_2(c, d), Segment_2(d, a)});
}

// The check is an EXPECT because the ASSERT macros need a function that returns void.
std::vector<JovLoopSet> Regions(const std::vector<Segment_2>& segments)
{
    ReportingJob job;
    std::vector<JovLoopSet> sets;
    EXPECT_TRUE(JovExtrusionRegions::ComputeFaces(segments, job, sets));
    JovExtrusionRegions::RemoveHoleFillers(sets);
    return sets;
}

} // namespace

TEST(JovExtrusionRegions, SquareGivesOneCounterClockwiseContourOfFourPoints)
{
    std::vector<Segment_2> segments;
    AddRectangle(segments, 0, 0, 10, 10);
    const auto sets = Regions(segments);
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].size(), 1u);
    EXPECT_EQ(sets[0][0]->size(), 4u);
    EXPECT_EQ(sets[0][0]->orientation(), CGAL::COUNTERCLOCKWISE);
    EXPECT_DOUBLE_EQ(sets[0][0]->area(), 100.0);
}

TEST(JovExtrusionRegions, SquareInsideSquareGivesOneFrameWithOneHole)
{
    std::vector<Segment_2> segments;
    AddRectangle(segments, 0, 0, 10, 10);
    AddRectangle(segments, 4, 4, 6, 6);
    const auto sets = Regions(segments);
    // The inner square is a hole of the frame and also a face of its own; RemoveHoleFillers drops
    // that face, so one set is left.
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].size(), 2u);
    EXPECT_DOUBLE_EQ(sets[0][0]->area(), 100.0);
    // area() is signed by direction, hence fabs: 2 x 2 = 4. The contour's 100 does not have the
    // hole taken off.
    EXPECT_DOUBLE_EQ(std::fabs(sets[0][1]->area()), 4.0);
    EXPECT_TRUE(ShapelyLoopSets::ShapelyAgrees(segments, sets));
}

TEST(JovExtrusionRegions, RegionsAgreeWithShapelyPolygonize)
{
    struct Case
    {
        const char* name;
        std::vector<Segment_2> segments;
    };
    std::vector<Case> cases(6);
    cases[0].name = "two separate squares";
    AddRectangle(cases[0].segments, 0, 0, 10, 10);
    AddRectangle(cases[0].segments, 20, 0, 25, 5);
    cases[1].name = "square split by a line";
    AddRectangle(cases[1].segments, 0, 0, 10, 10);
    // Ends in the middle of two sides, which must be cut at (5, 0) and (5, 10) to give two 5 x 10
    // regions.
    cases[1].segments.push_back(Segment_2(Point_2(5, 0), Point_2(5, 10)));
    cases[2].name = "frame with two holes";
    AddRectangle(cases[2].segments, 0, 0, 30, 10);
    AddRectangle(cases[2].segments, 2, 2, 8, 8);
    AddRectangle(cases[2].segments, 12, 2, 28, 8);
    cases[3].name = "two overlapping squares";
    AddRectangle(cases[3].segments, 0, 0, 10, 10);
    // The outlines cross at (10, 5) and (5, 10), where no input segment ends, and share a 5 x 5
    // piece.
    AddRectangle(cases[3].segments, 5, 5, 15, 15);
    cases[4].name = "open contour";
    // Two joined segments enclose no area, so there is no region to find.
    cases[4].segments = {Segment_2(Point_2(0, 0), Point_2(10, 0)), Segment_2(Point_2(10, 0), Point_2(10, 10))};
    cases[5].name = "corner square sharing two sides of the frame";
    AddRectangle(cases[5].segments, 0, 0, 10, 10);
    // Its right and top sides lie on those of the frame for 5 units, so that part of the outline
    // is given twice.
    AddRectangle(cases[5].segments, 5, 5, 10, 10);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto sets = Regions(c.segments);
        EXPECT_TRUE(ShapelyLoopSets::ShapelyAgrees(c.segments, sets));
    }
}

TEST(JovExtrusionRegions, BadSegmentIsLoggedAndSkipped)
{
    TestSupport::CapturingAppender log;
    std::vector<Segment_2> segments;
    AddRectangle(segments, 0, 0, 10, 10);
    // Placed between the second and third side, which shows that sides after a rejected segment
    // are still used.
    segments.insert(segments.begin() + 2, Segment_2(Point_2(3, 3), Point_2(3, 3)));
    segments.push_back(Segment_2(Point_2(0, 0), Point_2(std::nan(""), 1)));
    const auto sets = Regions(segments);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_DOUBLE_EQ(sets[0][0]->area(), 100.0);
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovTools::JovVisitorExtrusionShapeBuilder::DoWork",
                             "Exception (insert_curve) : Cannot construct a degenerate segment."));
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovTools::JovVisitorExtrusionShapeBuilder::DoWork",
                             "Exception (insert_curve) : Cannot construct a segment with non-finite coordinates."));
}

TEST(JovExtrusionRegions, AbortAfterFirstSegmentLeavesNoLoopSet)
{
    std::vector<Segment_2> segments;
    AddRectangle(segments, 0, 0, 10, 10);
    ReportingJob job;
    // The abort comes with progress value 0. The job was begun with 4, the number of sides, and a
    // single report shows that the work stopped there.
    AbortingListener listener(0);
    job.AddListener(&listener);
    std::vector<JovLoopSet> sets;
    EXPECT_FALSE(JovExtrusionRegions::ComputeFaces(segments, job, sets));
    EXPECT_TRUE(sets.empty());
    EXPECT_EQ(listener.begunWith, 4);
    EXPECT_EQ(listener.reports, 1);
}

static Polygon_2 Loop(const std::vector<Point_2>& points) { return Polygon_2(points.begin(), points.end()); }

TEST(JovExtrusionRegions, SameLoopIsCyclicAndExact)
{
    // Starting at another corner gives the same loop. The reverse direction, a corner off by
    // 0.0000001 and a loop that ends after two matching points do not.
    const Polygon_2 a = Loop({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_TRUE(JovExtrusionRegions::AreSameLoop(a, Loop({{1, 0}, {1, 1}, {0, 0}})));
    EXPECT_FALSE(JovExtrusionRegions::AreSameLoop(a, Loop({{0, 0}, {1, 1}, {1, 0}})));
    EXPECT_FALSE(JovExtrusionRegions::AreSameLoop(a, Loop({{0, 0}, {1, 0}, {1, 1.0000001}})));
    EXPECT_FALSE(JovExtrusionRegions::AreSameLoop(a, Loop({{0, 0}, {1, 0}})));
}

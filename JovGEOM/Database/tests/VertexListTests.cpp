/*
 * Exercises CVertex, the list of entity end points, from filling it to building its distance
 * table, choosing a continuation at a junction and finding the entity nearest a point. Vertices
 * are numbered from 1 and come in pairs, so entity k has its start at 2k - 1 and its end at 2k,
 * and most expected indexes follow from that. Small factory functions make the entities on the
 * heap. Except where they go into a CSuperBase, an Owned declared before the list keeps them, so
 * they outlive the list that points at them.
 */
#include <Compound/CVertex.h>

#include <Database/CAsso.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CListe.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/StatusRecorder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A segment from (x1, y1) to (x2, y2), as the segment entity stores it.
CBdd* Between(float x1, float y1, float x2, float y2, LineType type = LineTypes::Cut)
{
    // The result of atan2 lies within -180 to 180 degrees; a negative angle gets 360 added below.
    // From (-3, 10) to (0, 0) gives -73.3, stored as 286.7.
    const float angle = std::atan2(y2 - y1, x2 - x1) * 57.29577951308f;
    // The entity takes its centre and half its length, not its two ends: (0, 0) to (10, 0) becomes
    // centre (5, 0), angle 0, half length 5.
    const float half = std::hypot(x2 - x1, y2 - y1) / 2.0f;
    return new CBddSeg((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, angle < 0 ? angle + 360.0f : angle, half, 0, CListAsso(), 1,
                       type, 0, 0, 0);
}

// Angles are in degrees and the sign of sweep gives the sense: start 90, radius 5, sweep -90 runs
// clockwise from (0, 5) to (5, 0).
CBdd* Arc(float cx, float cy, float start, float radius, float sweep)
{
    return new CBddArc(cx, cy, start, radius, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, sweep);
}

// The upper half circle of radius 10 about the origin from (10, 0) to (-10, 0), two cubics.
CBdd* HalfCircleChain()
{
    // Control-point distance for a quarter circle: the usual factor 0.55228475 times the radius
    // 10.
    const float k = 5.5228475f;
    CBezierCurve curve;
    // The two end points come first, then the two control points.
    curve.AddSegment(10, 0, 0, 10, 10, k, k, 10);
    curve.AddSegment(0, 10, -10, 0, -k, 10, -10, k);
    return new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 0);
}

struct Owned
{
    std::vector<std::unique_ptr<CBdd>> entities;
    // Takes ownership and returns the same pointer, so a factory call can be nested in the call
    // that uses the entity. The pointer stays valid when the vector grows, since only the
    // unique_ptrs move.
    CBdd* Keep(CBdd* entity)
    {
        entities.emplace_back(entity);
        return entity;
    }
};

TEST(VertexList, AddsTwoVerticesPerEntityWithEnds)
{
    Owned owned;
    CVertex list;
    CBdd* segment = owned.Keep(Between(0, 0, 10, 0));
    CBdd* erased = owned.Keep(Between(0, 1, 10, 1));
    erased->SetErased(1, 0);
    CBdd* hidden = owned.Keep(Between(0, 2, 10, 2));
    hidden->SetHidden(1);
    CBdd* construction = owned.Keep(Between(0, 3, 10, 3, LineTypes::Construction));
    EXPECT_EQ(list.AddEntityEnds(segment), 2);
    // The return value is the list's total vertex count, not the number added, so a refused entity
    // still gives 2. The cast gives the braced list a single element type.
    for (CBdd* none : {erased, hidden, construction, static_cast<CBdd*>(nullptr)})
        EXPECT_EQ(list.AddEntityEnds(none), 2);
    EXPECT_EQ(list.GetEntityAt(2), segment);
    EXPECT_FLOAT_EQ(list.GetXAt(2), 10.0f);
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    EXPECT_EQ(list.GetEntityAt(3), nullptr);
    EXPECT_EQ(list.GetXAt(0), 0.0f);
    EXPECT_EQ(list.GoTo(3), 0);

    // Only the targets of kind 1 associations; the list itself is left where it was.
    CBdd* arc = owned.Keep(Arc(0, 0, 0, 5, 90));
    // The association of kind 2 is skipped, so two targets bring the count from 2 to 6. The
    // segment is already in the list as vertices 1 and 2 and is entered again as 5 and 6:
    // duplicates are kept.
    CListAsso associations;
    associations.Add(AssoKinds::Vertex, arc);
    associations.Add(2, segment);
    associations.Add(AssoKinds::Vertex, segment);
    EXPECT_EQ(list.AddFromAssoList(associations), 6);
    EXPECT_EQ(list.GetEntityAt(3), arc);
    EXPECT_EQ(list.GetEntityAt(5), segment);

    CSuperBase base;
    base.AddEntity(Between(0, 0, 1, 1));
    base.AddEntity(new CBddText);
    base.AddEntity(Between(1, 1, 2, 0));
    // The text has no ends to add, so the three entities give four vertices: 6 + 4 = 10.
    EXPECT_EQ(list.AddFromList(&base), 10);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetDistanceMode(), CVertex::NoTable);
}

TEST(VertexList, DistanceTableByMode)
{
    TestSupport::StatusRecorder status;
    Owned owned;
    CVertex list;
    list.AddEntityEnds(owned.Keep(Between(0, 0, 3, 4)));
    list.AddEntityEnds(owned.Keep(Between(3, 0, 6, 0)));
    // Pairs are numbered row by row above the diagonal, in either argument order. With four
    // vertices, 1-2, 1-3 and 1-4 take 0 to 2, 2-3 and 2-4 take 3 and 4, and 3-4 takes 5.
    EXPECT_EQ(list.PairIndex(1, 2), 0);
    EXPECT_EQ(list.PairIndex(1, 3), 1);
    EXPECT_EQ(list.PairIndex(3, 2), 3);
    EXPECT_EQ(list.PairIndex(3, 4), 5);
    EXPECT_EQ(list.GetPairDistance(1, 2), 0.0f); // no table yet

    ASSERT_TRUE(list.BuildDistanceTable(CVertex::Euclidean));
    EXPECT_EQ(list.GetPairDistance(2, 2), 0.0f);
    EXPECT_FLOAT_EQ(list.GetPairDistance(1, 2), 5.0f);
    EXPECT_FLOAT_EQ(list.GetPairDistance(4, 1), 6.0f);
    EXPECT_FLOAT_EQ(list.GetPairDistance(2, 3), 4.0f);
    EXPECT_EQ(list.GetPairDistance(1, 5), 0.0f);
    // From vertex 2 the distances to 1, 3 and 4 are 5, 4 and 5.
    EXPECT_EQ(list.NearestVertex(2), 3); // (3, 4) to (3, 0)
    EXPECT_EQ(list.NearestVertex(1), 3);
    EXPECT_EQ(status.Messages(), std::vector<std::string>{LanguageLibrary::GetText(119)});
    EXPECT_FALSE(LanguageLibrary::GetText(119).empty());
    // Progress starts at 0 out of the four vertices and closes with -1.
    EXPECT_EQ(status.progress.front(), std::make_pair(0, 4));
    EXPECT_EQ(status.progress.back().first, -1);

    ASSERT_TRUE(list.BuildDistanceTable(CVertex::Manhattan));
    EXPECT_FLOAT_EQ(list.GetPairDistance(1, 2), 7.0f);
    list.RemoveAll();
    EXPECT_EQ(list.GetPairDistance(1, 2), 0.0f);
    // Without a table there is no nearest vertex, and 0 is no valid vertex number.
    EXPECT_EQ(list.NearestVertex(1), 0);
}

// A table larger than the memory allows fails alone, with its message: the program goes on.
TEST(VertexList, OversizedTableIsRefusedWithItsMessage)
{
    TestSupport::MessageRecorder boxes;
    Owned owned;
    CBdd* segment = owned.Keep(Between(0, 0, 1, 0));
    CVertex list;
    // n (n - 1) / 2 above the limit for n = 2 x 12000.
    for (int i = 0; i < 12000; ++i)
        list.AddEntityEnds(segment);
    // 24000 x 23999 / 2 makes 287,988,000 pairs. The refusal must leave the vertices in place and
    // the mode at NoTable, so that distance queries still answer 0.
    EXPECT_FALSE(list.BuildDistanceTable(CVertex::Euclidean));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Impossible d'allouer tableau des distances"});
    EXPECT_EQ(list.GetDistanceMode(), CVertex::NoTable);
    EXPECT_EQ(list.GetPairDistance(1, 3), 0.0f);
    EXPECT_EQ(list.GetCount(), 24000);
}

TEST(VertexList, OtherEndAndTurns)
{
    Owned owned;
    CVertex list;
    list.AddEntityEnds(owned.Keep(Between(0, 0, 10, 0)));
    float x = 0, y = 0;
    EXPECT_EQ(list.OtherEnd(5, 0, 1, &x, &y), 1);
    EXPECT_EQ(x, 10.0f); // a tie gives the end
    // (9, 0) is nearer the end (10, 0), so the start comes back. Entity numbers 0 and 2 below lie
    // outside the one-entity list and give 0.
    EXPECT_EQ(list.OtherEnd(9, 0, 1, &x, &y), 1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(list.OtherEnd(0, 0, 0, &x, &y), 0);
    EXPECT_EQ(list.OtherEnd(0, 0, 2, &x, &y), 0);

    // Four pairs from far ends in the four quadrants to the current point (0, 0).
    list.RemoveAll();
    list.AddEntityEnds(owned.Keep(Between(10, 3, 0, 0)));   // 1: quadrant 1
    list.AddEntityEnds(owned.Keep(Between(-3, 10, 0, 0)));  // 2: quadrant 2
    list.AddEntityEnds(owned.Keep(Between(-10, -3, 0, 0))); // 3: quadrant 3, slope 0.3
    list.AddEntityEnds(owned.Keep(Between(3, -10, 0, 0)));  // 4: quadrant 4
    // Straight back towards pair 3's far end: halving keeps the exact direction.
    const float backX = list.GetXAt(5) / 2;
    const float backY = list.GetYAt(5) / 2;
    struct Case
    {
        std::vector<int32_t> candidates;
        float px, py;
        int32_t chosen;
    };
    // Seen from the origin, the far ends of pairs 1 to 4 lie at 16.7, 106.7, 196.7 and 286.7
    // degrees. Arriving from 196.7, the counter-clockwise turns to 4, 1 and 2 are 90, 180 and 270.
    // From (-10, -5), at 206.6, pair 3 needs 350 degrees and pair 4 only 80; from (-10, -2), at
    // 191.3, pair 3 needs 5.
    for (const Case& c : std::vector<Case>{
             {{1, 2, 3, 4}, backX, backY, 3}, // straight back: class 0 with the smallest slope it allows
             {{1, 2, 4}, backX, backY, 4},    // then the smallest counter-clockwise turn
             {{1, 2}, backX, backY, 1},
             {{3, 3}, backX, backY, 3}, // the first of equal ones
             {{3, 4}, -10, -5, 4},      // pair 3 turns almost a whole turn (class 4)
             {{3, 4}, -10, -2, 3},      // pair 3 turns a little
             {{2, 1}, 5, -5, 1},        // from quadrant 4: quadrant 1 turns less than 2
         })
    {
        // Reset for each case, so that coordinates left by the previous one cannot satisfy the
        // checks.
        x = y = 99;
        const int32_t chosen = list.ChooseByTurn(c.px, c.py, 0, 0, &x, &y, c.candidates);
        EXPECT_EQ(chosen, c.chosen) << c.px << " " << c.py;
        EXPECT_EQ(x, list.GetXAt(2 * c.chosen - 1));
        EXPECT_EQ(y, list.GetYAt(2 * c.chosen - 1));
    }
    EXPECT_EQ(list.ChooseByTurn(-5, 0, 0, 0, &x, &y, {}), -1);
    // A candidate number with no pair in the list gives -10, distinct from the -1 for no
    // candidates.
    EXPECT_EQ(list.ChooseByTurn(-5, 0, 0, 0, &x, &y, {1, 7}), -10);
}

TEST(VertexList, FindConnectedTakesAnyNumberOfCandidates)
{
    Owned owned;
    CVertex list;
    float x = 99, y = 99;
    EXPECT_EQ(list.FindConnected(1, -5, 0, 0, 0, &x, &y, 0.1f, nullptr), -1);
    // 150 spokes ending at the origin, from 80 degrees clockwise to -83.9; then one from the
    // side we came from, which the turn rule takes.
    for (int i = 0; i < 150; ++i)
    {
        const float a = (80.0f - i * 1.1f) * 0.01745329251f;
        list.AddEntityEnds(owned.Keep(Between(10 * std::cos(a), 10 * std::sin(a), 0, 0)));
    }
    CBdd* back = owned.Keep(Between(-10, 1, 0, 0));
    list.AddEntityEnds(back);
    list.AddEntityEnds(owned.Keep(Between(50, 50, 60, 60))); // touches nothing there
    // Vertex 301 is the start of pair 151, the entity called back; half of it lies exactly in its
    // direction.
    const float px = list.GetXAt(301) / 2;
    const float py = list.GetYAt(301) / 2;
    EXPECT_EQ(list.FindConnected(1, px, py, 0, 0, &x, &y, 0.1f, nullptr), 151);
    EXPECT_NEAR(x, -10.0f, 1e-4);
    // The test never asks for a table itself; the search leaves a Euclidean one behind.
    EXPECT_EQ(list.GetDistanceMode(), CVertex::Euclidean);
    EXPECT_EQ(list.FindConnected(2, px, py, 0, 0, &x, &y, 0.1f, nullptr), -1);

    CListe excluded;
    excluded.AddReference(back);
    // With pair 151 excluded, the arrival direction is 174.3 degrees and the last spoke lies at
    // 276.1, a turn of about 102, the smallest of the 150.
    EXPECT_EQ(list.FindConnected(1, px, py, 0, 0, &x, &y, 0.1f, &excluded), 150);
    // One candidate: its far end, whatever the turn.
    EXPECT_EQ(list.FindConnected(1, 0, 0, 50, 50, &x, &y, 0.1f, nullptr), 152);
    EXPECT_NEAR(x, 60.0f, 1e-4);
    // The point is 0.2 from the nearest end, beyond the tolerance of 0.1.
    EXPECT_EQ(list.FindConnected(1, 0, 0, 50.2f, 50, &x, &y, 0.1f, nullptr), -1);
}

TEST(VertexList, NearestEntityIsOrientedByTheSideOfThePoint)
{
    struct Case
    {
        std::string name;
        std::function<CBdd*()> make;
        float px, py;
        int32_t direction;
        // The expected start, end and foot of the oriented entity. Segments and arcs are turned so
        // that the point lies on the right of the direction of travel, with -1 meaning reversed.
        // For the chain, the half holding the nearest piece decides: both its points lie inside
        // the curve, yet one gives 1 and the other -1.
        float sx, sy, ex, ey, fx, fy;
        // The chain's foot lies on the chord nearest the point, a few degrees from the exact circle's.
        float footTolerance = 1e-4f;
    };
    const std::vector<Case> cases{
        {"segment, point on its left", [] { return Between(0, 0, 10, 0); }, 4, 1, -1, 10, 0, 0, 0, 4, 0},
        {"segment, point on its right", [] { return Between(0, 0, 10, 0); }, 4, -1, 1, 0, 0, 10, 0, 4, 0},
        {"clockwise arc, point inside", [] { return Arc(0, 0, 90, 5, -90); }, 3, 3, 1, 0, 5, 5, 0, 3.5355339f,
         3.5355339f},
        {"clockwise arc, point outside", [] { return Arc(0, 0, 90, 5, -90); }, 4, 4, -1, 5, 0, 0, 5, 3.5355339f,
         3.5355339f},
        {"counter-clockwise arc, point outside", [] { return Arc(0, 0, 0, 5, 90); }, 4, 4, 1, 5, 0, 0, 5, 3.5355339f,
         3.5355339f},
        {"chain, nearest piece in its first half", HalfCircleChain, 0.1f, 0.05f, 1, 10, 0, -10, 0, 8.944f, 4.472f,
         1.0f},
        {"chain, nearest piece in its second half", HalfCircleChain, -0.1f, 0.05f, -1, -10, 0, 10, 0, -8.944f, 4.472f,
         1.0f},
    };
    for (const Case& c : cases)
    {
        Owned owned;
        CVertex list;
        list.AddEntityEnds(owned.Keep(Between(-100, -100, -90, -100))); // far away
        // The text takes no entity number, which is why the entity under test is number 2.
        list.AddEntityEnds(owned.Keep(new CBddText));
        list.AddEntityEnds(owned.Keep(c.make()));
        // x and y carry the point in and the oriented end out, so they must be set afresh for each
        // case.
        float sx = 0, sy = 0, x = c.px, y = c.py, fx = 0, fy = 0;
        int32_t direction = 0;
        EXPECT_EQ(list.FindNearestEntity(&sx, &sy, &x, &y, &fx, &fy, &direction), 2) << c.name;
        EXPECT_EQ(direction, c.direction) << c.name;
        EXPECT_NEAR(sx, c.sx, 1e-4) << c.name;
        EXPECT_NEAR(sy, c.sy, 1e-4) << c.name;
        EXPECT_NEAR(x, c.ex, 1e-4) << c.name;
        EXPECT_NEAR(y, c.ey, 1e-4) << c.name;
        EXPECT_NEAR(fx, c.fx, c.footTolerance) << c.name;
        EXPECT_NEAR(fy, c.fy, c.footTolerance) << c.name;
    }

    // Nothing qualifies: the outputs stay.
    Owned owned;
    CVertex list;
    list.AddEntityEnds(owned.Keep(Between(0, 0, 10, 0)));
    // The foot of (20, 5) on the segment's line is (20, 0), past its end at (10, 0), so the
    // segment does not qualify.
    float sx = 7, sy = 7, x = 20, y = 5, fx = 7, fy = 7;
    int32_t direction = 7;
    EXPECT_EQ(list.FindNearestEntity(&sx, &sy, &x, &y, &fx, &fy, &direction), -1);
    EXPECT_EQ(x, 20.0f);
    EXPECT_EQ(direction, 7);
}
} // namespace

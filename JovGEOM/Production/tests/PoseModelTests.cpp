/*
 * Checks where a pose puts its model by working out the expected place separately and holding the
 * kernel's placement, drawing, extents, picks, snaps, window tests and explosion against it.
 * Expected places come either from the plain arithmetic of Transform or from twin entities built
 * directly at the placed position, whose recorded drawing calls must equal those of the pose. Most
 * tests own their entities in unique_ptrs and lend them to a CListe, then choose among them by
 * group number. The last two tests work on the program's current base instead, which is shared
 * state, so their fixture empties it afterwards.
 */
#include <Compound/PoseModel.h>
#include <Compound/CBddHachure.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Geometry/MathFunctions.h>
#include <Database/CImage.h>
#include <Database/CSuperBase.h>
#include <Geometry/CJovSegment.h>
#include <Database/CBezierConfig.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/TraceFile.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;

struct Point
{
    double x;
    double y;
};

// The pose transform written out independently: mirror first (then the angle is not used),
// otherwise rotate about the origin, then shift.
Point Transform(Point p, double x, double y, double angle, int32_t symmetry)
{
    if (symmetry >= 1)
    {
        // Symmetry 3 passes both conditions. With the shift (10, -5), the point (3, 1) goes to
        // (13, -6) under 1, to (7, -4) under 2 and to (7, -6) under 3.
        if (symmetry == 1 || symmetry == 3)
            p.y = -p.y;
        if (symmetry == 2 || symmetry == 3)
            p.x = -p.x;
        return {p.x + x, p.y + y};
    }
    // Positive angles turn counter-clockwise: at 90 degrees (10, 0) becomes (0, 10) before the
    // shift.
    const double r = angle * kPi / 180.0;
    return {p.x * std::cos(r) - p.y * std::sin(r) + x, p.x * std::sin(r) + p.y * std::cos(r) + y};
}

// The angle need not lie within one turn, so callers can add a sweep to a start without bringing
// the sum back under 360.
Point OnCircle(double cx, double cy, double radius, double degrees)
{
    const double r = degrees * kPi / 180.0;
    return {cx + radius * std::cos(r), cy + radius * std::sin(r)};
}

// Two unordered end pairs agree within tolerance.
void ExpectSameEnds(std::pair<Point, Point> actual, std::pair<Point, Point> expected)
{
    // Which end comes first is not part of the result, as a segment turned by 180 degrees covers
    // the same line. One pairing must still fit both ends; two actual ends that both sit on the
    // same expected end do not pass.
    constexpr double tol = 1e-4;
    auto near = [](Point a, Point b) { return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol; };
    const bool straight = near(actual.first, expected.first) && near(actual.second, expected.second);
    const bool swapped = near(actual.first, expected.second) && near(actual.second, expected.first);
    EXPECT_TRUE(straight || swapped) << "(" << actual.first.x << "," << actual.first.y << ")-(" << actual.second.x
                                     << "," << actual.second.y << ") expected (" << expected.first.x << ","
                                     << expected.first.y << ")-(" << expected.second.x << "," << expected.second.y
                                     << ")";
}

struct Placement
{
    int32_t symmetry;
    float angle;
};

// The mirrored rows repeat each symmetry with angles 0, 90 and 180 although the expected place is
// the same, which shows that the angle is ignored there.
const Placement kPlacements[] = {{0, 0.0f}, {0, 90.0f}, {0, 180.0f}, {1, 0.0f}, {1, 90.0f}, {1, 180.0f},
                                 {2, 0.0f}, {2, 90.0f}, {2, 180.0f}, {3, 0.0f}, {3, 90.0f}, {3, 180.0f}};

// Works from the entity's current middle, angle and half length, so the ends of the unplaced model
// have to be taken before a placement changes them.
std::pair<Point, Point> SegmentEnds(const CBdd& s)
{
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(s.GetX(), s.GetY(), s.GetAngle(), s.GetRadius(), &x1, &y1, &x2, &y2);
    return {{x1, y1}, {x2, y2}};
}

// Takes the middle and half the length, not two ends: (5, 0) at angle 0 with half 5 is the line
// from (0,0) to (10,0).
std::unique_ptr<CBddSeg> Segment(float x, float y, float angle, float half, uint8_t group,
                                 LineType lineType = LineTypes::Cut)
{
    return std::make_unique<CBddSeg>(x, y, angle, half, 0, CListAsso(), 0, lineType, group, 0, 0);
}
} // namespace

TEST(PoseModel, PlacedSegmentsMatchTheTransformedModel)
{
    for (const Placement& p : kPlacements)
    {
        SCOPED_TRACE(testing::Message() << "symmetry " << p.symmetry << " angle " << p.angle);
        // Built anew for each placement because ApplyPosePlacement changes the entity it is given;
        // a second round on the same segment would add up the two placements.
        auto model = Segment(3.0f, 1.0f, 30.0f, 2.0f, 4);
        const auto ends = SegmentEnds(*model);
        // Here the shift comes first, then the angle and the symmetry. The pose functions on a
        // whole model take the symmetry before the shift and the angle last, so the arguments are
        // easy to mix up.
        ApplyPosePlacement(model.get(), 10.0f, -5.0f, p.angle, p.symmetry);
        ExpectSameEnds(SegmentEnds(*model), {Transform(ends.first, 10.0, -5.0, p.angle, p.symmetry),
                                             Transform(ends.second, 10.0, -5.0, p.angle, p.symmetry)});
        // Mirrored in y, the direction 30 becomes -30, which has to be stored as an angle within
        // one turn. Both 0 and 360 are accepted.
        EXPECT_GE(model->GetAngle(), 0.0f);
        EXPECT_LE(model->GetAngle(), 360.0f);
    }
}

// A hatch's boundary is its geometry: it turns with the pose and is mirrored with it.
TEST(PoseModel, PlacedHatchBoundariesMatchTheTransformedModel)
{
    // The three segments close a right triangle with corners (0,0), (10,0) and (10,6). The third
    // is its slanted side: middle (5,3), angle atan(6/10), about 30.96, and half of the square
    // root of 136, about 5.83.
    auto a = Segment(5.0f, 0.0f, 0.0f, 5.0f, 4);
    auto b = Segment(10.0f, 3.0f, 90.0f, 3.0f, 4);
    auto c = Segment(5.0f, 3.0f, 30.9637565f, 5.8309519f, 4);
    CListAsso list;
    for (CBdd* e : {static_cast<CBdd*>(a.get()), static_cast<CBdd*>(b.get()), static_cast<CBdd*>(c.get())})
        list.Add(1, e);
    CBddHachure model(1, 5.0f, 30.0f, 2.0f, 1.0f, 0.0f, 0.0f, 0, list, 0, LineTypes::Cut, 4);
    // The edges are compared by index further down, so the hatch must first have taken over all
    // three.
    ASSERT_EQ(model.GetBoundary().GetCount(), 3);
    for (const Placement& p : kPlacements)
    {
        SCOPED_TRACE(testing::Message() << "symmetry " << p.symmetry << " angle " << p.angle);
        // Each round places a new clone, and the model's own boundary stays the unplaced reference
        // for the comparison.
        std::unique_ptr<CBddHachure> copy(static_cast<CBddHachure*>(GestBddCloneEntity(&model)));
        ASSERT_TRUE(copy);
        ASSERT_EQ(ApplyPosePlacement(copy.get(), 10.0f, -5.0f, p.angle, p.symmetry), 1);
        ASSERT_EQ(copy->GetBoundary().GetCount(), 3);
        for (int32_t i = 0; i < 3; ++i)
        {
            // Placement keeps the order of the edges, so edge i of the copy answers to edge i of
            // the model; just the two ends of an edge may be exchanged.
            const PolyEdge& m = model.GetBoundary()[i];
            const PolyEdge& e = copy->GetBoundary()[i];
            ExpectSameEnds({{e.x1, e.y1}, {e.x2, e.y2}}, {Transform({m.x1, m.y1}, 10.0, -5.0, p.angle, p.symmetry),
                                                          Transform({m.x2, m.y2}, 10.0, -5.0, p.angle, p.symmetry)});
        }
        // The lines keep their drawing direction; the reference point is placed like any other.
        EXPECT_EQ(copy->GetHatchAngle(), 30.0f);
        // The reference point (2, 1) turned by 90 goes to (-1, 2) and, shifted, to (9, -3).
        const Point ref = Transform({2.0, 1.0}, 10.0, -5.0, p.angle, p.symmetry);
        EXPECT_NEAR(copy->GetX(), ref.x, 1e-4);
        EXPECT_NEAR(copy->GetY(), ref.y, 1e-4);
    }
}

TEST(PoseModel, PlacedArcsKeepTheirEndsAndMiddle)
{
    // An arc's start moves so that its (positive) sweep covers the transformed arc.
    for (const Placement& p : kPlacements)
    {
        SCOPED_TRACE(testing::Message() << "symmetry " << p.symmetry << " angle " << p.angle);
        const double cx = 2.0, cy = 1.5, radius = 4.0, start = 30.0, sweep = 60.0;
        // PlaceReference returns the new position and angle and gets no radius. The test supplies
        // the radius itself when it rebuilds points on the placed arc.
        const PlacedReference placed =
            PlaceReference(5, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(start),
                           static_cast<float>(sweep), 7.0f, 3.0f, p.angle, p.symmetry);
        const Point centre = Transform({cx, cy}, 7.0, 3.0, p.angle, p.symmetry);
        EXPECT_NEAR(placed.x, centre.x, 1e-4);
        EXPECT_NEAR(placed.y, centre.y, 1e-4);
        EXPECT_GE(placed.angle, 0.0f);
        EXPECT_LE(placed.angle, 360.0f);
        // The sweep is added unchanged, mirrored or not. This holds because a mirrored arc's new
        // start is the image of its old end.
        const auto ends = std::make_pair(OnCircle(placed.x, placed.y, radius, placed.angle),
                                         OnCircle(placed.x, placed.y, radius, placed.angle + sweep));
        ExpectSameEnds(ends, {Transform(OnCircle(cx, cy, radius, start), 7.0, 3.0, p.angle, p.symmetry),
                              Transform(OnCircle(cx, cy, radius, start + sweep), 7.0, 3.0, p.angle, p.symmetry)});
        // The middle has one right place whichever end comes first, so it is compared without
        // allowing for a swap.
        const Point middle = OnCircle(placed.x, placed.y, radius, placed.angle + sweep / 2);
        const Point expected = Transform(OnCircle(cx, cy, radius, start + sweep / 2), 7.0, 3.0, p.angle, p.symmetry);
        EXPECT_NEAR(middle.x, expected.x, 1e-4);
        EXPECT_NEAR(middle.y, expected.y, 1e-4);
    }
}

TEST(PoseModel, MirroredArcStartsAreBroughtIntoOneTurn)
{
    // The arc covers 30 to 90 degrees. Mirrored in y it covers -90 to -30 and starts at 270;
    // mirrored in x it covers 90 to 150 and starts at 90; with both it covers 210 to 270 and
    // starts at 210. The 45 passed as the pose angle must not show.
    const struct
    {
        int32_t symmetry;
        float start;
    } cases[] = {{1, 270.0f}, {2, 90.0f}, {3, 210.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PlaceReference(5, 0.0f, 0.0f, 30.0f, 60.0f, 0.0f, 0.0f, 45.0f, c.symmetry).angle, c.start)
            << "symmetry " << c.symmetry;
}

namespace
{
// A positive sweep runs counter-clockwise from the start and a negative one clockwise. The
// constructor wants the sweep last, after the group.
std::unique_ptr<CBddArc> Arc(float cx, float cy, float start, float radius, float sweep, uint8_t group,
                             LineType lineType = LineTypes::Cut)
{
    return std::make_unique<CBddArc>(cx, cy, start, radius, 0, CListAsso(), 0, lineType, group, 0, 0, sweep);
}

// Puts the constructor's arguments into a more readable order. The ratio is the minor radius over
// the major one, and start and sweep count from the major axis, which itself is turned by the axis
// angle.
std::unique_ptr<CBddEllipse> Ellipse(float cx, float cy, float axis, float major, float ratio, float start, float sweep,
                                     uint8_t group)
{
    return std::make_unique<CBddEllipse>(sweep, start, ratio, cx, cy, axis, major, 0, CListAsso(), 0, LineTypes::Cut,
                                         group);
}

// Five points along a curve, from its start to its end in equal steps.
std::vector<Point> Samples(const CBdd& e)
{
    std::vector<Point> points;
    for (int32_t i = 0; i <= 4; ++i)
    {
        float x, y;
        if (auto* ellipse = dynamic_cast<const CBddEllipse*>(&e))
            ellipse->GetChordPoint(i, 4, x, y);
        else
        {
            // A cast to a reference throws when the entity is neither kind of curve, so a wrong
            // type fails the test instead of returning made-up points.
            const auto& arc = dynamic_cast<const CBddArc&>(e);
            const Point p =
                OnCircle(arc.GetX(), arc.GetY(), arc.GetRadius(), arc.GetAngle() + i * arc.GetSweepAngle() / 4);
            x = static_cast<float>(p.x);
            y = static_cast<float>(p.y);
        }
        points.push_back({x, y});
    }
    return points;
}

// The placed curve runs through the transformed model's samples, forwards or (mirrored) backwards.
void ExpectSameCurve(const std::vector<Point>& placed, const std::vector<Point>& model, double x, double y,
                     const Placement& p)
{
    auto near = [](Point a, Point b) { return std::abs(a.x - b.x) < 2e-4 && std::abs(a.y - b.y) < 2e-4; };
    // Both flags start true and can only be lost, so one direction has to hold for all five
    // samples. In the reversed reading the model's sample 0 is held against the placed sample 4.
    bool forwards = true, backwards = true;
    for (size_t i = 0; i < model.size(); ++i)
    {
        const Point expected = Transform(model[i], x, y, p.angle, p.symmetry);
        forwards = forwards && near(placed[i], expected);
        backwards = backwards && near(placed[placed.size() - 1 - i], expected);
    }
    EXPECT_TRUE(forwards || backwards) << "starts at (" << placed[0].x << "," << placed[0].y << ")";
}
} // namespace

TEST(PoseModel, PlacedArcAndEllipseCopiesFollowTheTransformedModel)
{
    // Counter-clockwise and clockwise arcs and elliptic arcs, a whole ellipse among them.
    std::vector<std::unique_ptr<CBdd>> models;
    models.push_back(Arc(2.0f, 1.5f, 30.0f, 4.0f, 60.0f, 1));
    // Clockwise from 300 to 165. Mirrored in y it covers 60 to 195, so with the sweep kept at -135
    // the placed start is 195: minus the old start, minus the sweep, brought into one turn.
    models.push_back(Arc(-3.0f, 2.0f, 300.0f, 2.5f, -135.0f, 1));
    models.push_back(Ellipse(2.0f, 1.5f, 25.0f, 6.0f, 0.5f, 40.0f, 100.0f, 1));
    models.push_back(Ellipse(-1.0f, 4.0f, 340.0f, 3.0f, 0.25f, 10.0f, -250.0f, 1));
    models.push_back(Ellipse(0.0f, 0.0f, 60.0f, 5.0f, 0.75f, 200.0f, 360.0f, 1));
    for (const auto& model : models)
        for (const Placement& p : kPlacements)
        {
            SCOPED_TRACE(testing::Message()
                         << "model " << &model - &models[0] << " symmetry " << p.symmetry << " angle " << p.angle);
            // The clone is placed and the model stays as it was, so its samples serve for all
            // twelve placements.
            std::unique_ptr<CBdd> copy(GestBddCloneEntity(model.get()));
            ASSERT_EQ(ApplyPosePlacement(copy.get(), 7.0f, -3.0f, p.angle, p.symmetry), 1);
            ExpectSameCurve(Samples(*copy), Samples(*model), 7.0, -3.0, p);
            EXPECT_GE(copy->GetAngle(), 0.0f);
            EXPECT_LE(copy->GetAngle(), 360.0f);
        }
    // The arc (start 30, sweep 60) mirrored in y starts at 270, in x at 90; its sweep stays.
    for (const auto& [symmetry, start] : {std::pair{1, 270.0f}, std::pair{2, 90.0f}, std::pair{3, 210.0f}})
    {
        // The same starts as for PlaceReference, now read from a placed entity; the sweep must
        // also keep its sign and size, as the mirroring goes wholly into the start.
        auto arc = Arc(0.0f, 0.0f, 30.0f, 1.0f, 60.0f, 1);
        ApplyPosePlacement(arc.get(), 0.0f, 0.0f, 45.0f, symmetry);
        EXPECT_FLOAT_EQ(arc->GetAngle(), start) << symmetry;
        EXPECT_FLOAT_EQ(arc->GetSweepAngle(), 60.0f);
    }
}

TEST(PoseModel, PlacedArcsAndEllipticArcsArePickedSnappedAndGiveContactChords)
{
    // Turned by 90 about (100,100): the quarter arc about (10,0) of radius 5 from 0 to 90 lies
    // about (100,110) from 90 to 180; the 3-degree elliptic arc about (-10,-20), major radius 10
    // along x, runs from (120,100) to about (119.74,99.99).
    CListe model;
    // Runs from (15,0) to (10,5) in the model, which are the ends the checks below transform.
    auto arc = Arc(10.0f, 0.0f, 0.0f, 5.0f, 90.0f, 2);
    auto shortArc = Ellipse(-10.0f, -20.0f, 0.0f, 10.0f, 0.5f, 0.0f, 3.0f, 2);
    model.AddReference(arc.get());
    model.AddReference(shortArc.get());

    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    const struct
    {
        // The first point is the placed arc's own middle, at 135 degrees about (100,110). The
        // last, (100,80), is where the short elliptic arc would start if the pose were shifted but
        // not turned.
        float px, py;
        int32_t found;
    } picks[] = {
        {100.0f - 5.0f * 0.70710678f, 110.0f + 5.0f * 0.70710678f, 1},
        {110.0f + 5.0f * 0.70710678f, 100.0f + 5.0f * 0.70710678f, 0}, // the unturned arc
        {119.87f, 99.99f, 1},                                          // under 4.5 degrees: one chord
        {100.0f, 80.0f, 0},
    };
    for (const auto& c : picks)
    {
        SCOPED_TRACE(testing::Message() << "point " << c.px << "," << c.py);
        // Mode 10 is the point pick, with the point in the first two coordinates.
        CSelect selection(10, 1.0f, 10, -1);
        selection.SetEG(&engine);
        selection.GetCoordinates()[0] = c.px;
        selection.GetCoordinates()[1] = c.py;
        EXPECT_EQ(PickPoseModel(&engine, &selection, 2, 0, 100.0f, 100.0f, 90.0f, nullptr, &model), c.found);
    }

    // Ends: the arc's (100,115) and (95,110), of which the nearer to the point counts, and the
    // elliptic arc's start (120,100); mirrored in x the arc runs from (85,100) to (90,105).
    const struct
    {
        int32_t symmetry;
        float px, py;
        float x, y;
    } ends[] = {
        {0, 94.0f, 111.0f, 95.0f, 110.0f}, {0, 101.0f, 116.0f, 100.0f, 115.0f}, {0, 121.0f, 99.0f, 120.0f, 100.0f},
        {2, 84.0f, 101.0f, 85.0f, 100.0f}, {2, 91.0f, 106.0f, 90.0f, 105.0f},
    };
    for (const auto& c : ends)
    {
        SCOPED_TRACE(testing::Message() << "symmetry " << c.symmetry << " point " << c.px << "," << c.py);
        // Cleared for each case, so a call that leaves the outputs untouched cannot pass on the
        // answer of the case before.
        float x = 0.0f, y = 0.0f;
        ASSERT_EQ(NearestPoseModelEnd(&engine, 2, c.symmetry, 100.0f, 100.0f, 90.0f, c.px, c.py, &x, &y, &model), 1);
        EXPECT_NEAR(x, c.x, 1e-4);
        EXPECT_NEAR(y, c.y, 1e-4);
    }

    // Contact chords: 90 / 5 = 18 of the placed arc, one for an arc under 5 degrees; the elliptic
    // arc gives none.
    auto tiny = Arc(0.0f, 0.0f, 10.0f, 3.0f, 2.0f, 2);
    // Added only now, so the picks and snaps above do not see it. As the last entity in the list,
    // its chord comes last in the collected segments.
    model.AddReference(tiny.get());
    for (const Placement& p : {Placement{0, 90.0f}, Placement{1, 0.0f}, Placement{3, 0.0f}})
    {
        SCOPED_TRACE(testing::Message() << "symmetry " << p.symmetry << " angle " << p.angle);
        std::vector<CJovSegment> segments;
        CollectPoseModelSegments(2, p.symmetry, 100.0f, 100.0f, p.angle, segments, &model);
        // 18 chords of the quarter arc, none of the elliptic arc and one of the tiny arc.
        ASSERT_EQ(segments.size(), 19u);
        const Point centre = Transform({10.0, 0.0}, 100.0, 100.0, p.angle, p.symmetry);
        for (size_t i = 0; i < 18; ++i)
        {
            const CJovPoint a = segments[i].GetFirstPoint(), b = segments[i].GetSecondPoint();
            EXPECT_NEAR(std::hypot(a.GetX() - centre.x, a.GetY() - centre.y), 5.0, 1e-4);
            // A chord over 5 degrees on radius 5 is 2 * 5 * sin(2.5 degrees), about 0.436 long.
            // Together with the radius check above, this shows equal steps between points on the
            // circle.
            EXPECT_NEAR(std::hypot(b.GetX() - a.GetX(), b.GetY() - a.GetY()), 10.0 * std::sin(2.5 * kPi / 180), 1e-4);
        }
        // The start of the first chord and the end of the last are the ends of the whole arc, in
        // either direction, so a mirrored arc may be chorded from its other end.
        ExpectSameEnds({{segments[0].GetFirstPoint().GetX(), segments[0].GetFirstPoint().GetY()},
                        {segments[17].GetSecondPoint().GetX(), segments[17].GetSecondPoint().GetY()}},
                       {Transform({15.0, 0.0}, 100.0, 100.0, p.angle, p.symmetry),
                        Transform({10.0, 5.0}, 100.0, 100.0, p.angle, p.symmetry)});
        // The tiny arc spans 10 to 12 degrees on radius 3, and its single chord joins these two
        // points.
        const CJovPoint a = segments[18].GetFirstPoint(), b = segments[18].GetSecondPoint();
        ExpectSameEnds({{a.GetX(), a.GetY()}, {b.GetX(), b.GetY()}},
                       {Transform(OnCircle(0, 0, 3, 10), 100.0, 100.0, p.angle, p.symmetry),
                        Transform(OnCircle(0, 0, 3, 12), 100.0, 100.0, p.angle, p.symmetry)});
    }
}

TEST(PoseModel, PlacedCurvesDrawAndMeasureAsTheirTransformedTwins)
{
    // The copies a mirrored pose draws are the curves made directly at the mirrored place.
    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    CListe model;
    auto arc = Arc(10.0f, 5.0f, 30.0f, 4.0f, 60.0f, 2);
    auto ellipse = Ellipse(-5.0f, 2.0f, 20.0f, 8.0f, 0.5f, 50.0f, 120.0f, 2);
    model.AddReference(arc.get());
    model.AddReference(ellipse.get());
    TestSupport::RecordingDC dc;
    ASSERT_EQ(DrawPoseModel(&dc, &engine, 0, nullptr, 2, 1, 100.0f, 100.0f, 0.0f, &model), 1);

    // Mirrored in y: the arc about (110,95) from 270 (= -30 - 60); the ellipse about (95,98),
    // its axis at 340 and its start at -50 - 120 = 190.
    auto arcTwin = Arc(110.0f, 95.0f, 270.0f, 4.0f, 60.0f, 2);
    auto ellipseTwin = Ellipse(95.0f, 98.0f, 340.0f, 8.0f, 0.5f, 190.0f, 120.0f, 2);
    TestSupport::RecordingDC expected;
    // Drawn in the order of the model's list, because the recorded calls are compared as a
    // sequence and not as a set.
    arcTwin->Draw(&expected, &engine, 0, nullptr);
    ellipseTwin->Draw(&expected, &engine, 0, nullptr);
    ASSERT_EQ(dc.Calls().size(), expected.Calls().size());
    EXPECT_EQ(dc.Calls(), expected.Calls());

    // An inverted box, with lowest x and y first and highest x and y last: whatever is drawn into
    // it lowers the first two values and raises the other two.
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    ASSERT_EQ(PoseModelExtents(&engine, box, 2, 1, 100.0f, 100.0f, 0.0f, &model), 1);
    float twin[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    arcTwin->UpdateExtents(&engine, twin);
    float own[4];
    ellipseTwin->UpdateExtents(&engine, own);
    // The pose's box is the union of the two twins' boxes, so the low values take the minimum and
    // the high ones the maximum.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(box[i], i < 2 ? std::min(twin[i], own[i]) : std::max(twin[i], own[i]), 1e-3) << i;
}

namespace
{
// Two arches along the x axis, (0,0) to (10,0) over (2,4) and (8,4), then (10,0) to (20,0)
// under (12,-4) and (18,-4); the curve rises to y = 3 and falls to -3.
CBezierCurve TwoArches()
{
    // Ends come before controls in AddSegment. At the middle of the first piece, x is (0 + 3 * 2 +
    // 3 * 8 + 10) / 8 = 5 and y is (3 * 4 + 3 * 4) / 8 = 3, the top used by the pick and window
    // tests.
    CBezierCurve curve;
    curve.AddSegment(0.0f, 0.0f, 10.0f, 0.0f, 2.0f, 4.0f, 8.0f, 4.0f);
    curve.AddSegment(10.0f, 0.0f, 20.0f, 0.0f, 12.0f, -4.0f, 18.0f, -4.0f);
    return curve;
}

std::unique_ptr<CBddBezier> Chain(const CBezierCurve& curve, uint8_t group)
{
    return std::make_unique<CBddBezier>(curve, 0, CListAsso(), 0, LineTypes::Cut, group);
}

std::vector<Point> ChainPoints(const CBddBezier& chain)
{
    int32_t count = 0;
    CJovPoint* points = nullptr;
    // The array is allocated by the call and released here after the copy.
    chain.GetAllPoints(count, points);
    std::vector<Point> out;
    for (int32_t i = 0; i < count; ++i)
        out.push_back({points[i].GetX(), points[i].GetY()});
    delete[] points;
    return out;
}

// The chain built directly from the model's points under the placement.
std::unique_ptr<CBddBezier> PlacedTwin(const CBddBezier& model, double x, double y, const Placement& p)
{
    const std::vector<Point> points = ChainPoints(model);
    CBezierCurve curve;
    // The points come in fours, one group per piece: start, first control, second control, end.
    // The inner node is thus listed twice, at indexes 3 and 4 for the two arches. Written as i + 3
    // < size, the condition also holds for an empty chain, where size - 3 would wrap round.
    for (size_t i = 0; i + 3 < points.size(); i += 4)
    {
        Point q[4];
        for (size_t k = 0; k < 4; ++k)
            q[k] = Transform(points[i + k], x, y, p.angle, p.symmetry);
        // The second end, q[3], moves ahead of the two controls, as AddSegment expects.
        // Transforming the controls like the nodes is enough, since a Bezier curve follows any
        // turn, mirror or shift of its points.
        curve.AddSegment(float(q[0].x), float(q[0].y), float(q[3].x), float(q[3].y), float(q[1].x), float(q[1].y),
                         float(q[2].x), float(q[2].y));
    }
    return Chain(curve, model.GetGroup());
}

// A snap to the nearest end (or middle) of the pose at (100,100) turned by 90 degrees (the angle
// unused under a mirror) from (px, py) gives (x, y).
struct SnapCase
{
    bool middle;
    int32_t symmetry;
    float px, py;
    float x, y;
};

void ExpectSnaps(CEG& engine, CListe& model, std::initializer_list<SnapCase> cases)
{
    for (const SnapCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.middle ? "middle" : "end") << " from " << c.px << "," << c.py
                                        << " symmetry " << c.symmetry);
        // Start values that none of the expected answers has, so outputs left unwritten would
        // show.
        float x = 0.0f, y = 0.0f;
        // The two functions share one signature, which lets a flag in the table choose between
        // them.
        const auto find = c.middle ? NearestPoseModelMiddle : NearestPoseModelEnd;
        ASSERT_EQ(find(&engine, 2, c.symmetry, 100.0f, 100.0f, 90.0f, c.px, c.py, &x, &y, &model), 1);
        EXPECT_NEAR(x, c.x, 1e-4);
        EXPECT_NEAR(y, c.y, 1e-4);
    }
}

// The Bezier settings as before any load once the test ends.
struct ScopedBezierConfig
{
    // The settings are global to the program. The destructor also runs when an ASSERT leaves the
    // test early, and it puts back the defaults rather than the values found at the start.
    ~ScopedBezierConfig() { GetBezierConfig() = CBezierConfig(); }
};
} // namespace

TEST(PoseModel, PlacedBezierChainsFollowThePlacementWithTheirHandles)
{
    auto model = Chain(TwoArches(), 2);
    for (const Placement& p : kPlacements)
    {
        SCOPED_TRACE(testing::Message() << "symmetry " << p.symmetry << " angle " << p.angle);
        std::unique_ptr<CBdd> copy(GestBddCloneEntity(model.get()));
        ASSERT_EQ(ApplyPosePlacement(copy.get(), 7.0f, -3.0f, p.angle, p.symmetry), 1);
        // Every node and control where the transform puts it, in the model's order (a mirrored
        // chain keeps its direction of travel).
        const std::vector<Point> placed = ChainPoints(dynamic_cast<CBddBezier&>(*copy));
        const std::vector<Point> points = ChainPoints(*model);
        // Has to come first, because the loop indexes both vectors by the model's size.
        ASSERT_EQ(placed.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i)
        {
            // Turned by 90 and shifted by (7, -3), the model's first control (2, 4) must land at
            // (3, -1). Unlike segments and arcs, a chain may not come back reversed.
            const Point expected = Transform(points[i], 7.0, -3.0, p.angle, p.symmetry);
            EXPECT_NEAR(placed[i].x, expected.x, 1e-4) << i;
            EXPECT_NEAR(placed[i].y, expected.y, 1e-4) << i;
        }
    }
    // The model is left as it was.
    EXPECT_FLOAT_EQ(model->GetCurve().GetAt(1).GetControl1().GetY(), -4.0f);

    // A mirrored pose draws, and measures, the chain made at the mirrored place.
    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    CListe list;
    list.AddReference(model.get());
    for (const Placement& p : {Placement{1, 0.0f}, Placement{0, 90.0f}, Placement{3, 0.0f}})
    {
        SCOPED_TRACE(testing::Message() << "symmetry " << p.symmetry << " angle " << p.angle);
        // Built from points transformed in double precision and then rounded to float, and held
        // against the pose's drawing call by call.
        auto twin = PlacedTwin(*model, 100.0, 100.0, p);
        TestSupport::RecordingDC dc;
        ASSERT_EQ(DrawPoseModel(&dc, &engine, 0, nullptr, 2, p.symmetry, 100.0f, 100.0f, p.angle, &list), 1);
        TestSupport::RecordingDC expected;
        twin->Draw(&expected, &engine, 0, nullptr);
        // Two empty recordings would also be equal, so the twin must have drawn something for the
        // comparison to mean anything.
        ASSERT_FALSE(expected.Calls().empty());
        EXPECT_EQ(dc.Calls(), expected.Calls());
        float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        ASSERT_EQ(PoseModelExtents(&engine, box, 2, p.symmetry, 100.0f, 100.0f, p.angle, &list), 1);
        float own[4];
        twin->UpdateExtents(&engine, own);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box[i], own[i], 1e-4) << i;
    }
}

TEST(PoseModel, PlacedNurbsCurvesMoveTheirControlPointsOnly)
{
    const std::vector<CJovPoint> points = {CJovPoint(0, 0), CJovPoint(4, 8), CJovPoint(12, -4), CJovPoint(18, 6)};
    // Eight knots for four control points of degree 3, with both end knots repeated four times, so
    // the curve starts and ends on its outer control points. All weights are 1.
    const std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
    const std::vector<double> weights = {1, 1, 1, 1};
    CBddNurbs model(3, points, knots, weights, 0, CListAsso(), 0, LineTypes::Cut, 2);
    CListe list;
    list.AddReference(&model);
    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    // The angle 45 with symmetry 3 must have no effect.
    for (const Placement& p : {Placement{0, 90.0f}, Placement{1, 0.0f}, Placement{2, 0.0f}, Placement{3, 45.0f}})
    {
        SCOPED_TRACE(testing::Message() << "symmetry " << p.symmetry << " angle " << p.angle);
        std::vector<CJovPoint> placed;
        for (const CJovPoint& q : points)
        {
            const Point t = Transform({q.GetX(), q.GetY()}, 100.0, 100.0, p.angle, p.symmetry);
            placed.emplace_back(float(t.x), float(t.y));
        }
        // Same knots and weights as the model: a turn, mirror or shift of a NURBS curve is had by
        // moving its control points alone.
        CBddNurbs twin(3, placed, knots, weights, 0, CListAsso(), 0, LineTypes::Cut, 2);
        // The copy's angle, which orders the points for the writers, and its x and y stay 0.
        std::unique_ptr<CBdd> copy(GestBddCloneEntity(&model));
        ASSERT_NE(copy, nullptr);
        ApplyPosePlacement(copy.get(), 100.0f, 100.0f, p.angle, p.symmetry);
        // The position lives entirely in the control points. A placement that also turned the
        // angle or shifted x, as it does for segments, would fail here.
        EXPECT_EQ(copy->GetAngle(), 0.0f);
        EXPECT_EQ(copy->GetX(), 0.0f);
        std::vector<CJovPoint> got;
        std::vector<double> gotWeights;
        dynamic_cast<CBddNurbs&>(*copy).GetControlPoints(got, gotWeights);
        ASSERT_EQ(got.size(), placed.size());
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_NEAR(got[i].GetX(), placed[i].GetX(), 1e-4) << i;
            EXPECT_NEAR(got[i].GetY(), placed[i].GetY(), 1e-4) << i;
        }
        // The pose draws the curve where it is placed, and its window tests see it there.
        TestSupport::RecordingDC dc;
        ASSERT_EQ(DrawPoseModel(&dc, &engine, 0, nullptr, 2, p.symmetry, 100.0f, 100.0f, p.angle, &list), 1);
        TestSupport::RecordingDC expected;
        twin.Draw(&expected, &engine, 0, nullptr);
        ASSERT_FALSE(expected.Calls().empty());
        EXPECT_EQ(dc.Calls(), expected.Calls());
        float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        twin.UpdateExtents(&engine, box);
        CSelect selection(12, 0.0f, 10, -1);
        selection.SetEG(&engine);
        // The twin's box widened by one unit on each side. The model itself lies between x = 0 and
        // 18, far outside this window, so the test can only succeed on the placed curve.
        const float window[] = {box[0] - 1, box[1] - 1, box[2] + 1, box[3] + 1};
        std::copy(window, window + 4, selection.GetCoordinates());
        EXPECT_EQ(PoseModelInsideWindow(&engine, &selection, 2, p.symmetry, 100.0f, 100.0f, p.angle, &list), 1);
    }
}

TEST(PoseModel, PlacedBezierChainsArePickedSnappedAndWindowTested)
{
    // Must stand before the first change of the settings, so that they are reset on any way out of
    // the test.
    ScopedBezierConfig restore;
    auto arches = Chain(TwoArches(), 2);
    CListe model;
    model.AddReference(arches.get());
    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    // Each pick gets its own selection, so no hit is carried over from one case to the next.
    const auto pickAt = [&](float px, float py, int32_t symmetry, float angle) {
        CSelect selection(10, 1.0f, 10, -1);
        selection.SetEG(&engine);
        selection.GetCoordinates()[0] = px;
        selection.GetCoordinates()[1] = py;
        return PickPoseModel(&engine, &selection, 2, symmetry, 100.0f, 100.0f, angle, nullptr, &model);
    };
    // Turned by 90 about (100,100), (x, y) goes to (100 - y, 100 + x): the first arch's top
    // (5,3) lies at (97,105); near the ends of the handles (1.9,3.8) and (8.1,3.8), well off the
    // curve, lie (96.2,101.9) and (96.2,108.1).
    const struct
    {
        // The same point is asked with the controls hidden and shown: (96.2, 101.9) is off the
        // curve and is hit just in the second case.
        float px, py;
        int32_t symmetry;
        float angle;
        bool controls;
        int32_t found;
    } picks[] = {
        {97.0f, 105.0f, 0, 90.0f, false, 1}, {105.0f, 103.0f, 0, 90.0f, false, 0}, // where the unturned arch lies
        {105.0f, 97.0f, 1, 0.0f, false, 1}, // mirrored in y, the arch hangs below
        {105.0f, 103.0f, 1, 0.0f, false, 0}, {96.2f, 101.9f, 0, 90.0f, false, 0},
        {96.2f, 101.9f, 0, 90.0f, true, 1}, // node 0's handle, shown
        {96.2f, 108.1f, 0, 90.0f, true, 1}, // node 1's handle back to the first piece
    };
    for (const auto& c : picks)
    {
        SCOPED_TRACE(testing::Message() << "point " << c.px << "," << c.py << " controls " << c.controls);
        // Set for each case, because the pick reads the flag from the global settings and gets it
        // through no argument.
        GetBezierConfig().AfficheControles = c.controls;
        EXPECT_EQ(pickAt(c.px, c.py, c.symmetry, c.angle), c.found);
    }
    // Hidden again, so the snaps and window tests below run without handles.
    GetBezierConfig().AfficheControles = false;

    // Ends: the start (0,0) and the end (20,0); the middle: the inner node (10,0).
    ExpectSnaps(engine, model,
                {{false, 0, 99.0f, 99.0f, 100.0f, 100.0f},
                 {false, 0, 101.0f, 121.0f, 100.0f, 120.0f},
                 {true, 0, 0.0f, 0.0f, 100.0f, 110.0f},
                 {false, 2, 79.0f, 100.0f, 80.0f, 100.0f},
                 {true, 2, 0.0f, 0.0f, 90.0f, 100.0f}});
    // A chain of one piece has no inner node to offer as a middle; an empty chain no end.
    CBezierCurve single;
    single.AddSegment(0.0f, 0.0f, 10.0f, 0.0f, 2.0f, 4.0f, 8.0f, 4.0f);
    auto arch = Chain(single, 3);
    // In the same group as the single arch, so the searches below really meet a chain without
    // nodes and have to pass over it.
    auto empty = Chain(CBezierCurve(), 3);
    CListe other;
    other.AddReference(arch.get());
    other.AddReference(empty.get());
    float x = 0.0f, y = 0.0f;
    // Finding nothing is reported by a return of 0, although both chains belong to the group that
    // is asked for.
    EXPECT_EQ(NearestPoseModelMiddle(&engine, 3, 0, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f, &x, &y, &other), 0);
    // From (11, 1) the end (10, 0) is about 1.4 away and the start (0, 0) about 11.
    ASSERT_EQ(NearestPoseModelEnd(&engine, 3, 0, 0.0f, 0.0f, 0.0f, 11.0f, 1.0f, &x, &y, &other), 1);
    EXPECT_FLOAT_EQ(x, 10.0f);

    // The window tests see the turned chain.
    const struct
    {
        // The turned chain spans x from 97 to 103 and y from 100 to 120. The window up to y = 121
        // holds it whole; the one up to 115 cuts off the last five units, so mode 12 must refuse
        // it.
        int32_t mode;
        float values[4];
        int32_t found;
    } windows[] = {
        {11, {96.0f, 104.0f, 98.0f, 106.0f}, 1},
        {11, {104.0f, 102.0f, 106.0f, 104.0f}, 0},
        {12, {96.0f, 99.0f, 104.0f, 121.0f}, 1},
        {12, {96.0f, 99.0f, 104.0f, 115.0f}, 0},
    };
    for (const auto& c : windows)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " from " << c.values[0] << "," << c.values[1]);
        CSelect selection(c.mode, 0.0f, 10, -1);
        selection.SetEG(&engine);
        std::copy(c.values, c.values + 4, selection.GetCoordinates());
        // Mode and function belong together: 11 asks for a touch, 12 for the whole model inside.
        const auto test = c.mode == 11 ? WindowTestPoseModel : PoseModelInsideWindow;
        EXPECT_EQ(test(&engine, &selection, 2, 0, 100.0f, 100.0f, 90.0f, &model), c.found);
    }
}

TEST(PoseModel, ModelPicturesArePlacedDrawnFirstAndNeverPicked)
{
    TestSupport::ScopedTempDir dir;
    const auto file = dir.Path() / "logo.png";
    // 40 by 20 pixels, the same proportions as the 40 by 20 units the picture covers in the model.
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(QString::fromStdString(file.string()), "PNG"));
    // Takes the top-left corner, y pointing up, so the bottom edge lies at top - 20.
    const auto picture = [&](float left, float top) {
        return std::make_unique<CBddDib>(new CImage(file.string()), left, top, left + 40.0f, top - 20.0f, 0,
                                         CListAsso(), 0, LineTypes::Cut, 2, file.string());
    };
    // The picture after the segment in the model: the pose still paints it first, under the rest.
    CListe model;
    auto along = Segment(5.0f, 0.0f, 0.0f, 5.0f, 2);
    // Top-left corner (0,20), so in the model the picture covers x from 0 to 40 and y from 0 to
    // 20.
    auto logo = picture(0.0f, 20.0f);
    model.AddReference(along.get());
    model.AddReference(logo.get());

    // Turned by 90 about (100,100): the top-left corner (0,20) goes to (80,100); the picture stays
    // upright.
    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    TestSupport::RecordingDC dc;
    ASSERT_EQ(DrawPoseModel(&dc, &engine, 0, nullptr, 2, 0, 100.0f, 100.0f, 90.0f, &model), 1);
    TestSupport::RecordingDC expected;
    // The picture is drawn first although it comes second in the list; in the reverse order the
    // two recordings would differ.
    picture(80.0f, 100.0f)->Draw(&expected, &engine, 0, nullptr);
    Segment(100.0f, 105.0f, 90.0f, 5.0f, 2)->Draw(&expected, &engine, 0, nullptr);
    EXPECT_EQ(dc.Calls(), expected.Calls());

    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    ASSERT_EQ(PoseModelExtents(&engine, box, 2, 0, 100.0f, 100.0f, 90.0f, &model), 1);
    // The upright picture covers x from 80 to 120 and y from 80 to 100, and the turned segment
    // reaches from (100,100) up to (100,110). The union takes its top edge from the segment.
    const float extents[] = {80.0f, 80.0f, 120.0f, 110.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(box[i], extents[i], 1e-3) << i;

    CSelect selection(10, 1.0f, 10, -1);
    selection.SetEG(&engine);
    // A point inside the placed picture and ten units from the segment, so a hit could only come
    // from the picture.
    selection.GetCoordinates()[0] = 110.0f;
    selection.GetCoordinates()[1] = 90.0f;
    EXPECT_EQ(PickPoseModel(&engine, &selection, 2, 0, 100.0f, 100.0f, 90.0f, nullptr, &model), 0);

    CListe output;
    ASSERT_EQ(ExplodePoseIntoList(2, 0, 100.0f, 100.0f, 90.0f, &output, &model), 1);
    ASSERT_EQ(output.GetCount(), 2);
    // Exploding keeps the model's order, unlike drawing: the segment is first and the picture
    // second. Both copies are taken over before the list is emptied.
    std::unique_ptr<CBdd> first(output.First());
    std::unique_ptr<CBdd> second(output.MoveNext());
    output.RemoveAll();
    auto* copy = dynamic_cast<CBddDib*>(second.get());
    ASSERT_NE(copy, nullptr);
    // The corner is turned to (80,100) like any point, and the copy must come with an image.
    EXPECT_FLOAT_EQ(copy->GetX(), 80.0f);
    EXPECT_FLOAT_EQ(copy->GetY(), 100.0f);
    EXPECT_EQ(copy->GetGroup(), 0);
    EXPECT_NE(copy->GetImage(), nullptr);
}

TEST(PoseModel, ExtentsCoverThePlacedModelIncludingConstructionLines)
{
    CListe model;
    // From (-2,0) to (2,0); turned by 90 and shifted by (10,20) it stands at x = 10 from y = 18 to
    // 22, which is the whole expected box.
    auto construction = Segment(0.0f, 0.0f, 0.0f, 2.0f, 3, LineTypes::Construction);
    auto otherGroup = Segment(100.0f, 100.0f, 0.0f, 1.0f, 4);
    // In the group that is measured, but hidden. Turned and shifted it would lie near (10,-30) and
    // pull the lower edge far below 18.
    auto hidden = Segment(-50.0f, 0.0f, 0.0f, 1.0f, 3);
    hidden->SetHidden(1);
    model.AddReference(construction.get());
    model.AddReference(otherGroup.get());
    model.AddReference(hidden.get());

    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    // No engine is needed to measure plain segments.
    EXPECT_EQ(PoseModelExtents(nullptr, box, 3, 0, 10.0f, 20.0f, 90.0f, &model), 1);
    EXPECT_NEAR(box[0], 10.0f, 1e-4);
    EXPECT_NEAR(box[1], 18.0f, 1e-4);
    EXPECT_NEAR(box[2], 10.0f, 1e-4);
    EXPECT_NEAR(box[3], 22.0f, 1e-4);
    // The model itself is not moved, and its construction line stays one.
    EXPECT_FLOAT_EQ(construction->GetX(), 0.0f);
    EXPECT_EQ(construction->GetLineType(), LineTypes::Construction);
    // Without a box there is nowhere to put the result, and the call reports 0.
    EXPECT_EQ(PoseModelExtents(nullptr, nullptr, 3, 0, 0.0f, 0.0f, 0.0f, &model), 0);
}

TEST(PoseModel, ExplodedCopiesArePlacedInGroupZeroAndLeaveTheModelAlone)
{
    CListe model;
    // Under symmetry 3 both coordinates change sign before the shift by (10,10): the middle (1,2)
    // goes to (9,8) and the point (-1,4) to (11,6). The 45 degrees stay unused.
    auto segment = Segment(1.0f, 2.0f, 0.0f, 1.0f, 5, LineTypes::Construction);
    auto point = std::make_unique<CBddPoint>(-1.0f, 4.0f, 0.0f, 0.0f, 0, CListAsso(), 0, LineTypes::Cut, 5);
    auto hidden = Segment(9.0f, 9.0f, 0.0f, 1.0f, 5);
    hidden->SetHidden(1);
    model.AddReference(segment.get());
    model.AddReference(point.get());
    model.AddReference(hidden.get());

    CListe output;
    // Returns 1 and leaves the hidden segment out, so two of the three entities arrive.
    ASSERT_EQ(ExplodePoseIntoList(5, 3, 10.0f, 10.0f, 45.0f, &output, &model), 1);
    std::vector<std::unique_ptr<CBdd>> copies;
    CBdd* e = output.First();
    // The count is read while the list is still full; emptying it comes after all the copies have
    // an owner.
    for (int32_t i = 0; i < output.GetCount(); ++i, e = output.MoveNext())
        copies.emplace_back(e);
    output.RemoveAll();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->GetGroup(), 0);
    EXPECT_EQ(copies[1]->GetGroup(), 0);
    // A copy keeps its line type, so a construction line stays one, while its group changes from 5
    // to 0.
    EXPECT_EQ(copies[0]->GetLineType(), LineTypes::Construction);
    EXPECT_FLOAT_EQ(copies[0]->GetX(), 9.0f);
    EXPECT_FLOAT_EQ(copies[0]->GetY(), 8.0f);
    EXPECT_FLOAT_EQ(copies[1]->GetX(), 11.0f);
    EXPECT_FLOAT_EQ(copies[1]->GetY(), 6.0f);
    EXPECT_EQ(segment->GetGroup(), 5);
    EXPECT_FLOAT_EQ(segment->GetX(), 1.0f);

    // A group with no entities gives 0, and so does a null output list.
    EXPECT_EQ(ExplodePoseIntoList(6, 0, 0.0f, 0.0f, 0.0f, &output, &model), 0);
    EXPECT_EQ(ExplodePoseIntoList(5, 0, 0.0f, 0.0f, 0.0f, nullptr, &model), 0);
}

TEST(PoseModel, SelectionTestsSeeThePlacedOutline)
{
    // An L: (0,0)-(10,0) and (0,0)-(0,4), with a construction line and a hidden segment (at
    // (-21,0)-(-19,0)) the tests must not see, as the pose does not draw them.
    CListe model;
    auto along = Segment(5.0f, 0.0f, 0.0f, 5.0f, 2);
    auto up = Segment(0.0f, 2.0f, 90.0f, 2.0f, 2);
    // Turned about the pose it would stand at x = -400 from y = 200 to 1000. If the tests saw it,
    // the cases above 111 and left of 95 would wrongly succeed.
    auto helper = Segment(500.0f, 500.0f, 0.0f, 400.0f, 2, LineTypes::Construction);
    auto hidden = Segment(-20.0f, 0.0f, 0.0f, 1.0f, 2);
    // Turned it would lie at x = 100 between y = 79 and 81, which is what the third window covers,
    // and it would also count as below 99.
    hidden->SetHidden(1);
    model.AddReference(along.get());
    model.AddReference(up.get());
    model.AddReference(helper.get());
    model.AddReference(hidden.get());

    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    const int32_t cursor = -1;
    using Test = int32_t (*)(CEG*, CSelect*, int32_t, int32_t, float, float, float, CSuperBase*);
    const struct
    {
        // The function and the mode of its selection have to match. The values are either four
        // window coordinates or the one coordinate of a line.
        Test test;
        int32_t mode;
        std::vector<float> values;
        int32_t symmetry;
        float angle;
        int32_t found;
    } cases[] = {
        // Turned by 90 about (100,100): x in [96,100], y in [100,110].
        {WindowTestPoseModel, 11, {99, 105, 101, 106}, 0, 90.0f, 1},
        {WindowTestPoseModel, 11, {104, 99, 106, 101}, 0, 90.0f, 0}, // where the unturned middle lies
        {WindowTestPoseModel, 11, {99, 79, 101, 81}, 0, 90.0f, 0},   // the hidden segment, turned
        {PoseModelInsideWindow, 12, {95, 99, 101, 111}, 0, 90.0f, 1},
        {PoseModelInsideWindow, 12, {95, 99, 101, 108}, 0, 90.0f, 0},
        {PoseModelAboveLine, 15, {99}, 0, 90.0f, 1},
        {PoseModelAboveLine, 15, {111}, 0, 90.0f, 0},
        {PoseModelBelowLine, 16, {111}, 0, 90.0f, 1},
        {PoseModelBelowLine, 16, {99}, 0, 90.0f, 0},
        {PoseModelLeftOfLine, 17, {101}, 0, 90.0f, 1},
        {PoseModelLeftOfLine, 17, {95}, 0, 90.0f, 0},
        {PoseModelRightOfLine, 18, {95}, 0, 90.0f, 1},
        {PoseModelRightOfLine, 18, {101}, 0, 90.0f, 0},
        // Mirrored in x (the angle unused): x in [90,100], y in [100,104].
        {WindowTestPoseModel, 11, {89, 99, 91, 101}, 2, 90.0f, 1},
        {WindowTestPoseModel, 11, {109, 99, 111, 101}, 2, 90.0f, 0},
        {PoseModelInsideWindow, 12, {89, 99, 101, 105}, 2, 90.0f, 1},
        {PoseModelInsideWindow, 12, {95, 99, 101, 105}, 2, 90.0f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " symmetry " << c.symmetry << " first value "
                                        << c.values[0]);
        CSelect selection(c.mode, 0.0f, 10, cursor);
        selection.SetEG(&engine);
        std::copy(c.values.begin(), c.values.end(), selection.GetCoordinates());
        EXPECT_EQ(c.test(&engine, &selection, 2, c.symmetry, 100.0f, 100.0f, c.angle, &model), c.found);
        // The pose is tested piece by piece, but none of its pieces may end up in the caller's
        // selection.
        EXPECT_EQ(selection.GetCount(), 0);
        // The same query for a group with no entities must find nothing, whatever the first answer
        // was.
        EXPECT_EQ(c.test(&engine, &selection, 3, c.symmetry, 100.0f, 100.0f, c.angle, &model), 0);
    }
    EXPECT_EQ(WindowTestPoseModel(nullptr, nullptr, 2, 0, 0.0f, 0.0f, 0.0f, &model), 0);
    // The tests work on placed copies, so after all the cases the model's segment is still where
    // it was made.
    EXPECT_FLOAT_EQ(along->GetX(), 5.0f);
}

TEST(PoseModel, DrawingShowsThePlacedCopiesButNoConstructionLines)
{
    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    CListe model;
    // Drawing leaves this line out while the extents count it: from -50 to 50 about the origin,
    // shifted by 10, it gives the box from -40 to 60.
    auto helper = Segment(0.0f, 0.0f, 0.0f, 50.0f, 2, LineTypes::Construction);
    model.AddReference(helper.get());

    TestSupport::RecordingDC dc;
    // The call still returns 1 when it has drawn no line, so the result does not tell whether
    // anything became visible.
    EXPECT_EQ(DrawPoseModel(&dc, &engine, 0, nullptr, 2, 0, 10.0f, 10.0f, 0.0f, &model), 1);
    EXPECT_TRUE(dc.Lines().empty());
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    PoseModelExtents(&engine, box, 2, 0, 10.0f, 10.0f, 0.0f, &model);
    EXPECT_FLOAT_EQ(box[0], -40.0f);
    EXPECT_FLOAT_EQ(box[2], 60.0f);

    // A turned copy draws where the turned model lies; the same segment unplaced draws elsewhere.
    auto along = Segment(5.0f, 0.0f, 0.0f, 5.0f, 2);
    model.AddReference(along.get());
    // The recorder is used again, which works because the first drawing left no lines in it.
    EXPECT_EQ(DrawPoseModel(&dc, &engine, 0, nullptr, 2, 0, 100.0f, 100.0f, 90.0f, &model), 1);
    TestSupport::RecordingDC expected;
    auto placed = Segment(100.0f, 105.0f, 90.0f, 5.0f, 2);
    placed->Draw(&expected, &engine, 0, nullptr);
    ASSERT_FALSE(expected.Lines().empty());
    ASSERT_EQ(dc.Lines().size(), expected.Lines().size());
    // Exact equality, without a tolerance: the placed copy must lead to the same device
    // coordinates as the segment made at that place.
    for (size_t i = 0; i < dc.Lines().size(); ++i)
    {
        EXPECT_EQ(dc.Lines()[i].x1, expected.Lines()[i].x1);
        EXPECT_EQ(dc.Lines()[i].y1, expected.Lines()[i].y1);
        EXPECT_EQ(dc.Lines()[i].x2, expected.Lines()[i].x2);
        EXPECT_EQ(dc.Lines()[i].y2, expected.Lines()[i].y2);
    }
    // A null engine or a null drawing context is turned down with 0.
    EXPECT_EQ(DrawPoseModel(&dc, nullptr, 0, nullptr, 2, 0, 0.0f, 0.0f, 0.0f, &model), 0);
    EXPECT_EQ(DrawPoseModel(nullptr, &engine, 0, nullptr, 2, 0, 0.0f, 0.0f, 0.0f, &model), 0);
}

TEST(PoseModel, SnapsToThePlacedEndsAndMiddles)
{
    CEG engine;
    CListe model;
    auto along = Segment(5.0f, 0.0f, 0.0f, 5.0f, 2); // (0,0)-(10,0)
    // Placed, its ends lie at (100,99) and (100,101) and its middle at (100,100). All of these
    // would win some case below: from (99,99) its end is 1 away, the expected one 1.41; from the
    // origin its middle is also nearer than (100,105).
    auto helper = Segment(0.0f, 0.0f, 0.0f, 1.0f, 2, LineTypes::Construction);
    model.AddReference(along.get());
    model.AddReference(helper.get());
    ExpectSnaps(engine, model,
                {
                    // Turned by 90 about (100,100): (100,100)-(100,110), middle (100,105).
                    {false, 0, 101.0f, 111.0f, 100.0f, 110.0f},
                    {false, 0, 99.0f, 99.0f, 100.0f, 100.0f},
                    {false, 0, 150.0f, 105.0f, 100.0f, 110.0f}, // equally far: the second end
                    {true, 0, 0.0f, 0.0f, 100.0f, 105.0f},
                    // Mirrored in x: (100,100)-(90,100), middle (95,100).
                    {false, 2, 89.0f, 100.0f, 90.0f, 100.0f},
                    {true, 2, 0.0f, 0.0f, 95.0f, 100.0f},
                });
    float x = 0.0f, y = 0.0f;
    // Nothing to snap to in group 7, and no engine in the second call: both give 0.
    EXPECT_EQ(NearestPoseModelEnd(&engine, 7, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y, &model), 0);
    EXPECT_EQ(NearestPoseModelEnd(nullptr, 2, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y, &model), 0);
}

TEST(PoseModel, PointPickHitsThePlacedOutline)
{
    // An L: (0,0)-(10,0) and (0,0)-(0,4), and an infinite construction line along y = 0.
    CListe model;
    auto along = Segment(5.0f, 0.0f, 0.0f, 5.0f, 2);
    auto up = Segment(0.0f, 2.0f, 90.0f, 2.0f, 2);
    // Half length FLT_MAX marks the line as infinite. It lies along y = -50, so turned by 90 it
    // stands at x = 150, away from the L. The pick does hit it, although the window tests and the
    // drawing pass over construction lines.
    auto infinite = Segment(0.0f, -50.0f, 0.0f, FLT_MAX, 2, LineTypes::Construction);
    model.AddReference(along.get());
    model.AddReference(up.get());
    model.AddReference(infinite.get());

    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    // 1280 pixels as a length in the model's units, so the two cases at the end of the infinite
    // line follow the engine's scale: one 20 units inside the tested stretch, one 20 beyond it.
    const float world = engine.DeviceToWorldLength(1280.0f);
    const int32_t cursor = -1;
    const struct
    {
        // The fourth and fifth cases give 90 degrees with a mirror in x. The segment then reaches
        // from (90,100) to (100,100), so (93,100) is hit and (106,100), on its unmirrored side, is
        // not.
        int32_t symmetry;
        float angle;
        float px, py;
        int32_t found;
    } cases[] = {
        // Turned by 90 about (100,100): (100,100)-(100,110) and (96,100)-(100,100).
        {0, 90.0f, 100.0f, 107.0f, 1},
        {0, 90.0f, 98.0f, 100.0f, 1},
        {0, 90.0f, 107.0f, 100.0f, 0}, // where the unturned segment lies
        // Mirrored in x: (90,100)-(100,100) and (100,100)-(100,104).
        {2, 90.0f, 93.0f, 100.0f, 1},
        {2, 90.0f, 106.0f, 100.0f, 0},
        // The infinite line, turned to x = 150, is tested over twice 1280 pixels each side.
        {0, 90.0f, 150.0f, 100.0f + 2.0f * world - 20.0f, 1},
        {0, 90.0f, 150.0f, 100.0f + 2.0f * world + 20.0f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "symmetry " << c.symmetry << " point " << c.px << "," << c.py);
        CSelect selection(10, 2.0f, 10, cursor);
        selection.SetEG(&engine);
        selection.GetCoordinates()[0] = c.px;
        selection.GetCoordinates()[1] = c.py;
        // A miss must leave the distance as it was, which the -1 makes visible; a hit straight on
        // the line writes 0.
        int32_t distance = -1;
        EXPECT_EQ(PickPoseModel(&engine, &selection, 2, c.symmetry, 100.0f, 100.0f, c.angle, &distance, &model),
                  c.found);
        EXPECT_EQ(distance, c.found ? 0 : -1);
        // As with the window tests, the caller's selection stays empty even after a hit.
        EXPECT_EQ(selection.GetCount(), 0);
        EXPECT_EQ(PickPoseModel(&engine, &selection, 3, c.symmetry, 100.0f, 100.0f, c.angle, &distance, &model), 0);
    }
    CSelect selection(10, 2.0f, 10, cursor);
    // A null engine or selection gives 0. The null distance is allowed in any case, as other tests
    // pass it with a valid pick.
    EXPECT_EQ(PickPoseModel(nullptr, &selection, 2, 0, 0.0f, 0.0f, 0.0f, nullptr, &model), 0);
    EXPECT_EQ(PickPoseModel(&engine, nullptr, 2, 0, 0.0f, 0.0f, 0.0f, nullptr, &model), 0);
    EXPECT_FLOAT_EQ(along->GetX(), 5.0f);
}

TEST(PoseModel, ContactSegmentsAreThePlacedNonConstructionSegments)
{
    CListe model;
    auto along = Segment(5.0f, 0.0f, 0.0f, 5.0f, 2); // (0,0)-(10,0)
    auto up = Segment(0.0f, 2.0f, 90.0f, 2.0f, 2);   // (0,0)-(0,4)
    auto helper = Segment(3.0f, 3.0f, 0.0f, 1.0f, 2, LineTypes::Construction);
    auto other = Segment(-5.0f, 1.0f, 90.0f, 1.0f, 3); // (-5,0)-(-5,2)
    auto point = std::make_unique<CBddPoint>(1.0f, 1.0f, 0.0f, 0.0f, 0, CListAsso(), 0, LineTypes::Cut, 2);
    for (CBdd* e : std::initializer_list<CBdd*>{along.get(), up.get(), helper.get(), other.get(), point.get()})
        model.AddReference(e);

    const struct
    {
        // A positive filter takes that group alone and a negative one leaves it out: -2 gives the
        // segment of group 3, the only other group here.
        int32_t filter;
        int32_t symmetry;
        float angle;
        // The expected segments before placement, in list order. The construction line and the
        // point belong to group 2 as well but yield no segment.
        std::vector<std::pair<Point, Point>> model;
    } cases[] = {
        {2, 0, 90.0f, {{{0, 0}, {10, 0}}, {{0, 0}, {0, 4}}}},
        {2, 3, 90.0f, {{{0, 0}, {10, 0}}, {{0, 0}, {0, 4}}}},
        {-2, 1, 0.0f, {{{-5, 0}, {-5, 2}}}},
        {3, 0, 180.0f, {{{-5, 0}, {-5, 2}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter << " symmetry " << c.symmetry);
        std::vector<CJovSegment> segments;
        EXPECT_EQ(CollectPoseModelSegments(c.filter, c.symmetry, 20.0f, 30.0f, c.angle, segments, &model), 1);
        ASSERT_EQ(segments.size(), c.model.size());
        // For the last case, the half turn takes (-5,0) to (5,0) and (-5,2) to (5,-2); shifted by
        // (20,30) the ends are (25,30) and (25,28).
        for (size_t i = 0; i < segments.size(); ++i)
        {
            const CJovPoint a = segments[i].GetFirstPoint(), b = segments[i].GetSecondPoint();
            ExpectSameEnds({{a.GetX(), a.GetY()}, {b.GetX(), b.GetY()}},
                           {Transform(c.model[i].first, 20.0, 30.0, c.angle, c.symmetry),
                            Transform(c.model[i].second, 20.0, 30.0, c.angle, c.symmetry)});
        }
    }
    std::vector<CJovSegment> segments;
    // A filter that matches nothing still returns 1 as long as the list has entities, so callers
    // must look at the vector. Exploding and the point pick return 0 in that case.
    EXPECT_EQ(CollectPoseModelSegments(7, 0, 0.0f, 0.0f, 0.0f, segments, &model), 1);
    EXPECT_TRUE(segments.empty());
}

TEST(PoseModel, OwnExtentsAreTheUnplacedModelWithoutConstructionLines)
{
    CListe model;
    auto along = Segment(5.0f, 0.0f, 0.0f, 5.0f, 2);
    auto up = Segment(0.0f, 2.0f, 90.0f, 2.0f, 2);
    // Left out here, although PoseModelExtents counts construction lines. Seen, it would stretch
    // the box to (60, 50).
    auto helper = Segment(50.0f, 50.0f, 0.0f, 10.0f, 2, LineTypes::Construction);
    auto hidden = Segment(-50.0f, 0.0f, 0.0f, 1.0f, 2);
    hidden->SetHidden(1);
    auto other = Segment(100.0f, 100.0f, 0.0f, 1.0f, 3);
    for (CBdd* e : std::initializer_list<CBdd*>{along.get(), up.get(), helper.get(), hidden.get(), other.get()})
        model.AddReference(e);
    CEG engine;
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    // Takes no symmetry, shift or angle: the box is that of the L where the model has it, from
    // (0,0) to (10,4). The hidden segment and the one of group 3 add nothing.
    EXPECT_EQ(PoseModelOwnExtents(&engine, box, 2, &model), 1);
    EXPECT_NEAR(box[0], 0.0f, 1e-5);
    EXPECT_NEAR(box[1], 0.0f, 1e-5);
    EXPECT_NEAR(box[2], 10.0f, 1e-5);
    EXPECT_NEAR(box[3], 4.0f, 1e-5);
    EXPECT_EQ(PoseModelOwnExtents(&engine, nullptr, 2, &model), 0);
}

namespace
{
// The current base is global and outlives a test, so the destructor clears DocBase and
// bBaseAttache and removes the entities the test has put in. Without this the next test would
// count them as its own.
class PoseExplode : public ProgramProfileTest
{
protected:
    ~PoseExplode() override
    {
        DocBase = nullptr;
        bBaseAttache = 0;
        BuiltInBase().RemoveAll();
    }
    TestSupport::TraceFile trace;
};
} // namespace

TEST_F(PoseExplode, CopiesOfTheCurrentBaseGoToTheGivenDatabase)
{
    // The base takes the entity over, hence the release(); a unique_ptr kept here would delete it
    // a second time.
    BuiltInBase().AddEntity(Segment(1.0f, 2.0f, 0.0f, 1.0f, 4).release());
    BuiltInBase().AddEntity(Segment(7.0f, 7.0f, 0.0f, 1.0f, 5).release());
    CSuperBase target;
    // The first number is the group to copy. The middle (1,2) is mirrored in y to (1,-2) and
    // shifted to (11,-2); the segment of group 5 stays behind.
    ASSERT_EQ(ExplodePoseIntoBase(4, 1, 10.0f, 0.0f, 0.0f, &target), 1);
    ASSERT_EQ(target.GetCount(), 1);
    CBdd* copy = target.First();
    EXPECT_EQ(copy->GetGroup(), 0);
    EXPECT_FLOAT_EQ(copy->GetX(), 11.0f);
    EXPECT_FLOAT_EQ(copy->GetY(), -2.0f);
    // The current base still holds its two segments, so the copy went to the target alone.
    EXPECT_EQ(GestBddPel(), 2);
    // No entity of group 9, so nothing is copied and the result is 0.
    EXPECT_EQ(ExplodePoseIntoBase(9, 0, 0.0f, 0.0f, 0.0f, &target), 0);

    // Without a database the copies join the current base.
    ASSERT_EQ(ExplodePoseIntoBase(5, 0, 1.0f, 1.0f, 0.0f, nullptr), 1);
    // The two segments from the start and the new copy, which now shares the base with its model.
    EXPECT_EQ(GestBddPel(), 3);
}

TEST_F(PoseExplode, TheCurrentBaseIsWalkedForPicksSegmentsAndExtents)
{
    // Two parallel segments one unit apart: the base stops at the first hit, a list goes on.
    BuiltInBase().AddEntity(Segment(5.0f, 0.0f, 0.0f, 5.0f, 4).release());
    BuiltInBase().AddEntity(Segment(5.0f, 1.0f, 0.0f, 5.0f, 4).release());
    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    CSelect selection(10, 3.0f, 10, -1);
    selection.SetEG(&engine);
    selection.GetCoordinates()[0] = 105.0f;
    selection.GetCoordinates()[1] = 100.0f;
    int32_t distance = -1;
    // With no list given, the current base is walked and the search ends at the first segment,
    // which passes through the point at distance 0.
    EXPECT_EQ(PickPoseModel(&engine, &selection, 4, 0, 100.0f, 100.0f, 0.0f, &distance), 1);
    EXPECT_EQ(distance, 0);
    // The same base passed as a list is walked to its end, and the distance reported is that of
    // the last hit, the segment one unit away. A caller after the nearest hit cannot count on this
    // value.
    EXPECT_EQ(PickPoseModel(&engine, &selection, 4, 0, 100.0f, 100.0f, 0.0f, &distance, &BuiltInBase()), 1);
    EXPECT_EQ(distance, 1);

    std::vector<CJovSegment> segments;
    // Everything but group 3, which here is both segments of group 4.
    EXPECT_EQ(CollectPoseModelSegments(-3, 0, 0.0f, 0.0f, 0.0f, segments), 1);
    EXPECT_EQ(segments.size(), 2u);
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    EXPECT_EQ(PoseModelOwnExtents(&engine, box, 4), 1);
    // The top edge comes from the second segment, at y = 1, so the walk for extents does not end
    // at the first entity as the pick does.
    EXPECT_NEAR(box[3], 1.0f, 1e-5);

    BuiltInBase().RemoveAll();
    // An empty current base gives 0, whereas a filled list without a match gave 1 in the contact
    // segment test.
    EXPECT_EQ(CollectPoseModelSegments(4, 0, 0.0f, 0.0f, 0.0f, segments), 0);
    EXPECT_EQ(PoseModelOwnExtents(&engine, box, 4), 0);
}

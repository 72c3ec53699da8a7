/*
 * Checks which end, middle or reference point is offered near a given position, first for single
 * entities and then over a whole base. Small builders create the entities, and a table pairs each
 * builder with a position and the expected answers. A loop builds each entity, asks for its end
 * and then its middle, and hands both results to one comparison. The outputs are preset to 777
 * wherever a test must prove that a call wrote nothing. The later tests cover both ends in one
 * call, the number of the nearer end, and the search through a base with sub-drawings.
 */
#include <Compound/SingularPoints.h>

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddSurface.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The position is the middle and the length is given as a half: Segment(0, 0, 0, 5) runs from (-5,
// 0) to (5, 0). The first end is the one behind the middle along the angle, which matters where
// ties go to the second.
CBdd* Segment(float x, float y, float angle, float half, LineType type = LineTypes::Cut)
{
    return new CBddSeg(x, y, angle, half, 0, CListAsso(), 1, type, 0, 0, 0);
}

// A chain through the points, straight pieces.
CBdd* Chain(const std::vector<std::pair<float, float>>& nodes)
{
    CBezierCurve curve;
    // Begins at the second node, so n nodes give n - 1 pieces, and an empty list or a single node
    // gives an empty chain.
    for (size_t i = 1; i < nodes.size(); ++i)
    {
        const auto& a = nodes[i - 1];
        const auto& b = nodes[i];
        // The control points coincide with the ends of the piece, which makes it straight.
        curve.AddSegment(a.first, a.second, b.first, b.second, a.first, a.second, b.first, b.second);
    }
    return new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 0);
}

// The top-left corner is the reference and the picture extends downwards: top 50 with height 50
// covers y from 0 to 50.
CBdd* Picture(float left, float top, float width, float height)
{
    auto* picture = new CBddDib;
    picture->SetX(left);
    picture->SetY(top);
    picture->SetWidth(width);
    picture->SetHeight(height);
    return picture;
}

CBdd* SubDrawing(std::initializer_list<CBdd*> entities)
{
    auto* contents = new CSuperBase;
    for (CBdd* entity : entities)
        contents->AddEntity(entity);
    // Placed so that positions inside read the same outside: an inner end at (20, 5) is also found
    // at (20, 5).
    return new CBddSousDessin(0, 0, 0, 1, 1, "inner.des", contents, 0, CListAsso(), 1, LineTypes::Cut, 0);
}

struct Expected
{
    bool found;
    float x;
    float y;
};
// With found false the coordinates are not compared, so their zeros carry no meaning.
constexpr Expected None{false, 0, 0};

struct Case
{
    std::string name;
    // A function rather than a finished entity: the object is created only when its row runs and
    // belongs to that pass of the loop. The table can also be copied from its initializer list,
    // which owning pointers would prevent.
    std::function<CBdd*()> make;
    float px;
    float py;
    Expected end;
    Expected middle;
};

// The caller must set x and y to 777 before the query, because a result of 0 is checked by finding
// both still at that value. The trace message names the row and the query, since all rows share
// these checks.
void ExpectPoint(const char* what, const Case& c, int32_t result, float x, float y, const Expected& expected)
{
    SCOPED_TRACE(c.name + ": " + what);
    EXPECT_EQ(result, expected.found ? 1 : 0);
    if (expected.found)
    {
        EXPECT_NEAR(x, expected.x, 1e-4f);
        EXPECT_NEAR(y, expected.y, 1e-4f);
    }
    else
    {
        // Nothing found leaves the outputs as given.
        EXPECT_EQ(x, 777.0f);
        EXPECT_EQ(y, 777.0f);
    }
}
} // namespace

// The end and middle offered per entity type, with the tie-breaks: the second of two ends wins
// at equal distance, the first of corners, side middles and nodes.
TEST(SingularPoints, EndAndMiddlePerEntityType)
{
    // Two ties are worth following. At the middle of the segment both ends are 5 away, and the
    // second, (5, 0), is taken. At the centre of the square wood format all corners are equally
    // far and so are all side middles, and there the first of each is taken: (0, 0) and (50, 0).
    const std::vector<Case> cases = {
        {"segment at its middle: the second end", [] { return Segment(0, 0, 0, 5); }, 0, 0, {true, 5, 0}, {true, 0, 0}},
        {"segment near its first end", [] { return Segment(0, 0, 0, 5); }, -4, 1, {true, -5, 0}, {true, 0, 0}},
        {"construction line", [] { return Segment(0, 0, 0, 5, LineTypes::Construction); }, 4, 0, None, None},
        {"point",
         [] { return new CBddPoint(3, 4, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0); },
         0,
         0,
         {true, 3, 4},
         {true, 3, 4}},
        {"arc: start, end, centre",
         [] { return new CBddArc(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 90); },
         1,
         9,
         {true, 0, 10},
         {true, 0, 0}},
        {"ellipse: ends of the elliptic arc, centre",
         [] { return new CBddEllipse(180, 0, 0.5f, 0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 0); },
         9,
         1,
         {true, 10, 0},
         {true, 0, 0}},
        {"chain of three pieces: nearer junction",
         [] {
             // The ends are 22 and 8 away along x, so (30, 0) is offered. As the middle only the
             // inner junctions count, and (20, 0) is nearer than (10, 0).
             return Chain({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
         },
         22,
         1,
         {true, 30, 0},
         {true, 20, 0}},
        {"chain: junctions tie, the first wins",
         [] {
             // Both rules show in one row: the ends are each 15 away and the second wins, the
             // junctions are each 5 away and the first wins.
             return Chain({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
         },
         15,
         0,
         {true, 30, 0},
         {true, 10, 0}},
        {"chain of one piece: ends, no middle",
         [] {
             // A single piece has no inner junction, so there is nothing to offer as a middle.
             return Chain({{0, 0}, {10, 0}});
         },
         1,
         0,
         {true, 0, 0},
         None},
        {"empty chain", [] { return Chain({}); }, 1, 0, None, None},
        {"surface: its reference point only",
         [] { return new CBddSurface(7, 8, 0, 1, 50, 0, CListAsso(), 1, LineTypes::Cut, 0); },
         0,
         0,
         {true, 7, 8},
         None},
        {"wood format: corner and right side middle",
         [] { return new CBddBoisImpose(0, 0, 100, 50, 0, 0, 0, 0, 0, 0, CListAsso(), 1, LineTypes::Cut, 0); },
         90,
         45,
         {true, 100, 50},
         {true, 100, 25}},
        {"wood format: side middles tie, bottom first",
         [] { return new CBddBoisImpose(0, 0, 100, 100, 0, 0, 0, 0, 0, 0, CListAsso(), 1, LineTypes::Cut, 0); },
         50,
         50,
         {true, 0, 0},
         {true, 50, 0}},
        {"board format: corners, no middle",
         [] { return new CBddCartImpose(10, 10, 100, 50, 0, 0, 0, 0, 0, 0, CListAsso(), 1, LineTypes::Cut, 0); },
         105,
         15,
         {true, 110, 10},
         None},
        {"picture: corners down from its top-left",
         [] { return Picture(0, 50, 100, 50); },
         99,
         1,
         {true, 100, 0},
         None},
        {"pose: no end, no middle here", [] { return new CBddPose; }, 0, 0, None, None},
        {"sub-drawing: nearest end and reference point inside",
         [] {
             // The second segment runs from (20, -5) to (20, 5), and its upper end is nearest to
             // (19, 4). The middle query answers with the nearest reference point, here (20, 0).
             return SubDrawing({Segment(0, 0, 0, 5), Segment(20, 0, 90, 5)});
         },
         19,
         4,
         {true, 20, 5},
         {true, 20, 0}},
        {"empty sub-drawing", [] { return SubDrawing({}); }, 0, 0, None, None},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CBdd> entity(c.make());
        float x = 777.0f;
        float y = 777.0f;
        const int32_t end = GestBddNearestExtremity(entity.get(), c.px, c.py, &x, &y);
        ExpectPoint("end", c, end, x, y, c.end);
        // Without this reset the end just found would remain in x and y, and a row expecting no
        // middle would fail.
        x = y = 777.0f;
        const int32_t middle = GestBddNearestMiddle(entity.get(), c.px, c.py, &x, &y);
        ExpectPoint("middle", c, middle, x, y, c.middle);
    }
}

// A construction line and an empty chain have no ends: 0 and the outputs untouched (callers
// must not take unset values). Other types answer 0 with the ends of their reference segment.
TEST(SingularPoints, EntityEndsAnswerZeroWithoutEnds)
{
    float x1 = 777, y1 = 777, x2 = 777, y2 = 777;
    std::unique_ptr<CBdd> line(Segment(0, 0, 0, 5, LineTypes::Construction));
    EXPECT_EQ(GestBddGetEntityEnds(line.get(), &x1, &y1, &x2, &y2), 0);
    std::unique_ptr<CBdd> empty(Chain({}));
    EXPECT_EQ(GestBddGetEntityEnds(empty.get(), &x1, &y1, &x2, &y2), 0);
    EXPECT_EQ(GestBddGetEntityEnds(nullptr, &x1, &y1, &x2, &y2), 0);
    // One check serves the three calls above, as they share the outputs and none may write to
    // them.
    EXPECT_EQ(x1, 777.0f);
    EXPECT_EQ(y2, 777.0f);

    std::unique_ptr<CBdd> chain(Chain({{1, 2}, {3, 4}, {5, 6}}));
    // The ends are the first and last nodes; the junction at (3, 4) is passed over.
    EXPECT_EQ(GestBddGetEntityEnds(chain.get(), &x1, &y1, &x2, &y2), 1);
    EXPECT_EQ(std::vector<float>({x1, y1, x2, y2}), std::vector<float>({1, 2, 5, 6}));

    auto* pose = new CBddPose;
    pose->SetX(10);
    pose->SetY(0);
    pose->SetAngle(90);
    pose->SetRadius(2);
    std::unique_ptr<CBdd> owned(pose);
    // The answer is 0 and yet the outputs are written: from (10, 0) at 90 degrees with radius 2
    // the reference segment runs from (10, -2) to (10, 2). A 0 therefore does not mean that the
    // outputs are unchanged.
    EXPECT_EQ(GestBddGetEntityEnds(pose, &x1, &y1, &x2, &y2), 0);
    EXPECT_NEAR(x1, 10, 1e-5);
    EXPECT_NEAR(y1, -2, 1e-5);
    EXPECT_NEAR(x2, 10, 1e-5);
    EXPECT_NEAR(y2, 2, 1e-5);
}

// The nearest-end form used by the tools: which end, and 0 for missing arguments or no ends.
TEST(SingularPoints, NearestEndTellsWhichEnd)
{
    CWnd* window = reinterpret_cast<CWnd*>(1); // only tested for null
    CEG* engine = reinterpret_cast<CEG*>(1);
    std::unique_ptr<CBdd> segment(Segment(0, 0, 0, 5));
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t which = 0;
    // From x = -4 the first end is 1 away and the second 9, so the number returned is 1.
    EXPECT_EQ(GestBddNearestEnd(window, engine, -4, 0, &x1, &y1, &x2, &y2, &which, segment.get()), 1);
    EXPECT_EQ(which, 1);
    EXPECT_EQ(GestBddNearestEnd(window, engine, 0, 0, &x1, &y1, &x2, &y2, &which, segment.get()), 1);
    EXPECT_EQ(which, 2); // equal distances: the second
    EXPECT_FLOAT_EQ(x2, 5);

    std::unique_ptr<CBdd> line(Segment(0, 0, 0, 5, LineTypes::Construction));
    EXPECT_EQ(GestBddNearestEnd(window, engine, 0, 0, &x1, &y1, &x2, &y2, &which, line.get()), 0);
    EXPECT_EQ(GestBddNearestEnd(nullptr, engine, 0, 0, &x1, &y1, &x2, &y2, &which, segment.get()), 0);
    EXPECT_EQ(GestBddNearestEnd(window, nullptr, 0, 0, &x1, &y1, &x2, &y2, &which, segment.get()), 0);

    // Other types: 1 with nothing written.
    which = 42;
    std::unique_ptr<CBdd> point(new CBddPoint(3, 4, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0));
    EXPECT_EQ(GestBddNearestEnd(window, engine, 0, 0, &x1, &y1, &x2, &y2, &which, point.get()), 1);
    EXPECT_EQ(which, 42);
}

// Over a database: only outline ends compete (no points, curves or formats), sub-drawings are
// searched inside, the first entity wins ties; reference points of every entity for the other.
TEST(SingularPoints, DatabaseNearestEndAndPoint)
{
    CSuperBase base;
    float x = 777, y = 777;
    EXPECT_EQ(GestBddBaseNearestEnd(&base, 0, 0, &x, &y), 0);
    EXPECT_EQ(GestBddBaseNearestPoint(&base, 0, 0, &x, &y), 0);
    EXPECT_EQ(x, 777.0f);

    // The point and the construction line both lie closer to the origin than any segment end added
    // later, but neither has an end that competes, so the answer is still 0.
    base.AddEntity(new CBddPoint(0, 1, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0));
    base.AddEntity(Segment(0, 0, 0, 5, LineTypes::Construction));
    EXPECT_EQ(GestBddBaseNearestEnd(&base, 0, 0, &x, &y), 0);

    base.AddEntity(Segment(10, 0, 0, 5));                   // ends (5, 0), (15, 0)
    base.AddEntity(Segment(0, 10, 90, 5));                  // ends (0, 5), (0, 15)
    base.AddEntity(SubDrawing({Segment(-3, -3, 0, 0.5f)})); // ends (-3.5, -3), (-2.5, -3)
    // The end inside the sub-drawing is about 3.9 from the origin, against 5 for the nearest ends
    // of the two segments.
    EXPECT_EQ(GestBddBaseNearestEnd(&base, 0, 0, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, -2.5f);
    EXPECT_FLOAT_EQ(y, -3.0f);
    // Both ends are about 3.54 away; (5, 0) wins because its segment was added first.
    EXPECT_EQ(GestBddBaseNearestEnd(&base, 2.5f, 2.5f, &x, &y), 1); // (5, 0) and (0, 5) tie
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);

    EXPECT_EQ(GestBddBaseNearestPoint(&base, 0, 0, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 0.0f); // the construction line's reference point takes part
    EXPECT_FLOAT_EQ(y, 0.0f);
    // The answer is the reference point of the segment inside the sub-drawing, 0.1 away, so this
    // search looks inside sub-drawings too.
    EXPECT_EQ(GestBddBaseNearestPoint(&base, -3, -2.9f, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, -3.0f);
    EXPECT_FLOAT_EQ(y, -3.0f);
}

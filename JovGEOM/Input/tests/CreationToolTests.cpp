// The arc, circle, ellipse and oblong tools: the creation routines as a table, the three-point arc
// against a numpy circumcircle, the xor contract of the bands, and the tools driven by scripted
// clicks and prompt answers on an offscreen view.
#include "InputLoopFixture.h"

#include <Input/CreationTools.h>

#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <DatabaseFixtures.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CPainterDC.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Input/SharedEntityCount.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/StatusRecorder.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Point = InputLoopFixture::WorldPoint;

// What an arc or an ellipse came out as.
struct Curve
{
    // Rows in the tables may stop after sweep. They then expect ratio 0 and the cut line type,
    // which is also the current type of both fixtures.
    EntityTypeCode type;
    float x, y, radius, start, sweep;
    float ratio = 0.0f;
    LineType lineType = LineTypes::Cut;
};

// Flattens an entity into the fields the tables compare. A type that is neither arc nor ellipse
// keeps sweep 0 and ratio 0, which is what the segment rows expect.
Curve Read(CBdd* e)
{
    Curve c{e->GetType(), e->GetX(), e->GetY(), e->GetRadius(), e->GetAngle(), 0.0f};
    if (auto* arc = dynamic_cast<CBddArc*>(e))
        c.sweep = arc->GetSweepAngle();
    if (auto* ellipse = dynamic_cast<CBddEllipse*>(e))
    {
        c.sweep = ellipse->GetSweepAngle();
        // Replaces the value of GetAngle set above: for an ellipse, start means where its sweep
        // begins.
        c.start = ellipse->GetStartAngle();
        c.ratio = ellipse->GetAxisRatio();
    }
    c.lineType = e->GetLineType();
    return c;
}

// Angles compared modulo a turn.
void ExpectAngle(float got, float want)
{
    // Takes the shorter way round: 359.9999 against 0 differs by 359.9999, and the smaller of that
    // and its rest to 360 is 0.0001. So 360 and 0 count as equal.
    const float d = std::fmod(std::fabs(got - want), 360.0f);
    EXPECT_LT(std::min(d, 360.0f - d), 1e-3f) << got << " for " << want;
}

// Compares the database with the wanted list in order of creation. A wrong count leaves only this
// helper, before any entity is looked up, and the calling test goes on.
void ExpectCurves(CSuperBase& db, const std::vector<Curve>& want)
{
    ASSERT_EQ(db.GetCount(), static_cast<int32_t>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Entity keys start at 1, the vector at 0.
        const Curve got = Read(db.GetEntityAt(static_cast<int32_t>(i) + 1));
        const Curve& w = want[i];
        EXPECT_EQ(got.type, w.type);
        EXPECT_NEAR(got.x, w.x, 1e-3f);
        EXPECT_NEAR(got.y, w.y, 1e-3f);
        EXPECT_NEAR(got.radius, w.radius, 1e-3f);
        ExpectAngle(got.start, w.start);
        // Compared as it stands, not modulo a turn: a sweep of 0 and one of 360 are different
        // results.
        EXPECT_NEAR(got.sweep, w.sweep, 1e-3f);
        EXPECT_NEAR(got.ratio, w.ratio, 1e-5f);
        EXPECT_EQ(got.lineType, w.lineType);
    }
}

// Gives the engine known current attributes, none of them 0, so that an entity which took them can
// be told from one that did not.
class CreationRoutine : public ProgramProfileTest
{
public:
    CreationRoutine()
    {
        engine.SetCurrentLayer(4);
        engine.SetCurrentGroup(2);
        engine.SetCurrentLineType(LineTypes::Cut);
        // 1 is counter-clockwise, -1 clockwise.
        engine.SetArcSense(1);
        // The counter is shared by the whole process and would carry over from other tests.
        SharedEntityCount() = 0;
    }
    CEG engine;
    CSuperBase db;
};
} // namespace

// Runs each creation routine on fixed points and checks the entity, the return value and the
// shared counter. For the circle around (1, 2) through (4, 6) the offset is (3, 4), hence radius 5
// and a start of 53.13 degrees.
TEST_F(CreationRoutine, EachRoutineMakesItsEntityFromThePoints)
{
    const EntityTypeCode arc = des99::kTypeArc;
    const EntityTypeCode ellipse = des99::kTypeEllipse;
    using Make = std::function<int32_t(CreationRoutine&)>;
    const struct
    {
        const char* name;
        // Takes the fixture as an argument, so the lambdas capture nothing and may still change
        // the engine for their own row.
        Make make;
        // Empty means that the routine must return 0 and add nothing.
        std::vector<Curve> curves;
    } cases[] = {
        {"arc counter-clockwise",
         [](CreationRoutine& t) {
             // The start point sets the radius, 10. The end point, only 5 from the centre, gives
             // no more than its direction of 90 degrees.
             return CreateArcCentreStartEnd(0, 0, 10, 0, 0, 5, nullptr, &t.engine, &t.db, 1, 0, 0, 0);
         },
         {{arc, 0, 0, 10, 0, 90}}},
        {"arc clockwise",
         [](CreationRoutine& t) {
             // Arcs are stored counter-clockwise. Going clockwise from 0 to 90 covers 270 degrees,
             // so the stored arc starts at the end point's 90 and runs on to 360.
             return CreateArcCentreStartEnd(0, 0, 10, 0, 0, 5, nullptr, &t.engine, &t.db, -1, 0, 0, 0);
         },
         {{arc, 0, 0, 10, 90, 270}}},
        {"arc direction of the engine",
         [](CreationRoutine& t) {
             // Direction 0 in the call below hands the choice to the engine, here clockwise.
             t.engine.SetArcSense(-1);
             return CreateArcCentreStartEnd(0, 0, 10, 0, 0, 5, nullptr, &t.engine, &t.db, 0, 0, 0, 0);
         },
         {{arc, 0, 0, 10, 90, 270}}},
        {"end 10 degrees clockwise of the start",
         [](CreationRoutine& t) {
             // From 20 degrees counter-clockwise to 10 is nearly a full turn, 350 degrees. The end
             // point lies at distance 3 to show again that only its direction counts.
             return CreateArcCentreStartEnd(1, 1, 1 + 8 * CosDegF(20), 1 + 8 * SinDegF(20), 1 + 3 * CosDegF(10),
                                            1 + 3 * SinDegF(10), nullptr, &t.engine, &t.db, 1, 0, 0, 0);
         },
         {{arc, 1, 1, 8, 20, 350}}},
        {"start and end in one direction",
         [](CreationRoutine& t) {
             // Both points lie at 90 degrees. The result is an arc of sweep 0, not a full circle.
             return CreateArcCentreStartEnd(0, 0, 0, 4, 0, 9, nullptr, &t.engine, &t.db, 1, 0, 0, 0);
         },
         {{arc, 0, 0, 4, 90, 0}}},
        {"three points over the top",
         [](CreationRoutine& t) {
             // The points run clockwise from right to left over the top, so the arc as stored...
             // starts at the first point, at 0 degrees, and reaches the last at 180.
             return CreateArcThroughThreePoints(20, 0, 10, 10, 0, 0, nullptr, &t.engine, &t.db, 0, 0, 0, 0);
         },
         {{arc, 10, 0, 10, 0, 180}}},
        {"three points under",
         [](CreationRoutine& t) {
             // Mirror of the case above: from 180 degrees through 270, where the middle point
             // lies, to 360.
             return CreateArcThroughThreePoints(0, 0, 10, -10, 20, 0, nullptr, &t.engine, &t.db, 0, 0, 0, 0);
         },
         {{arc, 10, 0, 10, 180, 180}}},
        {"three collinear points",
         [](CreationRoutine& t) {
             return CreateArcThroughThreePoints(0, 0, 5, 5, 10, 10, nullptr, &t.engine, &t.db, 0, 0, 0, 0);
         },
         {}},
        {"typed ellipse 100 x 50",
         [](CreationRoutine& t) {
             // The axis points lie 100 and 50 from the centre, which gives the longer as radius
             // and 50 / 100 as ratio.
             return CreateEllipseByAxes(360, 5, 5, 105, 5, 5, 55, nullptr, &t.engine, &t.db, 0, 0, 0);
         },
         {{ellipse, 5, 5, 100, 0, 360, 0.5f}}},
        {"typed ellipse 50 x 100",
         [](CreationRoutine& t) {
             // Now the second axis is the longer one. The radius is still 100 and the ratio still
             // 0.5, but the start moves to 90 degrees.
             return CreateEllipseByAxes(360, 5, 5, 55, 5, 5, 105, nullptr, &t.engine, &t.db, 0, 0, 0);
         },
         {{ellipse, 5, 5, 100, 90, 360, 0.5f}}},
        {"ellipse by points, the second twice as far",
         [](CreationRoutine& t) {
             // Distances are 10 and 20, so the radius is 20 and the ratio 0.5. The sweep of 180 is
             // the first argument.
             return CreateEllipseByPoints(180, 0, 0, 0, 10, -20, 0, nullptr, &t.engine, &t.db, 0, 0, 0);
         },
         {{ellipse, 0, 0, 20, 90, 180, 0.5f}}},
        {"circle",
         [](CreationRoutine& t) { return CreateCircleCentrePoint(1, 2, 4, 6, nullptr, &t.engine, &t.db, 0, 0, 0); },
         {{arc, 1, 2, 5, 53.1301f, 360}}},
        {"overridden line type",
         [](CreationRoutine& t) {
             // A line type other than 0 wins over the engine's cut.
             return CreateCircleCentrePoint(0, 0, 3, 0, nullptr, &t.engine, &t.db, 0, 0, LineTypes::Crease);
         },
         {{arc, 0, 0, 3, 0, 360, 0.0f, LineTypes::Crease}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        db.RemoveAll();
        // Undoes what the row with the engine's direction has set.
        engine.SetArcSense(1);
        // Starts at 7 instead of 0, so that adding can be told from setting: one entity must give
        // 8, the collinear row must leave 7.
        SharedEntityCount() = 7;
        EXPECT_EQ(c.make(*this), c.curves.empty() ? 0 : 1);
        ExpectCurves(db, c.curves);
        EXPECT_EQ(SharedEntityCount(), 7 + static_cast<int32_t>(c.curves.size()));
    }
}

TEST_F(CreationRoutine, AttributesComeFromTheEngineUnlessOverriddenAndMissingArgumentsMakeNothing)
{
    // Zero for layer, group and line type means the engine's current values; the next call
    // overrides all three.
    ASSERT_EQ(CreateCircleCentrePoint(0, 0, 3, 0, nullptr, &engine, &db, 0, 0, 0), 1);
    ASSERT_EQ(CreateEllipseByPoints(360, 0, 0, 3, 0, 0, 1, nullptr, &engine, &db, 7, 9, LineTypes::Crease), 1);
    EXPECT_EQ(db.GetEntityAt(1)->GetLayer(), 4);
    EXPECT_EQ(db.GetEntityAt(1)->GetGroup(), 2);
    EXPECT_EQ(db.GetEntityAt(2)->GetLayer(), 7);
    EXPECT_EQ(db.GetEntityAt(2)->GetGroup(), 9);
    EXPECT_EQ(db.GetEntityAt(2)->GetLineType(), LineTypes::Crease);

    SharedEntityCount() = 0;
    // A null engine, database or list must give 0 without touching the database or the counter.
    // The two entities counted below are those made above.
    EXPECT_EQ(CreateArcCentreStartEnd(0, 0, 1, 0, 0, 1, nullptr, nullptr, &db, 1, 0, 0, 0), 0);
    EXPECT_EQ(CreateArcThroughThreePoints(0, 0, 1, 1, 2, 0, nullptr, &engine, nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(CreateEllipseByAxes(360, 0, 0, 1, 0, 0, 1, nullptr, nullptr, &db, 0, 0, 0), 0);
    EXPECT_EQ(BuildOblong(nullptr, 0, 0, 90, 30, 0, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(db.GetCount(), 2);
    EXPECT_EQ(SharedEntityCount(), 0);
}

// The reference point is the middle of the first side. Length 90 and width 30 leave 90 - 30 = 60
// of straight side, so the half circles of radius 15 are centred 30 to either side, halfway up. At
// 90 degrees the width runs towards -x, which puts the second side at x = 5 - 30 = -25.
TEST_F(CreationRoutine, TheOblongIsTwoSidesAndTwoHalfCirclesAroundItsReference)
{
    const struct
    {
        float length, width, angle;
        std::vector<Curve> want; // segments as middle, half length in radius, direction in start
    } cases[] = {
        {90,
         30,
         0,
         {{des99::kTypeSegment, 5, 7, 30, 0, 0},
          {des99::kTypeSegment, 5, 37, 30, 0, 0},
          {des99::kTypeArc, -25, 22, 15, 90, 180},
          {des99::kTypeArc, 35, 22, 15, 270, 180}}},
        {90,
         30,
         90,
         {{des99::kTypeSegment, 5, 7, 30, 90, 0},
          {des99::kTypeSegment, -25, 7, 30, 90, 0},
          {des99::kTypeArc, -10, -23, 15, 180, 180},
          {des99::kTypeArc, -10, 37, 15, 360, 180}}},
        // As wide as long: no straight length, a full circle of two halves.
        {20,
         20,
         0,
         {{des99::kTypeSegment, 5, 7, 0, 0, 0},
          {des99::kTypeSegment, 5, 27, 0, 0, 0},
          {des99::kTypeArc, 5, 17, 10, 90, 180},
          {des99::kTypeArc, 5, 17, 10, 270, 180}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.angle);
        SharedEntityCount() = 0;
        CListe list;
        ASSERT_EQ(BuildOblong(&engine, 5, 7, c.length, c.width, c.angle, &list, 0, 0, 0), 1);
        ASSERT_EQ(list.GetCount(), 4);
        CSuperBase owner; // takes the entities, which the list only refers to
        for (int32_t i = 1; i <= 4; ++i)
            owner.AddEntity(list.GetEntityAt(i));
        // Emptied once the owner holds the entities, so the list refers to nothing when both go
        // out of scope.
        list.RemoveAll();
        ExpectCurves(owner, c.want);
        // BuildOblong fills the list and nothing else: no counting and no storing in the database.
        EXPECT_EQ(SharedEntityCount(), 0);
        EXPECT_EQ(db.GetCount(), 0);
    }
}

// Compares ArcFromThreePoints with circles computed by a separate script for 200 random triples.
// The script gives centre and radius only, so start and sweep are checked here against the three
// points themselves.
TEST(ArcFromThreePointsOracle, RandomTriplesGiveTheirCircumcircleCounterClockwise)
{
    std::mt19937 random(91);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    struct Triple
    {
        float p[6];
    };
    std::vector<Triple> triples;
    // Counts accepted triples, not draws.
    while (triples.size() < 200)
    {
        Triple t{};
        for (float& v : t.p)
            v = coordinate(random);
        // Nearly collinear triples have a centre far off whose float error says nothing.
        const float cross = (t.p[2] - t.p[0]) * (t.p[5] - t.p[1]) - (t.p[3] - t.p[1]) * (t.p[4] - t.p[0]);
        // The cross product is twice the area of the triangle. (0, 0), (100, 0), (0, 100) gives
        // 10000 and is dropped; with 200 in place of 100 it gives 40000 and is kept.
        if (std::fabs(cross) > 20000.0f)
            triples.push_back(t);
    }
    // The process id keeps test processes that run at the same time from writing the same file.
    const std::string path = testing::TempDir() + "circumcircle_" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream out(path);
        // Numbers need a decimal point whatever the locale of the program. The reading side does
        // the same.
        out.imbue(std::locale::classic());
        out.precision(9);
        for (const Triple& t : triples)
            out << t.p[0] << ' ' << t.p[1] << ' ' << t.p[2] << ' ' << t.p[3] << ' ' << t.p[4] << ' ' << t.p[5] << '\n';
    }
    std::string output;
    const int status =
        TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/circumcircle_oracle.py", path}, output);
    // Removed before the check on the status, so a failed run leaves no file behind.
    std::remove(path.c_str());
    ASSERT_EQ(status, 0) << "the numpy circumcircle did not run: " << output;
    std::istringstream in(output);
    in.imbue(std::locale::classic());
    for (std::size_t i = 0; i < triples.size(); ++i)
    {
        SCOPED_TRACE(i);
        double cx = 0, cy = 0, r = 0;
        // Stops at the first missing number, so a short output is not compared with zeros.
        ASSERT_TRUE(in >> cx >> cy >> r);
        const float* p = triples[i].p;
        float ox = 0, oy = 0, radius = 0, start = 0, sweep = 0;
        ASSERT_EQ(ArcFromThreePoints(p[0], p[1], p[2], p[3], p[4], p[5], &ox, &oy, &radius, &start, &sweep), 1);
        // Relative for large circles, since float error grows with the radius: 0.4 for a radius of
        // 400, and never less than 0.001.
        const double tolerance = 1e-3 * std::max(1.0, r);
        EXPECT_NEAR(ox, cx, tolerance);
        EXPECT_NEAR(oy, cy, tolerance);
        EXPECT_NEAR(radius, r, tolerance);
        EXPECT_GT(sweep, 0.0f);
        EXPECT_LT(sweep, 360.0f);
        // The ends are P1 and P3 in some order; P2 lies inside the sweep from the start.
        auto along = [&](float x, float y) {
            float a = 0, l = 0;
            GetSegmentAngleLength(ox, oy, x, y, &a, &l);
            // Angle from the start, brought into 0 to 360. Adding 720 keeps fmod away from
            // negative values: start 350 and point 10 give 380, then 20.
            return std::fmod(a - start + 720.0f, 360.0f);
        };
        const float a1 = along(p[0], p[1]), a2 = along(p[2], p[3]), a3 = along(p[4], p[5]);
        // Rounding may put the start point just before itself, at 359.99, which is still the
        // start.
        auto atStart = [](float a) { return std::min(a, 360.0f - a) < 0.05f; };
        auto atEnd = [&](float a) { return std::fabs(a - sweep) < 0.05f; };
        // Both orders are allowed, because a clockwise triple is stored from P3 to P1.
        EXPECT_TRUE((atStart(a1) && atEnd(a3)) || (atStart(a3) && atEnd(a1))) << a1 << " " << a3 << " " << sweep;
        // Strictly between the ends. This tells the arc through P2 from the other part of the same
        // circle.
        EXPECT_GT(a2, 0.0f);
        EXPECT_LT(a2, sweep);
    }
}

// Draws each band twice in xor mode over the same picture. The second pass must cancel the first
// exactly, as this is how a band is erased while the cursor moves.
TEST(CreationBands, EachBandDrawnTwiceLeavesTheOverlayAsItWas)
{
    CEG engine;
    // 400 pixels across 200 units: two pixels to a unit.
    engine.SetDeviceSize(400, 300, 200.0f);
    engine.SetWindow(-50, -50, 150, 100);
    engine.SetArcSense(1);
    TestSupport::StatusRecorder status;
    CreationPreviewState& state = GetCreationPreviewState();
    using Band = void (*)(float, float, float, float, CEG*, CDC*);
    const struct
    {
        const char* name;
        Band band;
        int32_t arcSense;
        // Points already given to the three-point arc; with fewer than two its band has nothing to
        // show.
        int32_t threePointCount;
        bool draws;
    } cases[] = {
        {"line length", &RubberBandLineLength, 1, 0, true},
        {"circle radius", &RubberBandCircleRadius, 1, 0, true},
        {"arc from its start", &RubberBandArcCentreStart, 1, 0, true},
        {"arc from its start, clockwise", &RubberBandArcCentreStart, -1, 0, true},
        {"ellipse", &RubberBandEllipse, 1, 0, true},
        {"three-point arc", &RubberBandArcThreePoints, 1, 2, true},
        {"three-point arc before two points", &RubberBandArcThreePoints, 1, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The arc sense and the preview state are shared, so each row sets them again and does not
        // depend on the one before.
        engine.SetArcSense(c.arcSense);
        SetPreviewCentre(20, 10);
        SetPreviewSweep(250);
        state.threePointCount = c.threePointCount;
        state.firstX = 0;
        state.firstY = 0;
        state.secondX = 30;
        state.secondY = 30;
        // A background that is not uniform, so that a copy or a fill could not pass.
        QImage image(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        const QImage before = image.copy();
        // Each pass gets a new painter and device context, so the second cannot rely on anything
        // the first left in them.
        auto draw = [&] {
            QPainter painter(&image);
            CPainterDC dc(painter);
            // Xor with white flips each colour bit: 0x12 becomes 0xED and then 0x12 again.
            dc.SelectPen(CPen(0, 1, 0x00FFFFFF));
            dc.SetROP2(R2_XORPEN);
            c.band(50, 10, 70, 45, &engine, &dc);
        };
        draw();
        // Without this a band that draws nothing would pass the test below.
        EXPECT_EQ(image != before, c.draws);
        draw();
        EXPECT_TRUE(image == before);
    }
    // The three-point band draws nothing while the cursor lies on the line of the two points.
    state.threePointCount = 2;
    TestSupport::RecordingDC dc;
    // (0, 0), (30, 30) and (60, 60) lie on one line. The next cursor, (60, 0), leaves it and must
    // give lines on the same recorder.
    RubberBandArcThreePoints(0, 0, 60, 60, &engine, &dc);
    EXPECT_TRUE(dc.Lines().empty());
    RubberBandArcThreePoints(0, 0, 60, 0, &engine, &dc);
    EXPECT_FALSE(dc.Lines().empty());
}

// The status text reports the radius set by the start point and the sweep to the cursor, while the
// radius line follows the cursor once it is outside the circle.
TEST(CreationBands, TheArcBandShowsRadiusAndSweepAndItsRadiusLineReachesTheCursorBeyondTheArc)
{
    CEG engine;
    engine.SetDeviceSize(400, 300, 200.0f);
    engine.SetWindow(-50, -50, 150, 100);
    engine.SetArcSense(1);
    TestSupport::StatusRecorder status;
    SetPreviewCentre(0, 0);
    TestSupport::RecordingDC dc;
    // Start (10, 0); the cursor at 90 degrees, inside and outside the circle.
    RubberBandArcCentreStart(10, 0, 0, 4, &engine, &dc);
    RubberBandArcCentreStart(10, 0, 0, 40, &engine, &dc);
    // Less than a degree below the start: a sweep just below 0, not a full turn.
    RubberBandArcCentreStart(10 * CosDegF(20), 10 * SinDegF(20), 10 * CosDegF(19.5f), 10 * SinDegF(19.5f), &engine,
                             &dc);
    const std::vector<std::string> messages = status.Messages();
    // Exactly one message for each call; this also protects the indexing below.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Radius = 10.00  Sweep = 90.00");
    // 19.5 - 20 = -0.5 is shown as it is, not as 359.50.
    EXPECT_EQ(messages[2], "Radius = 10.00  Sweep = -0.50");
    ASSERT_FALSE(dc.Lines().empty());
    // Each call starts with its radius line from the centre.
    std::vector<int32_t> radiusEnds;
    // Picks the radius lines by their first end, which lies at the centre in device pixels. The
    // chords of the arc start elsewhere.
    for (const auto& l : dc.Lines())
        if (l.x1 == engine.WorldToDeviceX(0) && l.y1 == engine.WorldToDeviceY(0))
            radiusEnds.push_back(l.y2);
    ASSERT_GE(radiusEnds.size(), 2u);
    // A cursor at distance 4 is inside, so the line ends on the circle at 10. At distance 40 it
    // goes on to the cursor.
    EXPECT_EQ(radiusEnds[0], engine.WorldToDeviceY(10));
    EXPECT_EQ(radiusEnds[1], engine.WorldToDeviceY(40));
}

namespace
{
// Answers the two-value prompt too.
class TwoValuePrompts : public ScriptedPrompts
{
public:
    // Hands out the scripted pairs in order. With none left it returns false, as if the user had
    // cancelled. The answer check is ignored, so pairs reach the tool as written.
    bool AskTwoValues(CWnd*, std::string& first, std::string& second, const PromptAnswerCheck&) override
    {
        if (pairs.empty())
            return false;
        first = pairs.front().first;
        second = pairs.front().second;
        pairs.erase(pairs.begin());
        return true;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
};

// Two pixels to a unit over x -50 .. 150 and y -50 .. 100; current layer 4, group 2, line type
// CUT.
class CreationTool : public ProgramProfileTest, public InputLoopFixture
{
public:
    // The window is 400 x 300 pixels with its lower corner at (-50, -50).
    CreationTool() : InputLoopFixture(400, 300, -50.0f, -50.0f, 2.0f)
    {
        // Replaces the provider of the base fixture, so that both kinds of prompt are answered
        // from twoValues.
        SetValuePromptProvider(&twoValues);
        engine.SetCurrentLayer(4);
        engine.SetCurrentGroup(2);
        engine.SetCurrentLineType(LineTypes::Cut);
        // 0 means nothing is imposed: the tools then take the radius from a click.
        engine.SetImposedDimension(0.0f);
        engine.SetImposedDirection(0.0f);
        engine.SetArcSense(1);
        SharedEntityCount() = 0;
    }
    // Puts the base fixture's provider back before twoValues is destroyed, so that no pointer to a
    // dead object stays registered.
    ~CreationTool() override { SetValuePromptProvider(&prompts); }

    TwoValuePrompts twoValues;
    CSuperBase db;
};
} // namespace

// Runs whole tools, from clicks and prompt answers to stored entities. Zeros for layer, group and
// line type let the engine's current values through.
TEST_F(CreationTool, EachToolCreatesItsEntitiesFromClicksAndAnswers)
{
    const EntityTypeCode arc = des99::kTypeArc;
    const EntityTypeCode ellipse = des99::kTypeEllipse;
    const LineType cut = LineTypes::Cut;
    const LineType crease = LineTypes::Crease;
    using Tool = std::function<int32_t(CreationTool&)>;
    const struct
    {
        const char* name;
        Tool tool;
        // A value other than 0 replaces the radius click, so those rows have one click less.
        float imposed;
        // In world units. The collinear row carries three further clicks that would make a valid
        // arc: that nothing comes of them shows that the tool has ended.
        std::vector<Point> clicks;
        // Answers to the one-value prompt. An empty list cancels it, as in the last row, which
        // must create nothing although all its points were clicked.
        std::vector<std::string> answers;
        std::vector<std::pair<std::string, std::string>> pairs;
        std::vector<Curve> curves;
    } cases[] = {
        {"arc by centre, start, end",
         [](CreationTool& t) { return ToolArcCentreStartEnd(t.view.get(), &t.engine, &t.db, 0, 0, 0, 0); },
         0,
         {{10, 10}, {30, 10}, {10, 40}},
         {},
         {},
         {{arc, 10, 10, 20, 0, 90}}},
        {"arc with an imposed radius",
         [](CreationTool& t) { return ToolArcCentreStartEnd(t.view.get(), &t.engine, &t.db, 0, 0, 0, 0); },
         25,
         {{10, 10}, {10, 40}},
         {},
         {},
         {{arc, 10, 10, 25, 0, 90}}},
        {"three-point arc",
         [](CreationTool& t) { return ToolArcThreePoints(t.view.get(), &t.engine, &t.db, 0, 0, 0, 0); },
         0,
         {{0, 0}, {10, 10}, {20, 0}},
         {},
         {},
         {{arc, 10, 0, 10, 0, 180}}},
        {"three collinear points end the tool",
         [](CreationTool& t) { return ToolArcThreePoints(t.view.get(), &t.engine, &t.db, 0, 0, 0, 0); },
         0,
         {{0, 0}, {10, 10}, {20, 20}, {0, 0}, {10, 10}, {20, 0}},
         {},
         {},
         {}},
        {"circle",
         [](CreationTool& t) { return ToolCircleCentreRadius(t.view.get(), &t.engine, &t.db, 0, 0, 0); },
         0,
         {{10, 10}, {10, 30}},
         {},
         {},
         {{arc, 10, 10, 20, 90, 360}}},
        {"circle with an imposed radius",
         [](CreationTool& t) {
             // Must not matter: the circle is still expected to start at 0 degrees.
             t.engine.SetImposedDirection(45);
             return ToolCircleCentreRadius(t.view.get(), &t.engine, &t.db, 0, 0, 0);
         },
         25,
         {{10, 10}},
         {},
         {},
         {{arc, 10, 10, 25, 0, 360}}},
        {"cut circle in crease arc",
         [](CreationTool& t) { return ToolCutCircleInCreaseArc(t.view.get(), &t.engine, &t.db, 0, 0, 0); },
         23,
         {{10, 10}},
         {},
         {},
         {{arc, 10, 10, 23, 0, 270, 0, crease}, {arc, 10, 10, 20, 0, 360, 0, cut}}},
        {"crease arc in cut circle",
         [](CreationTool& t) {
             // Makes a full cut circle at the imposed radius 23 and a crease arc of 270 degrees at
             // 20, 3 less. The axis line type passed here shows up in neither.
             return ToolCreaseArcInCutCircle(t.view.get(), &t.engine, &t.db, 0, 0, LineTypes::Axis);
         },
         23,
         {{10, 10}},
         {},
         {},
         {{arc, 10, 10, 23, 0, 360, 0, cut}, {arc, 10, 10, 20, 0, 270, 0, crease}}},
        {"typed ellipse",
         [](CreationTool& t) { return ToolEllipseTypedAxes(t.view.get(), &t.engine, &t.db, 0, 0, 0); },
         0,
         {{10, 10}},
         {},
         {{"100", "50"}},
         {{ellipse, 10, 10, 100, 0, 360, 0.5f}}},
        {"elliptic arc by points",
         [](CreationTool& t) { return ToolEllipseArc(t.view.get(), &t.engine, &t.db, 0, 0, 0); },
         0,
         {{10, 10}, {10, 30}, {50, 10}},
         {"180"},
         {},
         {{ellipse, 10, 10, 40, 90, 180, 0.5f}}},
        {"elliptic arc cancelled",
         [](CreationTool& t) { return ToolEllipseArc(t.view.get(), &t.engine, &t.db, 0, 0, 0); },
         0,
         {{10, 10}, {10, 30}, {50, 10}},
         {},
         {},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        db.RemoveAll();
        SharedEntityCount() = 0;
        engine.SetImposedDimension(c.imposed);
        // Cleared for each row, because the row with the imposed direction leaves 45 behind.
        engine.SetImposedDirection(0);
        twoValues.values = c.answers;
        twoValues.pairs = c.pairs;
        EXPECT_EQ(Drive(c.clicks, [&] { return c.tool(*this); }), c.curves.empty() ? 0 : 1);
        ExpectCurves(db, c.curves);
        // Tools count each entity they add, so the rows with a circle and an arc give 2.
        EXPECT_EQ(SharedEntityCount(), static_cast<int32_t>(c.curves.size()));
        for (int32_t key = 1; key <= db.GetCount(); ++key)
        {
            EXPECT_EQ(db.GetEntityAt(key)->GetLayer(), 4);
            EXPECT_EQ(db.GetEntityAt(key)->GetGroup(), 2);
        }
        // The bands leave nothing over the drawing.
        EXPECT_EQ(OverlayPixels(), 0);
    }
}

// Covers the oblong tool from its two typed sizes to the four stored entities, then its refusal of
// a width above the length.
TEST_F(CreationTool, TheOblongIsPlacedByDraggingItsReferencePoint)
{
    engine.SetLastPoint(0, 0);
    // Length first, then width, asked one at a time.
    twoValues.values = {"90", "30"};
    EXPECT_EQ(Drive({{40, 20}}, [&] { return ToolOblong(view.get(), &engine, &db, 0, 0, 0); }), 1);
    ASSERT_EQ(db.GetCount(), 4);
    // The click (40, 20) is the middle of the lower side. Half the straight length is (90 - 30) /
    // 2 = 30, so the half circles are centred at x = 10 and 70, and at y = 20 + 15 = 35.
    ExpectCurves(db, {{des99::kTypeSegment, 40, 20, 30, 0, 0},
                      {des99::kTypeSegment, 40, 50, 30, 0, 0},
                      {des99::kTypeArc, 10, 35, 15, 90, 180},
                      {des99::kTypeArc, 70, 35, 15, 270, 180}});
    // Not counted by the oblong.
    EXPECT_EQ(SharedEntityCount(), 0);

    // Wider than long: refused with a message, nothing made.
    db.RemoveAll();
    // Created only now, so it records the messages of the refused oblong.
    TestSupport::StatusRecorder status;
    twoValues.values = {"20", "30"};
    EXPECT_EQ(Drive({{40, 20}}, [&] { return ToolOblong(view.get(), &engine, &db, 0, 0, 0); }), 0);
    EXPECT_EQ(db.GetCount(), 0);
    EXPECT_EQ(status.Messages().back(), "The width of an oblong cannot exceed its length.");
}

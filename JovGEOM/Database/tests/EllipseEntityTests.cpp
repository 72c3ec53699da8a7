/*
 * Exercises the ellipse entity from its stored record through to its drawing. Record tests turn
 * spaced hex text into bytes and compare them with what the entity reads and writes. Geometry
 * tests check the chord polygon, on which extents, selection and picking also depend. Drawing
 * tests share the fixture's engine and pass a mode to Draw, with either a recording device context
 * or a selector that counts hits.
 */
#include "EntityDrawingFixture.h"
#include "RecordBytes.h"

#include <Database/CBddEllipse.h>
#include <Database/CPerfo.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CSelect.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>
#include <Output/WhiteBackgroundFlag.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Centre (10, -2), major axis at 30 degrees, major radius 20, CUT on layer 0, group 0.
const std::string kEllipseCommon = "01 08 00 00 00 "
                                   "02 00 00 20 41 03 00 00 00 c0 04 00 00 f0 41 05 00 00 a0 41";
// Start 60, sweep 360, ratio 0.5.
const std::string kEllipseOwn = "20 00 00 70 42 21 00 00 b4 43 22 00 00 00 3f";

// Takes the position first and the shape after it, whereas the constructor wants sweep, start and
// ratio in front. All of these are floats, so a swapped pair would compile unnoticed.
CBddEllipse Ellipse(float x, float y, float angle, float radius, float ratio, float start, float sweep,
                    LineType lt = LineTypes::Cut)
{
    return CBddEllipse(sweep, start, ratio, x, y, angle, radius, 0, CListAsso(), 0, lt, 0);
}
} // namespace

TEST(EllipseRecord, WritesAndReadsBackByteForByte)
{
    struct Case
    {
        const char* what;
        std::string record;
    };
    const Case cases[] = {
        {"plain", kEllipseCommon + " 96 01 97 00 98 00 99 00 " + kEllipseOwn},
        {"locked and associated",
         kEllipseCommon + " 96 01 97 03 98 04 99 03 c8 09 00 00 00 01 00 00 00 05 03 00 00 00 " + kEllipseOwn},
        {"perforated: the pattern last",
         kEllipseCommon + " 96 04 97 00 98 00 99 00 " + kEllipseOwn + " aa aa 47 03 00 00 00 48 fe ff ff ff"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectRewrittenAsRead<CBddEllipse>(c.record);
    }

    // Built in memory: the perforation's skip and cut survive the round trip.
    CBddEllipse built = Ellipse(10, -2, 30, 20, 0.5f, 60, 360, LineTypes::Perfo);
    // The pair 3 and -2 replaces the pattern that the perforated line type gave at construction.
    // The expected bytes come from cases[2], so the order of the table matters.
    const CPerfo pattern(3, -2);
    built.SetPerfo(&pattern);
    EXPECT_EQ(Written(built), ToHex(HexBytes(cases[2].record)));

    // Tags 2 to 5 go through the base's rules; 32 to 34 straight in.
    CBddEllipse read;
    PendingAssociations pending;
    ASSERT_EQ(
        Read(read, HexBytes("04 00 00 b4 c2 05 00 00 20 c1 20 00 00 b4 c2 21 00 00 b4 c2 22 00 00 20 c1"), pending), 0);
    // The record puts the same four value bytes after tags 4, 32 and 33. The angle comes back as
    // 270 because the base brings negatives into the turn, while start and sweep stay at -90.
    // Likewise the radius loses its sign and the ratio keeps -10.
    EXPECT_EQ(read.GetAngle(), 270.0f);
    EXPECT_EQ(read.GetRadius(), 10.0f);
    EXPECT_EQ(read.GetStartAngle(), -90.0f);
    EXPECT_EQ(read.GetSweepAngle(), -90.0f);
    EXPECT_EQ(read.GetAxisRatio(), -10.0f);
}

TEST(EllipseRecord, ARecordCutAnywhereIsDamage)
{
    // Carries both an association and a pattern, so that a cut can fall inside either of them as
    // well as inside the ellipse's own fields.
    const std::vector<uint8_t> body = Body(kEllipseCommon +
                                           " 96 04 97 00 98 00 99 00 c8 09 00 00 00 01 00 00 00 05 03 "
                                           "00 00 00 " +
                                           kEllipseOwn + " aa aa 47 03 00 00 00 48 fe ff ff ff");
    ExpectDamageWhereverCut<CBddEllipse>(body);
}

// There is one chord for each full 4.5 degrees of sweep, whatever its sign: 360 / 4.5 = 80, 90 /
// 4.5 = 20, and 4.4 / 4.5 gives none. The count stops at 1000000, which ten million degrees would
// exceed with over 2.2 million.
TEST(EllipseEntity, ChordPolygonAndExtents)
{
    struct Case
    {
        const char* what;
        float angle, ratio, start, sweep;
        int32_t chords;
        float box[4];
    };
    // The one-chord box comes from its two ends: (10, 0) and (10 cos 4.5, 5 sin 4.5) = (9.9692,
    // 0.3923).
    const Case cases[] = {
        {"whole", 0, 0.5f, 0, 360, 80, {-10, -5, 10, 5}},
        {"whole, turned a quarter", 90, 0.5f, 90, 360, 80, {-5, -10, 5, 10}},
        {"a quarter", 0, 0.5f, 0, 90, 20, {0, 0, 10, 5}},
        {"a quarter clockwise", 0, 0.5f, 0, -90, 20, {0, -5, 10, 0}},
        {"a circle's quarter", 0, 1, 90, 90, 20, {-10, 0, 0, 10}},
        {"flattened onto the major axis", 0, 0, 0, 360, 80, {-10, 0, 10, 0}},
        {"below 4.5 degrees: the start point alone", 0, 0.5f, 0, 4.4f, 0, {10, 0, 10, 0}},
        {"4.5 degrees: one chord", 0, 0.5f, 0, 4.5f, 1, {9.9692f, 0, 10, 0.3923f}},
        // A damaged sweep of many turns: its box is one turn's, found over one turn's chords.
        {"ten million degrees", 0, 0.5f, 0, 1e7f, 1000000, {-10, -5, 10, 5}},
        {"ten million degrees clockwise", 0, 0.5f, 0, -1e7f, 1000000, {-10, -5, 10, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddEllipse e = Ellipse(0, 0, c.angle, 10, c.ratio, c.start, c.sweep);
        EXPECT_EQ(e.GetChordCount(), c.chords);
        // The box given is replaced, not widened.
        float box[4] = {-100, -100, 100, 100};
        e.UpdateExtents(nullptr, box);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box[i], c.box[i], 2e-3) << i;
    }

    // The start angle counts from the drawing's x axis: at 30 on an axis at 30, the major axis's end.
    CBddEllipse e = Ellipse(5, 5, 30, 10, 0.5f, 30, 90);
    float xs, ys;
    // Point indices run from 0 to the chord count inclusive: 0 is the start of the sweep and the
    // count itself is its end. This sweep of 90 degrees has 20 chords, so point 20 below is the
    // last one.
    e.GetChordPoint(0, e.GetChordCount(), xs, ys);
    EXPECT_NEAR(xs, 5 + 10 * CosDegF(30), 1e-4);
    EXPECT_NEAR(ys, 5 + 10 * SinDegF(30), 1e-4);
    float xe, ye;
    e.GetChordPoint(20, 20, xe, ye);
    EXPECT_NEAR(xe, 5 - 5 * SinDegF(30), 1e-4); // the minor axis's end, a quarter on
    EXPECT_NEAR(ye, 5 + 5 * CosDegF(30), 1e-4);

    // A corrupt sweep keeps the polygon bounded.
    EXPECT_EQ(Ellipse(0, 0, 0, 1, 1, 0, 1e30f).GetChordCount(), 1000000);
    // Neither 1e30 / 4.5 nor NaN fits an int32_t, and C++ leaves converting them undefined, so
    // both need handling before any conversion.
    EXPECT_EQ(Ellipse(0, 0, 0, 1, 1, 0, NAN).GetChordCount(), 0);
}

TEST(EllipseEntity, SettersCopyAndClone)
{
    // The constructor normalises as the setters do: -90 becomes 270 and -20 becomes 20. The
    // perforated line type alone is enough to give the ellipse a pattern.
    CBddEllipse e = Ellipse(1, 2, -90, -20, 0.5f, 10, 45, LineTypes::Perfo);
    EXPECT_EQ(e.GetAngle(), 270.0f);
    EXPECT_EQ(e.GetRadius(), 20.0f);
    EXPECT_NE(e.GetPerfo(), nullptr);
    EXPECT_EQ(CBddEllipse().GetLineType(), LineTypes::Cut);

    CBdd target(2);
    CBddEllipse source = Ellipse(3, 4, 30, 8, 0.25f, 60, -120, LineTypes::Crease);
    source.SetAssoTarget(1, &target);
    source.SetLocks(des99::kLockRadius);
    source.SetAttribute2(9);
    CBddEllipse copy = Ellipse(0, 0, 0, 1, 1, 0, 360, LineTypes::Perfo);
    copy.SetLocks(des99::kLockAngle);
    CBdd other(2);
    copy.SetAssoTarget(2, &other);
    // The values go in while the copy's old locks are still in force, and the source's locks
    // replace them afterwards. So the angle 30 is refused and stays 0, yet the radius 8 arrives
    // although the source locks its radius. Taking the locks first would reverse both results.
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetX(), 3.0f);
    EXPECT_EQ(copy.GetAngle(), 0.0f); // the copy's own lock held while it was copied
    EXPECT_EQ(copy.GetRadius(), 8.0f);
    EXPECT_EQ(copy.GetSweepAngle(), -120.0f);
    EXPECT_EQ(copy.GetStartAngle(), 60.0f);
    EXPECT_EQ(copy.GetAxisRatio(), 0.25f);
    EXPECT_EQ(copy.GetLocks(), des99::kLockRadius);
    EXPECT_EQ(copy.GetAttribute2(), 9);
    // The copy began perforated. Taking over the crease line type has to drop its pattern too.
    EXPECT_EQ(copy.GetPerfo(), nullptr);
    ASSERT_EQ(copy.GetAssoList().GetCount(), 1); // its own list stays

    // The caller owns the clone. The cast proves that it is a real ellipse and not just a base
    // entity carrying the type code.
    std::unique_ptr<CBdd> clone(GestBddCloneEntity(&source));
    auto* ellipse = dynamic_cast<CBddEllipse*>(clone.get());
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->GetAxisRatio(), 0.25f);
    EXPECT_EQ(ellipse->GetType(), des99::kTypeEllipse);
    EXPECT_EQ(e.Explode(1, 0), nullptr);
}

namespace
{
class EllipseDrawing : public EntityDrawingTest
{
protected:
    // Picks at a world point. The pick buffer holds device pixels, unlike the world units that
    // World() stores, so (70, 50) goes in as (700, 500). Also checks that the selector's count
    // agrees with Draw's result.
    int32_t Pick(CBdd& e, float x, float y)
    {
        CSelect pick(10, 25, 10, kCursor);
        pick.SetEG(&engine);
        pick.GetPickBuffer()[0] = engine.WorldToDeviceX(x);
        pick.GetPickBuffer()[1] = engine.WorldToDeviceY(y);
        const int32_t result = e.Draw(nullptr, &engine, 10, &pick);
        EXPECT_EQ(pick.GetCount(), result);
        return result;
    }
};
} // namespace

TEST_F(EllipseDrawing, SelectionTestsFollowTheChords)
{
    // Major axis 20 along the diagonal through (50, 50), minor radius 5: its box is about 35.4 to
    // 64.6 on both axes.
    CBddEllipse e = Ellipse(50, 50, 45, 20, 0.25f, 45, 360);
    struct Case
    {
        int32_t mode;
        // The lists stay valid because brace-initialising the aggregate extends their backing
        // arrays to the life of cases. Giving Case a constructor that stores the list would leave
        // it dangling.
        std::initializer_list<float> values;
        int32_t selected;
    };
    // Modes 11 and 14 give opposite answers for the same window, as do 12 and 13. The window from
    // (58, 36) to (64, 42) lies within the ellipse's box but off the curve, so a test against the
    // box alone would fail here. Modes 15 to 18 take one coordinate: 60 and 40 fall within the
    // box's range, 65 and 35 outside it.
    const Case cases[] = {
        {11, {58, 58, 64, 64}, 1},
        {11, {58, 36, 64, 42}, 0},
        {12, {34, 34, 66, 66}, 1},
        {12, {36, 36, 66, 66}, 0},
        {13, {36, 36, 66, 66}, 1},
        {13, {34, 34, 66, 66}, 0},
        {14, {58, 36, 64, 42}, 1},
        {14, {58, 58, 64, 64}, 0},
        {15, {60}, 1},
        {15, {65}, 0},
        {16, {40}, 1},
        {16, {35}, 0},
        {17, {40}, 1},
        {17, {35}, 0},
        {18, {60}, 1},
        {18, {65}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(*c.values.begin()));
        auto sel = World(c.mode, c.values);
        EXPECT_EQ(e.Draw(nullptr, &engine, c.mode, sel.get()), c.selected);
        EXPECT_EQ(sel->GetCount(), c.selected);
    }
    // On the curve at the major axis's end, and at the centre.
    EXPECT_EQ(Pick(e, 50 + 20 * CosDegF(45), 50 + 20 * SinDegF(45)), 1);
    // The inside of the ellipse does not count as a hit, only the curve.
    EXPECT_EQ(Pick(e, 50, 50), 0);

    // With no chord: nothing is hit, nothing touches, yet modes 12 and 14 select.
    CBddEllipse tiny = Ellipse(50, 50, 0, 20, 0.5f, 0, 4.4f);
    EXPECT_EQ(Pick(tiny, 70, 50), 0);
    // Modes 12 and 14 hold as long as no chord breaks their condition, which is trivially true of
    // an empty polygon. The other modes listed need a chord to satisfy them.
    for (const auto& [mode, selected] :
         {std::pair{11, 0}, std::pair{12, 1}, std::pair{13, 0}, std::pair{14, 1}, std::pair{15, 0}})
    {
        auto sel = World(mode, {0, 0, 100, 100});
        EXPECT_EQ(tiny.Draw(nullptr, &engine, mode, sel.get()), selected) << mode;
    }
    // Without a selector the result is 0 in every selection mode, even in 12 and 14, which would
    // otherwise accept this ellipse.
    for (int32_t mode = 10; mode <= 18; ++mode)
        EXPECT_EQ(tiny.Draw(nullptr, &engine, mode, nullptr), 0) << mode;
}

TEST_F(EllipseDrawing, ModesChooseTheirRasterOperationAndMarks)
{
    WhiteBackgroundFlag = 1;
    struct Case
    {
        int32_t mode;
        bool showControls;
        std::vector<std::string> rasterOps;
        size_t squares;
        size_t polylines;
    };
    // In GDI, raster operation 13 is R2_COPYPEN, 1 is R2_BLACK and 16 is R2_WHITE. The lists are
    // compared in order, so mode 3 must set 16 before 13.
    const Case cases[] = {
        {0, false, {"SetROP2 13"}, 0, 1},
        {0, true, {"SetROP2 13", "SetROP2 1"}, 2, 1}, // the ends only, and no highlight
        {2, false, {"SetROP2 1"}, 0, 1},
        {3, false, {"SetROP2 16", "SetROP2 13"}, 0, 1},
        {4, false, {"SetROP2 1", "SetROP2 1"}, 3, 1},
        {5, false, {"SetROP2 13", "SetROP2 13"}, 3, 1},
        {6, false, {}, 0, 1},
        {7, false, {}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + (c.showControls ? " showing controls" : ""));
        GetKernelState().alwaysShowControls = c.showControls ? 1 : 0;
        CBddEllipse e = Ellipse(50, 50, 0, 20, 0.5f, 0, 180);
        TestSupport::RecordingDC dc;
        // Mode 7 records no raster operation and no line, yet still returns 1.
        ASSERT_EQ(e.Draw(&dc, &engine, c.mode, nullptr), 1);
        EXPECT_EQ(CallsNamed(dc, "SetROP2"), c.rasterOps);
        const std::vector<std::string> polylines = CallsNamed(dc, "Polyline");
        EXPECT_EQ(polylines.size(), c.polylines);
        // Each square is four lines; the arc's polyline is counted apart.
        size_t lines = dc.Lines().size();
        // The number after "Polyline " is the count of points, one more than the lines they make.
        // A half turn has 180 / 4.5 = 40 chords, hence 41 points and 40 lines to take away. In
        // mode 4 that leaves the 12 lines of three squares.
        for (const std::string& call : polylines)
            lines -= static_cast<size_t>(std::stoi(call.substr(9)) - 1);
        EXPECT_EQ(lines, 4 * c.squares);
    }
    GetKernelState().alwaysShowControls = 0;
    // A marked ellipse stops after its marks.
    CBddEllipse marked = Ellipse(50, 50, 0, 20, 0.5f, 0, 180);
    marked.SetMarked(1);
    TestSupport::RecordingDC dc;
    marked.Draw(&dc, &engine, 5, nullptr);
    // Three squares of four lines each, without the 40 lines of the arc that mode 5 draws for an
    // unmarked ellipse.
    EXPECT_EQ(dc.Lines().size(), 12u);
}

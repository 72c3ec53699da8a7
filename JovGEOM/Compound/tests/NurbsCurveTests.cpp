/*
 * Tests a NURBS curve through its public calls, from the cached polyline to drawing, picking and
 * the stored record. Small builders make curves of known shape, and the fixture supplies a drawing
 * engine and turns plotter output into a string. Screen drawing is checked as recorded device
 * calls, plotter and PostScript drawing as text in an output file, and records as bytes written to
 * and read back from memory. The device code, control display and entity number switches are
 * global, so tests that change them put them back before the next step.
 */
#include <Compound/CBddNurbs.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramContextReset.h>
#include <Output/KernelState.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Database/CBezierConfig.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/RunProcess.h>

#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using TestSupport::RecordingDC;

// The cosine of 45 degrees, which is the middle weight that makes a degree 2 curve trace an exact
// quarter circle.
const double kHalfSqrt2 = std::sqrt(2.0) / 2.0;

// A clamped curve of the given degree through count points along a zig-zag.
CBddNurbs ZigZag(int32_t count, int32_t degree = 3)
{
    std::vector<CJovPoint> points;
    std::vector<double> weights;
    for (int32_t i = 0; i < count; ++i)
    {
        points.emplace_back(10.0f * i, (i % 2) * 10.0f);
        weights.push_back(1.0);
    }
    // A clamped curve needs count + degree + 1 knots, with each end value repeated degree + 1
    // times. Four points of degree 3 give 0 0 0 0 1 1 1 1; five give 0 0 0 0 1 2 2 2 2, which has
    // one inner knot. The count must exceed the degree.
    std::vector<double> knots(static_cast<std::size_t>(degree), 0.0);
    for (int32_t i = 0; i <= count - degree; ++i)
        knots.push_back(i);
    knots.insert(knots.end(), static_cast<std::size_t>(degree), count - degree);
    return CBddNurbs(degree, points, knots, weights, 0, CListAsso(), 0, 1, 0);
}

// A straight curve of degree 1 from (0, 0) to (x, y).
CBddNurbs Line(float x, float y)
{
    // Two points of degree 1 need 2 + 1 + 1 = 4 knots, and the equal weights space the curve's
    // points evenly, which the step sizes in the plotter test rely on.
    return CBddNurbs(1, {CJovPoint(0, 0), CJovPoint(x, y)}, {0, 0, 1, 1}, {1, 1}, 0, CListAsso(), 0, 1, 0);
}

int CountOf(const std::string& text, const std::string& what)
{
    // Counts matches that do not overlap, since each search resumes after the last match. The
    // searched text must not be empty, or the position would not advance.
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the byte offsets equal to those OutputTell reports, because no line ending
    // is translated.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test a fresh program context and leaves the global output state closed and reset,
// even when an assertion has ended the test early.
class NurbsCurve : public ProgramProfileTest
{
protected:
    NurbsCurve()
    {
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(2000, 1000, 2000.0f);
    }
    ~NurbsCurve() override
    {
        // A failed ASSERT returns from the test body at once, so a file may still be open here.
        if (OutputIsOpen())
            OutputCloseFile();
        OutputDeviceCode = 0;
        ResetProgramContext();
    }

    // What calls write into a file of code after its header.
    std::string Records(uint16_t code, const std::function<void()>& calls)
    {
        const auto path = dir.Path() / "records.out";
        EXPECT_EQ(OutputOpenFile(path), 1);
        float box[4] = {-10, -10, 200, 100};
        OutputBegin(box, code);
        // The position after OutputBegin marks the end of the header; everything before it is cut
        // from the result, so searches see just what calls() wrote.
        const int64_t start = OutputTell();
        calls();
        EXPECT_EQ(OutputCloseFile(), 1);
        // The device code outlives the file, and later polylines depend on it, so it goes back to
        // 0.
        OutputDeviceCode = 0;
        return ReadBytes(path).substr(static_cast<std::size_t>(start));
    }

    CEG engine;
};

TEST_F(NurbsCurve, PolylineCountDependsOnTheFirstDevice)
{
    struct Case
    {
        int32_t controlPoints;
        uint16_t device;
        int32_t expected;
    };
    // The figures fit ten points per control point, with a floor of 100 on device 0 but not on
    // device 3: 4 control points give 100 or 40, while 15 give 150 on both.
    const Case cases[] = {{4, 0, 100}, {4, 3, 40}, {15, 0, 150}, {15, 3, 150}};
    for (const Case& c : cases)
    {
        CBddNurbs curve = ZigZag(c.controlPoints);
        // Must be set before the first GetPolyline, which fixes the number of points.
        OutputDeviceCode = c.device;
        int32_t n = 0;
        EXPECT_NE(curve.GetPolyline(n), nullptr);
        EXPECT_EQ(n, c.expected) << c.controlPoints << " points on device " << c.device;
        // Kept for the other devices until the points change.
        OutputDeviceCode = c.device == 0 ? 3 : 0;
        curve.GetPolyline(n);
        EXPECT_EQ(n, c.expected);
        OutputDeviceCode = 0;
        // Even a shift by zero discards the kept polyline, so the next call counts again for
        // device 0.
        curve.SetX(0.0f);
        curve.GetPolyline(n);
        EXPECT_EQ(n, std::max(100, 10 * c.controlPoints));
    }
}

TEST_F(NurbsCurve, WeightsMakeTheQuarterCircleRound)
{
    // At the middle parameter, x = y = (2.5 + 5w) / (0.5 + 0.5w). With w = 0.7071 that is 7.071,
    // at radius 10; with a weight of 1 it would be 7.5, at radius 10.61.
    CBddNurbs arc(2, {CJovPoint(10, 0), CJovPoint(10, 10), CJovPoint(0, 10)}, {0, 0, 0, 1, 1, 1}, {1, kHalfSqrt2, 1}, 0,
                  CListAsso(), 0, 1, 0);
    int32_t n = 0;
    const CJovPoint* p = arc.GetPolyline(n);
    ASSERT_EQ(n, 100);
    for (int32_t i = 0; i < n; ++i)
        EXPECT_NEAR(std::hypot(p[i].GetX(), p[i].GetY()), 10.0, 1e-4) << i;
    EXPECT_NEAR(arc.GetLength(), 10.0 * M_PI / 2.0, 1e-2);
}

TEST_F(NurbsCurve, MalformedDefinitionsDrawNothing)
{
    struct Case
    {
        const char* what;
        std::vector<double> knots;
        std::vector<double> weights;
    };
    // Three points of degree 2 need three weights and 3 + 2 + 1 = 6 knots. Each case breaks one
    // condition and keeps the others.
    const Case cases[] = {
        {"one weight short", {0, 0, 0, 1, 1, 1}, {1, 1}},
        {"one knot short", {0, 0, 0, 1, 1}, {1, 1, 1}},
        {"zero weight", {0, 0, 0, 1, 1, 1}, {1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        CBddNurbs curve(2, {CJovPoint(10, 0), CJovPoint(10, 10), CJovPoint(0, 10)}, c.knots, c.weights, 0, CListAsso(),
                        0, 1, 0);
        // Starting at -1 shows that the call itself writes the 0.
        int32_t n = -1;
        EXPECT_EQ(curve.GetPolyline(n), nullptr) << c.what;
        EXPECT_EQ(n, 0) << c.what;
        RecordingDC dc;
        curve.Draw(&dc, &engine, 0, nullptr);
        for (const std::string& call : dc.Calls())
            EXPECT_NE(call.rfind("Polyline", 0), 0u) << c.what << ": " << call;
        // An inverted box is the empty extent: any real point would pull its minimum down, so an
        // unchanged value means nothing was added.
        float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
        curve.UpdateExtents(&engine, box);
        EXPECT_EQ(box[0], 1e9f) << c.what;
    }
}

TEST_F(NurbsCurve, SetXMovesTheControlPointsNotThePosition)
{
    CBddNurbs curve = ZigZag(4);
    // The curve's position is 0, and the value given acts as an offset on all control points: x
    // values 0, 10, 20, 30 become 5, 15, 25, 35.
    curve.SetX(5.0f);
    curve.SetY(-1.0f);
    std::vector<CJovPoint> points;
    std::vector<double> weights;
    curve.GetControlPoints(points, weights);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_FLOAT_EQ(points[i].GetX(), 10.0f * i + 5.0f);
        EXPECT_FLOAT_EQ(points[i].GetY(), (i % 2) * 10.0f - 1.0f);
    }
    EXPECT_EQ(curve.GetX(), 0.0f);
    EXPECT_EQ(curve.GetY(), 0.0f);
    // Valid indices are 0 to 3, so 4 is the first one past the end.
    EXPECT_THROW(curve.MoveControlPoint(4, CJovPoint(0, 0), CJovPoint(1, 1)), std::invalid_argument);
}

TEST_F(NurbsCurve, AngleOf180SendsTheCurveLastPointFirst)
{
    // Returns the text before the first pen-down command, which holds the move to the starting
    // point.
    const auto firstMove = [&](float angle) {
        CBddNurbs curve = Line(50, 30);
        curve.SetAngle(angle);
        const std::string records = Records(11, [&] { curve.DrawNurbsPolyline(nullptr, &engine); });
        return records.substr(0, records.find("PD"));
    };
    const std::string forward = firstMove(0);
    const std::string backward = firstMove(180);
    EXPECT_NE(forward, backward);
    // The reversed run starts where the forward one ends.
    CBddNurbs curve = Line(50, 30);
    // An unturned curve ends with its last point, so the coordinates of its final PA, up to the
    // semicolon, must appear in the first move of the reversed run.
    const std::string records = Records(11, [&] { curve.DrawNurbsPolyline(nullptr, &engine); });
    const std::string lastPoint = records.substr(records.rfind("PA"));
    EXPECT_NE(backward.find(lastPoint.substr(0, lastPoint.find(';'))), std::string::npos) << backward;
}

TEST_F(NurbsCurve, PlotterSkipsStepsBelowATenthOnEitherAxis)
{
    struct Case
    {
        const char* what;
        float x, y;
        int segments;
    };
    // 20 points: steps of 5.26 in x and of y / 19 in y; the first and last points always go.
    const Case cases[] = {
        {"steep", 100, 100, 19},
        {"y rising 0.053 a step: every other point", 100, 1, 10},
        {"flat: only the second and the last", 100, 0, 2},
    };
    for (const Case& c : cases)
    {
        CBddNurbs curve = Line(c.x, c.y);
        const std::string records = Records(11, [&] { curve.DrawNurbsPolyline(nullptr, &engine); });
        // One line (two positions) then one position per further segment.
        EXPECT_EQ(CountOf(records, "PA") - 1, c.segments) << c.what << "\n" << records;
    }
}

TEST_F(NurbsCurve, FourPointsGoToPostScriptAsOneCurve)
{
    for (const int32_t count : {4, 5})
    {
        CBddNurbs curve = ZigZag(count);
        // Moves the curve inside the 80 x 40 page box; with five points it then spans x 20 to 60
        // and y 20 to 30.
        curve.Translate(20, 20);
        const auto path = dir.Path() / ("curve" + std::to_string(count) + ".eps");
        ASSERT_EQ(OutputOpenFile(path), 1);
        float box[4] = {0, 0, 80, 40};
        // The plain EPS request draws with the PostScript device code.
        OutputBegin(box, 15);
        ASSERT_EQ(OutputDeviceCode, 4);
        curve.Draw(nullptr, &engine, 0, nullptr);
        OutputEnd(15);
        ASSERT_EQ(OutputCloseFile(), 1);
        OutputDeviceCode = 0;
        const std::string eps = ReadBytes(path);
        // Four points with equal weights and no inner knot are exactly one cubic Bezier, which
        // PostScript draws with a single curve operator. The inner knot of the five-point curve
        // makes it two pieces, and it goes out as line segments instead.
        if (count == 4)
        {
            EXPECT_EQ(CountOf(eps, " c\n"), 1) << eps;
            EXPECT_EQ(CountOf(eps, " l\n"), 0);
        }
        else
        {
            EXPECT_EQ(CountOf(eps, " c\n"), 0);
            EXPECT_GT(CountOf(eps, " l\n"), 10);
        }
        std::string output;
        // Ghostscript interprets the whole page to find its bounding box, so a PostScript error
        // shows in the status or the output.
        const int status = TestSupport::RunProcess(
            {"gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-sDEVICE=bbox", path.string()}, output);
        EXPECT_EQ(status, 0) << "Ghostscript (ghostscript, installed by scripts/setup):\n" << output;
        EXPECT_NE(output.find("%%BoundingBox:"), std::string::npos) << output;
        EXPECT_EQ(output.find("Error"), std::string::npos) << output;
    }
}

TEST_F(NurbsCurve, ScreenDrawingIsOnePolylineAndControlsFollowTheSetting)
{
    CBddNurbs curve = ZigZag(4);
    RecordingDC dc;
    EXPECT_EQ(curve.Draw(&dc, &engine, 0, nullptr), 1);
    int polylines = 0;
    for (const std::string& call : dc.Calls())
        polylines += call.rfind("Polyline 100", 0) == 0;
    EXPECT_EQ(polylines, 1);

    const std::size_t plain = dc.Calls().size();
    // This setting is global, so it is switched off again straight after the drawing.
    GetBezierConfig().AfficheControles = true;
    RecordingDC withControls;
    curve.Draw(&withControls, &engine, 0, nullptr);
    GetBezierConfig().AfficheControles = false;
    // Four circles and three sides of the control polygon besides the curve.
    EXPECT_GT(withControls.Calls().size(), plain + 6);
}

TEST_F(NurbsCurve, PicksOnTheCurveAndItsControlPoints)
{
    CBddNurbs curve = ZigZag(4);
    int32_t n = 0;
    const CJovPoint* p = curve.GetPolyline(n);
    ASSERT_EQ(n, 100);
    // Builds a point pick at a world position. The pick buffer takes device coordinates, so the
    // engine must be the one later passed to Draw.
    const auto pick = [&](float x, float y) {
        auto sel = std::make_unique<CSelect>(10, int32_t{3}, 10, int32_t{-1});
        sel->SetEG(&engine);
        sel->GetPickBuffer()[0] = engine.WorldToDeviceX(x);
        sel->GetPickBuffer()[1] = engine.WorldToDeviceY(y);
        return sel;
    };
    auto onCurve = pick(p[50].GetX(), p[50].GetY());
    EXPECT_EQ(curve.Draw(nullptr, &engine, 10, onCurve.get()), 1);
    EXPECT_EQ(onCurve->GetCount(), 1);
    // The curve stays between y 0 and 10, so a point 20 above it is well clear.
    auto away = pick(p[50].GetX(), p[50].GetY() + 20.0f);
    EXPECT_EQ(curve.Draw(nullptr, &engine, 10, away.get()), 0);
    EXPECT_EQ(away->GetCount(), 0);

    // Control point 1 lies off the curve: only the control-point pick finds it.
    auto atControl = pick(10.0f, 10.0f);
    // At x = 10 the curve passes y = 4.81, more than 5 units below the control point at (10, 10).
    EXPECT_EQ(curve.Draw(nullptr, &engine, 10, atControl.get()), 0);
    int32_t index = -1;
    CJovPoint point;
    EXPECT_FALSE(curve.PickControlPoint(&engine, atControl.get(), index, point, false));
    EXPECT_TRUE(curve.PickControlPoint(&engine, atControl.get(), index, point, true));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(point.GetX(), 10.0f);

    struct WindowCase
    {
        int32_t mode;
        float window[4];
        int32_t expected;
    };
    // Windows are given as minimum x, minimum y, maximum x, maximum y; the curve lies within x 0
    // to 30 and y 0 to 10.
    const WindowCase windows[] = {
        {11, {-5, -5, 5, 5}, 1},       // crossed
        {12, {-5, -5, 5, 5}, 0},       // not wholly inside
        {12, {-5, -5, 50, 50}, 1},     // wholly inside
        {14, {100, 100, 120, 120}, 1}, // wholly outside
        {14, {-5, -5, 5, 5}, 0},
    };
    for (const WindowCase& w : windows)
    {
        auto sel = std::make_unique<CSelect>(w.mode, 0.0f, 10, int32_t{-1});
        sel->SetEG(&engine);
        std::copy(w.window, w.window + 4, sel->GetCoordinates());
        EXPECT_EQ(curve.Draw(nullptr, &engine, w.mode, sel.get()), w.expected) << "mode " << w.mode;
    }
}

// Record of a curve of degree 2 with 3 points and 6 knots, and 1 bridge.
TEST_F(NurbsCurve, RecordRoundTripAndItsLayout)
{
    CBddNurbs curve(2, {CJovPoint(10, 0), CJovPoint(10, 10), CJovPoint(0, 10)}, {0, 0, 0, 1, 1, 1}, {1, kHalfSqrt2, 1},
                    0, CListAsso(), 3, 1, 2);
    curve.SetBridges({1.0f, 4.5f, 2.0f});
    CMemFile file;
    ASSERT_EQ(curve.ReadWriteDes(&file, 1, 0, nullptr), 0);
    const std::vector<uint8_t> bytes = file.GetBytes();
    // Common tags: 5 + 4 x 5 + 4 x 2 = 33 bytes; bridges 1 + 4 + 12; degree, counts 3 x 5;
    // then 19 per point and 9 per knot.
    EXPECT_EQ(bytes.size(), 33u + 17u + 15u + 3u * 19u + 6u * 9u);
    // Offset of the point count's tag: the common part, the bridges and the 5-byte degree item
    // come first. Each point then takes 5 bytes for x, 5 for y and 9 for the weight, a double, so
    // the second point starts 19 bytes after the first.
    const std::size_t points = 33 + 17 + 5;
    ASSERT_GT(bytes.size(), points + 5 + 19);
    EXPECT_EQ(bytes[points], des99::kTagNurbsPointCount);
    EXPECT_EQ(bytes[points + 1], 3);
    EXPECT_EQ(bytes[points + 5], des99::kTagNurbsPointX);
    EXPECT_EQ(bytes[points + 10], des99::kTagNurbsPointY);
    EXPECT_EQ(bytes[points + 15], des99::kTagNurbsWeight);
    EXPECT_EQ(bytes[points + 5 + 19], des99::kTagNurbsPointX);
    EXPECT_EQ(bytes[points + 5 + 3 * 19], des99::kTagNurbsKnotCount);

    // Reading starts after the record's first five bytes, and the size passed counts only what
    // follows them.
    const std::vector<uint8_t> body(bytes.begin() + 5, bytes.end());
    CMemFile in(body);
    CBddNurbs back;
    PendingAssociations pending;
    ASSERT_EQ(back.ReadWriteDes(&in, 0, static_cast<uint32_t>(body.size()), &pending), 0);
    EXPECT_EQ(back.GetDegree(), 2);
    EXPECT_EQ(back.GetKnots(), curve.GetKnots());
    // Exact comparison holds because weights and knots are stored as 8-byte doubles, so 0.7071...
    // returns without rounding.
    EXPECT_EQ(back.GetWeights(), curve.GetWeights());
    EXPECT_EQ(back.GetBridges(), curve.GetBridges());
    std::vector<CJovPoint> a, b;
    std::vector<double> wa, wb;
    curve.GetControlPoints(a, wa);
    back.GetControlPoints(b, wb);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].GetX(), b[i].GetX());
        EXPECT_EQ(a[i].GetY(), b[i].GetY());
    }
    int32_t n = 0;
    EXPECT_NE(back.GetPolyline(n), nullptr);
}

TEST_F(NurbsCurve, CountsBeyondTheRecordGive165)
{
    CBddNurbs curve = ZigZag(4);
    CMemFile file;
    ASSERT_EQ(curve.ReadWriteDes(&file, 1, 0, nullptr), 0);
    const std::vector<uint8_t> good(file.GetBytes().begin() + 5, file.GetBytes().end());
    // Offsets of the counts in the body: after the 28 common bytes, degree (5), then 241.
    const std::size_t pointCount = 28 + 5 + 1;
    // Both offsets point at the value, one byte past its tag: 34 for the point count and 115 for
    // the knot count.
    const std::size_t knotCount = 28 + 5 + 5 + 4 * 19 + 1;
    ASSERT_EQ(good[pointCount - 1], des99::kTagNurbsPointCount);
    ASSERT_EQ(good[knotCount - 1], des99::kTagNurbsKnotCount);
    struct Case
    {
        const char* what;
        std::size_t at;
        uint8_t value[4];
        std::size_t pointsKept;
    };
    // Counts are little-endian. After the point count 153 bytes remain, and at 19 bytes a point
    // that is room for 8, so 9 is refused before any point is kept. The knot count is read after
    // the points, so its refusal leaves all four in place.
    const Case cases[] = {
        {"9 points where the rest of the record holds 8", pointCount, {9, 0, 0, 0}, 0},
        {"a negative point count", pointCount, {0xff, 0xff, 0xff, 0xff}, 0},
        {"a huge knot count", knotCount, {0, 0, 0, 0x7f}, 4},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> body = good;
        std::copy(c.value, c.value + 4, body.begin() + static_cast<std::ptrdiff_t>(c.at));
        CMemFile in(body);
        CBddNurbs back;
        PendingAssociations pending;
        EXPECT_EQ(back.ReadWriteDes(&in, 0, static_cast<uint32_t>(body.size()), &pending), 165) << c.what;
        EXPECT_EQ(static_cast<std::size_t>(back.GetControlPointCount()), c.pointsKept) << c.what;
    }
    // A bridge count beyond the record.
    CBddNurbs bridged = ZigZag(4);
    bridged.SetBridges({1000.0f, 1, 2});
    CMemFile bridgedFile;
    ASSERT_EQ(bridged.ReadWriteDes(&bridgedFile, 1, 0, nullptr), 0);
    // Keeps 45 bytes of the body, the common items and 17 more, so the announced bridges cannot
    // fit in what is left.
    std::vector<uint8_t> cut(bridgedFile.GetBytes().begin() + 5, bridgedFile.GetBytes().begin() + 5 + 28 + 17);
    CMemFile in(cut);
    CBddNurbs back;
    PendingAssociations pending;
    EXPECT_EQ(back.ReadWriteDes(&in, 0, static_cast<uint32_t>(cut.size()), &pending), 165);
    EXPECT_TRUE(back.GetBridges().empty());
}
TEST_F(NurbsCurve, EntityNumberSitsInTheMiddleOfThePolyline)
{
    CSuperBase db;
    // Allocated on the heap and handed to the database; the test goes on using the pointer but
    // does not delete it.
    auto* curve = new CBddNurbs(ZigZag(4));
    db.AddEntity(curve);
    int32_t n = 0;
    const CJovPoint* p = curve->GetPolyline(n);
    ASSERT_EQ(n, 100);
    // Index 50 is the middle of the 100 points. Comparing the whole call checks position and
    // number together.
    const std::string expected = "TextOut " + std::to_string(engine.WorldToDeviceX(p[50].GetX())) + " " +
                                 std::to_string(engine.WorldToDeviceY(p[50].GetY())) + " " +
                                 std::to_string(curve->GetNumber());
    GetKernelState().showEntityNumbers = 1;
    RecordingDC dc;
    db.DrawAll(&dc, &engine, 0, nullptr);
    GetKernelState().showEntityNumbers = 0;
    bool found = false;
    for (const std::string& call : dc.Calls())
        found = found || call == expected;
    EXPECT_TRUE(found) << expected << "\n" << ::testing::PrintToString(dc.Calls());
}
} // namespace

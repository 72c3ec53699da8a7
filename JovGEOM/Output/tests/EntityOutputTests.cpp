// Segments, points, arcs and ellipses drawn on the screen and on the file outputs, read back by
// the outside readers of those formats.
#include "OutputHarness.h"

#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Services/ProgramContextReset.h>
#include <Framework/CPainterDC.h>
#include <Framework/QtPen.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace
{
const std::filesystem::path kEntityOutputData(JOV_TEST_DATA_DIR);
// Pairs of position and width: a fraction of the line's length, then millimetres. On the 100 mm
// line from x = 10, 0.2 opens a gap at 10 + 20 = 30 that runs forward to 35, and 0.6 one from 70
// to 73.
const float kBridgePairs[] = {0.2f, 5.0f, 0.6f, 3.0f};

// A CUT segment from (10, 20) to (110, 20) with bridges at 0.2 (width 5) and 0.6 (width 3).
std::unique_ptr<CBddSeg> BridgedSegment()
{
    // The segment is given by its centre and half its length: 60 - 50 = 10, 60 + 50 = 110.
    auto e = std::make_unique<CBddSeg>(60, 20, 0, 50, 0, CListAsso(), 0, LineTypes::Cut, 0, -1, -1);
    // The count is in pairs, so 2 covers the four floats.
    e->SetBridges(2, kBridgePairs);
    return e;
}

class EntityOutputTest : public OutputHarness::OutputProfileTest
{
protected:
    // The context is reset before the pens are loaded, so a test starts from fresh settings; the
    // destructor resets it again, so changes to GetKernelState() do not reach the next test.
    EntityOutputTest()
    {
        ResetProgramContext();
        LoadParamPen();
        // One pixel per millimetre: device (x, y) is world (x, 40 - y).
        engine.SetDeviceSize(120, 40, 120.0f);
    }
    ~EntityOutputTest() override { ResetProgramContext(); }

    // A device context passed to Draw sends the entity to the image; a null one, as in the file
    // tests, sends it to the open output.
    QImage Render(CBdd& e)
    {
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CPainterDC dc(painter);
        EXPECT_EQ(e.Draw(&dc, &engine, 0, nullptr), 1);
        return image;
    }
    // A whole file of the device code holding what draw sends to it.
    std::filesystem::path WriteFile(uint16_t code, const std::function<void()>& draw)
    {
        const auto path = dir.Path() / ("entities" + std::to_string(code) + ".out");
        float box[4] = {0, 0, 120, 40};
        // The entity must be drawn between OutputBegin and OutputEnd of the same code, and the
        // file closed before a reader program gets its path.
        EXPECT_EQ(OutputOpenFile(path), 1);
        OutputBegin(box, code);
        draw();
        OutputEnd(code);
        EXPECT_EQ(OutputCloseFile(), 1);
        // The device code is a global; back at 0, it does not steer a later draw in the same test.
        OutputDeviceCode = 0;
        return path;
    }
    static QRgb Pen(int32_t pen) { return ToQColor(GetPenColour(pen, 0)).rgb(); }

    CEG engine;
};
} // namespace

TEST_F(EntityOutputTest, BridgesShowAsGapsInThePenOfBridges)
{
    ASSERT_NE(Pen(1), Pen(16));
    auto segment = BridgedSegment();
    CBddSeg& e = *segment;
    GetKernelState().bridgeGapCircles = 0;
    const QImage image = Render(e);
    // World x 30-35 and 70-73 are the gaps, from 20 and 60 along the line.
    for (const int32_t x : {15, 29, 36, 69, 74, 105})
        EXPECT_EQ(image.pixel(x, 20), Pen(1)) << x;
    // Columns 30, 35, 70 and 73 are left out because rounding at a gap's edge could go either way.
    // Pen 16 is what the gaps get while bridgeGapPen has the value the fixture left.
    for (const int32_t x : {31, 34, 71, 72})
        EXPECT_EQ(image.pixel(x, 20), Pen(16)) << x;

    // Without the bridges pen the gaps are left open.
    GetKernelState().bridgeGapPen = 0;
    const QImage open = Render(e);
    for (const int32_t x : {31, 34, 71, 72})
        EXPECT_EQ(open.pixel(x, 20), qRgb(255, 255, 255)) << x;

    // Gaps hidden: one plain line.
    GetKernelState().showBridgeGaps = 0;
    // bridgeGapPen is still 0 from the step before, so this also shows that showBridgeGaps = 0
    // wins: the gaps are covered in the line's own pen instead of staying white.
    const QImage plain = Render(e);
    for (const int32_t x : {31, 34, 71, 72})
        EXPECT_EQ(plain.pixel(x, 20), Pen(1)) << x;
}

TEST_F(EntityOutputTest, DieMakingFormatsGetOneLineWithTheBridgeCount)
{
    auto segment = BridgedSegment();
    CBddSeg& e = *segment;
    for (const uint16_t code : {3, 6, 13})
    {
        SCOPED_TRACE(code);
        const std::string drawn = OutputHarness::RecordsOf(dir.Path() / "drawn.out", code,
                                                           [&] { EXPECT_EQ(e.Draw(nullptr, &engine, 0, nullptr), 1); });
        // The whole segment is one record of line type 1 with the count 2 and a single width. That
        // is the first bridge's 5; the second's 3 is not passed on.
        const std::string expected = OutputHarness::RecordsOf(
            dir.Path() / "expected.out", code, [] { OutputHarness::Segment(10, 20, 110, 20, 1, 2, 5.0f); });
        EXPECT_EQ(drawn, expected);
        // Two empty strings would compare equal, so the match counts only if something was
        // written.
        EXPECT_FALSE(drawn.empty());
    }
}

TEST_F(EntityOutputTest, AnInfiniteLineOnAFileSpansTwiceAScreenWidth)
{
    CBddSeg e(60, 20, 0, FLT_MAX, 0, CListAsso(), 0, LineTypes::Cut, 0, -1, -1);
    // FLT_MAX as half length makes the line infinite, so it has to be cut around its centre. At
    // one pixel per millimetre half is 2 x 1280 = 2560, which puts the ends at x = -2500 and 2620.
    const float half = 2.0f * engine.DeviceToWorldLength(1280.0f);
    ASSERT_GT(half, 100.0f);
    const std::string drawn = OutputHarness::RecordsOf(dir.Path() / "drawn.out", 3,
                                                       [&] { EXPECT_EQ(e.Draw(nullptr, &engine, 0, nullptr), 1); });
    const std::string expected = OutputHarness::RecordsOf(
        dir.Path() / "expected.out", 3, [&] { OutputHarness::Segment(60 - half, 20, 60 + half, 20, 1); });
    EXPECT_EQ(drawn, expected);
    EXPECT_FALSE(drawn.empty());
}

TEST_F(EntityOutputTest, Hp2xxPlotsTheGaps)
{
    auto segment = BridgedSegment();
    CBddSeg& e = *segment;
    GetKernelState().bridgeGapCircles = 0;
    GetKernelState().bridgeGapPen = 0;
    const auto plot = WriteFile(11, [&] { e.Draw(nullptr, &engine, 0, nullptr); });
    const auto picture = dir.Path() / "plot.pbm";
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({"hp2xx", "-m", "pbm", "-t", "-d", "254", "-f", picture.string(), plot.string()},
                                      output),
              0)
        << output;
    // 10 dots a millimetre: the ink of one row, in columns from the left end of the line.
    const std::string pbm = OutputHarness::ReadBytes(picture);
    std::istringstream in(pbm);
    std::string magic;
    int width = 0, height = 0;
    in >> magic >> width >> height;
    // A single whitespace byte ends the header of a binary PBM. Skipping exactly one leaves
    // tellg() at the first pixel byte, even if that byte looks like whitespace.
    in.get();
    ASSERT_EQ(magic, "P4");
    const std::string bits = pbm.substr(static_cast<std::size_t>(in.tellg()));
    const int row = (width + 7) / 8;
    auto inked = [&](int x, int y) {
        // The leftmost pixel is the highest bit and 1 is ink: x = 10 is in byte 1, shifted by 7 -
        // 2 = 5.
        return ((static_cast<unsigned char>(bits[static_cast<std::size_t>(y * row + x / 8)]) >> (7 - x % 8)) & 1) != 0;
    };
    // The row with the most ink is the line's.
    int best = 0, bestCount = -1, left = width, right = 0;
    for (int y = 0; y < height; ++y)
    {
        int count = 0;
        for (int x = 0; x < width; ++x)
            count += inked(x, y);
        if (count > bestCount)
        {
            bestCount = count;
            best = y;
        }
    }
    for (int x = 0; x < width; ++x)
        if (inked(x, best))
        {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    ASSERT_NEAR(right - left, 1000, 10);
    // The scale is measured from the ink, so the probes stay in place if the picture came out
    // slightly longer or shorter. Counted from the line's left end, the gaps are 20-25 and 60-63.
    const double perMm = (right - left) / 100.0;
    auto at = [&](double mm) { return inked(left + static_cast<int>(mm * perMm + 0.5), best); };
    for (const double mm : {10.0, 19.0, 26.0, 59.0, 64.0, 90.0})
        EXPECT_TRUE(at(mm)) << mm;
    for (const double mm : {21.0, 22.5, 24.0, 61.0, 62.0})
        EXPECT_FALSE(at(mm)) << mm;
}

TEST_F(EntityOutputTest, APointIsOneDxfPoint)
{
    CBddPoint p(12.5f, 7, 30, 2, 0, CListAsso(), 0, LineTypes::Cut, 0);
    const auto dxf = WriteFile(5, [&] { EXPECT_EQ(p.Draw(nullptr, &engine, 0, nullptr), 1); });
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), (kEntityOutputData / "dxf_entities.py").string(), dxf.string()}, output),
              0)
        << output;
    EXPECT_EQ(output, "audit errors 0 fixes 0\nPOINT Cut 12.500 7.000\n");
}

namespace
{
// Bridges at 0.25 (10 degrees) and 0.5 (5 degrees) of a half circle about (50, 50) of radius 30,
// drawn counter-clockwise from 0 or clockwise from 180: the same gaps, 45-55 and 90-95 degrees.
const float kArcBridges[] = {0.25f, 10.0f, 0.5f, 5.0f};

std::unique_ptr<CBddArc> BridgedArc(float start, float sweep)
{
    auto e = std::make_unique<CBddArc>(50, 50, start, 30, 0, CListAsso(), 0, LineTypes::Cut, 0, -1, -1, sweep);
    // An arc's widths are in degrees. Positions count from the low-angle end whichever way the arc
    // is drawn: 0.25 of 180 is 45 for both, not 180 - 45 = 135 for the clockwise one.
    e->SetBridges(2, kArcBridges);
    return e;
}
} // namespace

TEST_F(EntityOutputTest, ArcBridgesLeaveTheSameGapsEitherWay)
{
    GetKernelState().bridgeGapCircles = 0;
    GetKernelState().bridgeGapPen = 0;
    // Four pixels a millimetre: device (x, y) is world (x / 4, 100 - y / 4).
    engine.SetDeviceSize(400, 400, 100.0f);
    for (const float sweep : {180.0f, -180.0f})
    {
        SCOPED_TRACE(sweep);
        const auto arc = BridgedArc(sweep > 0 ? 0.0f : 180.0f, sweep);
        CBddArc& e = *arc;
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            CPainterDC dc(painter);
            ASSERT_EQ(e.Draw(&dc, &engine, 0, nullptr), 1);
        }
        // Whether the pen of line type 1 inked the pixels around the arc's point at angle a.
        const auto inked = [&](float a) {
            // The conversion truncates, so the result may be a pixel away from the drawn arc;
            // hence the 3 x 3 square.
            const int32_t x = engine.WorldToDeviceX(50 + 30 * CosDegF(a));
            const int32_t y = engine.WorldToDeviceY(50 + 30 * SinDegF(a));
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx)
                    if (image.pixel(x + dx, y + dy) == Pen(1))
                        return true;
            return false;
        };
        for (const float a : {5.0f, 30.0f, 43.0f, 57.0f, 75.0f, 88.0f, 97.0f, 150.0f, 175.0f})
            EXPECT_TRUE(inked(a)) << a;
        // The probes keep at least 2 degrees from the gap edges: at radius 30 that is about 1 mm
        // or 4 pixels, more than the square reaches.
        for (const float a : {47.0f, 50.0f, 53.0f, 92.5f})
            EXPECT_FALSE(inked(a)) << a;
    }
}

TEST_F(EntityOutputTest, DieMakingFormatsGetOneArcWithTheBridgeCount)
{
    // The format takes the bridge as a length, not an angle: 10 degrees at radius 30 are 10 x
    // 0.01745 x 30 = 5.236 mm, written as 5.2.
    const double length = 10 * (4 * std::atan(1.0) / 180) * 30;
    for (const float sweep : {180.0f, -180.0f})
    {
        SCOPED_TRACE(sweep);
        const auto arc = BridgedArc(sweep > 0 ? 0.0f : 180.0f, sweep);
        CBddArc& e = *arc;
        const std::string drawn = OutputHarness::RecordsOf(dir.Path() / "drawn.out", 3,
                                                           [&] { EXPECT_EQ(e.Draw(nullptr, &engine, 0, nullptr), 1); });
        float x1, y1, x2, y2;
        ArcEndPoints(50, 50, e.GetAngle(), 30, sweep, &x1, &y1, &x2, &y2);
        const std::string expected = OutputHarness::RecordsOf(dir.Path() / "expected.out", 3, [&] {
            Cf2Arc(50, 50, x1, y1, x2, y2, sweep, 1, 2, static_cast<float>(length));
        });
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\n'), 1);
        // The fixed text pins the count and the rounded length, which a comparison with Cf2Arc's
        // own output would not.
        EXPECT_NE(drawn.find(",2,5.2\n"), std::string::npos) << drawn;
    }
}

TEST_F(EntityOutputTest, EzdxfReadsCirclesAndClockwiseArcs)
{
    // A whole circle, a clockwise arc from 10 down to -20 degrees, and a whole ellipse.
    CBddArc circle(20, 25, 0, 5, 0, CListAsso(), 0, LineTypes::Cut, 0, -1, -1, 360);
    // From 10 degrees a sweep of -30 ends at -20. DXF arcs run counter-clockwise, so the reader
    // reports the ends swapped, -20 to 10.
    CBddArc clockwise(50, 25, 10, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, -1, -1, -30);
    const auto dxf = WriteFile(5, [&] {
        EXPECT_EQ(circle.Draw(nullptr, &engine, 0, nullptr), 1);
        EXPECT_EQ(clockwise.Draw(nullptr, &engine, 0, nullptr), 1);
    });
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), (kEntityOutputData / "dxf_entities.py").string(), dxf.string()}, output),
              0)
        << output;
    EXPECT_EQ(output, "audit errors 0 fixes 0\nCIRCLE Cut 20.000 25.000 5.000\n"
                      "ARC Cut 50.000 25.000 10.000 -20.000 10.000\n");
}

/*
 * Checks the surface entity, a point that carries an area, through its label, drawing, selection,
 * finite flag and record. Most entities come from one helper; drawings go to a recording device
 * context whose logged calls and lines are compared with sizes in pixels. The same Draw call does
 * the selection when it is given a CSelect instead of a device context. The finite flag depends on
 * the path taken: construction and reading leave it at 0, while a copy goes through setters that
 * can raise it.
 */
#include "DatabaseFixtures.h"
#include "RecordBytes.h"

#include <Database/CBddSurface.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Database/CSelect.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <sstream>

namespace
{
// The fixed arguments are angle 30, radius 2, layer 1 and group 2. With an angle and a radius that
// are not zero, a cross that followed either would come out turned or resized and fail the drawing
// test.
CBddSurface Surface(float x, float y, float area, LineType lt = LineTypes::Cut)
{
    return CBddSurface(x, y, 30, 2, area, 0, CListAsso(), 1, lt, 2);
}

class SurfaceDrawing : public ProgramProfileTest
{
protected:
    SurfaceDrawing()
    {
        ResetProgramContext();
        LoadParamPen();
    }
    ~SurfaceDrawing() override { ResetProgramContext(); }
};

// The font height and the position of the first text drawn, as the recording shows them.
struct TextCall
{
    int height = 0;
    int x = 0;
    int y = 0;
};

// Scans the log up to the first TextOut and keeps the first non-zero height selected before it.
// The face is read as a single word, so the height is found only when the face name has no space.
TextCall FirstText(const TestSupport::RecordingDC& dc)
{
    TextCall t;
    for (const std::string& call : dc.Calls())
    {
        std::istringstream in(call);
        std::string verb, face;
        in >> verb;
        if (verb == "SelectFont" && t.height == 0)
            in >> face >> t.height;
        else if (verb == "TextOut")
        {
            in >> t.x >> t.y;
            break;
        }
    }
    return t;
}
} // namespace

TEST(SurfaceEntity, LabelHasTwoDecimalsRightAlignedInSevenCharacters)
{
    // The number is padded on the left to seven characters: 1234.50 fills them, 3.14 gets three
    // spaces and -2.00 gets two. Seven is a minimum width, so a longer number is not cut. The last
    // label shows the float nearest to 1e15, not 1e15 itself.
    struct Case
    {
        float area;
        const char* label;
    };
    const Case cases[] = {
        {1234.5f, "S=1234.50"},
        {3.14159f, "S=   3.14"},
        {-2.0f, "S=  -2.00"},
        // Longer than any fixed buffer of the label: the whole number is kept.
        {1e15f, "S=999999986991104.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Surface(0, 0, c.area).GetLabel(), c.label);
}

TEST_F(SurfaceDrawing, CrossAndLabelKeepTheirDeviceSizeAtAnyZoom)
{
    for (float worldWidth : {100.0f, 1000.0f})
    {
        SCOPED_TRACE(worldWidth);
        CEG engine;
        // The two widths give 10 pixels and 1 pixel per world unit. A cross or label sized in
        // world units would change tenfold between the passes.
        engine.SetDeviceSize(1000, 1000, worldWidth);
        CBddSurface e = Surface(50, 50, 12.5f);
        TestSupport::RecordingDC dc;
        ASSERT_EQ(e.Draw(&dc, &engine, 0, nullptr), 1);
        const int32_t cx = engine.WorldToDeviceX(50);
        const int32_t cy = engine.WorldToDeviceY(50);
        // 10 / 3 = 3 units each side, upright and level whatever the angle and radius.
        ASSERT_EQ(dc.Lines().size(), 2u);
        // The vertical stroke is expected first and the horizontal one second; swapping them in
        // Draw breaks these checks.
        const auto& v = dc.Lines()[0];
        const auto& h = dc.Lines()[1];
        EXPECT_EQ(v.x1, cx);
        EXPECT_EQ(v.x2, cx);
        EXPECT_NEAR(std::abs(v.y1 - v.y2), 6, 1);
        EXPECT_EQ(h.y1, cy);
        EXPECT_NEAR(std::abs(h.x1 - h.x2), 6, 1);
        // The label: 12 units high, 10 above the point.
        const TextCall t = FirstText(dc);
        EXPECT_EQ(t.height, 12);
        // Device y grows downwards, so a label above the point has the smaller y and the
        // difference is positive.
        EXPECT_NEAR(cy - t.y, 10, 2);
    }
}

TEST_F(SurfaceDrawing, LooksAndPicksUseTheVerticalStroke)
{
    CEG engine;
    engine.SetDeviceSize(1000, 1000, 100.0f);
    CBddSurface e = Surface(20, 20, 1);
    struct Case
    {
        int32_t mode;
        size_t lines;
    };
    // The highlight, the erase and the thin look draw the cross and the mark, never the label.
    const Case looks[] = {{2, 2}, {3, 2}, {6, 2}};
    for (const Case& c : looks)
    {
        TestSupport::RecordingDC dc;
        EXPECT_EQ(e.Draw(&dc, &engine, c.mode, nullptr), 1);
        const bool text = std::any_of(dc.Calls().begin(), dc.Calls().end(),
                                      [](const std::string& s) { return s.rfind("TextOut", 0) == 0; });
        EXPECT_FALSE(text) << c.mode;
        EXPECT_GE(dc.Lines().size(), c.lines + 4) << c.mode; // the square's four sides
    }
    // Window tests: the vertical stroke is 0.3 mm each way.
    struct Pick
    {
        int32_t mode;
        std::initializer_list<float> values;
        int32_t selected;
    };
    // At 10 pixels per unit the 3-pixel arm is 0.3, so the stroke stands at x 20 from y 19.7 to
    // 20.3. Mode 12 wants it wholly inside: a window ending at y 20.1 leaves out the top, giving
    // 0, and mode 13, its negation, gives 1.
    const Pick picks[] = {{11, {0, 0, 20.1f, 40}, 1},
                          {12, {0, 0, 40, 20.1f}, 0},
                          {13, {0, 0, 40, 20.1f}, 1},
                          {14, {30, 0, 40, 40}, 1},
                          {15, {19}, 1},
                          {18, {21}, 0}};
    for (const Pick& c : picks)
    {
        SCOPED_TRACE(c.mode);
        auto sel = std::make_unique<CSelect>(c.mode, 0.0f, 10, -1);
        sel->SetEG(&engine);
        std::copy(c.values.begin(), c.values.end(), sel->GetCoordinates());
        EXPECT_EQ(e.Draw(nullptr, &engine, c.mode, sel.get()), c.selected);
        EXPECT_EQ(sel->GetCount(), c.selected);
    }
}

TEST(SurfaceEntity, ExtentsAreThePointItself)
{
    // The starting box already contains the point, so a box that was merely widened would stay at
    // -100 to 100. The result shows that the values are replaced.
    float box[4] = {-100, -100, 100, 100};
    Surface(5, 6, 1000).UpdateExtents(nullptr, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{5, 6, 5, 6}));
}

TEST(SurfaceEntity, MadeOrReadNotFiniteCopiedFiniteByItsSetters)
{
    EXPECT_EQ(CBddSurface().IsFinite(), 0);
    EXPECT_EQ(Surface(1, 2, 3).IsFinite(), 0);
    struct Case
    {
        const char* what;
        float radius;
        LineType lineType;
        uint8_t targetLocks;
        int32_t finite;
    };
    // Without a lock the radius has the last word: 2 makes even a construction line finite,
    // FLT_MAX does not. A radius lock on the target stops the incoming radius from deciding, which
    // leaves the flag set by the line type.
    const Case cases[] = {
        {"a plain radius", 2, LineTypes::Cut, 0, 1},
        {"a construction line type", 2, LineTypes::Construction, 0, 1},
        {"the infinite radius", FLT_MAX, LineTypes::Cut, 0, 0},
        {"radius locked: the line type decides", 2, LineTypes::Construction, des99::kLockRadius, 0},
        {"radius locked on another line type", 2, LineTypes::Cut, des99::kLockRadius, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddSurface source(1, 2, 30, c.radius, 9.5f, 0, CListAsso(), 3, c.lineType, 4);
        CBddSurface target;
        target.SetLocks(c.targetLocks);
        target.CopyFrom(&source);
        EXPECT_EQ(target.IsFinite(), c.finite);
        EXPECT_EQ(target.GetArea(), 9.5f);
        EXPECT_EQ(target.GetLayer(), 3);
    }
    // The clone of the operations layer takes the same copy.
    CBddSurface source = Surface(1, 2, 7);
    std::unique_ptr<CBdd> clone(GestBddCloneEntity(&source));
    auto* copy = dynamic_cast<CBddSurface*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetArea(), 7.0f);
    // The source was built by the constructor and is itself not finite, so a 1 here shows that the
    // clone passed through the setters and was not a plain member copy.
    EXPECT_EQ(copy->IsFinite(), 1);
}

TEST(SurfaceRecord, WritesTheAreaLastAndReadsItBack)
{
    // x 1.5, y -2, angle 30, radius 2, line type 1, layer 1, group 2, locks 0, area 12.5.
    const std::string record = "01 0f 00 00 00 02 00 00 c0 3f 03 00 00 00 c0 04 00 00 f0 41 05 00 00 00 40 "
                               "96 01 97 01 98 02 99 00 1f 00 00 48 41";
    CBddSurface e(1.5f, -2, 30, 2, 12.5f, 0, CListAsso(), 1, LineTypes::Cut, 2);
    CMemFile file;
    ASSERT_EQ(e.ReadWriteDes(&file, 1, 0, nullptr), 0);
    EXPECT_EQ(ToHex(file.GetBytes()), ToHex(HexBytes(record)));

    // The first five bytes are the 01 tag and the four-byte type code. The reader expects to start
    // after them, and its size argument counts only the rest.
    const std::vector<uint8_t> body(file.GetBytes().begin() + 5, file.GetBytes().end());
    CBddSurface read;
    PendingAssociations pending;
    CMemFile in(body);
    ASSERT_EQ(read.ReadWriteDes(&in, 0, static_cast<uint32_t>(body.size()), &pending), 0);
    EXPECT_EQ(read.GetArea(), 12.5f);
    EXPECT_EQ(read.GetX(), 1.5f);
    EXPECT_EQ(read.GetRadius(), 2.0f);
    EXPECT_EQ(read.IsFinite(), 0);
    CBddSurface cut;
    // Two bytes less cuts the final area float in half while the size still promises the full
    // body, so the read must fail with 165.
    CMemFile part(std::vector<uint8_t>(body.begin(), body.end() - 2));
    EXPECT_EQ(cut.ReadWriteDes(&part, 0, static_cast<uint32_t>(body.size()), &pending), 165);
}

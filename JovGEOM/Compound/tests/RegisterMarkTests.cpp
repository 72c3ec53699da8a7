/*
 * Checks the register marks that are drawn around a drawing's outline. The mark stores no geometry
 * in its record: it works out its frame, crease positions and sizes from the drawing it is
 * attached to and from profile settings. The fixture supplies a known rectangle with three
 * creases, and the tests compare the marks with it through a DXF export that is read back, a
 * recording device context and selections. Global program state is reset before and after each
 * test, because settings and output state are shared.
 */
#include "CompoundTestSupport.h"
#include "DatabaseFixtures.h"
#include "RecordBytes.h"

#include <Compound/CBddJapaneseStyleRegisterMark.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Database/CSelect.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <memory>

using CompoundTestSupport::DxfDrawing;

namespace
{
// The list must hold four values, in the order left, bottom, right, top. The tolerance absorbs the
// rounding of cosines and sines, and the index in the message tells which side failed.
void ExpectBox(const float* box, std::initializer_list<float> expected)
{
    const float* e = expected.begin();
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(box[i], e[i], 1e-5f) << i;
}

// The rectangle (0, 0)-(100, 50) in cut segments, a horizontal crease at y = 20, a vertical one at
// x = 30 and one at 45 degrees, and the register mark belonging to the drawing.
class RegisterMarks : public ProgramProfileTest
{
protected:
    RegisterMarks()
    {
        // The reset comes first so that the pen tables are loaded into a fresh context and nothing
        // is left over from an earlier test.
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(1000, 1000, 200.0f);
        Segment(50, 0, 0, 50, LineTypes::Cut);
        Segment(100, 25, 90, 25, LineTypes::Cut);
        Segment(50, 50, 0, 50, LineTypes::Cut);
        Segment(0, 25, 90, 25, LineTypes::Cut);
        // This crease is the fifth entity added. A later test moves it by that key, so the order
        // of these calls matters.
        Segment(50, 20, 0, 40, LineTypes::Crease);
        Segment(30, 25, 90, 20, LineTypes::Crease);
        Segment(60, 25, 45, 10, LineTypes::Crease);
        mark = new CBddJapaneseStyleRegisterMark;
        db.AddEntity(mark);
        // The mark reads its outline and creases through this pointer.
        mark->SetSuperBase(&db);
    }
    ~RegisterMarks() override
    {
        // Output still open at the end of a test is closed before the shared state is reset.
        if (OutputIsOpen())
            OutputCloseFile();
        OutputDeviceCode = 0;
        ResetProgramContext();
    }

    // Takes the middle point, the angle in degrees and half the length: (50, 20, 0, 40) runs from
    // x = 10 to x = 90 at y = 20.
    CBddSeg* Segment(float x, float y, float angle, float halfLength, LineType lt)
    {
        auto* s = new CBddSeg(x, y, angle, halfLength, 0, CListAsso(), 1, lt, 0, 0, 0);
        db.AddEntity(s);
        return s;
    }

    DxfDrawing Export(const char* name)
    {
        // The box is larger than the marks, which reach 13 beyond the rectangle, so the export has
        // room for all of them.
        float box[4] = {-20, -20, 120, 70};
        return CompoundTestSupport::WriteAndRead(*mark, engine, dir.Path() / name, box);
    }

    CEG engine;
    CSuperBase db;
    CBddJapaneseStyleRegisterMark* mark = nullptr;
};
} // namespace

TEST(RegisterMarkRecord, OnlyOpensItsRecordAndReadsNothing)
{
    CBddJapaneseStyleRegisterMark mark;
    CMemFile file;
    ASSERT_EQ(mark.ReadWriteDes(&file, 1, 0, nullptr), 0);
    EXPECT_EQ(ToHex(file.GetBytes()), "01 48 00 00 00");

    // These bytes would be items for an entity that reads its body. The mark must leave them
    // alone: the position stays 0 and the line type keeps its default.
    const std::vector<uint8_t> body = HexBytes("02 00 00 20 41 96 06");
    CMemFile in(body);
    PendingAssociations pending;
    EXPECT_EQ(mark.ReadWriteDes(&in, 0, static_cast<uint32_t>(body.size()), &pending), 0);
    EXPECT_EQ(in.GetPosition(), 0u);
    EXPECT_EQ(mark.GetLineType(), LineTypes::Cut);
    EXPECT_EQ(mark.ReadWriteDes(nullptr, 1, 0, nullptr), des99::kResultNoFile);
}

TEST_F(RegisterMarks, FollowTheDrawingWithTheDefaultSettings)
{
    // Update has to look through the entities to find the outline and creases. The current key set
    // here must be the same afterwards, or a caller walking the drawing would lose its place.
    db.GoTo(3);
    mark->Update(&engine);
    EXPECT_EQ(db.GetCurrentKey(), 3);
    const auto& s = mark->GetSizes();
    EXPECT_EQ(s.centreGap, 3.0f);
    EXPECT_EQ(s.centreWidth, 25.0f);
    EXPECT_EQ(s.cornerLength, 10.0f);
    // Upright segments reach their x within the float cosine of 90 degrees.
    ExpectBox(mark->GetFrame(), {0, 0, 100, 50});
    // The 45-degree crease gives no tick.
    EXPECT_EQ(mark->GetHorizontalCreases(), std::vector<float>{20});
    EXPECT_EQ(mark->GetVerticalCreases(), std::vector<float>{30});
    float box[4] = {0, 0, 0, 0};
    mark->UpdateExtents(&engine, box);
    // The corner marks reach furthest: a gap of 3 and a length of 10 put them 13 outside the
    // frame, so 0 becomes -13, 100 becomes 113 and 50 becomes 63.
    ExpectBox(box, {-13, -13, 113, 63});

    const DxfDrawing dxf = Export("marks.dxf");
    EXPECT_EQ(dxf.audit, "audit errors 0 fixes 0");
    // Four bars, four centre lines, sixteen corner lines and four crease ticks; four circles.
    EXPECT_EQ(dxf.Of("LINE").size(), 28u);
    const auto circles = dxf.Of("CIRCLE");
    ASSERT_EQ(circles.size(), 4u);
    // The left circle is level with the middle of the frame, y = 25, and its radius is half the
    // diameter setting of 3.0.
    EXPECT_EQ(circles[0].values, (std::vector<double>{-6, 25, 1.5}));
    EXPECT_TRUE(dxf.HasLine(-3, 0, -13, 0));      // corner line (a), bottom left
    // The bar is 25 wide and centred on the frame: 50 - 12.5 = 37.5 and 50 + 12.5 = 62.5.
    EXPECT_TRUE(dxf.HasLine(37.5, -6, 62.5, -6)); // bottom bar
    // The centre line starts at the gap of 3 and is 8 long, ending at -11.
    EXPECT_TRUE(dxf.HasLine(-3, 25, -11, 25));    // left centre line
    EXPECT_TRUE(dxf.HasLine(-6, 20, -3, 20));     // ticks of the horizontal crease
    EXPECT_TRUE(dxf.HasLine(106, 20, 103, 20));
    EXPECT_TRUE(dxf.HasLine(30, -6, 30, -3)); // and of the vertical one
    EXPECT_TRUE(dxf.HasLine(30, 56, 30, 53));

    // Moving the crease moves its ticks at the next draw, without editing the mark.
    db.GetEntityAt(5)->SetY(30);
    const DxfDrawing moved = Export("moved.dxf");
    EXPECT_TRUE(moved.HasLine(-6, 30, -3, 30));
    EXPECT_FALSE(moved.HasLine(-6, 20, -3, 20));
}

TEST_F(RegisterMarks, AZeroSettingDropsItsMarks)
{
    struct Case
    {
        const char* key;
        const char* standard;
        size_t lines, circles;
    };
    // The full set is 28 lines and 4 circles. The diameter governs the circles alone, and each
    // other key governs one group of four lines, leaving 24.
    const Case cases[] = {
        {"JapCenterDiameter", "3.0", 28, 0},
        {"JapCenterWidth", "25.0", 24, 4},
        {"JapCenterLength", "8.0", 24, 4},
        {"JapCreaseLength", "3.0", 24, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        profile.WriteProfileString("Preferences", c.key, "0");
        const DxfDrawing dxf = Export("zero.dxf");
        EXPECT_EQ(dxf.Of("LINE").size(), c.lines);
        EXPECT_EQ(dxf.Of("CIRCLE").size(), c.circles);
        // The standard value is put back so that the next case starts from the full set of marks.
        profile.WriteProfileString("Preferences", c.key, c.standard);
    }
    // With all four at 0 the corner marks stay.
    for (const char* key : {"JapCenterDiameter", "JapCenterWidth", "JapCenterLength", "JapCreaseLength"})
        profile.WriteProfileString("Preferences", key, "0.0");
    // Bars, centre lines and ticks go, 28 - 12 = 16, which are the corner lines.
    const DxfDrawing corners = Export("corners.dxf");
    EXPECT_EQ(corners.Of("LINE").size(), 16u);
    EXPECT_TRUE(corners.Of("CIRCLE").empty());
}

TEST_F(RegisterMarks, SelectedMarksStayVisibleAndAreSelectedByTheirFrame)
{
    TestSupport::RecordingDC dc;
    ASSERT_EQ(mark->Draw(&dc, &engine, 4, nullptr), 1);
    // The lines and the chords of the four circles.
    EXPECT_GT(dc.Lines().size(), 28u);
    // As the whole drawing paints it: the selected mark keeps its marks.
    mark->SetSelected(1);
    dc.Clear();
    db.DrawAll(&dc, &engine, 0, nullptr);
    EXPECT_GT(dc.Lines().size(), 28u);

    struct Case
    {
        const char* what;
        int32_t mode;
        std::initializer_list<float> window;
        int32_t result, selected;
    };
    // Windows are compared with the frame (0, 0)-(100, 50), not with the marks: (-1, -1)-(101, 51)
    // counts as containing it although marks lie outside. Modes 13 and 14 select where 12 and 11
    // would not. The result and the count are checked apart, since mode 14 gives 1 even when
    // nothing is selected.
    const Case cases[] = {
        {"touching the frame", 11, {90, 10, 110, 20}, 1, 1},
        {"the frame inside", 12, {-1, -1, 101, 51}, 1, 1},
        {"outside: not all of the frame inside", 13, {-1, -1, 50, 51}, 1, 1},
        {"outside: the frame wholly inside", 13, {-1, -1, 101, 51}, 0, 0},
        {"not touching", 14, {200, 200, 300, 300}, 1, 1},
        {"touching", 14, {90, 10, 110, 20}, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int32_t count = 0;
        EXPECT_EQ(CompoundTestSupport::SelectWith(*mark, engine, c.mode, c.window, count), c.result);
        EXPECT_EQ(count, c.selected);
    }

    // A point pick meets the bars, the centre lines and the corner lines, not the circles.
    auto pick = std::make_unique<CSelect>(10, 2, 10, -1);
    pick->SetEG(&engine);
    // The pick buffer holds device coordinates, so the world point is converted first. (50, -6)
    // lies on the bottom bar.
    pick->GetPickBuffer()[0] = engine.WorldToDeviceX(50);
    pick->GetPickBuffer()[1] = engine.WorldToDeviceY(-6);
    EXPECT_EQ(mark->Draw(nullptr, &engine, 10, pick.get()), 1);
    pick->Clear();
    // 1.06 right of and 1.06 above (50, -6) is about 1.5 away, on the bottom circle but clear of
    // the bar and centre line.
    pick->GetPickBuffer()[0] = engine.WorldToDeviceX(51.06f);
    pick->GetPickBuffer()[1] = engine.WorldToDeviceY(-4.94f);
    EXPECT_EQ(mark->Draw(nullptr, &engine, 10, pick.get()), 0);
}

TEST_F(RegisterMarks, NothingWithoutADrawing)
{
    CBddJapaneseStyleRegisterMark lone;
    CSuperBase empty;
    lone.SetSuperBase(&empty);
    TestSupport::RecordingDC dc;
    // An empty drawing is no failure: the result is 1, no line is drawn, and the box passed for
    // the extents keeps its values.
    EXPECT_EQ(lone.Draw(&dc, &engine, 0, nullptr), 1);
    EXPECT_TRUE(dc.Lines().empty());
    float box[4] = {1, 2, 3, 4};
    lone.UpdateExtents(&engine, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{1, 2, 3, 4}));

    // The clone keeps the sizes and the drawing it belongs to.
    mark->Update(&engine);
    std::unique_ptr<CBdd> clone(GestBddCloneEntity(mark));
    auto* copy = dynamic_cast<CBddJapaneseStyleRegisterMark*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The clone points at the same drawing as its source and does not get one of its own.
    EXPECT_EQ(copy->GetSuperBase(), &db);
    EXPECT_EQ(copy->GetSizes().cornerGap, 3.0f);
    EXPECT_EQ(copy->GetHorizontalCreases(), std::vector<float>{20});
}

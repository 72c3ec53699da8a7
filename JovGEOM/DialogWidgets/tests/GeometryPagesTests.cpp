// The segment, arc and ellipse pages on a sheet: fields kept in step, infinite lines, the lock
// guard, the erased box and the refused major axis.
#include "EntityPageTestSupport.h"

#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <DialogWidgets/GeometryPages.h>
#include <Services/LanguageLibrary.h>

#include <cfloat>

namespace
{
class GeometryPages : public ::testing::Test
{
protected:
    // A QApplication must exist before a test creates its first page.
    GeometryPages() { WidgetApplication(); }
};

CBddArc TestArc() { return CBddArc(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0, 90); }
} // namespace

TEST_F(GeometryPages, SegmentFieldsKeepInStep)
{
    CBddSeg seg = TestSegment();
    RunSheet(
        seg, {new CPropSeg},
        [](QWidget* sheet) {
            // The segment has a half length of 50 at 30 degrees about the origin: 50 * cos 30 =
            // 43.3013 and 50 * sin 30 = 25.
            EXPECT_EQ(EditText(sheet, "1267"), "43.3013");
            EXPECT_EQ(EditText(sheet, "1270"), "-25");
            Type(sheet, "1267", "10");
            Type(sheet, "1269", "0");
            Type(sheet, "1268", "0");
            Type(sheet, "1270", "0");
            // The ends are now (10, 0) and (0, 0), which gives a centre x of (10 + 0) / 2 = 5, a
            // length of 10 and an angle of 0.
            EXPECT_EQ(EditText(sheet, "1265"), "5");
            EXPECT_EQ(EditText(sheet, "1264"), "10");
            EXPECT_EQ(EditText(sheet, "1263"), "0");
            Type(sheet, "1264", "-1");
            EXPECT_EQ(EditText(sheet, "1264"), "1") << "a cut line takes the absolute length";
        },
        "1");
    // The field holds the full length and the entity half of it, so length 1 is stored as 0.5. The
    // centre did not move.
    EXPECT_FLOAT_EQ(seg.GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(seg.GetX(), 5.0f);
    EXPECT_FLOAT_EQ(seg.GetAngle(), 0.0f);
}

TEST_F(GeometryPages, InfiniteConstructionLineShowsMinusOneWithoutEnds)
{
    // A radius of FLT_MAX marks the line as infinite. The page shows this as length -1 and
    // disables the end field, as there is no end to edit.
    CBddSeg line = TestSegment(LineTypes::Construction, FLT_MAX);
    RunSheet(
        line, {new CPropSeg},
        [](QWidget* sheet) {
            EXPECT_EQ(EditText(sheet, "1264"), "-1");
            EXPECT_FALSE(Control<QLineEdit>(sheet, "1267")->isEnabled());
            // Editing the centre must move the line without taking the shown -1 for a typed
            // length.
            Type(sheet, "1265", "3");
        },
        "1");
    EXPECT_EQ(line.GetRadius(), FLT_MAX) << "the line stays infinite";
    EXPECT_FLOAT_EQ(line.GetX(), 3.0f);
}

TEST_F(GeometryPages, LockedFieldIsToldAndRestored)
{
    // Must exist before the sheet runs: it answers the message with IDOK and keeps its text, so
    // nobody has to close a box.
    TestSupport::MessageRecorder boxes{IDOK};
    CBddSeg seg = TestSegment();
    // This bit guards the length: the typed 30 is refused with a message and the old 100 comes
    // back.
    seg.SetLocks(0x02);
    RunSheet(
        seg, {new CPropSeg},
        [](QWidget* sheet) {
            Type(sheet, "1264", "30");
            EXPECT_EQ(EditText(sheet, "1264"), "100");
        },
        "2");
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], LanguageLibrary::GetText(120));

    CBddArc arc = TestArc();
    arc.SetLocks(0x08);
    RunSheet(
        arc, {new CPropArc},
        [](QWidget* sheet) {
            Type(sheet, "1280", "45");
            EXPECT_EQ(EditText(sheet, "1280"), "90");
            EXPECT_FALSE(Control<QPushButton>(sheet, "12321")->isEnabled());
            // The radius is not covered by the lock on the sweep, so this edit is still applied.
            Type(sheet, "1278", "20");
        },
        "1");
    // The recorder serves both sheets: one message from the segment and one from the arc.
    EXPECT_EQ(boxes.Texts().size(), 2u);
    EXPECT_FLOAT_EQ(arc.GetSweepAngle(), 90.0f);
    EXPECT_FLOAT_EQ(arc.GetRadius(), 20.0f);
}

TEST_F(GeometryPages, ErasedArcIsErasedAndHidden)
{
    CBddArc arc = TestArc();
    RunSheet(
        arc, {new CPropArc}, [](QWidget* sheet) { Control<QCheckBox>(sheet, "1273")->click(); }, "1");
    EXPECT_TRUE(arc.IsErased());
    EXPECT_TRUE(arc.IsHidden());
}

TEST_F(GeometryPages, EllipseRatioFollowsTheAxesAndAZeroMajorAxisIsRefused)
{
    TestSupport::MessageRecorder boxes{IDOK};
    CBddEllipse ellipse(360, 0, 0.5f, 0, 0, 0, 30, 0, CListAsso(), 1, LineTypes::Cut, 1);
    bool stayedOpen = false;
    RunSheet(
        ellipse, {new CPropEllipse},
        [&](QWidget* sheet) {
            Type(sheet, "1507", "0");
            Click(sheet, "1");
            // Noted while the sheet is still up, because the visible state tells whether the zero
            // axis stopped the first OK.
            stayedOpen = sheet->isVisible();
            Type(sheet, "1507", "80");
            Type(sheet, "1508", "20");
            EXPECT_EQ(EditText(sheet, "1509"), "0.25");
        },
        "1");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], LanguageLibrary::GetText(59414));
    // The fields take full axes and the entity keeps the half: 80 is stored as 40, with the ratio
    // 20 / 80 = 0.25.
    EXPECT_FLOAT_EQ(ellipse.GetRadius(), 40.0f);
    EXPECT_FLOAT_EQ(ellipse.GetAxisRatio(), 0.25f);
}

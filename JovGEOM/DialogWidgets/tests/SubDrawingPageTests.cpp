// The sub-drawing page on a sheet: placement changes carried out on the contents, the refused
// scale, the lock guard, and a source that cannot be read or no catalogue slot can take.
#include "EntityPageTestSupport.h"

#include <Compound/CBddSousDessin.h>
#include <Database/CSuperBase.h>
#include <DialogWidgets/SubDrawingPage.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/ScopedTempDir.h>

#include <QLabel>

#include <cmath>
#include <memory>

namespace
{
// Holds the drawing the pages work on. The item chooser is static, so it is cleared after each
// test; otherwise a lambda referring to a finished test's locals would stay installed.
class SubDrawingPage : public ::testing::Test
{
protected:
    SubDrawingPage() { WidgetApplication(); }
    ~SubDrawingPage() override { CPropSSd::SetItemChooser(nullptr); }

    // A sub-drawing at (10, 0), scale 2, from "part.des", holding one segment centred on (30, 0)
    // of half length 10.
    std::unique_ptr<CBddSousDessin> Sub()
    {
        auto* contents = new CSuperBase;
        // Kept in the fixture so that a test can follow the contents while it changes only the
        // sub-drawing around them.
        segment = new CBddSeg(30, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0);
        contents->AddEntity(segment);
        return std::make_unique<CBddSousDessin>(10, 0, 0, 2, 2, "part.des", contents, 0, CListAsso(), 1, LineTypes::Cut,
                                                1);
    }
    // A sheet gets a page of its own on each run, bound to the fixture's drawing.
    CPropSSd* Page()
    {
        auto* page = new CPropSSd;
        page->SetDatabase(&drawing);
        return page;
    }

    CSuperBase drawing;
    CBddSeg* segment = nullptr;
};

::testing::AssertionResult At(const CBdd& e, float x, float y)
{
    // Coordinates are floats that have been through rotations and scalings, so they are compared
    // within 0.001. A failure reports the actual position.
    if (std::fabs(e.GetX() - x) < 1e-3f && std::fabs(e.GetY() - y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << e.GetX() << ", " << e.GetY() << ")";
}
} // namespace

// The runs build on one another: each starts from the placement the one before left on the
// sub-drawing.
TEST_F(SubDrawingPage, PlacementChangesMoveTheContents)
{
    auto sub = Sub();
    RunSheet(
        *sub, {Page()},
        [](QWidget* sheet) {
            EXPECT_EQ(EditText(sheet, "1081"), "part.des");
            EXPECT_FALSE(Control<QLineEdit>(sheet, "1368")->isVisible()) << "no catalogue item";
            Type(sheet, "1263", "90");
        },
        "1");
    EXPECT_FLOAT_EQ(sub->GetAngle(), 90.0f);
    // The segment lies 20 to the right of the insertion point (10, 0), so after 90 degrees it lies
    // 20 above it, at (10, 20).
    EXPECT_TRUE(At(*segment, 10, 20)) << "a quarter turn about the insertion point";

    RunSheet(
        *sub, {Page()},
        [](QWidget* sheet) {
            Type(sheet, "1264", "3");
            Type(sheet, "1265", "0");
        },
        "1");
    EXPECT_FLOAT_EQ(sub->GetScale(), 3.0f);
    EXPECT_FLOAT_EQ(sub->GetX(), 0.0f);
    // Moving the insertion point to x = 0 takes the segment to (0, 20). The scale going from 2 to
    // 3 is a factor of 1.5, which gives (0, 30) and turns the half length 10 into 15.
    EXPECT_TRUE(At(*segment, 0, 30)) << "moved by -10, then scaled by 1.5 about the new point";
    EXPECT_FLOAT_EQ(segment->GetRadius(), 15.0f);

    // The mirror box ticked and cleared again mirrors nothing; ticked once it does.
    RunSheet(
        *sub, {Page()},
        [](QWidget* sheet) {
            Control<QCheckBox>(sheet, "1366")->click();
            Control<QCheckBox>(sheet, "1366")->click();
        },
        "1");
    EXPECT_TRUE(At(*segment, 0, 30));
    RunSheet(
        *sub, {Page()}, [](QWidget* sheet) { Control<QCheckBox>(sheet, "1366")->click(); }, "1");
    EXPECT_TRUE(sub->IsMirrored());
    // With the insertion point at the origin, the mirror turns y = 30 into -30.
    EXPECT_TRUE(At(*segment, 0, -30));
}

// One recorder covers both runs, so the final check fixes the messages and their order: first the
// refused zero, then the lock.
TEST_F(SubDrawingPage, ScaleOfZeroIsRefusedAndALockedScaleRestored)
{
    TestSupport::MessageRecorder boxes{IDOK};
    auto sub = Sub();
    bool stayedOpen = false;
    RunSheet(
        *sub, {Page()},
        [&](QWidget* sheet) {
            Type(sheet, "1264", "0");
            Click(sheet, "1");
            // Read before the sheet is cancelled, to show that OK with a zero scale did not close
            // it.
            stayedOpen = sheet->isVisible();
        },
        "2");
    EXPECT_TRUE(stayedOpen);
    EXPECT_FLOAT_EQ(sub->GetScale(), 2.0f);
    // This bit locks the scale. The typed 5 is put back to 2 while the sheet is still open, so the
    // OK that follows has nothing to apply.
    sub->SetLocks(0x02);
    RunSheet(
        *sub, {Page()},
        [](QWidget* sheet) {
            Type(sheet, "1264", "5");
            EXPECT_EQ(EditText(sheet, "1264"), "2");
        },
        "1");
    EXPECT_FLOAT_EQ(sub->GetScale(), 2.0f);
    EXPECT_TRUE(At(*segment, 30, 0));
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{LanguageLibrary::GetText(59582), LanguageLibrary::GetText(120)}));
}

// Covers two failing sources, a file that does not exist and a catalogue for which the drawing has
// no slot. Either one must leave the sub-drawing on part.des.
TEST_F(SubDrawingPage, SourcesThatCannotBeReadChangeNothing)
{
    TestSupport::MessageRecorder boxes{IDOK};
    TestSupport::ScopedTempDir dir;
    const std::string missing = (dir.Path() / "missing.des").string();
    auto sub = Sub();
    RunSheet(
        *sub, {Page()},
        [&](QWidget* sheet) {
            Type(sheet, "1081", missing.c_str());
            // A valid change typed alongside the bad file name, to show that the page applies all
            // of its changes or none.
            Type(sheet, "1263", "45");
        },
        "1");
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], LanguageLibrary::GetText(145) + missing);
    EXPECT_EQ(sub->GetFileName(), "part.des");
    EXPECT_FLOAT_EQ(sub->GetAngle(), 0.0f) << "nothing else is applied";
    EXPECT_TRUE(At(*segment, 30, 0));

    // Every catalogue slot of the drawing names another catalogue.
    for (int32_t slot = 0; slot < CSuperBase::CatalogueCount; ++slot)
        drawing.SetCatalogue("other" + std::to_string(slot) + ".cd", slot);
    int32_t asked = 0;
    // Answers the item question without a dialog and counts how often it is asked.
    CPropSSd::SetItemChooser([&](QWidget*, const std::string&, bool, int32_t& item) {
        ++asked;
        item = 4;
        return true;
    });
    RunSheet(
        *sub, {Page()},
        [](QWidget* sheet) {
            Type(sheet, "1081", "ninth.cd");
            EXPECT_TRUE(Control<QLineEdit>(sheet, "1368")->isVisible());
            // Items count from 0 inside and from 1 on the page, so the chosen 4 is shown as 5.
            EXPECT_EQ(EditText(sheet, "1368"), "5");
        },
        "1");
    // Closing the sheet must not ask for the item a second time.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], LanguageLibrary::GetText(152));
    EXPECT_EQ(sub->GetFileName(), "part.des");
    EXPECT_FALSE(sub->IsFromCatalogue());
}

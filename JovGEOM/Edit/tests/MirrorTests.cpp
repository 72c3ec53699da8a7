// The mirror commands driven through the input loop: the picked axis in place and as copies, the
// horizontal and vertical forms' own rules, the whole-drawing form, cancels and missing arguments.
#include "InputLoopFixture.h"

#include <Edit/Mirror.h>

#include <Compound/CBddCote.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
class Mirror : public ::testing::Test, public InputLoopFixture
{
protected:
    Mirror() { CurSel.Clear(); }
    ~Mirror() override { CurSel.Clear(); }
    CBdd* Segment(float x, float y, float angle, float halfLength)
    {
        auto* e = new CBddSeg(x, y, angle, halfLength, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0);
        base.AddEntity(e);
        return e;
    }
    CBdd* Selected(CBdd* e)
    {
        CurSel.Toggle(e, 1);
        return e;
    }
    static ::testing::AssertionResult At(const CBdd* e, float x, float y, float angle)
    {
        if (e && std::fabs(e->GetX() - x) < 0.01f && std::fabs(e->GetY() - y) < 0.01f &&
            std::fabs(e->GetAngle() - angle) < 0.01f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "at (" << (e ? e->GetX() : 0) << ", " << (e ? e->GetY() : 0) << ") angle " << (e ? e->GetAngle() : 0);
    }

    CSuperBase base;
    SelectionSettingsGuard attached{&base};
};

// About a picked horizontal segment through y = 110: a point is reflected to the other side, a
// segment at 30 degrees turns to 330 and an arc from 0 over 90 runs from 270 over 90. Yes keeps
// them, No appends reflected copies and leaves them.
TEST_F(Mirror, PickedAxisInPlaceOrAsCopies)
{
    for (const bool inPlace : {true, false})
    {
        SCOPED_TRACE(inPlace ? "in place" : "copies");
        base.RemoveAll();
        CurSel.Clear();
        Segment(200, 110, 0, 50);
        CBdd* segment = Selected(Segment(100, 140, 30, 10));
        auto* arc = new CBddArc(300, 120, 0, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, 90);
        base.AddEntity(arc);
        Selected(arc);
        TestSupport::MessageRecorder answers({inPlace ? IDYES : IDNO}, IDNO);
        CurSel.SetSelectionMode(CSelect::PointPick);
        EXPECT_EQ(Drive({{200, 110}}, [&] { return GSymetrieAxe(view.get(), &engine, &base, 0); }), 1);
        EXPECT_EQ(answers.Texts().size(), 1u);
        EXPECT_EQ(CurSel.GetCount(), 0);
        EXPECT_EQ(CurSel.GetSelectionMode(), CSelect::PointPick) << "the user's method is kept";
        ASSERT_EQ(base.GetCount(), inPlace ? 3 : 5);
        const CBdd* mirroredSegment = inPlace ? segment : base.GetEntityAt(4);
        const CBdd* mirroredArc = inPlace ? arc : base.GetEntityAt(5);
        EXPECT_TRUE(At(mirroredSegment, 100, 80, 330));
        EXPECT_TRUE(At(mirroredArc, 300, 100, 270));
        if (!inPlace)
        {
            EXPECT_TRUE(At(segment, 100, 140, 30)) << "the original stays";
            EXPECT_TRUE(At(arc, 300, 120, 0));
        }
    }
}

// Copies about a horizontal line through y = 100: a vertical segment with its lower end on the
// axis is doubled in length instead of copied, a horizontal one is copied to the other side, a
// distance dimension measuring along the axis gets its offset on the other side, one measuring
// across keeps it. The vertical form is the same turned.
TEST_F(Mirror, HorizontalAndVerticalFormsOnCopies)
{
    struct Case
    {
        const char* name;
        bool horizontal;
    };
    for (const Case c : {Case{"horizontal", true}, Case{"vertical", false}})
    {
        SCOPED_TRACE(c.name);
        base.RemoveAll();
        CurSel.Clear();
        // In the vertical case the same figure turned: x and y exchanged about the axis point.
        const auto put = [&](float along, float across, float angle, float half) {
            return c.horizontal ? Segment(along, across, angle, half) : Segment(across, along, 90.0f - angle, half);
        };
        CBdd* touching = Selected(put(50, 120, 90, 20));
        CBdd* flat = Selected(put(150, 130, 0, 10));
        auto* dimension = new CBddCoteDistance(c.horizontal ? 250 : 130, c.horizontal ? 130 : 250,
                                               c.horizontal ? 0 : 90, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, 5, 1, 0,
                                               0, 0, 0, 0, 0, 2, "", c.horizontal ? 0 : 1);
        base.AddEntity(dimension);
        Selected(dimension);
        TestSupport::MessageRecorder answers({IDNO}, IDNO);
        const auto run = [&] {
            return c.horizontal ? GSymetrieAxeHoriz(view.get(), &engine, &base, 0)
                                : GSymetrieAxeVert(view.get(), &engine, &base, 0);
        };
        EXPECT_EQ(Drive({{100, 100}}, run), 1);
        ASSERT_EQ(base.GetCount(), 5) << "two copies: none for the touching segment";
        EXPECT_FLOAT_EQ(c.horizontal ? touching->GetY() : touching->GetX(), 100.0f);
        EXPECT_FLOAT_EQ(touching->GetRadius(), 40.0f);
        const CBdd* flatCopy = base.GetEntityAt(4);
        EXPECT_FLOAT_EQ(c.horizontal ? flatCopy->GetY() : flatCopy->GetX(), 70.0f);
        EXPECT_FLOAT_EQ(c.horizontal ? flat->GetY() : flat->GetX(), 130.0f);
        const auto* dimensionCopy = dynamic_cast<const CBddCote*>(base.GetEntityAt(5));
        ASSERT_NE(dimensionCopy, nullptr);
        EXPECT_FLOAT_EQ(dimensionCopy->GetOffset(), -5.0f);
    }
}

// With inPlace set the horizontal form mirrors the whole drawing about its middle, whatever was
// selected, and asks nothing.
TEST_F(Mirror, WholeDrawingAboutItsMiddle)
{
    CBdd* low = Segment(100, 50, 0, 10);
    CBdd* high = Selected(Segment(100, 150, 0, 10));
    TestSupport::MessageRecorder answers({}, IDNO);
    EXPECT_EQ(GSymetrieAxeHoriz(view.get(), &engine, &base, 1), 1);
    EXPECT_TRUE(answers.Texts().empty());
    EXPECT_EQ(base.GetCount(), 2);
    EXPECT_TRUE(At(low, 100, 150, 0));
    EXPECT_TRUE(At(high, 100, 50, 0));
}

// A cancelled axis changes nothing; missing arguments are traced.
TEST_F(Mirror, CancelsAndMissingArguments)
{
    CBdd* segment = Selected(Segment(100, 140, 30, 10));
    TestSupport::MessageRecorder answers({IDYES}, IDNO);
    const float nan = std::nanf("");
    EXPECT_EQ(Drive({{nan, nan}}, [&] { return GSymetrieAxe(view.get(), &engine, &base, 0); }), 0);
    EXPECT_EQ(Drive({{nan, nan}}, [&] { return GSymetrieAxeVert(view.get(), &engine, &base, 0); }), 0);
    EXPECT_TRUE(At(segment, 100, 140, 30));
    EXPECT_EQ(base.GetCount(), 1);
    TestSupport::TraceFile trace;
    EXPECT_EQ(GSymetrieAxe(nullptr, &engine, &base, 0), 0);
    EXPECT_EQ(GSymetrieAxeHoriz(view.get(), nullptr, &base, 0), 0);
    EXPECT_EQ(GSymetrieAxeVert(nullptr, nullptr, &base, 0), 0);
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans GSymetrieAxe pCWnd est nul", "2: Dans GSymetrieAxeHoriz  pEG est nul ",
                                        "3: Dans GSymetrieAxeVert pCWnd est nul"}));
}
} // namespace

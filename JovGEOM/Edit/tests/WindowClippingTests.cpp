// Window clipping: the parts inside and outside a crossing window found by the real window
// selection, what is never cut, a random set of segments whose pieces must add up, and the delete
// in window command with its question and the technical sheet.
#include "SegmentEnds.h"
#include "WindowEditFixture.h"

#include <Edit/WindowClipping.h>

#include <Compound/CBddQuestionnaire.h>
#include <Database/CAsso.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/CurrentBase.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TraceFile.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// CopyInsideWindow and KeepOutsideWindow set both flags on an entity they take away, so one flag
// alone does not count. The tests undo it with SetHidden(0) and SetErased(0, 1, 0).
bool Gone(const CBdd* e) { return e->IsErased() && e->IsHidden(); }

// A view one pixel to a unit over an attached base; the window of the workers is (100, 100) to
// (200, 200).
class WindowClipping : public WindowEditFixture
{
protected:
    // The workers put new entities in the two lists and these never enter the base, so the fixture
    // deletes them itself. This also covers a test that stops early on a failed ASSERT. Entries
    // count from 1.
    ~WindowClipping() override
    {
        for (auto* list : {&inside, &outside})
        {
            for (int32_t k = 1; k <= list->GetCount(); ++k)
                delete list->GetEntityAt(k);
            list->RemoveAll();
        }
    }
    // The window selection of the workers, as the commands make it.
    void Select()
    {
        // A local copy, since window is const and must stay the same for the clipping calls that
        // follow.
        float box[4] = {window[0], window[1], window[2], window[3]};
        // The criterion is reused from case to case; without this it would still hold entities of
        // a base that has since been emptied.
        criterion.Clear();
        SelectListeEntites(box, &engine, &criterion);
    }
    // The ends of the list's entities in sorted order, so that a test does not depend on which
    // piece was made first. Expected pieces must therefore be written in ascending order, as {50,
    // 150, 100, 150} before {200, 150, 250, 150}.
    std::vector<Ends> Pieces(CListe& list)
    {
        std::vector<Ends> out;
        for (int32_t k = 1; k <= list.GetCount(); ++k)
            out.push_back(EndsOf(*list.GetEntityAt(k)));
        std::sort(out.begin(), out.end());
        return out;
    }

    CSelect criterion{CSelect::WindowCrossing, 0.1f, 1, -1};
    // The x values run from 200 down to 100 while the y values go up, so the workers get corners
    // that are not sorted.
    const float window[4] = {200, 100, 100, 200};
    CListe inside;
    CListe outside;
};
} // namespace

// Each case puts one segment in an emptied base and runs both workers on the same selection, with
// the segment restored between them. They are checked separately: one makes the part within the
// window, the other the parts beyond it.
TEST_F(WindowClipping, SegmentsKeepTheirPartsOnEachSideOfTheBorder)
{
    // The expected cuts are where the segment meets the border. For "across a corner" the line is
    // x + y = 220, which meets x = 100 at y = 120 and y = 100 at x = 120: the inside part is (100,
    // 120) to (120, 100), and the rest makes two outside parts.
    const struct
    {
        const char* name;
        Ends segment;
        uint8_t locks;
        // Empty when nothing is copied; CopyInsideWindow then returns 0 and leaves the segment
        // visible.
        std::vector<Ends> in;  // what CopyInsideWindow makes
        std::vector<Ends> out; // what KeepOutsideWindow makes
        // Also gives the return value, 1 when the segment was taken away and 0 when it was left.
        // It can be true with no outside piece, as for a segment wholly inside.
        bool erased;           // by KeepOutsideWindow
    } cases[] = {
        {"inside", {120, 120, 180, 150}, 0, {{120, 120, 180, 150}}, {}, true},
        {"first end outside", {50, 150, 150, 150}, 0, {{100, 150, 150, 150}}, {{50, 150, 100, 150}}, true},
        {"first end inside", {150, 150, 250, 150}, 0, {{150, 150, 200, 150}}, {{200, 150, 250, 150}}, true},
        {"through both sides",
         {50, 150, 250, 150},
         0,
         {{100, 150, 200, 150}},
         {{50, 150, 100, 150}, {200, 150, 250, 150}},
         true},
        {"vertical, out at the top", {150, 250, 150, 150}, 0, {{150, 150, 150, 200}}, {{150, 200, 150, 250}}, true},
        {"through two corners",
         {50, 50, 250, 250},
         0,
         {{100, 100, 200, 200}},
         {{50, 50, 100, 100}, {200, 200, 250, 250}},
         true},
        {"across a corner",
         {80, 140, 140, 80},
         0,
         {{100, 120, 120, 100}},
         {{80, 140, 100, 120}, {120, 100, 140, 80}},
         true},
        {"out by 0.05: whole", {150, 150, 200.05f, 150}, 0, {{150, 150, 200, 150}}, {}, false},
        {"in by 0.05: whole", {50, 150, 100.05f, 150}, 0, {}, {}, false},
        {"length lock: pieces still cut",
         {50, 150, 150, 150},
         des99::kLockRadius,
         {{100, 150, 150, 150}},
         {{50, 150, 100, 150}},
         true},
        {"erase lock: copied, never cut", {50, 150, 150, 150}, des99::kLockErase, {{100, 150, 150, 150}}, {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        base.RemoveAll();
        CBdd* s = Add(Seg(c.segment));
        s->SetLocks(c.locks);
        Select();
        // Holds for the segment that enters by only 0.05 too: it is selected, and it is the
        // workers that then find nothing to cut.
        ASSERT_EQ(criterion.GetCount(), 1);
        EXPECT_EQ(CopyInsideWindow(&criterion, window, &inside), c.in.empty() ? 0 : 1);
        const std::vector<Ends> in = Pieces(inside);
        ASSERT_EQ(in.size(), c.in.size());
        for (std::size_t k = 0; k < in.size(); ++k)
            EXPECT_TRUE(Near(in[k], c.in[k])) << k;
        // The copy takes the place of its original, which is erased and hidden, unless the erase
        // lock keeps it.
        EXPECT_EQ(Gone(s), !c.in.empty() && !(c.locks & des99::kLockErase));
        // Puts the segment back as it was, so that KeepOutsideWindow starts from the same state as
        // CopyInsideWindow did.
        s->SetHidden(0);
        s->SetErased(0, 1, 0);

        EXPECT_EQ(KeepOutsideWindow(&criterion, window, &outside), c.erased ? 1 : 0);
        const std::vector<Ends> out = Pieces(outside);
        ASSERT_EQ(out.size(), c.out.size());
        for (std::size_t k = 0; k < out.size(); ++k)
            EXPECT_TRUE(Near(out[k], c.out[k])) << k;
        EXPECT_EQ(Gone(s), c.erased);
        // The outside pieces stay in the drawing in place of the segment, so they must carry its
        // locks and line type. The length lock case shows that the lock does not prevent the cut
        // yet passes to the piece.
        for (int32_t k = 1; k <= outside.GetCount(); ++k)
        {
            EXPECT_EQ(outside.GetEntityAt(k)->GetLocks(), c.locks);
            EXPECT_EQ(outside.GetEntityAt(k)->GetLineType(), LineTypes::Cut);
        }
        // Pieces reads whole lists, so what this case made would otherwise be counted in the next
        // one.
        for (auto* list : {&inside, &outside})
        {
            for (int32_t k = 1; k <= list->GetCount(); ++k)
                delete list->GetEntityAt(k);
            list->RemoveAll();
        }
    }
}

TEST_F(WindowClipping, OtherKindsCountWholeAndConstructionLinesAreNeverCut)
{
    // Placed at x = 100, on the window's left border, while the circle at (150, 150) with radius
    // 10 lies well inside.
    CBdd* arc = Add(new CBddArc(100, 150, -90, 20, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, 180));
    CBdd* construction = Add(Seg({50, 150, 250, 150}, LineTypes::Construction));
    CBdd* circle = Add(new CBddArc(150, 150, 0, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, 360));
    Select();
    ASSERT_EQ(criterion.GetCount(), 3);

    // The preview copies each whole.
    EXPECT_EQ(CopyInsideWindow(&criterion, window, &inside), 1);
    // The copies are looked up by position, in the order the entities were added. The second must
    // still run from x = 50 to x = 250, not from 100 to 200.
    ASSERT_EQ(inside.GetCount(), 3);
    EXPECT_EQ(inside.GetEntityAt(1)->GetType(), arc->GetType());
    EXPECT_TRUE(Near(EndsOf(*inside.GetEntityAt(2)), EndsOf(*construction)));
    for (CBdd* e : {arc, construction, circle})
    {
        e->SetHidden(0);
        e->SetErased(0, 1, 0);
    }
    // The crossing arc goes whole, the construction line stays.
    EXPECT_EQ(KeepOutsideWindow(&criterion, window, &outside), 1);
    EXPECT_EQ(outside.GetCount(), 0);
    EXPECT_TRUE(Gone(arc) && Gone(circle));
    EXPECT_FALSE(construction->IsErased() || construction->IsHidden());

    // A crossing entry of another kind than a segment (a dimension or a hatch by its first line)
    // is left alone by both.
    arc->SetHidden(0);
    arc->SetErased(0, 1, 0);
    criterion.Clear();
    // The same arc was deleted when the selection itself entered it; entered by hand this way it
    // must stay. So the entry's own data counts, not just the entity's type.
    criterion.InsertEntity(arc, 0, 3);
    EXPECT_EQ(CopyInsideWindow(&criterion, window, &inside), 0);
    EXPECT_EQ(KeepOutsideWindow(&criterion, window, &outside), 0);
    EXPECT_FALSE(arc->IsErased());

    // A null selection, window or output list gives 0 and changes nothing.
    EXPECT_EQ(CopyInsideWindow(nullptr, window, &inside), 0);
    EXPECT_EQ(CopyInsideWindow(&criterion, nullptr, &inside), 0);
    EXPECT_EQ(KeepOutsideWindow(&criterion, window, nullptr), 0);
    EXPECT_FALSE(arc->IsErased());
}

// Whatever the window codes, the inside part and the outside parts of each segment put end to end
// give the segment back, the inside one within the window and the others outside it.
TEST_F(WindowClipping, RandomSegmentsSplitIntoPartsThatAddUp)
{
    // The fixed seed repeats the same segments from run to run. Coordinates reach 60 units past
    // each side of the window, so the set mixes segments inside, across and apart from it.
    std::mt19937 random(17);
    std::uniform_real_distribution<float> coordinate(40.0f, 260.0f);
    std::vector<CBdd*> segments;
    for (int i = 0; i < 300; ++i)
        segments.push_back(Add(Seg({coordinate(random), coordinate(random), coordinate(random), coordinate(random)})));
    Select();
    ASSERT_GT(criterion.GetCount(), 100);
    ASSERT_EQ(CopyInsideWindow(&criterion, window, &inside), 1);
    // The copy erased the originals it replaced; without this reset KeepOutsideWindow would start
    // from erased entities, and the IsErased test below would not tell its work from the copy's.
    for (CBdd* s : segments)
    {
        s->SetHidden(0);
        s->SetErased(0, 1, 0);
    }
    ASSERT_EQ(KeepOutsideWindow(&criterion, window, &outside), 1);

    // The margin of 0.01 on each side absorbs float rounding for ends computed on the border.
    const auto inWindow = [](float x, float y) { return x > 99.99f && x < 200.01f && y > 99.99f && y < 200.01f; };
    int checked = 0;
    for (CBdd* s : segments)
    {
        const Ends whole = EndsOf(*s);
        // A segment's radius is half its length, and its X and Y are its midpoint.
        const float length = 2.0f * s->GetRadius();
        // A piece holds no link to its segment, so its origin is found again from geometry.
        std::vector<std::pair<CBdd*, bool>> parts; // piece, inside
        for (auto [list, in] : {std::pair{&inside, true}, std::pair{&outside, false}})
            for (int32_t k = 1; k <= list->GetCount(); ++k)
            {
                CBdd* p = list->GetEntityAt(k);
                const Ends e = EndsOf(*p);
                // A piece of s: on its line, between its ends.
                const float cross =
                    (e[0] - whole[0]) * (whole[3] - whole[1]) - (e[1] - whole[1]) * (whole[2] - whole[0]);
                // The cross product divided by the length is the distance from the piece's first
                // end to the line of s. With s from (50, 150) to (250, 150) and an end at (100,
                // 150.005), it is 0.005 * 200 / 200 = 0.005, under the 0.01 allowed. Angle,
                // midpoint and radius then rule out other segments.
                if (std::fabs(p->GetAngle() - s->GetAngle()) < 1e-4f && std::fabs(cross) / length < 1e-2f &&
                    std::fabs(p->GetX() - s->GetX()) <= s->GetRadius() + 1e-3f &&
                    std::fabs(p->GetY() - s->GetY()) <= s->GetRadius() + 1e-3f && p->GetRadius() <= s->GetRadius())
                    parts.emplace_back(p, in);
            }
        if (!s->IsErased())
            continue; // wholly outside, or nothing longer than 0.1 to cut
        // A straight segment gives at most one part inside and two outside. Two of them dropped
        // lose up to 0.2, which the tolerance of 0.25 covers with a little left for rounding.
        float total = 0.0f;
        for (const auto& [p, in] : parts)
        {
            total += 2.0f * p->GetRadius();
            // An outside piece has an end on the border, which inWindow accepts, so its midpoint
            // is tested instead: 75 for a piece from x = 50 to x = 100.
            const Ends e = EndsOf(*p);
            if (in)
                EXPECT_TRUE(inWindow(e[0], e[1]) && inWindow(e[2], e[3]));
            else
                EXPECT_FALSE(inWindow(p->GetX(), p->GetY()));
        }
        // Parts of 0.1 or less are dropped.
        EXPECT_NEAR(total, length, 0.25f);
        ++checked;
    }
    // Keeps the test from passing because the loop skipped nearly all segments.
    EXPECT_GT(checked, 100);
}

// The clicks are queued before the command runs, and it takes them two by two as window corners.
// It goes on to another window after a Yes, and stops on a window that finds nothing or on a No.
TEST_F(WindowClipping, DeleteInWindowAsksThenDeletesWindowAfterWindow)
{
    CBdd* in = Add(Seg({120, 120, 180, 180}));
    CBdd* crossing = Add(Seg({50, 150, 250, 150}));
    CBdd* apart = Add(Seg({300, 50, 350, 50}));
    CBdd* second = Add(Seg({310, 250, 340, 250}));
    ClickWorld(100, 100);
    ClickWorld(200, 200);
    ClickWorld(300, 240); // the second window
    ClickWorld(350, 260);
    ClickWorld(10, 280); // nothing: the command ends
    ClickWorld(20, 290);
    {
        TestSupport::MessageRecorder answers({IDYES, IDYES}, IDNO);
        EXPECT_EQ(SupprFenetre(view.get(), &engine, &base), 1);
        // One question for each window that found something; the empty third one asks nothing.
        EXPECT_EQ(answers.Texts().size(), 2u);
    }
    // Drops events still queued for the target, so that the next command starts with its own
    // clicks.
    QCoreApplication::removePostedEvents(&target);
    EXPECT_TRUE(Gone(in) && Gone(crossing) && Gone(second));
    EXPECT_FALSE(apart->IsErased());
    // Erased entities keep their place in the base: four originals, then the two outside parts of
    // crossing at 5 and 6.
    ASSERT_EQ(base.GetCount(), 6);
    std::vector<Ends> made{EndsOf(*base.GetEntityAt(5)), EndsOf(*base.GetEntityAt(6))};
    std::sort(made.begin(), made.end());
    EXPECT_TRUE(Near(made[0], {50, 150, 100, 150}));
    EXPECT_TRUE(Near(made[1], {200, 150, 250, 150}));
    for (int32_t k = 5; k <= 6; ++k)
        EXPECT_FALSE(base.GetEntityAt(k)->IsErased() || base.GetEntityAt(k)->IsHidden());

    // No to the question: the window's entities are back as they were, and the command ends.
    CBdd* kept = Add(Seg({120, 120, 180, 180}));
    ClickWorld(100, 100);
    ClickWorld(200, 200);
    ClickWorld(300, 40); // never read
    ClickWorld(350, 60);
    {
        TestSupport::MessageRecorder answers({IDNO}, IDNO);
        EXPECT_EQ(SupprFenetre(view.get(), &engine, &base), 0);
        EXPECT_EQ(answers.Texts().size(), 1u);
    }
    QCoreApplication::removePostedEvents(&target);
    EXPECT_FALSE(kept->IsErased() || kept->IsHidden());
    // The second pair of clicks frames this segment, so it would have been deleted had the command
    // read on after the No.
    EXPECT_FALSE(apart->IsErased());
    EXPECT_EQ(base.GetCount(), 7);
}

// An entity that answers a questionnaire stays unless the user removes the technical sheet.
TEST_F(WindowClipping, TechnicalSheetEntitiesStayUnlessItsQuestionnaireGoes)
{
    // The same drawing twice, with only the second answer changed: the first Yes confirms the
    // delete, the second message decides on the technical sheet.
    for (const bool remove : {false, true})
    {
        SCOPED_TRACE(remove ? "questionnaire removed" : "questionnaire kept");
        base.RemoveAll();
        auto* questionnaire = static_cast<CBddQuestionnaire*>(
            Add(new CBddQuestionnaire(0, 0, 0, 0, 1, CListAsso(), 0, LineTypes::Cut, 0)));
        CBdd* answer = Add(Seg({120, 150, 180, 150}));
        answer->SetAssoTarget(AssoKinds::QuestionnaireAnswer, questionnaire);
        CBdd* plain = Add(Seg({120, 120, 180, 120}));
        ClickWorld(100, 100);
        ClickWorld(200, 200);
        // Escape in place of a next corner ends the command.
        Key(Qt::Key_Escape);
        {
            TestSupport::MessageRecorder answers({IDYES, remove ? IDYES : IDNO}, IDNO);
            // The result is 1 in both runs, since the plain segment goes either way.
            EXPECT_EQ(SupprFenetre(view.get(), &engine, &base), 1);
            EXPECT_EQ(answers.Texts().size(), 2u);
        }
        QCoreApplication::removePostedEvents(&target);
        EXPECT_TRUE(Gone(plain));
        EXPECT_EQ(Gone(answer), remove);
        // The questionnaire goes together with the segment that answers it, or both stay.
        EXPECT_EQ(questionnaire->IsErased() != 0, remove);
    }
}

TEST_F(WindowClipping, DeleteInWindowTracesWhatIsMissing)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(SupprFenetre(nullptr, &engine, &base), 0);
    EXPECT_EQ(SupprFenetre(view.get(), nullptr, &base), 0);
    EXPECT_EQ(SupprFenetre(view.get(), &engine, nullptr), 0);
    // The texts are compared exactly, down to the trailing spaces and the different spelling of
    // the function name in the first.
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans SuppreFenetre pCWnd est nul", "2: Dans SupprFenetre pEG est nul ",
                                        "3: Dans SupprFenetre pSB est nul "}));
    // A window that finds nothing ends the command at once.
    ClickWorld(10, 280);
    // No further clicks are queued: the command has to return 0 after this one window, without
    // asking anything.
    ClickWorld(20, 290);
    TestSupport::MessageRecorder answers({}, IDNO);
    EXPECT_EQ(SupprFenetre(view.get(), &engine, &base), 0);
    QCoreApplication::removePostedEvents(&target);
    EXPECT_TRUE(answers.Texts().empty());
}

// The interactive moves and copies, driven through the input loop by scripted mouse and keys on
// an offscreen view.
#include "InputLoopFixture.h"

#include <Compound/CBddCote.h>
#include <Compound/CBddProfil.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Input/MoveCopy.h>
#include <Compound/MoveRotate.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CurrentBase.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// Builds a segment from its middle (x, y), its angle in degrees and half its length, so (30, 40,
// 0, 2) runs from (28, 40) to (32, 40).
CBddSeg* MovedSegment(float x, float y, float angle, float half)
{
    return new CBddSeg(x, y, angle, half, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0);
}
// The last argument is the measuring direction the tests read back with GetDirection: 0 for the
// dimension they call horizontal, 1 for the vertical one.
CBddCoteDistance* Distance(float x, float y, float half, float offset, uint8_t direction)
{
    return new CBddCoteDistance(x, y, 0, half, 0, CListAsso(), 0, LineTypes::Dimension, 0, offset, 1, 0, 0, 0, 0, 0, 0,
                                2, "", direction);
}

class MoveCopy : public InputLoopFixture, public ::testing::Test
{
protected:
    // MoveContext() is state shared by all moves and outlives a test. A copy mode, a half-finished
    // Ctrl toggle or an angle left by an earlier test would change the next move, so each test
    // starts from zeros and an empty move list.
    MoveCopy()
    {
        MoveState& m = MoveContext();
        m.moveList.RemoveAll();
        m.copyMode = m.ctrlLatch = m.insideSubDrawing = 0;
        m.currentAngle = 0;
    }
    // This body runs before the members base and list are destroyed, so the shared move list lets
    // go of the entities while they still exist.
    ~MoveCopy() override { MoveContext().moveList.RemoveAll(); }
    // Expected positions go through the engine's own pixel-to-world conversion, so the tests do
    // not depend on the scale or origin of the view.
    float WX(int dx) const { return engine.DeviceToWorldX(static_cast<float>(dx)); }
    float WY(int dy) const { return engine.DeviceToWorldY(static_cast<float>(dy)); }
    // The entity goes into the base and is also referenced by list, which is what the move
    // functions are given to move. The pointer is returned so that a test can look at the same
    // entity afterwards.
    CBdd* Add(CBdd* e)
    {
        base.AddEntity(e);
        list.AddReference(e);
        return e;
    }
    // The world point (px, py) turned by angle about the target (tx, ty) after moving ref onto it.
    static void Expected(float px, float py, float rx, float ry, float tx, float ty, float angle, float& ex, float& ey)
    {
        // The offset from the reference is turned counterclockwise, then added to the target. With
        // point (30, 40), reference (40, 50) and 90 degrees, the offset (-10, -10) becomes (10,
        // -10), so the result is (tx + 10, ty - 10).
        const double a = angle * M_PI / 180.0;
        ex = static_cast<float>((px - rx) * std::cos(a) - (py - ry) * std::sin(a) + tx);
        ey = static_cast<float>((px - rx) * std::sin(a) + (py - ry) * std::cos(a) + ty);
    }

    CSuperBase base;
    CListe list;
};

TEST_F(MoveCopy, ImposedDirectionTurnsAboutTheTargetExceptAngleLockedEntities)
{
    // Both angles are odd quarter turns, which is what makes the two dimensions exchange their
    // directions below.
    for (float direction : {90.0f, 270.0f})
    {
        SCOPED_TRACE(direction);
        // The previous pass has moved and turned its entities, so base and list are both refilled
        // with fresh ones.
        base.RemoveAll();
        list.RemoveAll();
        CBdd* free = Add(MovedSegment(30, 40, 10, 5));
        CBdd* locked = Add(MovedSegment(60, 40, 10, 5));
        locked->SetLocks(des99::kLockAngle);
        auto* horizontal = static_cast<CBddCoteDistance*>(Add(Distance(50, 60, 5, 2, 0)));
        auto* vertical = static_cast<CBddCoteDistance*>(Add(Distance(50, 70, 5, 2, 1)));
        engine.SetImposedDirection(direction);
        // The reference goes in through rx and ry and comes back as the target. The -1 in angle is
        // no possible result here, so the check below proves that the call wrote it.
        float rx = 40, ry = 50, angle = -1;
        Click(200, 150);
        ASSERT_EQ(DeplaceListEntite(view.get(), &engine, &base, &list, 1, 1, &rx, &ry, &angle), 1);
        const float tx = WX(200), ty = WY(150);
        EXPECT_FLOAT_EQ(rx, tx);
        EXPECT_FLOAT_EQ(ry, ty);
        EXPECT_FLOAT_EQ(angle, direction);
        float ex, ey;
        Expected(30, 40, 40, 50, tx, ty, direction, ex, ey);
        EXPECT_NEAR(free->GetX(), ex, 1e-3);
        EXPECT_NEAR(free->GetY(), ey, 1e-3);
        EXPECT_FLOAT_EQ(free->GetAngle(), 10 + direction);
        // Only translated: the turn is not applied to its position either.
        EXPECT_NEAR(locked->GetX(), 60 - 40 + tx, 1e-3);
        EXPECT_NEAR(locked->GetY(), 40 - 50 + ty, 1e-3);
        EXPECT_FLOAT_EQ(locked->GetAngle(), 10);
        // A dimension keeps its direction as a 0 or 1 and not as an angle, so a quarter turn shows
        // as an exchange of the two values.
        EXPECT_EQ(horizontal->GetDirection(), 1);
        EXPECT_EQ(vertical->GetDirection(), 0);
        // The turn belongs to one move: the shared angle is back at 0 when the call returns, so
        // the next move starts unturned.
        EXPECT_EQ(MoveContext().currentAngle, 0);
    }
}

TEST_F(MoveCopy, RotationKeysAddToTheImposedDirection)
{
    // Page Up three times and Home: +1 +1 +1 +90.
    CBddEllipse* arc = new CBddEllipse(90, 30, 0.5f, 20, 20, 30, 10, 0, CListAsso(), 0, LineTypes::Cut, 0);
    Add(arc);
    Add(MovedSegment(30, 30, 0, 2));
    engine.SetImposedDirection(10);
    float rx = 20, ry = 20, angle = 0;
    // The cursor is at the target before the keys are pressed, so the check queued with Then sees
    // the preview in the middle of the move, after the keys and before the placing click.
    Move(150, 150);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_PageUp);
    Key(Qt::Key_Home);
    Then([&] { EXPECT_GT(OverlayPixels(), 0) << "the dragged preview is drawn"; });
    Click(150, 150);
    ASSERT_EQ(DeplaceListEntite(view.get(), &engine, &base, &list, 1, 1, &rx, &ry, &angle), 1);
    // The imposed 10 plus 1 + 1 + 1 + 90 gives 103, and the arc, which started at 30, ends at 133.
    EXPECT_FLOAT_EQ(angle, 103);
    EXPECT_FLOAT_EQ(arc->GetStartAngle(), 133);
    EXPECT_FLOAT_EQ(arc->GetAngle(), 133);
    EXPECT_EQ(OverlayPixels(), 0) << "the preview is gone once placed";
}

TEST_F(MoveCopy, ALoneDimensionIsAimedAtTheTarget)
{
    // With a single dimension in the list the click sets its offset and does not translate it: the
    // middle stays at (50, 60), and the offset becomes the target's y less 60, replacing the
    // original 2.
    auto* dim = static_cast<CBddCoteDistance*>(Add(Distance(50, 60, 5, 2, 0)));
    // No reference is passed to this call, so the engine's last point is set beforehand, here to
    // the dimension's own middle.
    engine.SetLastPoint(50, 60);
    Click(100, 100);
    ASSERT_EQ(DeplaceListEntite(view.get(), &engine, &base, &list, 1, 1), 1);
    EXPECT_FLOAT_EQ(dim->GetX(), 50);
    EXPECT_FLOAT_EQ(dim->GetY(), 60);
    EXPECT_FLOAT_EQ(dim->GetOffset(), WY(100) - 60);
}

TEST_F(MoveCopy, CtrlTogglesCopyEverySecondPressAndCopiesAreAppended)
{
    TestSupport::StatusRecorder status;
    CBdd* s = Add(MovedSegment(10, 10, 0, 3));
    Add(MovedSegment(20, 10, 0, 3));
    CBdd* profile = Add(new CBddProfil);
    // Three entities are in the base at this point. Keys count from 1 and new entities are
    // appended, so the first copy gets key before + 1 = 4.
    const int32_t before = base.GetCount();
    SetModeFlag(14);
    float rx = 10, ry = 10;
    Move(120, 120);
    // The first press leaves the copy mode as it was and the second switches it. This counting
    // relies on the constructor having cleared ctrlLatch.
    Key(Qt::Key_Control);
    Then([] { EXPECT_EQ(MoveContext().copyMode, 0); });
    Key(Qt::Key_Control);
    Then([] { EXPECT_EQ(MoveContext().copyMode, 1); });
    Click(120, 120);
    ASSERT_EQ(DeplaceListEntite(view.get(), &engine, &base, &list, 1, 1, &rx, &ry), 1);
    ClearModeFlag(14);
    // Of the three listed entities the two segments are copied and the profile is passed over,
    // which takes the count from 3 to 5.
    EXPECT_EQ(base.GetCount(), before + 2) << "two copies, the profile not copied";
    EXPECT_FLOAT_EQ(s->GetX(), 10);
    EXPECT_FLOAT_EQ(rx, 10) << "a copy leaves the reference point";
    // The first segment lies exactly on the reference point (10, 10), so its copy lands on the
    // target itself.
    EXPECT_NEAR(base.GetEntityAt(before + 1)->GetX(), WX(120), 1e-3);
    EXPECT_NE(base.GetEntityAt(before + 1)->GetType(), profile->GetType());
    const bool shownCopy = std::any_of(status.texts.begin(), status.texts.end(),
                                       [](const auto& t) { return t.pane == 1 && t.text == "Copy"; });
    EXPECT_TRUE(shownCopy);
    // The mode stays for the next move that allows toggling; refusing toggling clears it.
    EXPECT_EQ(MoveContext().copyMode, 1);
    // The reference is still (10, 10) because the copy did not advance it, and the original
    // segment is still there too. A plain move therefore puts that segment on the new target.
    Click(130, 130);
    // The fifth argument is 0 here, which refuses toggling. The copy mode left by the first call
    // is cleared, so this call moves the original.
    ASSERT_EQ(DeplaceListEntite(view.get(), &engine, &base, &list, 0, 1, &rx, &ry), 1);
    EXPECT_EQ(MoveContext().copyMode, 0);
    EXPECT_NEAR(s->GetX(), WX(130), 1e-3);
}

TEST_F(MoveCopy, CopyListAxisLockAndFlip)
{
    CBdd* s = Add(MovedSegment(10, 10, 0, 3));
    {
        float rx = 10, ry = 10;
        Click(150, 100);
        // This entry point copies without any Ctrl press: the original stays, the copy is appended
        // as key 2, and rx keeps its value.
        ASSERT_EQ(DeplaceCopieListEntite(view.get(), &engine, &base, &list, &rx, &ry), 1);
        ASSERT_EQ(base.GetCount(), 2);
        EXPECT_NEAR(base.GetEntityAt(2)->GetX(), WX(150), 1e-3);
        EXPECT_FLOAT_EQ(s->GetX(), 10);
        EXPECT_FLOAT_EQ(rx, 10);
    }
    {
        // The extra list only references the copy made above, which stays in base. It is passed as
        // a CSuperBase pointer in an array, with the count given by address.
        CListe extra;
        extra.AddReference(base.GetEntityAt(2));
        CSuperBase* extras[] = {&extra};
        int32_t extraCount = 1, lock = 1, flip = 1;
        float rx = 10, ry = 10;
        // The cursor passes over y 100 but the click is at y 90, and it is the click that decides
        // the final position.
        Move(150, 100);
        Click(160, 90);
        ASSERT_EQ(DeplaceListEntite2(view.get(), &engine, &base, &list, &extraCount, extras, 1, &lock, &rx, &ry, &flip),
                  1);
        // With lock set to 1 the x of the target is ignored, so the segment and rx stay at 10
        // while y follows the click. With flip set to 1 the angle goes from 0 to 180; the middle
        // is on the reference, so the half turn does not shift it.
        EXPECT_FLOAT_EQ(s->GetX(), 10) << "the reference x is kept";
        EXPECT_NEAR(s->GetY(), WY(90), 1e-3);
        EXPECT_FLOAT_EQ(s->GetAngle(), 180);
        EXPECT_FLOAT_EQ(rx, 10);
        EXPECT_NEAR(ry, WY(90), 1e-3);
    }
}

TEST_F(MoveCopy, CancelAndMissingArgumentsChangeNothing)
{
    CBdd* s = Add(MovedSegment(10, 10, 0, 3));
    float rx = 10, ry = 10;
    Move(150, 100);
    Key(Qt::Key_Escape);
    EXPECT_EQ(DeplaceListEntite(view.get(), &engine, &base, &list, 1, 1, &rx, &ry), 0);
    EXPECT_FLOAT_EQ(s->GetX(), 10);
    CListe empty;
    // No click is queued for the empty list, so the call has to return 0 without waiting for a
    // target.
    EXPECT_EQ(DeplaceListEntite(view.get(), &engine, &base, &empty, 1, 1, &rx, &ry), 0);

    TestSupport::TraceFile trace;
    // The texts are compared exactly, and some end in a blank while others do not, depending on
    // the function and the argument. Tidying the blanks here would make the comparison fail.
    const struct
    {
        const char* line;
        std::function<int32_t()> call;
    } cases[] = {
        {"Dans DeplaceListEntite pCWnd est nul",
         [&] { return DeplaceListEntite(nullptr, &engine, &base, &list, 1, 1); }},
        {"Dans DeplaceListEntite pEG est nul ",
         [&] { return DeplaceListEntite(view.get(), nullptr, &base, &list, 1, 1); }},
        {"Dans DeplaceListEntite pList est nul ",
         [&] { return DeplaceListEntite(view.get(), &engine, &base, nullptr, 1, 1); }},
        {"Dans DeplaceCopieListEntite pSB est nul ",
         [&] { return DeplaceCopieListEntite(view.get(), &engine, nullptr, &list); }},
        {"Dans DeplaceListEntite2 pEG est nul",
         [&] {
             // The optional arguments are null as well, yet the line expected is the one about the
             // engine.
             return DeplaceListEntite2(view.get(), nullptr, &base, &list, nullptr, nullptr, 0, nullptr, nullptr,
                                       nullptr, nullptr);
         }},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.call(), 0) << c.line;
        // Each line after its time stamp.
        const std::string last = trace.Lines().back();
        // The stamp ends with a colon and a blank. In "1: Dans ..." the colon is at index 1, so
        // the text starts at index 3.
        EXPECT_EQ(last.substr(last.find(": ") + 2), c.line);
    }
}
TEST_F(MoveCopy, ASubDrawingMovedInPlaceLeavesItsUsefulSurfacesACopyTakesThem)
{
    for (const bool copy : {false, true})
    {
        SCOPED_TRACE(copy ? "copy" : "move");
        base.RemoveAll();
        list.RemoveAll();
        // The drawing is built from the inside out, since each sub-drawing takes its finished
        // contents as a constructor argument. The test does not delete them afterwards.
        auto* nested = new CSuperBase;
        nested->AddEntity(MovedSegment(12, 12, 0, 1));
        auto* contents = new CSuperBase;
        // The order of these three additions fixes the keys used below: 1 is the useful surface, 2
        // the segment, 3 the nested sub-drawing.
        contents->AddEntity(new CBddSurfUtile(10, 10, 5, 5, 0, CListAsso(), 0, LineTypes::Cut, 0));
        contents->AddEntity(MovedSegment(11, 11, 0, 1));
        contents->AddEntity(new CBddSousDessin(12, 12, 0, 1, 1, "n", nested, 0, CListAsso(), 0, LineTypes::Cut, 0));
        auto* sub = static_cast<CBddSousDessin*>(
            Add(new CBddSousDessin(10, 10, 0, 1, 1, "s", contents, 0, CListAsso(), 0, LineTypes::Cut, 0)));
        float rx = 10, ry = 10;
        Click(200, 150);
        // The move passes 0 for toggling, so a copy mode left in the shared state cannot turn it
        // into a copy.
        const int32_t placed = copy ? DeplaceCopieListEntite(view.get(), &engine, &base, &list, &rx, &ry)
                                    : DeplaceListEntite(view.get(), &engine, &base, &list, 0, 1, &rx, &ry);
        ASSERT_EQ(placed, 1);
        // The contents hold drawing coordinates rather than offsets from the sub-drawing. The same
        // shift from the reference (10, 10) is therefore expected at every level that moves.
        const float dx = WX(200) - 10, dy = WY(150) - 10;
        CBddSousDessin* moved = copy ? static_cast<CBddSousDessin*>(base.GetEntityAt(2)) : sub;
        ASSERT_NE(moved, nullptr);
        CSuperBase* c = moved->GetBase();
        EXPECT_NEAR(moved->GetX(), 10 + dx, 1e-3);
        EXPECT_NEAR(c->GetEntityAt(1)->GetX(), copy ? 10 + dx : 10, 1e-3) << "the useful surface";
        EXPECT_NEAR(c->GetEntityAt(2)->GetY(), 11 + dy, 1e-3);
        EXPECT_NEAR(static_cast<CBddSousDessin*>(c->GetEntityAt(3))->GetBase()->GetEntityAt(1)->GetX(), 12 + dx, 1e-3)
            << "two levels deep";
        if (copy)
        {
            // The copy has contents of its own: its segment has moved by the shift while the
            // original's is still at x 11.
            EXPECT_FLOAT_EQ(sub->GetX(), 10);
            EXPECT_FLOAT_EQ(sub->GetBase()->GetEntityAt(2)->GetX(), 11);
        }
    }
}

// Adds what the commands need beyond a list: the global selection, empty, and the test's base
// attached as the current one. This destructor runs before the one of MoveCopy and before base is
// destroyed, so no global still refers to the base when it goes.
class MoveCommand : public MoveCopy
{
protected:
    MoveCommand()
    {
        CurSel.Clear();
        GestBddAttachBase(&base);
    }
    ~MoveCommand() override
    {
        CurSel.Clear();
        GestBddDetachBase();
    }
};

TEST_F(MoveCommand, ASelectionMovesInAChainUntilATargetIsCancelled)
{
    CBdd* a = Add(MovedSegment(WX(100), WY(100), 0, 5));
    CBdd* b = Add(MovedSegment(WX(120), WY(100), 90, 5));
    CurSel.Toggle(a, 0);
    CurSel.Toggle(b, 0);
    // The first click gives the reference and the next three are targets, each becoming the
    // reference of the following step. The steps of 50, 20 and 30 pixels in x bring a from 100 to
    // 200; measured from the first click each time they would add up to 320.
    Click(100, 100);
    Click(150, 120);
    Click(170, 80);
    Click(200, 200);
    Key(Qt::Key_Escape);
    EXPECT_EQ(DeplaceEntite(view.get(), &engine, &base), 1);
    EXPECT_NEAR(a->GetX(), WX(200), 1e-3);
    EXPECT_NEAR(a->GetY(), WY(200), 1e-3);
    EXPECT_NEAR(b->GetX(), WX(220), 1e-3);
    EXPECT_NEAR(b->GetY(), WY(200), 1e-3);
    // The command empties the selection when it ends, which is why the second part below has to
    // select a again.
    EXPECT_EQ(CurSel.GetCount(), 0);
    EXPECT_EQ(base.GetCount(), 2);

    // Escape at the first target: nothing moved.
    CurSel.Toggle(a, 0);
    Click(100, 100);
    Key(Qt::Key_Escape);
    EXPECT_EQ(DeplaceEntite(view.get(), &engine, &base), 0);
    EXPECT_NEAR(a->GetX(), WX(200), 1e-3);
}

TEST_F(MoveCommand, CopiesRepeatFromTheSameReference)
{
    CBdd* a = Add(MovedSegment(WX(100), WY(100), 0, 5));
    CurSel.Toggle(a, 0);
    // Unlike the move, the reference stays at (100, 100) from one copy to the next, so the copies
    // land at 150 and 200, each at its own distance from the unmoved original.
    Click(100, 100);
    Click(150, 100);
    Click(200, 100);
    Key(Qt::Key_Escape);
    EXPECT_EQ(DeplaceCopieEntite(view.get(), &engine, &base), 1);
    ASSERT_EQ(base.GetCount(), 3);
    EXPECT_NEAR(a->GetX(), WX(100), 1e-3);
    EXPECT_NEAR(base.GetEntityAt(2)->GetX(), WX(150), 1e-3);
    EXPECT_NEAR(base.GetEntityAt(3)->GetX(), WX(200), 1e-3);
}

TEST_F(MoveCommand, APickedEntityFollowsTheCursorFromItsPickPoint)
{
    CBdd* a = Add(MovedSegment(WX(100), WY(100), 0, 20));
    list.RemoveAll();
    // Nothing is selected, so this click both picks the segment and becomes the reference. The
    // target is 50 pixels right and 30 down from it, which takes the middle from (100, 100) to
    // (150, 130) and not onto the cursor.
    Click(110, 100); // the pick, ten pixels from the middle
    Click(160, 130); // the target
    Key(Qt::Key_Escape);
    EXPECT_EQ(DeplaceEntite(view.get(), &engine, &base), 1);
    EXPECT_NEAR(a->GetX(), WX(150), 1e-3);
    EXPECT_NEAR(a->GetY(), WY(130), 1e-3);

    Key(Qt::Key_Escape);
    EXPECT_EQ(DeplaceEntite(view.get(), &engine, &base), 0);

    TestSupport::TraceFile trace;
    EXPECT_EQ(DeplaceEntite(view.get(), &engine, nullptr), 0);
    EXPECT_EQ(DeplaceCopieEntite(nullptr, &engine, &base), 0);
    const auto lines = trace.Lines();
    // The size is unsigned, so with fewer than two lines the subtraction below would wrap round
    // and index far outside the vector.
    ASSERT_GE(lines.size(), 2u);
    const std::string first = lines[lines.size() - 2], second = lines.back();
    EXPECT_EQ(first.substr(first.find(": ") + 2), "Dans DeplaceEntite pSB est nul ");
    EXPECT_EQ(second.substr(second.find(": ") + 2), "Dans DeplaceCopieEntite pCWnd est nul");
}
} // namespace

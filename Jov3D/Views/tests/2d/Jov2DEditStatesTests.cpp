// The 2D editing states driven by widget events: scripted clicks and typed points per state,
// the result read back by the DXF peer with all digits and colours, and the undo and redo steps.
#include "ViewFixture.h"

#include <Jov3DViews/JovStateChangePenType2D.h>
#include <Jov3DViews/JovStateCreate2D.h>
#include <Jov3DViews/JovStatePickPair2D.h>

#include <Jov3D/CommandHistory.h>
#include <Jov3DTestSupport.h>

#include <JovFactory/JovArc.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Jov2DTest;

namespace
{
// Answers the next modal dialog: fill sets its controls, then OK (or Cancel).
void AnswerDialog(std::function<void(QDialog*)> fill, bool ok = true)
{
    // Call this before the event that opens the dialog. That event does not return while the
    // dialog is open, so the answer has to wait in the queue until the dialog's own event loop
    // runs it.
    QTimer::singleShot(0, [fill, ok] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Leaves only this lambda: a missing dialog marks the test as failed, but the test itself
        // goes on.
        ASSERT_NE(dialog, nullptr);
        fill(dialog);
        if (ok)
            dialog->accept();
        else
            dialog->reject();
    });
}

void SetText(QDialog* dialog, const char* name, const QString& text)
{
    auto* edit = dialog->findChild<QLineEdit*>(name);
    // The name is the object name of the control, a number written as text. As above, a failure
    // ends the helper and not the test.
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
}

std::string Num(double v)
{
    // Seventeen significant digits identify a double exactly, so comparing the texts is as strict
    // as comparing the values: 0.1 is written as 0.10000000000000001.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The text expected from the peer for one segment. The crease flag changes only the two numbers
// after the kind; the ends follow in the order given.
std::string Line(const Point_2& a, const Point_2& b, bool crease = false)
{
    return std::string("G1/L1 LINE ") + (crease ? "20 5 " : "10 1 ") + Num(a.x()) + " " + Num(a.y()) + " " +
           Num(b.x()) + " " + Num(b.y());
}

// As Line, with centre, radius, start angle and end angle. The angles are in degrees and run
// counter-clockwise, so 0 to 90 is the upper right quarter.
std::string Arc(const Point_2& c, double r, double a0, double a1, bool crease = false)
{
    return std::string("G1/L1 ARC ") + (crease ? "20 5 " : "10 1 ") + Num(c.x()) + " " + Num(c.y()) + " " + Num(r) +
           " " + Num(a0) + " " + Num(a1);
}

// One user action. For the two clicks x and y are a drawing point, for Type the coordinates
// entered in the dialog, and for TypeRelative the distance from the previous step's point.
struct Step
{
    enum Kind
    {
        Click,
        ShiftClick,
        Type,
        TypeRelative
    } kind;
    double x;
    double y;
};

// One scripted run of a creation state. The command starts the state and is also the state id the
// test expects afterwards.
struct StateCase
{
    const char* name;
    int command;
    // Segments drawn before the state starts.
    std::vector<std::array<double, 4>> before;
    std::vector<Step> steps;
    // The entities made, from the points the steps gave (clicks land where the pixel is, or on
    // the special point they snap to).
    std::function<std::vector<std::string>(const std::vector<Point_2>&)> expected;
    // The exact number of history entries the script has to leave, so an attempt that makes
    // nothing must not leave one either.
    std::size_t undoSteps;
    bool crease = false;
};

// The drawing point of each step, as the state sees it: snapped clicks give the end they snap to.
Point_2 Resolve(ViewFixture& f, const Step& step, const Point_2& last)
{
    switch (step.kind)
    {
    case Step::Type:
        return Point_2(step.x, step.y);
    case Step::TypeRelative:
        return Point_2(last.x() + step.x, last.y() + step.y);
    default:
        // A click goes to a pixel and back, since a whole pixel seldom lies exactly on the wanted
        // drawing point. This is the cursor's own point; a case whose click snaps to an end writes
        // that end into its expected list.
        return f.view.GetRenderer().ConvertMouseCoordinates(f.Pixel(step.x, step.y));
    }
}

// Some numbers behind the cases: the circle's offset of 30, 40 gives a radius of 50. In the arc
// from its centre, (20, 0) sets the radius of 20 and the start at 0 degrees, while (0, 50) gives
// only the direction of 90 degrees. The arc through (20, 0), (0, -20) and (-20, 0) is picked
// clockwise but expected counter-clockwise, from 180 to 360. The three points on the line y = x
// are refused, and the next three start afresh.
const StateCase kStates[] = {
    {"segment: a second click on the first point makes nothing; relative typing after it",
     CJov2DView::ID_CREATE_SEGMENT,
     {},
     {{Step::Click, -50, -50},
      {Step::Click, 50, -50},
      {Step::Type, 10, 10},
      {Step::Type, 10, 10},
      {Step::TypeRelative, 0, 30}},
     [](const std::vector<Point_2>& p) {
         // The third step starts a new segment at (10, 10). The same point again makes nothing and
         // leaves that start in place, so the offset 0, 30 ends at (10, 40).
         return std::vector<std::string>{Line(p[0], p[1]), Line(Point_2(10, 10), Point_2(10, 40))};
     },
     2},
    {"segment: a click snaps to an end, Shift takes the cursor",
     CJov2DView::ID_CREATE_SEGMENT,
     {{-80, 80, -20, 80}},
     {{Step::ShiftClick, -20, 82}, {Step::Click, -80, 78}},
     [](const std::vector<Point_2>& p) {
         // Both clicks land 2 units away from an end of the earlier segment. With Shift the
         // cursor's point p[0] is kept; without it the click becomes (-80, 80).
         return std::vector<std::string>{Line(Point_2(-80, 80), Point_2(-20, 80)), Line(p[0], Point_2(-80, 80))};
     },
     1},
    {"polyline: n points give n-1 segments; a repeated point gives none",
     CJov2DView::ID_CREATE_POLYLINE,
     {},
     {{Step::Type, 0, 0}, {Step::TypeRelative, 30, 0}, {Step::TypeRelative, 0, 0}, {Step::TypeRelative, 0, 40}},
     [](const std::vector<Point_2>&) {
         // The points are (0, 0), (30, 0), (30, 0) again and (30, 40): the repeated one adds no
         // segment, and the next starts from it.
         return std::vector<std::string>{Line(Point_2(0, 0), Point_2(30, 0)), Line(Point_2(30, 0), Point_2(30, 40))};
     },
     2},
    {"rectangle: four sides, four steps; a flat one makes nothing",
     CJov2DView::ID_CREATE_RECTANGLE,
     {},
     {{Step::Type, 10, 10}, {Step::Type, 10, 60}, {Step::Type, 40, 30}},
     [](const std::vector<Point_2>&) {
         // The corner (10, 60) has the same x as (10, 10), so that rectangle would be flat. It is
         // refused, the first corner stays, and (40, 30) completes it.
         const Point_2 p(10, 10), q(40, 30);
         return std::vector<std::string>{Line(p, Point_2(40, 10)), Line(Point_2(40, 10), q), Line(q, Point_2(10, 30)),
                                         Line(Point_2(10, 30), p)};
     },
     4},
    {"circle in the crease pen; a point on the centre makes nothing",
     CJov2DView::ID_CREATE_CIRCLE,
     {},
     {{Step::Type, 5, 5}, {Step::Type, 5, 5}, {Step::TypeRelative, 30, 40}},
     [](const std::vector<Point_2>&) { return std::vector<std::string>{Arc(Point_2(5, 5), 50, 0, 360, true)}; },
     1,
     true},
    {"arc from its centre, counter-clockwise to the end direction",
     CJov2DView::ID_CREATE_ARC,
     {},
     {{Step::Type, 0, 0}, {Step::Type, 20, 0}, {Step::Type, 0, 50}},
     [](const std::vector<Point_2>&) { return std::vector<std::string>{Arc(Point_2(0, 0), 20, 0, 90)}; },
     1},
    {"arc through three points; three on a line make nothing",
     CJov2DView::ID_CREATE_ARC_3PTS,
     {},
     {{Step::Type, 0, 0},
      {Step::Type, 10, 10},
      {Step::Type, 20, 20},
      {Step::Type, 20, 0},
      {Step::Type, 0, 20},
      {Step::Type, -20, 0}},
     [](const std::vector<Point_2>&) { return std::vector<std::string>{Arc(Point_2(0, 0), 20, 0, 180)}; },
     1},
    {"arc through three points passes through the middle one, clockwise too",
     CJov2DView::ID_CREATE_ARC_3PTS,
     {},
     {{Step::Type, 20, 0}, {Step::Type, 0, -20}, {Step::Type, -20, 0}},
     [](const std::vector<Point_2>&) { return std::vector<std::string>{Arc(Point_2(0, 0), 20, 180, 360)}; },
     1},
};

// Each case runs in a fresh view and is recorded four times: before the state starts, after the
// script, after undoing all of it and after redoing it.
TEST(Jov2DCreationStates, ScriptedSequences)
{
    for (const StateCase& c : kStates)
    {
        SCOPED_TRACE(c.name);
        ViewFixture f;
        QComboBox pens;
        pens.addItems({"Cut", "Crease"});
        pens.setCurrentIndex(c.crease ? 1 : 0);
        // The view asks this function for its toolbar combos. It gets the local one for the pen
        // type, where index 1 is the crease, and null for any other id.
        f.view.SetToolbarComboLookup([&](int id) { return id == CJov2DView::ID_SELECT_PEN_TYPE ? &pens : nullptr; });
        // These segments leave no history entries: the snapping case has one of them and still
        // expects a single undo step.
        for (const auto& s : c.before)
            f.Segment(s[0], s[1], s[2], s[3]);
        f.Show();
        Jov3DTest::PeerDrawing peer(true);
        peer.Snapshot("start", f.doc.GetFactory());
        f.view.OnCommand(c.command);
        ASSERT_EQ(f.State()->GetStateID(), c.command);
        std::vector<Point_2> points;
        Point_2 last(0, 0);
        for (const Step& step : c.steps)
        {
            // Worked out before the event is sent, from the point of the previous step.
            const Point_2 p = Resolve(f, step, last);
            points.push_back(p);
            if (step.kind == Step::Type || step.kind == Step::TypeRelative)
            {
                const bool relative = step.kind == Step::TypeRelative;
                // Capturing by reference works because the key click below does not return until
                // the dialog is closed, while step and relative still exist.
                AnswerDialog([&](QDialog* d) {
                    SetText(d, "1003", QString::number(step.x, 'g', 17));
                    SetText(d, "1004", QString::number(step.y, 'g', 17));
                    auto* box = d->findChild<QCheckBox*>("1014");
                    ASSERT_NE(box, nullptr);
                    // Relative entry is offered only once a sequence is under way.
                    if (relative)
                    {
                        EXPECT_TRUE(box->isEnabled());
                    }
                    // Set in both cases, so the entry does not depend on how the dialog opens.
                    box->setChecked(relative);
                });
                // X opens the dialog for typing a point. The answer has to be queued by now.
                QTest::keyClick(&f.view, Qt::Key_X);
            }
            else
            {
                const QPoint at = f.Pixel(step.x, step.y);
                const Qt::KeyboardModifiers modifiers =
                    step.kind == Step::ShiftClick ? Qt::ShiftModifier : Qt::NoModifier;
                // The hover comes first and with the same modifiers, as with a real mouse, so the
                // state sees the position before the button.
                Move(&f.view, at, Qt::NoButton, modifiers);
                QTest::mouseClick(&f.view, Qt::LeftButton, modifiers, at);
            }
            // Moves on even when the step made nothing, as the typed offsets count from the last
            // point given.
            last = p;
        }
        peer.Snapshot("made", f.doc.GetFactory());
        UNDO::CommandHistory& history = f.doc.GetHistory();
        // Also catches an attempt that made nothing but left an entry in the history.
        EXPECT_EQ(history.GetUndoList().size(), c.undoSteps);
        for (std::size_t k = 0; k < c.undoSteps; ++k)
            f.view.OnCommand(CJov2DView::ID_UNDO);
        // Together with the count above, this shows that the script's own steps are all the
        // history held.
        EXPECT_FALSE(history.CanUndo());
        peer.Snapshot("undone", f.doc.GetFactory());
        for (std::size_t k = 0; k < c.undoSteps; ++k)
            f.view.OnCommand(CJov2DView::ID_REDO);
        EXPECT_FALSE(history.CanRedo());
        peer.Snapshot("redone", f.doc.GetFactory());

        const auto steps = peer.Read();
        // One entry per snapshot, in the order taken; the indexes below depend on it.
        ASSERT_EQ(steps.size(), 4u);
        std::vector<std::string> made = c.expected(points);
        std::vector<std::string> start;
        for (const auto& s : c.before)
            start.push_back(Line(Point_2(s[0], s[1]), Point_2(s[2], s[3])));
        // The earlier segments are still in the drawing after the script, so they are expected
        // too. A case may already list them, as the snapping one does, and must not get them
        // twice.
        for (const std::string& line : start)
            if (std::find(made.begin(), made.end(), line) == made.end())
                made.push_back(line);
        // Undoing everything has to give the start again, and redoing it the same result as the
        // script, down to the last digit.
        EXPECT_TRUE(Jov3DTest::SameLines(steps[0], start));
        EXPECT_TRUE(Jov3DTest::SameLines(steps[1], made));
        EXPECT_TRUE(Jov3DTest::SameLines(steps[2], start));
        EXPECT_TRUE(Jov3DTest::SameLines(steps[3], made));
    }
}

// With one corner at (-60, -60) and the cursor at (60, 60), the band's upper side runs along y =
// 60. The point (20, 60) on it is looked up in the shown picture and in the cached one.
TEST(Jov2DCreationStates, RubberBandFollowsTheCursorOverTheCache)
{
    ViewFixture f;
    f.Show();
    f.view.OnCommand(CJov2DView::ID_CREATE_RECTANGLE);
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(-60, -60));
    Move(&f.view, f.Pixel(60, 60));
    const QImage shown = f.view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(f.Pixel(20, 60)), ColourOf(0x0000FF));
    // Still white here, so the band was painted over the cached drawing and not into it.
    EXPECT_EQ(f.view.CachedImage().pixelColor(f.Pixel(20, 60)), QColor(Qt::white));
    // Escape drops the first corner: nothing was made.
    QTest::keyClick(&f.view, Qt::Key_Escape);
    EXPECT_FALSE(f.doc.GetHistory().CanUndo());
}

// Clicks one entity after the other at drawing points.
void ClickAt(ViewFixture& f, double x, double y)
{
    // The move is sent as well because the states react to hovering, as the cut state does when it
    // clears a selection.
    Move(&f.view, f.Pixel(x, y));
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(x, y));
}

// Four separate views: cutting by picks, cutting a selection at once, connecting ends, and the
// chamfer and rounding of corners. Points on entities are chosen away from the crossings, so each
// click can mean only one entity.
TEST(Jov2DEditStates, CutConnectChamferRounding)
{
    {
        SCOPED_TRACE("cut state: two crossing segments, then two arcs; a move in phase 0 unselects");
        ViewFixture f;
        f.Segment(-50, 0, 50, 0);
        f.Segment(0, -50, 0, 50);
        JovArc* a1 = f.doc.GetFactory().CreateNewArc(JovPen::PENCUT, f.group, Point_2(-70, 50), 20, 0, 90);
        JovArc* a2 = f.doc.GetFactory().CreateNewArc(JovPen::PENCUT, f.group, Point_2(50, 50), 20, 90, 180);
        // Arcs made straight through the factory are put on the fixture's layer by hand, so that
        // they are read back under the same prefix as the segments.
        a1->SetLayer(f.layer);
        a2->SetLayer(f.layer);
        f.Show();
        f.view.OnCommand(CJov2DView::ID_CUT_ENTITIES);
        auto* state = dynamic_cast<JovStateCutEntities2D*>(f.State());
        ASSERT_NE(state, nullptr);
        a1->SetSelected(true);
        // The point (90, 90) has no entity near it, and the state is still waiting for its first
        // pick.
        Move(&f.view, f.Pixel(90, 90));
        EXPECT_FALSE(a1->IsSelected());
        // The first click takes the horizontal segment and moves to phase 1. The same segment
        // again is no valid second pick and changes nothing; the vertical one completes the pair
        // and returns to phase 0.
        ClickAt(f, 30, 0);
        EXPECT_EQ(state->GetPhase(), 1);
        ClickAt(f, 30, 0);
        EXPECT_EQ(state->GetPhase(), 1);
        ClickAt(f, 0, 30);
        EXPECT_EQ(state->GetPhase(), 0);
        ASSERT_EQ(f.doc.GetHistory().GetUndoList().size(), 1u);
        EXPECT_EQ(f.doc.GetHistory().GetUndoList().back()->GetName(), "Cut segments");
        Jov3DTest::PeerDrawing peer(true);
        peer.Snapshot("cut", f.doc.GetFactory());
        const auto steps = peer.Read();
        // Both segments are divided at their crossing (0, 0), which gives four pieces. The arcs
        // were not picked and stay whole.
        EXPECT_TRUE(Jov3DTest::SameLines(steps.at(0),
                                         {Line(Point_2(-50, 0), Point_2(0, 0)), Line(Point_2(0, 0), Point_2(50, 0)),
                                          Line(Point_2(0, -50), Point_2(0, 0)), Line(Point_2(0, 0), Point_2(0, 50)),
                                          Arc(Point_2(-70, 50), 20, 0, 90), Arc(Point_2(50, 50), 20, 90, 180)}));
        // The middles of the two arcs, at 45 and 135 degrees: about (-55.86, 64.14) and (35.86,
        // 64.14).
        ClickAt(f, -70 + 20 * std::cos(M_PI / 4), 50 + 20 * std::sin(M_PI / 4));
        ClickAt(f, 50 + 20 * std::cos(M_PI * 0.75), 50 + 20 * std::sin(M_PI * 0.75));
        ASSERT_EQ(f.doc.GetHistory().GetUndoList().size(), 2u);
        EXPECT_EQ(f.doc.GetHistory().GetUndoList().back()->GetName(), "Cut arcs");
        // The centres are 120 apart and the radii are 20, so the arcs do not meet. The command
        // still adds its step, and both arcs have to survive it.
        EXPECT_FALSE(a1->IsDeleted() || a2->IsDeleted());
    }
    {
        SCOPED_TRACE("cut entities with a selection: at once, the state stays");
        ViewFixture f;
        f.Segment(-50, 0, 50, 0);
        f.Segment(0, -50, 0, 50);
        f.Show();
        JovTools::JovState* state = f.State();
        // A selects the entities, so the command has something to work on and needs no picks.
        QTest::keyClick(&f.view, Qt::Key_A);
        f.view.OnCommand(CJov2DView::ID_CUT_ENTITIES);
        // The very same state object, not just one of the same kind.
        EXPECT_EQ(f.State(), state);
        ASSERT_EQ(f.doc.GetHistory().GetUndoList().size(), 1u);
        EXPECT_EQ(f.doc.GetHistory().GetUndoList().back()->GetName(), "Cut entities");
    }
    {
        SCOPED_TRACE("connect: segments that stop short are extended; a segment end goes onto an arc end");
        ViewFixture f;
        // Extended, the first segment along y = -50 and the second along x = 0 cross at (0, -50).
        // The first is 20 short of that point and the second 10.
        JovSegment* a = f.Segment(-80, -50, -20, -50);
        JovSegment* b = f.Segment(0, -40, 0, 40);
        JovSegment* c = f.Segment(30, 80, 80, 80);
        f.doc.GetFactory().CreateNewArc(JovPen::PENCUT, f.group, Point_2(50, 50), 20, 180, 270)->SetLayer(f.layer);
        f.Show();
        f.view.OnCommand(CJov2DView::ID_CONNECT);
        ClickAt(f, -50, -50);
        ClickAt(f, 0, 0);
        // Only the ends next to the crossing move, Pt1 of the first segment and Pt0 of the second.
        EXPECT_EQ(a->Pt1(), Point_2(0, -50));
        EXPECT_EQ(b->Pt0(), Point_2(0, -50));
        // The arc's start (30, 50) is nearest to the segment's first point (30, 80).
        ClickAt(f, 60, 80);
        // The middle of the arc at 225 degrees, about (35.86, 35.86), well away from both of its
        // ends.
        ClickAt(f, 50 + 20 * std::cos(M_PI * 1.25), 50 + 20 * std::sin(M_PI * 1.25));
        EXPECT_EQ(c->Pt0(), Point_2(30, 50));
        // Two segments that overlap their crossing are trimmed to it, each at its nearer end.
        JovSegment* d = f.Segment(40, -20, 90, -20);
        // The two cross at (60, -20). On the first segment the end at x = 40 is 20 away and the
        // one at x = 90 is 30 away, so the left end is trimmed. On this one the end at y = -10 is
        // the nearer.
        JovSegment* e = f.Segment(60, -80, 60, -10);
        // These two were added after the view was shown, so it is refreshed before they are
        // clicked.
        f.view.RefreshView();
        ClickAt(f, 80, -20);
        ClickAt(f, 60, -60);
        EXPECT_EQ(d->Pt0(), Point_2(60, -20));
        EXPECT_EQ(d->Pt1(), Point_2(90, -20));
        EXPECT_EQ(e->Pt1(), Point_2(60, -20));
        EXPECT_EQ(f.doc.GetHistory().GetUndoList().size(), 3u);
        // The first undo takes back the trimming and the second the move onto the arc, so c starts
        // at (30, 80) again.
        f.view.OnCommand(CJov2DView::ID_UNDO);
        f.view.OnCommand(CJov2DView::ID_UNDO);
        EXPECT_EQ(c->Pt0(), Point_2(30, 80));
    }
    {
        SCOPED_TRACE("chamfer 10 and rounding 20 through the value dialog; a value of 0 is refused");
        ViewFixture f;
        // Clears values stored by earlier runs, so that the dialog has to offer its own default of
        // 10.
        QSettings().remove("Settings");
        // The segments form two corners, one at (10, -90) for the chamfer and one at (-40, 90) for
        // the rounding.
        f.Segment(-90, -90, 10, -90);
        f.Segment(10, -90, 10, 10);
        f.Segment(-90, 90, -40, 90);
        f.Segment(-40, 90, -40, 40);
        f.Show();
        f.view.OnCommand(CJov2DView::ID_CREATE_CHAMFER);
        ClickAt(f, -40, -90);
        // Queued between the two picks, because the second pick is the one that opens the dialog.
        AnswerDialog([](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Enter chamfer value...");
            EXPECT_EQ(d->findChild<QLineEdit*>("1339")->text().toDouble(), 10.0);
        });
        ClickAt(f, 10, -40);
        // An accepted value is stored as text with six decimals and offered the next time.
        EXPECT_EQ(QSettings().value("Settings/Chamfer").toString(), "10.000000");
        ClickAt(f, -70, 90);
        // The dialog is accepted with 0, yet the stored value stays at 10 and the history still
        // holds only the first chamfer.
        AnswerDialog([](QDialog* d) { SetText(d, "1339", "0"); });
        ClickAt(f, -40, 70);
        EXPECT_EQ(QSettings().value("Settings/Chamfer").toString(), "10.000000");
        ASSERT_EQ(f.doc.GetHistory().GetUndoList().size(), 1u);
        f.view.OnCommand(CJov2DView::ID_CREATE_ROUNDING);
        // The corner that was refused above is still whole and now takes the rounding.
        ClickAt(f, -70, 90);
        AnswerDialog([](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Enter radius...");
            SetText(d, "1339", "20");
        });
        ClickAt(f, -40, 70);
        EXPECT_EQ(QSettings().value("Settings/Rounding").toString(), "20.000000");
        ASSERT_EQ(f.doc.GetHistory().GetUndoList().size(), 2u);
        Jov3DTest::PeerDrawing peer(true);
        peer.Snapshot("corners", f.doc.GetFactory());
        // The chamfer takes 10 off both segments at (10, -90) and joins (0, -90) to (10, -80). The
        // rounding takes 20 off at (-40, 90), which leaves ends at (-60, 90) and (-40, 70) and
        // puts the arc's centre at (-60, 70).
        EXPECT_TRUE(Jov3DTest::SameLines(
            peer.Read().at(0), {Line(Point_2(-90, -90), Point_2(0, -90)), Line(Point_2(10, 10), Point_2(10, -80)),
                                Line(Point_2(0, -90), Point_2(10, -80)), Line(Point_2(-90, 90), Point_2(-60, 90)),
                                Line(Point_2(-40, 40), Point_2(-40, 70)), Arc(Point_2(-60, 70), 20, 0, 90)}));
    }
}

TEST(Jov2DEditStates, PenTypeAndGroupLayer)
{
    {
        SCOPED_TRACE("pen type: cut to crease and back, one step each; code 3 to cut and its undo");
        ViewFixture f;
        JovSegment* a = f.Segment(-50, 0, 50, 0);
        // A pen that is neither cut nor crease, to see what the toggle makes of it.
        JovSegment* d = f.Segment(-50, 50, 50, 50, JovPen::PENCOTATION);
        f.Show();
        f.view.OnCommand(CJov2DView::ID_CHANGE_PEN_TYPE);
        ASSERT_NE(dynamic_cast<JovStateChangePenType2D*>(f.State()), nullptr);
        // Clicking the same segment twice has to bring back its first pen, with one history step
        // for each click.
        ClickAt(f, 0, 0);
        EXPECT_EQ(a->GetPen()->GetCode(), JovPen::PENFOLD);
        ClickAt(f, 0, 0);
        EXPECT_EQ(a->GetPen()->GetCode(), JovPen::PENCUT);
        ClickAt(f, 0, 50);
        EXPECT_EQ(d->GetPen()->GetCode(), JovPen::PENCUT);
        EXPECT_EQ(f.doc.GetHistory().GetUndoList().size(), 3u);
        // Undo has to restore the pen the segment had before; toggling once more would give a
        // crease instead.
        f.view.OnCommand(CJov2DView::ID_UNDO);
        EXPECT_EQ(d->GetPen()->GetCode(), JovPen::PENCOTATION);
        // Undoing a change does not end the state, so the user can go on clicking.
        EXPECT_NE(dynamic_cast<JovStateChangePenType2D*>(f.State()), nullptr);
    }
    // The two corners may be given in either order and have to catch the same entities.
    for (const bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed ? "window from lower right to upper left" : "window from upper left to lower right");
        ViewFixture f;
        JovGroup* g2 = f.doc.GetFactory().CreateNewGroup("G2");
        JovLayer* l2 = f.doc.GetFactory().CreateNewLayer("L2");
        // The window spans x from -60 to 0 and y from 0 to 40. This segment and the next lie
        // wholly inside it, and the one at y = 50 lies outside.
        JovSegment* inside = f.Segment(-40, 10, -10, 10);
        JovSegment* other = f.Segment(-40, 20, -10, 20);
        other->SetGroup(g2);
        JovSegment* outside = f.Segment(50, 50, 80, 50);
        f.Show();
        f.view.OnCommand(CJov2DView::ID_CHANGE_GROUP);
        auto* state = dynamic_cast<JovStateChangeGrpLayer*>(f.State());
        ASSERT_NE(state, nullptr);
        const QPoint upperLeft = f.Pixel(-60, 40);
        const QPoint lowerRight = f.Pixel(0, 0);
        // Cancel changes nothing and leaves the state ready.
        QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, upperLeft);
        // An empty fill and false: the dialog is left untouched and cancelled.
        AnswerDialog([](QDialog*) {}, false);
        QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, lowerRight);
        // Back to waiting for a first corner, so the next click below starts a new window.
        EXPECT_EQ(state->GetPhase(), 0);
        EXPECT_FALSE(f.doc.GetHistory().CanUndo());
        QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, reversed ? lowerRight : upperLeft);
        AnswerDialog([](QDialog* d) {
            // Index 1 is the second entry of each list, the G2 and L2 made above after the
            // fixture's own group and layer.
            d->findChild<QComboBox*>("1017")->setCurrentIndex(1);
            d->findChild<QComboBox*>("1340")->setCurrentIndex(1);
        });
        QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, reversed ? upperLeft : lowerRight);
        EXPECT_EQ(inside->GetGroup(), g2);
        EXPECT_EQ(inside->GetLayer(), l2);
        EXPECT_EQ(other->GetLayer(), l2);
        EXPECT_EQ(outside->GetGroup(), f.group);
        // One step covers both the group and the layer of every entity in the window.
        ASSERT_EQ(f.doc.GetHistory().GetUndoList().size(), 1u);
        // The two segments came from different groups, so the undo has to remember the old group
        // of each one; a common value would fail one of these checks.
        f.view.OnCommand(CJov2DView::ID_UNDO);
        EXPECT_EQ(inside->GetGroup(), f.group);
        EXPECT_EQ(other->GetGroup(), g2);
        EXPECT_EQ(other->GetLayer(), f.layer);
    }
}
} // namespace

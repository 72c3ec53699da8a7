// The 2D view on Qt's offscreen platform: what it paints, the default state driven by real
// widget events, the picking tolerance, and the delete, modify and window states, with the
// results read back by the DXF peer.
#include <Jov3DViews/Clipboard2D.h>
#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateDefault2D.h>
#include <Jov3DViews/JovStateDelete2D.h>
#include <Jov3DViews/JovStateModifyEntities2D.h>
#include <Jov3DViews/JovStateSelectWindow2D.h>
#include <Jov3DViews/Win32Input.h>

#include <JovTools/JovStateManagerListener.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3DTestSupport.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QTimer>
#include <QPointingDevice>
#include <QPrinter>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace JovEntities;

#include "ViewFixture.h"

using namespace Jov2DTest;

// The segment at y = 30 crosses the vertical axis at (0, 30), and that pixel must have the
// segment's colour, so the probe also fixes the painting order: axes first, lines over them. The
// two axis probes, (0, -60) and (-60, 0), lie clear of both segments, and (-60, 60) lies clear of
// everything, so it shows the background.
TEST(Jov2DView, PaintsTheLinesAtTheirPixelsOverTheAxes)
{
    ViewFixture f;
    f.Segment(-50, 30, 50, 30);
    f.Segment(20, -80, 20, -20, JovPen::PENFOLD);
    f.Show();
    const QImage image = f.view.grab().toImage();
    EXPECT_EQ(image.pixelColor(f.Pixel(0, 30)), ColourOf(0x0000FF));
    EXPECT_EQ(image.pixelColor(f.Pixel(20, -50)), ColourOf(0xFF0000));
    EXPECT_EQ(image.pixelColor(f.Pixel(0, -60)), ColourOf(CJov2DView::kAxisColour));
    EXPECT_EQ(image.pixelColor(f.Pixel(-60, 0)), ColourOf(CJov2DView::kAxisColour));
    EXPECT_EQ(image.pixelColor(f.Pixel(-60, 60)), QColor(Qt::white));
}

TEST(Jov2DView, WithTheFilterEmptiedOnlyTheAxesShowAndTheFitGivesTheDefaultBox)
{
    ViewFixture f;
    // The segment reaches out to (-500, 300), so a fit that still counted hidden entities would
    // give a far larger box than the one expected below.
    f.Segment(-500, 300, 50, 30);
    f.Show();
    f.view.SetVisibleGroups({});
    f.view.SetVisibleLayers({});
    ASSERT_TRUE(f.view.FitToDrawing());
    const Bbox_2 box = f.view.GetRenderer().GetDrawingBox();
    EXPECT_DOUBLE_EQ(box.xmin(), -102);
    EXPECT_DOUBLE_EQ(box.ymin(), -102);
    EXPECT_DOUBLE_EQ(box.xmax(), 102);
    EXPECT_DOUBLE_EQ(box.ymax(), 102);
    f.view.RefreshView();
    const QImage image = f.view.grab().toImage();
    const QColor axis = ColourOf(CJov2DView::kAxisColour);
    // The origin is converted after the fit, because the fit changes which pixel the drawing point
    // (0, 0) falls on.
    const QPoint origin = f.Pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor expected = (x == origin.x() || y == origin.y()) ? axis : QColor(Qt::white);
            // The whole image is checked: the one pixel column and the one pixel row through the
            // origin have the axis colour and the rest is white, so a single stray pixel of the
            // hidden segment fails the test. ASSERT leaves the test at the first wrong pixel
            // instead of reporting thousands.
            ASSERT_EQ(image.pixelColor(x, y), expected) << x << "," << y;
        }
}

TEST(Jov2DView, PrintsOnePageOfTheDrawing)
{
    ViewFixture f;
    f.Segment(-50, 30, 50, 30);
    f.Show();
    TestSupport::ScopedTempDir dir;
    const std::filesystem::path path = dir.Path() / "page.pdf";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path.string()));
    f.view.Print(&printer);
    ASSERT_TRUE(std::filesystem::exists(path));
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // file starts with the PDF signature.
    EXPECT_EQ(Jov3DTest::Bytes(path.string()).rfind("%PDF", 0), 0u);
}

// Scripted widget events on the default state, each case on a fresh view.
TEST(Jov2DDefaultState, ScriptedEvents)
{
    {
        SCOPED_TRACE("a click on two overlapping entities selects nothing; on one it toggles");
        ViewFixture f;
        JovSegment* a = f.Segment(-50, 0, 50, 0);
        JovSegment* b = f.Segment(-50, 0, 50, 0);
        JovSegment* c = f.Segment(-50, 50, 50, 50);
        f.Show();
        // Both segments lie under this pixel, so the pick is ambiguous and neither may change. The
        // clicks at y = 50 meet a single segment: the first selects it, the second unselects it.
        QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(10, 0));
        EXPECT_FALSE(a->IsSelected());
        EXPECT_FALSE(b->IsSelected());
        QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(10, 50));
        EXPECT_TRUE(c->IsSelected());
        QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(10, 50));
        EXPECT_FALSE(c->IsSelected());
    }
    {
        SCOPED_TRACE("a drag pans");
        ViewFixture f;
        f.Show();
        QTest::mousePress(&f.view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        // The move in between, with the button held, is what turns press and release into a drag.
        // The cursor goes 20 pixels right and 10 up, and the drawing follows it, so the box shifts
        // the other way: at one unit per pixel a left edge of -100 becomes -120 and a lower edge
        // of -100 becomes -110.
        Move(&f.view, QPoint(120, 90), Qt::LeftButton);
        QTest::mouseRelease(&f.view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 90));
        const Bbox_2 box = f.view.GetRenderer().GetDrawingBox();
        EXPECT_NEAR(box.xmin(), -120, 1e-9);
        EXPECT_NEAR(box.ymin(), -110, 1e-9);
    }
    {
        SCOPED_TRACE("the wheel keeps the point under the cursor; below one unit it is refused");
        ViewFixture f;
        f.Show();
        // The point is well off the centre on purpose: a zoom about the middle of the view would
        // pass at the centre but would move the drawing point under this pixel.
        const QPoint at(40, 150);
        const Point_2 before = f.view.GetRenderer().ConvertMouseCoordinates(at);
        Wheel(&f.view, at, 120);
        const Point_2 after = f.view.GetRenderer().ConvertMouseCoordinates(at);
        EXPECT_NEAR(before.x(), after.x(), 1e-9);
        EXPECT_NEAR(before.y(), after.y(), 1e-9);
        EXPECT_NEAR(f.view.GetRenderer().GetDrawingBox().xmax() - f.view.GetRenderer().GetDrawingBox().xmin(),
                    200 * 0.88, 1e-9);
        // One more notch would shrink the width from 1.05 to 1.05 * 0.88 = 0.924, which is below
        // one unit, so the box must stay exactly as it was set.
        f.view.GetRenderer().SetDrawingBox(Bbox_2(0, 0, 1.05, 1.05));
        Wheel(&f.view, at, 120);
        EXPECT_DOUBLE_EQ(f.view.GetRenderer().GetDrawingBox().xmax(), 1.05);
    }
    {
        SCOPED_TRACE("Escape unselects and brings a fresh default state; X is ignored");
        ViewFixture f;
        JovSegment* a = f.Segment(-50, 0, 50, 0);
        f.Show();
        a->SetSelected(true);
        // Kept as an address to compare with. After Escape the state behind it may be gone, so it
        // must not be dereferenced from there on.
        JovTools::JovState* first = f.State();
        QTest::keyClick(&f.view, Qt::Key_X);
        EXPECT_EQ(f.State(), first);
        QTest::keyClick(&f.view, Qt::Key_Escape);
        EXPECT_FALSE(a->IsSelected());
        Move(&f.view, QPoint(5, 5));
        EXPECT_NE(dynamic_cast<JovStateDefault2D*>(f.State()), nullptr);
        EXPECT_EQ(f.State()->GetStateID(), JovStateDefault2D::kStateId);
        EXPECT_NE(f.State(), first);
    }
    {
        SCOPED_TRACE("Delete with nothing selected is still undoable; A then Delete takes hidden entities");
        ViewFixture f;
        JovSegment* a = f.Segment(-50, 0, 50, 0);
        f.Show();
        QTest::keyClick(&f.view, Qt::Key_Delete);
        EXPECT_TRUE(f.view.IsCommandEnabled(CJov2DView::ID_UNDO));
        EXPECT_FALSE(a->IsDeleted());
        // With no visible group the segment is not shown, yet the A key must still select it,
        // since the Delete that follows has to take it.
        f.view.SetVisibleGroups({});
        QTest::keyClick(&f.view, Qt::Key_A);
        QTest::keyClick(&f.view, Qt::Key_Delete);
        EXPECT_TRUE(a->IsDeleted());
    }
    {
        SCOPED_TRACE("a double click on a segment edits it through its dialog, as one undo step");
        ViewFixture f;
        f.Segment(-50, 0, 50, 0);
        f.Show();
        // Nothing lies at (60, 60), so this double click must open no dialog and leave no undo
        // step. A dialog here would block the test, as no timer has been set to close it yet.
        QTest::mouseDClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(60, 60));
        EXPECT_FALSE(f.view.IsCommandEnabled(CJov2DView::ID_UNDO));
        // The timer has to be started before the double click, because a modal dialog runs its own
        // event loop and the click returns only once it is closed. The zero timer fires inside
        // that loop and accepts the dialog. If no dialog is up by then, the cast gives null and
        // nothing is done.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        QTest::mouseDClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(10, 0));
        ASSERT_EQ(f.doc.GetHistory().GetUndoList().size(), 1u);
        EXPECT_EQ(f.doc.GetHistory().GetUndoList().back()->GetId(), 32946);
        EXPECT_EQ(f.doc.GetHistory().GetUndoList().back()->GetName(), "Modify segment");
    }
    {
        SCOPED_TRACE("C and F change pens at the cursor without an undo step");
        ViewFixture f;
        JovSegment* a = f.Segment(-50, 0, 50, 0);
        f.Show();
        // Key events carry no position, so the move comes first to tell the view where the cursor
        // is. The segment is not selected: the keys act on what lies under that point.
        Move(&f.view, f.Pixel(0, 0));
        QTest::keyClick(&f.view, Qt::Key_F);
        EXPECT_EQ(a->GetPen()->GetCode(), JovPen::PENFOLD);
        QTest::keyClick(&f.view, Qt::Key_C);
        EXPECT_EQ(a->GetPen()->GetCode(), JovPen::PENCUT);
        EXPECT_FALSE(f.view.IsCommandEnabled(CJov2DView::ID_UNDO));
    }
}

// The snap radius is the picking tolerance (pixels of the setting) at every zoom.
TEST(Jov2DPicking, SnapRadiusEqualsTheToleranceAtTwoZooms)
{
    ViewFixture f;
    // The setting goes into the store that main redirects to a temporary directory, so the user's
    // own settings are not touched.
    QSettings().setValue("Settings2D/PickingWidthInPixels", 8);
    f.Segment(0, 0, 40, 0);
    f.Show();
    for (const double width : {200.0, 20.0})
    {
        // The box shrinks tenfold between the two rounds while the view keeps its size, so a
        // tolerance kept in drawing units would fail one of them. The 8 pixels of the setting are
        // 200 * 8 / kSide units in the first round and 20 * 8 / kSide in the second.
        f.view.GetRenderer().SetDrawingBox(Bbox_2(-width / 2, -width / 2, width / 2, width / 2));
        const double tolerance = width * 8 / kSide;
        const double unitsPerPixel = width / kSide;
        // The special point at (0, 0): a cursor just inside and just outside the tolerance.
        for (const auto& [pixels, snaps] : {std::pair{7, true}, std::pair{9, false}})
        {
            // The offset is taken in pixels and points straight up, at right angles to the
            // segment, so the distance to its end is exactly 7 or 9 pixels at both zooms, one on
            // each side of the limit of 8.
            const QPoint at = f.Pixel(0, 0) + QPoint(0, -pixels);
            Point_2 cursor;
            Picking2D::PointOfEntity snap;
            const bool found = PickPoint2D(f.State(), &f.view.GetStateManager(), at.x(), at.y(), cursor, snap);
            EXPECT_EQ(found, snaps) << width << " " << pixels << " tol " << tolerance << " " << unitsPerPixel;
            if (found)
            {
                EXPECT_EQ(snap.second, Point_2(0, 0));
            }
        }
    }
}

TEST(Jov2DView, EventsReachTheStatesAsWin32Arguments)
{
    // Stands in for the default state and logs what it is handed. The overrides do not call the
    // base class, so nothing is selected, panned or zoomed, and Escape does not replace the
    // recorder halfway through the script.
    struct Recorder : JovStateDefault2D
    {
        Recorder() : JovStateDefault2D(1) {}
        void OnLButtonDown(JovTools::JovStateManager*, unsigned int flags, unsigned int x, unsigned int y) override
        {
            log.push_back({1, flags, int(x), int(y)});
        }
        void OnMouseMove(JovTools::JovStateManager*, unsigned int flags, unsigned int x, unsigned int y) override
        {
            log.push_back({2, flags, int(x), int(y)});
        }
        bool OnMouseWheel(JovTools::JovStateManager*, unsigned int, int16_t delta, unsigned int x,
                          unsigned int y) override
        {
            // The signed delta is stored as unsigned to share the field with the flags and key
            // codes. A delta of -120 becomes 4294967176 where unsigned int has 32 bits, and the
            // expected entry makes the same conversion.
            log.push_back({3, unsigned(delta), int(x), int(y)});
            return true;
        }
        void OnKeyDown(JovTools::JovStateManager*, unsigned int key, unsigned int, unsigned int) override
        {
            log.push_back({4, key, 0, 0});
        }
        struct Entry
        {
            // Tells which handler wrote the entry: 1 for the button press, 2 for the move, 3 for
            // the wheel and 4 for a key. Key entries leave x and y at 0.
            int kind;
            unsigned int value;
            int x;
            int y;
            bool operator==(const Entry& o) const { return kind == o.kind && value == o.value && x == o.x && y == o.y; }
        };
        std::vector<Entry> log;
    };
    ViewFixture f;
    f.Show();
    auto* recorder = new Recorder();
    // The recorder is handed to the state manager and the test does not delete it. It is still the
    // current state when its log is read below.
    f.view.GetStateManager().ChangeState(recorder);
    QTest::mousePress(&f.view, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(12, 34));
    Move(&f.view, QPoint(15, 37), Qt::LeftButton | Qt::RightButton);
    Wheel(&f.view, QPoint(50, 60), -120);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down,
                              Qt::Key_A, Qt::Key_C, Qt::Key_F, Qt::Key_X})
        QTest::keyClick(&f.view, key);
    // The whole log is compared, so order and number count too: an extra move or a key reported
    // twice would fail. The keys are expected as Win32 virtual key codes, such as 27 for Escape
    // and 37 to 40 for the arrows, which differ from Qt's own values. Letters are their capital
    // ASCII codes.
    const std::vector<Recorder::Entry> expected = {
        {1, Win32Input::MK_LBUTTON | Win32Input::MK_SHIFT | Win32Input::MK_CONTROL, 12, 34},
        {2, Win32Input::MK_LBUTTON | Win32Input::MK_RBUTTON, 15, 37},
        {3, static_cast<unsigned int>(-120), 50, 60},
        {4, 27, 0, 0},
        {4, 46, 0, 0},
        {4, 37, 0, 0},
        {4, 38, 0, 0},
        {4, 39, 0, 0},
        {4, 40, 0, 0},
        {4, 'A', 0, 0},
        {4, 'C', 0, 0},
        {4, 'F', 0, 0},
        {4, 'X', 0, 0},
    };
    EXPECT_EQ(recorder->log, expected);
    QTest::mouseRelease(&f.view, Qt::LeftButton);
}

TEST(Jov2DStates, DeleteModifyAndWindowResultsAsThePeerReadsThem)
{
    // Each Snapshot adds one step and Read returns them in that order, so the indices at the end
    // follow the calls: 0 deleted, 1 restored, 2 snapped, 3 free, 4 windowDeleted. A snapshot
    // added in between shifts the later ones.
    Jov3DTest::PeerDrawing peer;
    ViewFixture f;
    JovSegment* a = f.Segment(-50, 0, 50, 0);
    f.Segment(-50, 0, 50, 0);
    JovSegment* moved = f.Segment(-50, 50, 0, 50);
    JovSegment* other = f.Segment(30, 20, 30, 80);
    f.Show();

    // Nothing is selected here, so the command starts the delete tool. With a selection it deletes
    // at once and keeps the current state, as happens further down in the window state.
    f.view.OnCommand(CJov2DView::ID_DELETE);
    ASSERT_NE(dynamic_cast<JovStateDelete2D*>(f.State()), nullptr);
    // Two identical segments lie under this click. Unlike the default state, which selects nothing
    // in that case, the delete tool takes both: the first step read back holds just the other two
    // lines, and a single undo brings all four back.
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(10, 0));
    EXPECT_TRUE(a->IsDeleted());
    EXPECT_EQ(f.doc.GetHistory().GetUndoList().size(), 1u);
    peer.Snapshot("deleted", f.doc.GetFactory());
    f.view.OnCommand(CJov2DView::ID_UNDO);
    peer.Snapshot("restored", f.doc.GetFactory());

    f.view.OnCommand(CJov2DView::ID_MODIFY);
    auto* modify = dynamic_cast<JovStateModifyEntities2D*>(f.State());
    ASSERT_NE(modify, nullptr);
    // Take the end (0, 50), drop it near (30, 53): without Shift it lands on the other segment's
    // middle (30, 50), with Shift exactly under the cursor.
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(0, 50));
    EXPECT_EQ(modify->GetPhase(), 1);
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(30, 53));
    EXPECT_EQ(moved->Pt1(), Point_2(30, 50));
    peer.Snapshot("snapped", f.doc.GetFactory());
    f.view.OnCommand(CJov2DView::ID_UNDO);
    EXPECT_EQ(moved->Pt1(), Point_2(0, 50));
    // The undo has left the modify tool active and ready to take a point again, so the same end
    // can be picked without a new ID_MODIFY.
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(0, 50));
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::ShiftModifier, f.Pixel(30, 53));
    // The expected point is converted back from the pixel, not written as (30, 53), because the
    // click can only land on whole pixels.
    EXPECT_EQ(moved->Pt1(), f.view.GetRenderer().ConvertMouseCoordinates(f.Pixel(30, 53)));
    peer.Snapshot("free", f.doc.GetFactory());

    f.view.OnCommand(CJov2DView::ID_SELECT_WINDOW);
    ASSERT_NE(dynamic_cast<JovStateSelectWindow2D*>(f.State()), nullptr);
    EXPECT_TRUE(f.view.IsCommandChecked(CJov2DView::ID_SELECT_WINDOW));
    // Selected beforehand to show that the window toggles. Its corners (-60, 90) and (40, 10)
    // enclose both this segment and the moved one, so this one ends up unselected and the moved
    // one selected. The segments at y = 0 lie below the window and stay as they are.
    other->SetSelected(true);
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(-60, 90));
    Move(&f.view, f.Pixel(40, 10));
    // The band is drawn over the cache and leaves it alone.
    const QImage shown = f.view.grab().toImage();
    // The point (-20, 90) is on the upper edge of the band, between the first corner and the
    // cursor, and no entity passes there. Black on the widget and white in the cached image
    // therefore show the band alone.
    EXPECT_EQ(shown.pixelColor(f.Pixel(-20, 90)), QColor(Qt::black));
    EXPECT_EQ(f.view.CachedImage().pixelColor(f.Pixel(-20, 90)), QColor(Qt::white));
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.Pixel(40, 10));
    EXPECT_FALSE(other->IsSelected());
    EXPECT_TRUE(moved->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    // The window has left the moved segment selected, so the command deletes it directly and the
    // window state stays current. The last step read back holds the two segments at y = 0 and the
    // upright one.
    f.view.OnCommand(CJov2DView::ID_DELETE);
    EXPECT_NE(dynamic_cast<JovStateSelectWindow2D*>(f.State()), nullptr);
    peer.Snapshot("windowDeleted", f.doc.GetFactory());
    f.view.OnCommand(CJov2DView::ID_SELECT);
    EXPECT_FALSE(f.view.IsCommandChecked(CJov2DView::ID_SELECT_WINDOW));

    const auto steps = peer.Read();
    ASSERT_EQ(steps.size(), 5u);
    const std::string line = "G1/L1 LINE 10 ";
    EXPECT_EQ(steps[0], (std::vector<std::string>{line + "-50 50 0 50", line + "30 20 30 80"}));
    EXPECT_EQ(steps[1].size(), 4u);
    EXPECT_NE(std::find(steps[2].begin(), steps[2].end(), line + "-50 50 30 50"), steps[2].end());
    EXPECT_EQ(steps[4], (std::vector<std::string>{line + "-50 0 50 0", line + "-50 0 50 0", line + "30 20 30 80"}));
}

TEST(Jov2DView, ImmediateCommandsKeepTheStateAndTheCombosGuardTheirIndex)
{
    ViewFixture f;
    JovSegment* a = f.Segment(-50, 0, 50, 0);
    JovGroup* g2 = f.doc.GetFactory().CreateNewGroup("G2");
    QComboBox groups;
    QComboBox layers;
    // The lookup holds references to the two local combos, which are declared after the fixture
    // and so are destroyed before it. It is replaced by nullptr further down, while both still
    // exist.
    f.view.SetToolbarComboLookup([&](int id) -> QComboBox* {
        return id == CJov2DView::ID_SELECT_GROUP ? &groups : id == CJov2DView::ID_SELECT_LAYER ? &layers : nullptr;
    });
    f.Show();
    f.view.OnActivateView(true);
    ASSERT_EQ(groups.count(), 2);
    // The activated view has filled the combo with the fixture's group and G2, in that order, so
    // index 1 stands for G2.
    groups.setCurrentIndex(1);
    f.view.OnCommand(CJov2DView::ID_SELECT_GROUP);
    EXPECT_EQ(f.doc.GetCurrentGroup(), g2);
    f.view.OnActivateView(false);
    EXPECT_EQ(groups.count(), 0);
    // The deactivated view has emptied the combo, whose current index is now -1. The command must
    // not use that as an index, and the current group stays G2.
    f.view.OnCommand(CJov2DView::ID_SELECT_GROUP);
    EXPECT_EQ(f.doc.GetCurrentGroup(), g2);
    f.view.SetToolbarComboLookup(nullptr);
    // Without a lookup there is no combo to read, so the command must leave the current layer
    // alone.
    f.view.OnCommand(CJov2DView::ID_SELECT_LAYER);
    EXPECT_EQ(f.doc.GetCurrentLayer(), f.layer);
    EXPECT_EQ(GetCurrentPenCode(&f.view.GetStateManager()), JovPen::PENCUT);

    JovTools::JovState* state = f.State();
    a->SetSelected(true);
    f.view.OnCommand(CJov2DView::ID_CHANGE_PEN_TYPE);
    EXPECT_EQ(a->GetPen()->GetCode(), JovPen::PENFOLD);
    // Selected again so that the delete below has a selection to act on, whether or not the pen
    // change kept it.
    a->SetSelected(true);
    f.view.OnCommand(CJov2DView::ID_DELETE);
    EXPECT_TRUE(a->IsDeleted());
    EXPECT_EQ(f.State(), state);
    EXPECT_TRUE(f.view.IsCommandChecked(CJov2DView::ID_SELECT));
    // The only segment is deleted and nothing is selected any more, so the same command now
    // switches to the delete tool instead of acting at once.
    f.view.OnCommand(CJov2DView::ID_DELETE);
    EXPECT_TRUE(f.view.IsCommandChecked(CJov2DView::ID_DELETE));
}

// The tests below main run as well, since each TEST registers itself before main starts.
int main(int argc, char** argv)
{
    // Static, so that the directory outlives the QApplication and whatever settings are written
    // while main returns.
    static TestSupport::ScopedTempDir settingsDir;
    // Qt chooses its platform plugin in the QApplication constructor, so the variable must be set
    // before it. The settings path likewise applies only to QSettings objects made after the call.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settingsDir.Path().string()));
    QApplication app(argc, argv);
    // A QSettings made without arguments, as in the picking test, takes its location from these
    // two names, so they must be set before the tests run.
    QCoreApplication::setOrganizationName("JovTests");
    QCoreApplication::setApplicationName("Jovalen3D");
    CJov3DDoc::InstallProcessServices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Copy takes the selection, a paste into another design adds it as one undoable step in the
// groups and layers of the same names, and Cut deletes the selection as one step.
TEST(Jov2DView, CopyCutAndPasteCarryTheSelectionBetweenDesigns)
{
    // The clipboard is one object shared by the whole process. Clearing it makes the check that
    // Paste starts out disabled independent of the tests run before.
    Clipboard2D::Get().Clear();
    Jov3DTest::PeerDrawing peer;
    ViewFixture from;
    ViewFixture to;
    JovSegment* a = from.Segment(-50, 0, 50, 0);
    JovArc* arc = from.doc.GetFactory().CreateNewArc(JovPen::PENCUT, from.group, Point_2(0, 40), 20, 0, 180);
    // The factory call takes a group but no layer, so the layer is set by hand. The peer is
    // expected to report the arc under G1/L1.
    arc->SetLayer(from.layer);
    JovSegment* outside = from.Segment(60, 60, 90, 90);
    from.Show();
    to.Show();
    EXPECT_FALSE(from.view.IsCommandEnabled(CJov2DView::ID_COPY));
    EXPECT_FALSE(to.view.IsCommandEnabled(CJov2DView::ID_PASTE));

    from.view.OnCommand(CJov2DView::ID_SELECT_WINDOW);
    // The corners (-70, 70) and (55, -10) enclose the segment and the arc, which spans x from -20
    // to 20 and y from 40 to 60. The segment that starts at (60, 60) lies to the right of the
    // window.
    QTest::mouseClick(&from.view, Qt::LeftButton, Qt::NoModifier, from.Pixel(-70, 70));
    Move(&from.view, from.Pixel(55, -10));
    QTest::mouseClick(&from.view, Qt::LeftButton, Qt::NoModifier, from.Pixel(55, -10));
    ASSERT_TRUE(a->IsSelected());
    ASSERT_TRUE(arc->IsSelected());
    ASSERT_FALSE(outside->IsSelected());
    EXPECT_TRUE(from.view.IsCommandEnabled(CJov2DView::ID_COPY));
    from.view.OnCommand(CJov2DView::ID_COPY);
    EXPECT_FALSE(a->IsDeleted());
    EXPECT_TRUE(to.view.IsCommandEnabled(CJov2DView::ID_PASTE));

    to.view.OnCommand(CJov2DView::ID_PASTE);
    // Two entities are pasted but one step is recorded, so a single undo must empty the target
    // design and a single redo must bring both back, as steps 1 and 2 show.
    EXPECT_EQ(to.doc.GetHistory().GetUndoList().size(), 1u);
    EXPECT_TRUE(to.doc.IsModified());
    peer.Snapshot("pasted", to.doc.GetFactory());
    to.view.OnCommand(CJov2DView::ID_UNDO);
    peer.Snapshot("undone", to.doc.GetFactory());
    to.view.OnCommand(CJov2DView::ID_REDO);
    peer.Snapshot("redone", to.doc.GetFactory());

    from.view.OnCommand(CJov2DView::ID_CUT);
    EXPECT_TRUE(a->IsDeleted());
    EXPECT_TRUE(arc->IsDeleted());
    EXPECT_FALSE(outside->IsDeleted());
    peer.Snapshot("cut", from.doc.GetFactory());
    from.view.OnCommand(CJov2DView::ID_UNDO);
    EXPECT_FALSE(a->IsDeleted());
    EXPECT_FALSE(arc->IsDeleted());

    const auto steps = peer.Read();
    ASSERT_EQ(steps.size(), 4u);
    const std::vector<std::string> copied = {"G1/L1 ARC 10 0 40 20 0 180", "G1/L1 LINE 10 -50 0 50 0"};
    EXPECT_TRUE(Jov3DTest::SameLines(steps[0], copied));
    EXPECT_TRUE(steps[1].empty());
    EXPECT_TRUE(Jov3DTest::SameLines(steps[2], copied));
    // The cut was made in the source design, so what remains is the segment that was outside the
    // window.
    EXPECT_TRUE(Jov3DTest::SameLines(steps[3], {"G1/L1 LINE 10 60 60 90 90"}));
}

namespace
{
// A main window whose status bar is a text.
struct StatusWindow : QMainWindow, JovTools::JovStateManagerListener
{
    // Each call replaces the text, so the tests see the latest message and not how often it was
    // sent.
    void UpdateStatusText(const std::string& text) override { status = text; }
    std::string status;
};
} // namespace

// Each tool tells the status bar of the window the view stands in what it waits for, and tells
// again after each click.
TEST(Jov2DView, EachToolSaysInTheWindowsStatusBarWhatItWaitsFor)
{
    struct Case
    {
        int command;
        std::string waiting;
        std::string afterClick;
    };
    const Case cases[] = {
        {CJov2DView::ID_CREATE_SEGMENT, "Enter first point", "Enter second point"},
        {CJov2DView::ID_CREATE_POLYLINE, "Enter first point", "Enter next point"},
        {CJov2DView::ID_CREATE_RECTANGLE, "Enter first point", "Enter second point"},
        {CJov2DView::ID_CREATE_CIRCLE, "Enter first point", "Enter second point"},
        {CJov2DView::ID_CREATE_ARC, "Enter first point", "Enter second point"},
        {CJov2DView::ID_CREATE_ARC_3PTS, "Enter first point", "Enter second point"},
        {CJov2DView::ID_DELETE, "Select entity...", "Select entity..."},
        {CJov2DView::ID_SELECT, "Ready", "Ready"},
    };
    ViewFixture f;
    StatusWindow window;
    // A second view on the fixture's document, since this one has to stand in a window that
    // listens. setCentralWidget passes its ownership to the window, which is declared after the
    // fixture, so the view is destroyed before the document it shows.
    auto* view = new CJov2DView(&f.doc);
    window.setCentralWidget(view);
    window.resize(kSide, kSide);
    view->OnInitialUpdate();
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.status, "Ready");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        view->OnCommand(c.command);
        EXPECT_EQ(window.status, c.waiting);
        const QPoint at(kSide / 3, kSide / 3);
        Move(view, at);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        // The text is read after a further move, so it must also hold once the cursor has moved on
        // from the clicked point.
        Move(view, at + QPoint(5, 5));
        EXPECT_EQ(window.status, c.afterClick);
        // Leaves the tool with its figure unfinished, so that the next case starts from the select
        // state and not from a half-entered one.
        view->OnCommand(CJov2DView::ID_SELECT);
    }
}

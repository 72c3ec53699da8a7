// The frames of a large sheet at the window: drawn from the view's screen list and, for a scroll,
// from the previous picture and the strips it uncovers, they show what drawing every entity
// shows, after each zoom, pan, selection, edit, undo and group hide.
#include "WindowScenarioFixture.h"

#include <App/CDlgBarGroup.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Framework/CPainterDC.h>
#include <Input/ScreenDrawingList.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <TestSupport/MixedSheet.h>

#include <QListWidget>
#include <QPainter>
#include <QWheelEvent>

namespace
{
constexpr int kSelectAll = 32884;
constexpr int kHiddenGroup = 2;

class LargeSheetFrames : public WindowScenario
{
protected:
    void SetUp() override
    {
        // A plan view of the sheet, whatever view an earlier session left remembered.
        GetRememberedWindow() = RememberedWindow{};
        WindowScenario::SetUp();
    }
    // A seeded mixed sheet of count strokes, every fifth in group 2, fitted in the view.
    void DrawSheet(size_t count)
    {
        TestSupport::MixedSheetSize size;
        size.entities = count / 12;
        size.width = 900.0;
        size.height = 600.0;
        const std::vector<TestSupport::DieLineStroke> strokes = TestSupport::MixedSheet::Strokes(size, 11);
        ASSERT_GE(strokes.size(), count);
        for (size_t i = 0; i < count; ++i)
        {
            const TestSupport::DieLineStroke& s = strokes[i];
            auto* segment = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 1, s.type == 6 ? LineTypes::Crease : LineTypes::Cut,
                                        i % 5 == 0 ? kHiddenGroup : 1, 0, 0);
            segment->SetFromEnds(static_cast<float>(s.x1), static_cast<float>(s.y1), static_cast<float>(s.x2),
                                 static_cast<float>(s.y2));
            Drawing().AddEntity(segment);
        }
        ASSERT_TRUE(Play({Trigger(kFit)}));
        const KernelState& kernel = GetKernelState();
        ASSERT_TRUE(ScreenDrawingList::Applies(Drawing(), *view->GetEngine()))
            << "window mode " << view->GetEngine()->GetWindowMode() << ", device " << OutputDeviceCode << ", print "
            << kernel.printJobUnderWay << ", numbers " << kernel.showEntityNumbers << kernel.showProfileNumbersOnly;
    }

    // The drawing as every entity draws itself, at the view's mapping.
    QImage FullDrawing()
    {
        QImage image(view->Cache().size(), QImage::Format_RGB32);
        image.fill(GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0) != 0 ? Qt::white : Qt::black);
        QPainter painter(&image);
        CPainterDC dc(painter);
        Drawing().DrawAll(&dc, view->GetEngine(), 0, nullptr);
        return image;
    }

    // The pixels of a that b shows neither there nor at a neighbouring pixel.
    static int Unmatched(const QImage& a, const QImage& b)
    {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
            {
                const QRgb want = a.pixel(x, y);
                bool found = false;
                for (int v = std::max(y - 1, 0); v <= std::min(y + 1, a.height() - 1) && !found; ++v)
                    for (int u = std::max(x - 1, 0); u <= std::min(x + 1, a.width() - 1) && !found; ++u)
                        found = b.pixel(u, v) == want;
                n += found ? 0 : 1;
            }
        return n;
    }

    // What the view shows matches the full drawing: at most one pixel in 100 of those the drawing
    // covers is out of place (a short line's rounding), either way.
    void ExpectShowsTheDrawing(const char* step)
    {
        const QImage full = FullDrawing();
        const QImage shown = view->Composed();
        ASSERT_EQ(shown.size(), full.size()) << step;
        const QRgb background = full.pixel(0, 0);
        int drawn = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                drawn += full.pixel(x, y) != background ? 1 : 0;
        EXPECT_GT(drawn, 1000) << step;
        EXPECT_LE(Unmatched(full, shown), drawn / 100) << step;
        EXPECT_LE(Unmatched(shown, full), drawn / 100) << step;
    }

    void Wheel(QPoint at, int delta)
    {
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &wheel);
        Settle();
    }
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(view, Qt::MiddleButton, Qt::NoModifier, from);
        QTest::mouseRelease(view, Qt::MiddleButton, Qt::NoModifier, to);
        Settle();
    }
};
} // namespace

// Large enough for the runs of segments drawn in bands at once.
TEST_F(LargeSheetFrames, ZoomsAndPansShowWhatDrawingEveryEntityShows)
{
    DrawSheet(80000);
    ExpectShowsTheDrawing("fitted");
    const QPoint middle = view->rect().center();
    Wheel(middle + QPoint(60, -40), 120);
    ExpectShowsTheDrawing("zoomed in");
    Wheel(middle, 120);
    ExpectShowsTheDrawing("zoomed in again");
    // Pans one after the other at one scale: each scrolls the last picture.
    Drag(middle, middle + QPoint(80, 0));
    ExpectShowsTheDrawing("panned right");
    Drag(middle, middle + QPoint(-35, 50));
    ExpectShowsTheDrawing("panned left and down");
    Drag(middle, middle + QPoint(0, -120));
    ExpectShowsTheDrawing("panned up");
    Wheel(middle, -120);
    ExpectShowsTheDrawing("zoomed out");
    EXPECT_FALSE(app->GetDocument()->IsModified()) << "a look at the drawing changes nothing in it";
}

// Small enough for the undo history to keep its states.
TEST_F(LargeSheetFrames, ASelectionAnEditItsUndoAndAGroupHiddenShowAtOnceInTheNextFrames)
{
    DrawSheet(12000);
    const QPoint middle = view->rect().center();
    Wheel(middle, 120);
    Drag(middle, middle + QPoint(40, 0));

    // Everything selected: the next pan shows the selection's colour in the strip it uncovers.
    ASSERT_TRUE(Play({Trigger(kSelectAll)}));
    ExpectShowsTheDrawing("selected");
    Drag(middle, middle + QPoint(-60, 0));
    ExpectShowsTheDrawing("selected, then panned");

    // The selection moved by two clicks 25 pixels apart, then undone; a pan after each.
    CBdd* probe = Drawing().GetEntityAt(1);
    const float before = probe->GetX();
    const QPoint from = middle + QPoint(7, 5);
    ASSERT_TRUE(Play({Trigger(kMove), [this, from] { QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, from); },
                      [this, from] { QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, from + QPoint(25, 0)); },
                      EndCommand()}));
    ASSERT_NE(probe->GetX(), before) << "the move moved nothing";
    EXPECT_TRUE(app->GetDocument()->IsModified());
    ExpectShowsTheDrawing("moved");
    Drag(middle, middle + QPoint(30, 20));
    ExpectShowsTheDrawing("moved, then panned");
    ASSERT_TRUE(Play({Trigger(kUndo)}));
    ASSERT_EQ(Drawing().GetEntityAt(1)->GetX(), before) << "the undo gave nothing back";
    ExpectShowsTheDrawing("undone");
    Wheel(middle, -120);
    ExpectShowsTheDrawing("undone, then zoomed out");

    // Group 2 hidden with its check in the group bar.
    CurSel.Clear();
    ASSERT_TRUE(Play({Trigger(kFit)}));
    QListWidget* groups = frame->GetGroupBar()->Groups();
    QListWidgetItem* hidden = nullptr;
    for (int row = 0; row < groups->count(); ++row)
        if (groups->item(row)->data(Qt::UserRole).toInt() == kHiddenGroup)
            hidden = groups->item(row);
    ASSERT_NE(hidden, nullptr);
    hidden->setCheckState(Qt::Unchecked);
    Settle();
    ASSERT_TRUE(Drawing().GetEntityAt(1)->IsHidden());
    ExpectShowsTheDrawing("group hidden");
    Drag(middle, middle + QPoint(-50, -30));
    ExpectShowsTheDrawing("group hidden, then panned");
}

// The frames of a large sheet at the window: drawn from the view's screen list and, for a scroll,
// from the previous picture and the strips it uncovers, they show what drawing every entity
// shows, after each zoom, pan, selection, edit, undo and group hide.
#include "WindowScenarioFixture.h"

#include <App/CDlgBarGroup.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Framework/CPainterDC.h>
#include <Input/ScreenDrawingList.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <TestSupport/MixedSheet.h>

#include <QListWidget>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <vector>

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

    // Where the list's frame may differ from the full drawing: the pixels of the unselected,
    // unmarked segments 2 to 16 pixels long, which the list sets by hand stepping along the longer
    // axis, where the painter's line may take the neighbouring pixel of a step; each one widened
    // by a pixel. Everything else (long lines, highlights, single pixels, every other entity) is
    // drawn by the same code both ways.
    std::vector<bool> ShortLinePixels(int width, int height)
    {
        std::vector<bool> mask(static_cast<size_t>(width) * static_cast<size_t>(height), false);
        const CEG& engine = *view->GetEngine();
        for (int32_t i = 1; i <= Drawing().GetCount(); ++i)
        {
            const auto* segment = dynamic_cast<const CBddSeg*>(Drawing().GetEntityAt(i));
            if (segment == nullptr || segment->IsHidden() || segment->IsInvisible() || segment->IsMarked() ||
                segment->IsSelected())
                continue;
            float x1, y1, x2, y2;
            segment->Ends(x1, y1, x2, y2);
            const int ax = engine.WorldToDeviceX(x1), ay = engine.WorldToDeviceY(y1);
            const int bx = engine.WorldToDeviceX(x2), by = engine.WorldToDeviceY(y2);
            const int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
            if (steps == 0 || steps > 16)
                continue;
            for (int k = 0; k <= steps; ++k)
            {
                const int px = ax + (bx - ax) * k / steps, py = ay + (by - ay) * k / steps;
                for (int v = py - 1; v <= py + 1; ++v)
                    for (int u = px - 1; u <= px + 1; ++u)
                        if (u >= 0 && u < width && v >= 0 && v < height)
                            mask[static_cast<size_t>(v) * static_cast<size_t>(width) + static_cast<size_t>(u)] = true;
            }
        }
        return mask;
    }

    // What the view shows is the full drawing, pixel for pixel, but on the short lines the list
    // sets by hand. After a pan the picture moved along keeps the pixels the earlier mapping gave:
    // the new one, a float window moved by whole pixels to 0.02 pixel, may round a line's end to
    // the neighbouring pixel, which moves its steps and a dashed line's pattern along it, so there
    // a pixel of the drawing may show up to two pixels from its place.
    void ExpectShowsTheDrawing(const char* step, bool panned = false)
    {
        const QImage full = FullDrawing();
        const QImage shown = view->Composed();
        ASSERT_EQ(shown.size(), full.size()) << step;
        const std::vector<bool> shortLines = ShortLinePixels(full.width(), full.height());
        const QRgb background = full.pixel(0, 0);
        int drawn = 0;
        int apart = 0;
        int apartElsewhere = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
            {
                drawn += full.pixel(x, y) != background ? 1 : 0;
                if (full.pixel(x, y) == shown.pixel(x, y))
                    continue;
                ++apart;
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(full.width()) + static_cast<size_t>(x);
                apartElsewhere += shortLines[at] || (panned && ShownBeside(shown, x, y, full.pixel(x, y))) ? 0 : 1;
            }
        EXPECT_GT(drawn, 1000) << step;
        // After a pan, a dashed line moved along may lose a dash's end pixel beyond that: at most one
        // pixel in 10 000 drawn (2 of 95 000 measured).
        EXPECT_LE(apartElsewhere, panned ? drawn / 10000 : 0)
            << step << ": " << apart << " pixels apart, of " << drawn << " drawn";
    }

    // Whether image shows colour within two pixels of (x, y).
    static bool ShownBeside(const QImage& image, int x, int y, QRgb colour)
    {
        for (int v = std::max(y - 2, 0); v <= std::min(y + 2, image.height() - 1); ++v)
            for (int u = std::max(x - 2, 0); u <= std::min(x + 2, image.width() - 1); ++u)
                if (image.pixel(u, v) == colour)
                    return true;
        return false;
    }

    // Everything selected on the sheet fitted, then zoomed in twice and panned.
    void SelectedFittedThenZoomedIn()
    {
        DrawSheet(80000);
        ASSERT_TRUE(Play({Trigger(kSelectAll)}));
        ExpectShowsTheDrawing("selected, fitted");
        const QPoint middle = view->rect().center();
        Wheel(middle + QPoint(60, -40), 120);
        ExpectShowsTheDrawing("selected, zoomed in");
        Wheel(middle, 120);
        ExpectShowsTheDrawing("selected, zoomed in again");
        Drag(middle, middle + QPoint(80, 30));
        ExpectShowsTheDrawing("selected, zoomed in, panned", true);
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
    ExpectShowsTheDrawing("panned right", true);
    Drag(middle, middle + QPoint(-35, 50));
    ExpectShowsTheDrawing("panned left and down", true);
    Drag(middle, middle + QPoint(0, -120));
    ExpectShowsTheDrawing("panned up", true);
    Wheel(middle, -120);
    ExpectShowsTheDrawing("zoomed out");
    EXPECT_FALSE(app->GetDocument()->IsModified()) << "a look at the drawing changes nothing in it";
}

// The list is built at the scale of the repaint after a change and drawn again at each zoom: a
// selection made on the whole sheet fitted, where most short cuts fall in one pixel, still shows
// on each of them once zoomed in.
TEST_F(LargeSheetFrames, EverythingSelectedFittedShowsSelectedWhenZoomedIn)
{
    for (const int white : {0, 1})
    {
        SCOPED_TRACE(white ? "white background" : "black background");
        GetProgramProfile().WriteProfileInt("Preferences", "Fond Ecran", white);
        CurSel.Clear();
        Drawing().RemoveAll();
        SelectedFittedThenZoomedIn();
    }
    GetProgramProfile().WriteProfileInt("Preferences", "Fond Ecran", 0);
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
    ExpectShowsTheDrawing("selected, then panned", true);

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
    ExpectShowsTheDrawing("moved, then panned", true);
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
    ExpectShowsTheDrawing("group hidden, then panned", true);
}

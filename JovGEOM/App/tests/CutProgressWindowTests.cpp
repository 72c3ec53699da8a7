// Cutting a large selection at intersections at the window: the command shows its progress
// window, and its Cancel leaves the drawing, the modified flag and the history as they were.
#include "WindowScenarioFixture.h"

#include <DialogWidgets/QtProgressDlg.h>

#include <Database/CBddSeg.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>

namespace
{
constexpr int kSelectAll = 32884;
constexpr int kCutAtIntersections = 32878;

// Looks through the application's top-level widgets and gives the first visible progress window;
// one that exists but is hidden counts as none, so null also means closed.
QtProgressDlg* ShownProgressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<QtProgressDlg*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

class CutProgressWindow : public WindowScenario
{
protected:
    CSuperBase& Drawing() const { return *app->GetDocument()->GetDatabase(); }
    // Crosses of two segments 10 apart: each segment is cut once, in two.
    void DrawCrosses(int columns, int rows)
    {
        // Arms reach 3 from each centre and centres lie 10 apart, so neighbouring crosses stay 4
        // apart and a segment meets only its own partner. 100 by 110 crosses give 22 000 segments.
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
            {
                const float x = 10.0f * static_cast<float>(i), y = 10.0f * static_cast<float>(j);
                for (const auto& [x1, y1, x2, y2] : {std::array<float, 4>{x - 3, y, x + 3, y}, {x, y - 3, x, y + 3}})
                {
                    auto* s = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
                    s->SetFromEnds(x1, y1, x2, y2);
                    Drawing().AddEntity(s);
                }
            }
    }
    // Counts over keys from 1 to GetCount(), which includes erased entities; those are left out
    // here.
    int32_t Live() const
    {
        int32_t n = 0;
        for (int32_t k = 1; k <= Drawing().GetCount(); ++k)
            n += Drawing().GetEntityAt(k)->IsErased() ? 0 : 1;
        return n;
    }
};
} // namespace

TEST_F(CutProgressWindow, LargeSelectionShowsProgressAndCancelKeepsTheDrawing)
{
    struct Case
    {
        bool cancel;
        int32_t live; // entities left in the drawing, of 22 000 segments
        bool modified;
    };
    for (const Case c : {Case{true, 22000, false}, Case{false, 44000, true}})
    {
        SCOPED_TRACE(c.cancel ? "cancelled" : "run through");
        CurSel.Clear();
        Drawing().RemoveAll();
        DrawCrosses(100, 110);
        const int32_t count = Drawing().GetCount();
        ASSERT_EQ(count, 22000);
        int32_t states = 0;
        bool seen = false;
        QTimer press;
        // A zero interval fires on each pass of the event loop, so the handler can run while the
        // command itself processes events.
        press.setInterval(0);
        QObject::connect(&press, &QTimer::timeout, [&] {
            QtProgressDlg* window = ShownProgressWindow();
            if (!window)
                return;
            seen = true;
            if (c.cancel)
                QTest::mouseClick(window->findChild<QPushButton*>("cancel"), Qt::LeftButton);
            // Stopped at the first sighting, so Cancel is clicked once at most.
            press.stop();
        });
        // Runs between the selection and the cut, so the flag and the state count show the effect
        // of the cut alone.
        const auto ready = [&] {
            app->GetDocument()->SetModifiedFlag(false);
            states = view->GetUndoHistory().GetStateCount();
            press.start();
        };
        ASSERT_TRUE(Play({Trigger(kSelectAll), ready, Trigger(kCutAtIntersections)}));
        // Needed when no window appeared and the handler never stopped the timer itself.
        press.stop();
        EXPECT_TRUE(seen);
        EXPECT_EQ(ShownProgressWindow(), nullptr) << "closed with the command";
        EXPECT_EQ(Live(), c.live);
        // Run through, the 22 000 originals stay as erased entries and 44 000 halves are added, 66
        // 000 in all; cancelled, not even an erased entry is added.
        EXPECT_EQ(Drawing().GetCount(), c.cancel ? count : count + c.live);
        EXPECT_EQ(app->GetDocument()->IsModified(), c.modified);
        if (c.cancel)
        {
            EXPECT_EQ(view->GetUndoHistory().GetStateCount(), states);
        }
    }
}

// The commands on a whole sheet at the window: on a large drawing each shows its progress window,
// and its Cancel leaves the drawing, the modified flag and the history as they were.
#include "WindowScenarioFixture.h"

#include <DialogWidgets/QtProgressDlg.h>

#include <Database/CBddSeg.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Services/ValuePrompt.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <cmath>

namespace
{
constexpr int kSelectAllCommand = 32884;
constexpr int kCutAtIntersections = 32878;
constexpr int kConnectEnds = 33611;
constexpr int kDeleteDuplicates = 33271;

// Finds the window by its type among the top-level widgets and returns the first visible one, or
// null. The test calls it while the command runs, to press Cancel, and once more afterwards, to
// see that the window has gone.
QtProgressDlg* ShownProgressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<QtProgressDlg*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Every value asked is taken as offered (the connection's tolerance).
class AcceptingPrompts : public ValuePromptProvider
{
public:
    // Returning true without writing to the string is what takes the offer: the answer travels by
    // reference and still holds the proposed text.
    bool AskValue(CWnd*, const std::string&, std::string&, const PromptAnswerCheck&) override { return true; }
    bool AskTwoValues(CWnd*, std::string&, std::string&, const PromptAnswerCheck&) override { return true; }
    bool AskGroup(CWnd*, CSuperBase*, uint8_t&) override { return true; }
};

using Segments = std::vector<std::array<float, 4>>;

// Crosses of two segments 10 apart: each segment is cut once, in two.
Segments Crosses(float x, float y) { return {{x - 3, y, x + 3, y}, {x, y - 3, x, y + 3}}; }
// Corners open by 0.14: connecting the ends closes each one.
Segments OpenCorners(float x, float y) { return {{x - 4, y, x - 0.1f, y}, {x, y + 0.1f, x, y + 4}}; }
// A segment drawn twice: one goes.
Segments Doubled(float x, float y) { return {{x - 3, y, x + 3, y}, {x - 3, y, x + 3, y}}; }

class SheetCommandProgressWindow : public WindowScenario
{
protected:
    void SetUp() override
    {
        WindowScenario::SetUp();
        // The provider is handed over as a pointer to a fixture member, so it has to be withdrawn
        // in TearDown before the fixture and its prompts are destroyed.
        SetValuePromptProvider(&prompts);
    }
    void TearDown() override
    {
        SetValuePromptProvider(nullptr);
        WindowScenario::TearDown();
    }
    CSuperBase& Drawing() const { return *app->GetDocument()->GetDatabase(); }
    // Two segments at each of columns x rows places 10 apart.
    void Draw(Segments (*pair)(float, float), int columns, int rows)
    {
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                for (const auto& [x1, y1, x2, y2] : pair(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j)))
                {
                    auto* s = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
                    s->SetFromEnds(x1, y1, x2, y2);
                    Drawing().AddEntity(s);
                }
    }
    int32_t Live() const
    {
        int32_t n = 0;
        // Positions start at 1, and an erased entity keeps its position, so GetCount alone does
        // not tell how many entities are left.
        for (int32_t k = 1; k <= Drawing().GetCount(); ++k)
            n += Drawing().GetEntityAt(k)->IsErased() ? 0 : 1;
        return n;
    }
    // The live geometry summed up: it moves with any end moved, entity erased or added.
    double Geometry() const
    {
        double sum = 0.0;
        // The unequal weights keep a change in one term from hiding behind an equal change in
        // another: a centre going from (1, 0) to (0, 1) takes its share from 1 to 3.
        for (int32_t k = 1; k <= Drawing().GetCount(); ++k)
            if (const CBdd* e = Drawing().GetEntityAt(k); !e->IsErased())
                sum += std::fabs(e->GetX()) + 3.0 * std::fabs(e->GetY()) + 7.0 * std::fabs(e->GetRadius());
        return sum;
    }

    AcceptingPrompts prompts;
};
} // namespace

TEST_F(SheetCommandProgressWindow, LargeDrawingShowsProgressAndCancelKeepsTheDrawing)
{
    struct Case
    {
        const char* name;
        int command;
        bool selectAll;
        Segments (*pair)(float, float);
        bool cancel;
        int32_t live;  // live entities after the command, of 22 000 segments
        int32_t added; // entities the drawing gained
    };
    // Cutting erases the 22 000 originals and adds two halves for each, so 44 000 are live among
    // 66 000 positions. Connecting moves ends in place and adds nothing. Deleting duplicates
    // erases one of each pair, which leaves 11 000 live and the count unchanged.
    const Case cases[] = {
        {"cut, cancelled", kCutAtIntersections, true, Crosses, true, 22000, 0},
        {"cut, run through", kCutAtIntersections, true, Crosses, false, 44000, 44000},
        {"connect ends, cancelled", kConnectEnds, false, OpenCorners, true, 22000, 0},
        {"connect ends, run through", kConnectEnds, false, OpenCorners, false, 22000, 0},
        {"delete duplicates, cancelled", kDeleteDuplicates, false, Doubled, true, 22000, 0},
        {"delete duplicates, run through", kDeleteDuplicates, false, Doubled, false, 11000, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The selection goes first, so that none made in the previous case outlives the entities
        // it was made from.
        CurSel.Clear();
        Drawing().RemoveAll();
        Draw(c.pair, 100, 110);
        const int32_t count = Drawing().GetCount();
        // 100 x 110 places with two segments each; the live counts in the table rest on this
        // number.
        ASSERT_EQ(count, 22000);
        const double geometry = Geometry();
        int32_t states = 0;
        bool seen = false;
        // A timer of interval 0 fires whenever events are processed. While the command is busy,
        // that happens only if the command itself lets events through, so this is how the test
        // reaches the progress window.
        QTimer press;
        press.setInterval(0);
        QObject::connect(&press, &QTimer::timeout, [&] {
            QtProgressDlg* window = ShownProgressWindow();
            if (!window)
                return;
            seen = true;
            if (c.cancel)
                QTest::mouseClick(window->findChild<QPushButton*>("cancel"), Qt::LeftButton);
            // Stopping after the first sighting gives a single click on Cancel.
            press.stop();
        });
        // Runs as a step of its own just before the command, so that whatever drawing and
        // selecting did to the modified flag or the history is not counted as the command's work.
        const auto ready = [&] {
            app->GetDocument()->SetModifiedFlag(false);
            states = view->GetUndoHistory().GetStateCount();
            press.start();
        };
        std::vector<std::function<void()>> steps;
        if (c.selectAll)
            steps.push_back(Trigger(kSelectAllCommand));
        steps.push_back(ready);
        steps.push_back(Trigger(c.command));
        ASSERT_TRUE(Play(steps));
        // Needed when no window ever appeared: the timer would otherwise still be firing during
        // the checks.
        press.stop();
        EXPECT_TRUE(seen);
        EXPECT_EQ(ShownProgressWindow(), nullptr) << "closed with the command";
        EXPECT_EQ(Live(), c.live);
        EXPECT_EQ(Drawing().GetCount(), count + c.added);
        EXPECT_EQ(app->GetDocument()->IsModified(), !c.cancel);
        // After connecting ends, the live count and the entity count are the same whether it was
        // cancelled or not, so only the geometry and the modified flag tell the two runs apart.
        if (c.cancel)
        {
            // Exact equality of doubles is right here: untouched entities are summed in the same
            // order and give the same result.
            EXPECT_EQ(Geometry(), geometry);
            EXPECT_EQ(view->GetUndoHistory().GetStateCount(), states);
        }
        else
            EXPECT_NE(Geometry(), geometry);
    }
}

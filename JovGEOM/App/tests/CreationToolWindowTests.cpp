// The ellipse of typed semi-axes and the two circle-and-arc tools, used at the real window: each
// chosen from the Draw menu's action as its button on the Drawing tools bar holds it, the centre
// clicked, the radius typed in the Dim field of the current-values bar or clicked, the semi-axes
// typed in the dialog the tool opens.
#include "WindowScenarioFixture.h"

#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>

#include <QToolBar>

namespace
{
constexpr int kEllipseTypedAxes = 33720;
constexpr int kCutCircleInCreaseArc = 33721;
constexpr int kCreaseArcInCutCircle = 33722;
constexpr int kDrawingToolsBar = 257;

class CreationToolWindow : public WindowScenario
{
protected:
    void SetUp() override
    {
        WindowScenario::SetUp();
        ASSERT_TRUE(Play({Trigger(kNew)}));
        view->GetEngine()->SetWindow(-150.0f, -150.0f, 150.0f, 150.0f);
    }
    std::function<void()> Dim(const QString& value)
    {
        return [this, value] {
            auto* edit = frame->findChild<QLineEdit*>(QString::number(CMainFrame::kDimensionField));
            ASSERT_NE(edit, nullptr);
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, value);
            QTest::keyClick(edit, Qt::Key_Return);
        };
    }
    // The two values of the semi-axes dialog typed, then OK or Cancel.
    std::function<void()> TypeSemiAxes(const QString& along, const QString& across, bool ok = true)
    {
        return [along, across, ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the semi-axes dialog did not open";
            auto* x = dialog->findChild<QLineEdit*>(QStringLiteral("1185"));
            auto* y = dialog->findChild<QLineEdit*>(QStringLiteral("1186"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(x && y && buttons);
            for (auto [edit, text] : {std::pair{x, along}, std::pair{y, across}})
            {
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, text);
            }
            QAbstractButton* button = buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        };
    }
    // The entities of the drawing with the sweep of the arcs and ellipses, and the axis ratio of
    // the ellipses in hundredths, sorted.
    std::vector<std::string> Made() const
    {
        std::vector<std::string> all;
        CSuperBase& drawing = Drawing();
        for (int32_t key = 1; key <= drawing.GetCount(); ++key)
        {
            CBdd* entity = drawing.GetEntityAt(key);
            if (entity == nullptr || entity->IsErased())
                continue;
            std::string made = Signature(*entity);
            if (const auto* arc = dynamic_cast<const CBddArc*>(entity))
                made += " s" + std::to_string(std::lround(arc->GetSweepAngle()));
            else if (const auto* ellipse = dynamic_cast<const CBddEllipse*>(entity))
            {
                // The rotation as the tool makes it (360 for 0, 450 for 90), taken within a turn.
                made = std::to_string(entity->GetType()) + " lt" + std::to_string(entity->GetLineType()) + " " +
                       std::to_string(std::lround(entity->GetX())) + "," + std::to_string(std::lround(entity->GetY())) +
                       " r" + std::to_string(std::lround(entity->GetRadius())) + " a" +
                       std::to_string(std::lround(std::fmod(entity->GetAngle(), 360.0f))) + " s" +
                       std::to_string(std::lround(ellipse->GetSweepAngle())) + " q" +
                       std::to_string(std::lround(100.0f * ellipse->GetAxisRatio()));
            }
            all.push_back(made);
        }
        std::sort(all.begin(), all.end());
        return all;
    }
};
} // namespace

// Each tool is a Draw menu item and a button of the Drawing tools bar, with its icon, caption and
// prompt.
TEST_F(CreationToolWindow, EachToolIsInTheDrawMenuAndOnTheDrawingToolsBar)
{
    auto* bar = frame->findChild<QToolBar*>(QString::number(kDrawingToolsBar));
    ASSERT_NE(bar, nullptr);
    auto* draw = frame->findChild<QMenu*>(QStringLiteral("menu_draw"));
    ASSERT_NE(draw, nullptr);
    for (int command : {kEllipseTypedAxes, kCutCircleInCreaseArc, kCreaseArcInCutCircle})
    {
        SCOPED_TRACE(command);
        QAction* action = Action(command);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(bar->actions().contains(action));
        EXPECT_TRUE(draw->actions().contains(action));
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_FALSE(action->text().isEmpty());
        EXPECT_FALSE(action->statusTip().isEmpty());
    }
}

// Type, line type, centre, radius, start angle and sweep of what each tool made from the values
// typed and the points clicked; the whole command one step back.
TEST_F(CreationToolWindow, EachToolMakesWhatItsTypedValuesAndClicksAsk)
{
    using Steps = std::vector<std::function<void()>>;
    struct Case
    {
        const char* what;
        int command;
        Steps steps;
        std::vector<std::string> made;
    };
    const Case cases[] = {
        // Semi-axes 80 along x and 40 along y: the full ellipse of the major axis 80 at 0 degrees.
        {"ellipse of typed semi-axes",
         kEllipseTypedAxes,
         {Click(10.0f, 20.0f), TypeSemiAxes("80", "40")},
         {"8 lt1 10,20 r80 a0 s360 q50"}},
        // Two centres, one pair of values each.
        {"two ellipses",
         kEllipseTypedAxes,
         {Click(0.0f, 0.0f), TypeSemiAxes("30", "60"), Click(50.0f, 50.0f), TypeSemiAxes("40", "20")},
         {"8 lt1 0,0 r60 a90 s360 q50", "8 lt1 50,50 r40 a0 s360 q50"}},
        // Cancelled, nothing is made.
        {"ellipse cancelled", kEllipseTypedAxes, {Click(10.0f, 20.0f), TypeSemiAxes("80", "40", false)}, {}},
        // The radius typed: a crease arc of 270 degrees of that radius, the cut circle 1.15 times
        // smaller inside it.
        {"cut circle in a crease arc, radius typed",
         kCutCircleInCreaseArc,
         {Dim("46"), Click(10.0f, 10.0f)},
         {"5 lt1 10,10 r40 a0 s360", "5 lt6 10,10 r46 a0 s270"}},
        // The radius clicked.
        {"cut circle in a crease arc, radius clicked",
         kCutCircleInCreaseArc,
         {Dim("0"), Click(0.0f, 0.0f), Click(0.0f, 69.0f)},
         {"5 lt1 0,0 r60 a0 s360", "5 lt6 0,0 r69 a0 s270"}},
        {"crease arc in a cut circle, radius typed",
         kCreaseArcInCutCircle,
         {Dim("23"), Click(-20.0f, 30.0f)},
         {"5 lt1 -20,30 r23 a0 s360", "5 lt6 -20,30 r20 a0 s270"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The drawing before thrown away, unsaved.
        app->GetDocument()->SetModifiedFlag(false);
        ASSERT_TRUE(Play({Trigger(kNew)}));
        ASSERT_TRUE(Made().empty());
        ASSERT_FALSE(app->GetDocument()->IsModified());
        view->GetEngine()->SetWindow(-150.0f, -150.0f, 150.0f, 150.0f);
        Steps steps{Trigger(c.command)};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        steps.push_back(EndCommand());
        EXPECT_TRUE(Play(steps));
        EXPECT_EQ(Made(), c.made);
        EXPECT_EQ(app->GetDocument()->IsModified(), !c.made.empty());
        if (c.made.empty())
            continue;
        ASSERT_TRUE(Play({Trigger(kUndo)}));
        EXPECT_TRUE(Made().empty());
    }
}

// The tools of the imposed length and radius and the reference point, used at the real window:
// the values typed in the Dir and Dim fields of the current-values bar, the points clicked on the
// view or typed in the coordinate entry, the prompts read in the status bar.
#include "WindowScenarioFixture.h"

#include <Services/LanguageLibrary.h>
#include <ShellWidgets/CEnhStatusBar.h>

namespace
{
constexpr int kReferencePoint = 33251;

class ImposedInputWindow : public WindowScenario
{
protected:
    void SetUp() override
    {
        WindowScenario::SetUp();
        ASSERT_TRUE(Play({Trigger(kNew)}));
        view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    }
    // A value typed in a field of the current-values bar, ended with Enter, while the tool waits.
    std::function<void()> TypeField(int field, const QString& value)
    {
        return [this, field, value] {
            auto* edit = frame->findChild<QLineEdit*>(QString::number(field));
            ASSERT_NE(edit, nullptr) << field;
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, value);
            QTest::keyClick(edit, Qt::Key_Return);
        };
    }
    std::function<void()> Dir(const QString& value) { return TypeField(CMainFrame::kDirectionField, value); }
    std::function<void()> Dim(const QString& value) { return TypeField(CMainFrame::kDimensionField, value); }
    // The text of the status bar's first pane now, kept for the test to read.
    std::function<void()> ReadPrompt(std::string& into)
    {
        return [this, &into] {
            auto* bar = frame->findChild<CEnhStatusBar*>();
            ASSERT_NE(bar, nullptr);
            into = bar->GetPaneText(0);
        };
    }
};

} // namespace

// Each tool with its typed values: the entities it made, as type, line type, reference point,
// radius (half the length of a segment) and angle (of a segment its direction, of an arc its
// start), sorted.
TEST_F(ImposedInputWindow, EachToolMakesWhatItsTypedValuesAndClicksAsk)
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
        // One segment from each click, 40 long at 90 degrees, the values typed once for both.
        {"segment from a click",
         33361,
         {Dir("90"), Dim("40"), Click(10.0f, 10.0f), Click(30.0f, 0.0f)},
         {"1 lt1 10,30 r20 a90", "1 lt1 30,20 r20 a90"}},
        // Without a length the second click ends the segment.
        {"segment to a second point", 33361, {Click(0.0f, 0.0f), Click(60.0f, 0.0f)}, {"1 lt1 30,0 r30 a0"}},
        // Chained, 30 long: the clicks only give the directions; then a new length for the third;
        // Escape ends the chain.
        {"chained segments",
         33362,
         {Dim("30"), Click(0.0f, 0.0f), Click(100.0f, 0.0f), Click(30.0f, 90.0f), Dim("10"), Click(-20.0f, 30.0f),
          Key(Qt::Key_Escape)},
         {"1 lt1 15,0 r15 a0", "1 lt1 25,30 r5 a180", "1 lt1 30,15 r15 a90"}},
        // Centred on the click, 50 long along 0 degrees.
        {"centred segment", 33364, {Dim("50"), Click(50.0f, 20.0f)}, {"1 lt1 50,20 r25 a0"}},
        // Without a length, from a second point to its mirror image.
        {"centred segment to a point", 33364, {Click(50.0f, 20.0f), Click(50.0f, 40.0f)}, {"1 lt1 50,20 r20 a90"}},
        // Centre, then the start and the end directions: a quarter of radius 20.
        {"arc by its centre",
         33363,
         {Dim("20"), Click(50.0f, 50.0f), Click(100.0f, 50.0f), Click(50.0f, 100.0f)},
         {"5 lt1 50,50 r20 a0"}},
        // Through two points 60 apart with radius 50: the centre 40 above their middle.
        {"arc through two points", 33365, {Dim("50"), Click(0.0f, 0.0f), Click(60.0f, 0.0f)}, {"5 lt1 30,40 r50 a233"}},
        // A radius of 10 cannot join points 60 apart: the second point is asked again.
        {"arc radius too short",
         33365,
         {Dim("10"), Click(0.0f, 0.0f), Click(60.0f, 0.0f), Click(16.0f, 0.0f)},
         {"5 lt1 8,6 r10 a217"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Play({Trigger(kNew)}));
        view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
        // The fields keep what the case before typed: the designer clears them first.
        Steps steps{Dir("0"), Dim("0"), Trigger(c.command)};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        steps.push_back(EndCommand());
        EXPECT_TRUE(Play(steps));
        EXPECT_EQ(Signatures(), c.made);
        EXPECT_TRUE(app->GetDocument()->IsModified());
        // The whole command is one step back.
        ASSERT_TRUE(Play({Trigger(kUndo)}));
        EXPECT_TRUE(Signatures().empty());
    }
}

TEST_F(ImposedInputWindow, EachToolPromptsInTheStatusBarAndOffersItsButton)
{
    for (const auto& [command, prompt] :
         {std::pair{33361, 41534}, std::pair{33362, 41534}, std::pair{33364, 41537}, std::pair{33363, 41538},
          std::pair{33365, 41545}, std::pair{kReferencePoint, 41547}})
    {
        SCOPED_TRACE(command);
        QAction* action = Action(command);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_FALSE(action->toolTip().isEmpty());
        EXPECT_FALSE(action->statusTip().isEmpty());
        std::string shown;
        ASSERT_TRUE(Play({Trigger(command), Hover(10.0f, 10.0f), ReadPrompt(shown), EndCommand()}));
        EXPECT_EQ(shown.rfind(LanguageLibrary::GetText(prompt), 0), 0u) << shown;
    }
}

// The reference point typed in the coordinate entry: the engine's last point, the base of the
// next relative entry; the drawing itself unchanged.
TEST_F(ImposedInputWindow, TheReferencePointIsTheBaseOfTheNextRelativeEntry)
{
    ASSERT_TRUE(Play({Trigger(kReferencePoint), Key(Qt::Key_2), TypeCoordinates("20", "30")}));
    EXPECT_EQ(view->GetEngine()->GetLastPointX(), 20.0f);
    EXPECT_EQ(view->GetEngine()->GetLastPointY(), 30.0f);
    EXPECT_TRUE(Signatures().empty());
    EXPECT_FALSE(app->GetDocument()->IsModified());
    // A segment from 10 to the right of it to 40 above that.
    ASSERT_TRUE(Play({Trigger(kSegments), Key(Qt::Key_1), TypeCoordinates("R10", "R0"), Key(Qt::Key_1),
                      TypeCoordinates("R0", "R40"), EndCommand()}));
    EXPECT_EQ(Signatures(), std::vector<std::string>{"1 lt1 30,50 r20 a90"});
    // Clicked, it is the point clicked.
    ASSERT_TRUE(Play({Trigger(kReferencePoint), Click(-20.0f, 40.0f)}));
    EXPECT_NEAR(view->GetEngine()->GetLastPointX(), -20.0f, 0.5f);
    EXPECT_NEAR(view->GetEngine()->GetLastPointY(), 40.0f, 0.5f);
}

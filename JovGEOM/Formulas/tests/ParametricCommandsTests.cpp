// The parametric design commands with scripted dialogs: the formula text's check, the formula
// command, the values and definitions commands and the removal of the parametric data.
#include "InputLoopFixture.h"
#include "ParametricFixture.h"

#include <Formulas/ParametricCommands.h>

#include <Database/CBddTextCartouche.h>
#include <Framework/CWnd.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Answers each dialog with what the test sets: false is Cancel; edit changes the argument first.
class ScriptedDialogs : public ParametricDialogs
{
public:
    // The object registers its own address for the parametric commands, and the destructor clears
    // it, so no command can reach dialogs that are gone. One such object should live at a time,
    // since the end of either would clear the registration.
    ScriptedDialogs() { SetParametricDialogs(this); }
    ~ScriptedDialogs() override { SetParametricDialogs(nullptr); }
    // A copy would not be the registered object, yet its destructor would clear the registration,
    // hence no copying.
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    bool RunFormula(CWnd*, std::string& text) override
    {
        // Recorded before the text is replaced, so the log holds what the command offered, on
        // Cancel too.
        shownFormulas.push_back(text);
        if (ok)
            text = formula;
        return ok;
    }
    // Both item dialogs go through Run with the same edit and differ only in the log they fill.
    bool RunParameterValues(CWnd*, CParamItemArray& items) override { return Run(items, valuesShown); }
    bool RunParameterDefinitions(CWnd*, CParamItemArray& items) override { return Run(items, definitionsShown); }

    // Holds for all three dialogs until the test changes it.
    bool ok = true;
    // Becomes the whole new text on OK; left empty, it plays a user who clears the text.
    std::string formula;
    // Left unset, OK returns the items unchanged.
    std::function<void(CParamItemArray&)> edit;
    std::vector<std::string> shownFormulas;
    std::vector<CParamItemArray> valuesShown;
    std::vector<CParamItemArray> definitionsShown;

private:
    bool Run(CParamItemArray& items, std::vector<CParamItemArray>& shown)
    {
        // A copy is taken before edit runs, so the log keeps the items as the command passed them
        // in.
        shown.push_back(items);
        if (ok && edit)
            edit(items);
        return ok;
    }
};

std::vector<std::string> Names(const CParamItemArray& items)
{
    std::vector<std::string> names;
    for (const CParamItem& item : items)
        names.push_back(item.GetName());
    return names;
}

// Sets each item that bears the name. An unknown name changes nothing and raises no failure here.
void SetValue(CParamItemArray& items, const std::string& name, float value)
{
    for (CParamItem& item : items)
        if (item.GetName() == name)
            item.SetCurrentValue(value);
}

TEST(FormulaDialogCheck, EveryLineReadsOrTheDialogStaysOpen)
{
    const struct
    {
        const char* text;
        bool accepted;
        // Read for refused texts only; accepted ones must leave the message empty.
        const char* reason; // part of the message
    } cases[] = {
        {"", true, ""},
        {"x", true, ""},              // one character: passed over
        {"(", true, ""},              // passed over too, though it would not read
        {"a = 3\nb = a*2", true, ""}, // a later line uses a name assigned earlier
        {"a = 3\r\nb = a*2\r\n", true, ""},
        {"if a > b\nc = 1", true, ""}, // a condition is passed over
        {"a = (", false, "Line 1, character 6"},
        {"a = 1\n\nb = a +* 2", false, "Line 3, character 8"},
        {"[a]=b(1)", false, "["}, // would read back as the definition text
        {"é", true, ""},          // one character of two bytes
    };
    for (const auto& c : cases)
    {
        std::string message = "stale";
        EXPECT_EQ(CheckFormulaDialogText(c.text, message), c.accepted) << c.text;
        if (c.accepted)
            EXPECT_EQ(message, "") << c.text;
        else
        {
            // rfind from position 0 can match only at the start, so this tests the prefix.
            EXPECT_EQ(message.rfind("Syntax error in the formula text", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

class ParametricCommands : public ParametricFixture
{
protected:
    // The little design of the values command: one horizontal dimension of length L.
    CBddSeg* Design()
    {
        // Definition, dimension and segment agree at 100, so a new value of L alone decides where
        // the segment's right end goes.
        Definitions("[L]=Length(100)");
        Distance("L", 0, -20, 100, -20, 0);
        return Segment(0, 0, 100, 0);
    }

    // Built after the ParametricFixture part and destroyed before it, so the registration ends
    // while the base still exists. Each test gets a new fixture, and with it empty logs.
    ScriptedDialogs dialogs;
    CWnd window;
};

TEST_F(ParametricCommands, FormulaTextIsReplacedOrErased)
{
    // Without a leading "[" the text counts as the formula text, not as definitions.
    CBddTextCartouche* formula = Definitions("w = L/2");
    dialogs.formula = "w = L/3";
    // No engine is needed here, because an existing text is changed in place and nothing has to be
    // placed.
    EXPECT_EQ(EditFormula(&window, nullptr, &base), 1);
    EXPECT_EQ(dialogs.shownFormulas, std::vector<std::string>{"w = L/2"});
    EXPECT_EQ(formula->GetText(), "w = L/3");

    dialogs.ok = false;
    // Cancel gives 0 in this command, whereas EditParameterValues returns 1 on Cancel and reports
    // it through its outcome.
    EXPECT_EQ(EditFormula(&window, nullptr, &base), 0);
    EXPECT_EQ(formula->GetText(), "w = L/3");

    dialogs.ok = true;
    dialogs.formula.clear();
    EXPECT_EQ(EditFormula(&window, nullptr, &base), 1);
    EXPECT_TRUE(formula->IsErased());
    EXPECT_EQ(FindFormulaTextEntity(), nullptr);
    // The next run opens empty; an empty text creates nothing.
    EXPECT_EQ(EditFormula(&window, nullptr, &base), 1);
    EXPECT_EQ(dialogs.shownFormulas.back(), "");
    // The one entity is the erased text, which stays in the base.
    EXPECT_EQ(base.GetCount(), 1);

    EXPECT_EQ(EditFormula(nullptr, nullptr, &base), 0);
    EXPECT_EQ(EditFormula(&window, nullptr, nullptr), 0);
    EXPECT_EQ(dialogs.shownFormulas.size(), 4u); // none for the calls without window or base
}

TEST_F(ParametricCommands, ValuesCommandRegeneratesFromTheDialogsValues)
{
    CBddSeg* segment = Design();
    dialogs.edit = [](CParamItemArray& items) { SetValue(items, "L", 150.0f); };
    ParametricOutcome outcome;
    // Unlike EditFormula, this command runs without a window.
    EXPECT_EQ(EditParameterValues(nullptr, nullptr, &base, &outcome), 1);
    ASSERT_EQ(dialogs.valuesShown.size(), 1u);
    EXPECT_EQ(Names(dialogs.valuesShown[0]), std::vector<std::string>{"L"});
    // The definition reads as name in brackets, description, then value in parentheses:
    // "[L]=Length(100)" gives L, "Length" and 100.
    EXPECT_EQ(dialogs.valuesShown[0][0].GetDescription(), "Length");
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_TRUE(outcome.regenerated);
    // The start keeps its place and the end moves from 100 to 150.
    EXPECT_EQ(Ends(segment), (std::vector<float>{0, 0, 150, 0}));
    EXPECT_EQ(ReadParameterDefinitions(nullptr, &base), "[L]=Length(150)");

    // Cancel: nothing written, nothing moved.
    dialogs.ok = false;
    // The outcome still holds true twice from the first run, so the checks below also prove that
    // the command resets it.
    EXPECT_EQ(EditParameterValues(nullptr, nullptr, &base, &outcome), 1);
    EXPECT_FALSE(outcome.confirmed);
    EXPECT_FALSE(outcome.regenerated);
    EXPECT_EQ(Ends(segment), (std::vector<float>{0, 0, 150, 0}));
    EXPECT_EQ(EditParameterValues(nullptr, nullptr, nullptr, &outcome), 0);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(ParametricCommands, RegenerationErrorIsShownAndTheDrawingKept)
{
    Definitions("[A]=A(100)[B]=B(50)");
    Distance("A", 0, -20, 100, -20, 0);
    // With A at 120 and B at 50, the shared end would have to lie at 120 and at 50 at once.
    Distance("B", 0, -30, 100, -30, 0); // the same span: two lengths cannot both hold
    CBddSeg* segment = Segment(0, 0, 100, 0);
    dialogs.edit = [](CParamItemArray& items) { SetValue(items, "A", 120.0f); };
    const auto before = Snapshot();
    ParametricOutcome outcome;
    EXPECT_EQ(EditParameterValues(nullptr, nullptr, &base, &outcome), 1);
    // Confirmed tells only that the dialog was accepted; regenerated must be read separately.
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_FALSE(outcome.regenerated);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("cannot all take their new lengths"), std::string::npos);
    // The snapshot includes the hidden flag, so a refused regeneration must not hide the
    // dimensions either.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Ends(segment), (std::vector<float>{0, 0, 100, 0}));
    // The definition text already holds the new values.
    EXPECT_EQ(ReadParameterDefinitions(nullptr, &base), "[A]=A(120)[B]=B(50)");
}

TEST_F(ParametricCommands, WithoutDimensionFormulasNoDialogOpens)
{
    Definitions("[L]=Length(100)");
    Segment(0, 0, 100, 0);
    ParametricOutcome outcome;
    // L is defined, but no dimension uses a formula, so the command stops before the dialog and
    // still returns 1.
    EXPECT_EQ(EditParameterValues(nullptr, nullptr, &base, &outcome), 1);
    EXPECT_EQ(EditParameterDefinitions(nullptr, nullptr, &base, &outcome), 1);
    EXPECT_TRUE(dialogs.valuesShown.empty());
    EXPECT_TRUE(dialogs.definitionsShown.empty());
    EXPECT_FALSE(outcome.confirmed);
    // One message for each of the two commands.
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>(2, FormulaText(NoDimensionFormula, {}))));
}

TEST_F(ParametricCommands, DefinitionsCommandWritesTheItemsBack)
{
    Design();
    dialogs.edit = [](CParamItemArray& items) {
        // Parentheses enclose the value in the definition text, so those in a description are
        // written with a backslash before them. The added item has no description, which leaves
        // "[Spare]=(2.5)".
        items[0].SetDescription("Length (mm)");
        CParamItem added;
        added.SetName("Spare");
        added.SetCurrentValue(2.5f);
        items.push_back(added);
    };
    ParametricOutcome outcome;
    EXPECT_EQ(EditParameterDefinitions(nullptr, nullptr, &base, &outcome), 1);
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_EQ(ReadParameterDefinitions(nullptr, &base), "[L]=Length \\(mm\\)(100)[Spare]=(2.5)");
    EXPECT_EQ(ParameterDefinitionNames(), (std::vector<std::string>{"L", "Spare"}));

    // Every definition cleared: the definition text is erased and hidden.
    CBddTextCartouche* definition = FindDefinitionEntity();
    // Fetched before the clearing, so that the entity itself can be examined once it is erased.
    ASSERT_NE(definition, nullptr);
    dialogs.edit = [](CParamItemArray& items) { items.clear(); };
    EXPECT_EQ(EditParameterDefinitions(nullptr, nullptr, &base, &outcome), 1);
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_TRUE(definition->IsErased());
    EXPECT_TRUE(definition->IsHidden());
    EXPECT_EQ(ReadParameterDefinitions(nullptr, &base), "");
}

TEST_F(ParametricCommands, RemovalErasesAndHidesEveryConstructionDimensionAndText)
{
    CBddTextCartouche* definitions = Definitions("[L]=Length(100)");
    CBddTextCartouche* formula = Definitions("w = L");
    CBddCote* dimension = Distance("L", 0, -20, 100, -20, 0);
    // A dimension without a formula goes as well, since its construction line type is what counts.
    CBddCote* noFormula = Distance("", 0, -40, 100, -40, 0);
    CBddCote* erased = Distance("", 0, -50, 100, -50, 0);
    // Erased beforehand but not hidden by the test; the removal must still leave it hidden.
    erased->SetErased(1, 0);
    auto* radius = Add(new CBddCoteRayExt(), LineTypes::Construction);
    // Add gives these two the cut line type, which keeps them out of the removal.
    auto* cutText = Add(new CBddTextCartouche());
    auto* cutDimension = Add(new CBddCoteDistance());
    CBddSeg* segment = Segment(0, 0, 100, 0);
    // A construction line that is neither text nor dimension must stay.
    segment->SetLineType(LineTypes::Construction);

    EXPECT_EQ(RemoveParametricData(&window, &base), 1);
    for (const CBdd* entity : std::vector<const CBdd*>{definitions, formula, dimension, noFormula, erased, radius})
    {
        EXPECT_TRUE(entity->IsErased());
        EXPECT_TRUE(entity->IsHidden());
    }
    for (const CBdd* entity : std::vector<const CBdd*>{cutText, cutDimension, segment})
        EXPECT_FALSE(entity->IsErased());
    EXPECT_EQ(RemoveParametricData(nullptr, &base), 0);
    EXPECT_EQ(RemoveParametricData(&window, nullptr), 0);
}

// The engine, view and click come from the first base class, the drawing and its cleanup from the
// second.
class PlacedFormula : public InputLoopFixture, public ParametricFixture
{
};

// A drawing without a formula text gets one that the user places.
TEST_F(PlacedFormula, NewFormulaTextIsPlacedByTheUser)
{
    ScriptedDialogs dialogs;
    dialogs.formula = "w = 3";
    engine.SetLastPoint(0.0f, 0.0f);
    // Given before the command starts, because EditFormula returns only once the text is placed.
    // The point is in device units, hence the conversion in the checks below.
    Click(200, 150);
    EXPECT_EQ(EditFormula(view.get(), &engine, &base), 1);
    CBddTextCartouche* formula = FindFormulaTextEntity();
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->GetText(), "w = 3");
    EXPECT_EQ(formula->GetLineType(), LineTypes::Construction);
    EXPECT_FLOAT_EQ(formula->GetX(), engine.DeviceToWorldX(200.0f));
    EXPECT_FLOAT_EQ(formula->GetY(), engine.DeviceToWorldY(150.0f));
}
} // namespace

// The parameter table filled from small parametric drawings, and written back as their
// definition text.
#include "InputLoopFixture.h"

#include <Formulas/CParamException.h>
#include <Formulas/CParamItemParser.h>
#include <Formulas/ParameterTexts.h>
#include <Formulas/Parametrage.h>

#include <Compound/CBddCote.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/CurrentBase.h>
#include <Output/TextDrawing.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Entry = std::pair<std::string, double>;

// Gives each test an empty drawing attached as the current base. The parameter table, the detached
// definition entity and the interpreter are program-wide, so they are cleared before and after
// each test; otherwise one test's design would show up in the next.
class ParametricDrawing : public ::testing::Test
{
protected:
    ParametricDrawing()
    {
        GestBddDetachBase();
        GestBddAttachBase(&base);
        Parametrage::DeleteInstance();
        DeleteDefinitionEntity();
        FormulaInterpreter().Reset();
    }
    // The base is detached here because the member itself is destroyed after this body has run,
    // and must not remain the current one.
    ~ParametricDrawing() override
    {
        Parametrage::DeleteInstance();
        DeleteDefinitionEntity();
        FormulaInterpreter().Reset();
        GestBddDetachBase();
    }

    CBddTextCartouche* Text(const std::string& text, LineType lineType = LineTypes::Construction, bool erased = false)
    {
        auto* entity = new CBddTextCartouche();
        entity->SetText(text);
        return Add(entity, lineType, erased);
    }
    // A distance dimension stores half its length as radius, so a length of 100 is set as 50.
    // OuterRadius passes its radius unchanged.
    CBddCote* Distance(const std::string& formula, float length, LineType lineType = LineTypes::Construction,
                       bool erased = false)
    {
        return Add(new CBddCoteDistance(), formula, length / 2.0f, lineType, erased);
    }
    CBddCote* OuterRadius(const std::string& formula, float radius)
    {
        return Add(new CBddCoteRayExt(), formula, radius, LineTypes::Construction, false);
    }
    CBddCote* Add(CBddCote* dimension, const std::string& formula, float radius, LineType lineType, bool erased)
    {
        dimension->SetText(formula);
        dimension->SetRadius(radius);
        return Add(dimension, lineType, erased);
    }
    template <typename Entity>
    Entity* Add(Entity* entity, LineType lineType, bool erased)
    {
        entity->SetLineType(lineType);
        base.AddEntity(entity);
        if (erased)
            entity->SetErased(1, 0);
        return entity;
    }

    // A box: definitions L and W, an intermediate variable, three distance formulas and a radius;
    // beside them texts and dimensions that are none of the design's.
    void BoxDesign()
    {
        // The texts and dimensions to be passed over are mixed with the valid ones. They differ by
        // being erased or by a line type other than Construction, and X, Z or Q among the
        // parameters would show that one was read.
        Text("[L]=Hand typed(1)", LineTypes::Construction, true); // erased
        Text("[X]=Cut text(5)", LineTypes::Cut);
        definition = Text("[L]=Length(120)[W]=Width(80)");
        Text("note", LineTypes::Cut);
        formulas = Text("half = L/2\nif L > W\nflap = half - W/4");
        Distance("L", 100.0f);
        Distance("Z", 30.0f, LineTypes::Dimension);
        Distance("Q", 30.0f, LineTypes::Construction, true);
        // Added before the distance "W", yet its result is expected last, because distance
        // formulas are numbered before radius formulas.
        OuterRadius("W/8", 10.0f);
        Distance("W", 80.0f);
        Distance("half + flap", 100.0f);
    }

    static std::vector<Entry> Entries(const Parametrage& table)
    {
        std::vector<Entry> entries;
        // GetParameterValue returns single precision, which is why the expected pi is cast to
        // float before it is compared.
        for (int32_t i = 1; i <= table.GetTable().count; ++i)
            entries.emplace_back(table.GetParameterName(i), table.GetParameterValue(i));
        return entries;
    }

    CSuperBase base;
    // Both pointers stay null in tests that do not call BoxDesign.
    CBddTextCartouche* definition = nullptr;
    CBddTextCartouche* formulas = nullptr;
    TestSupport::MessageRecorder messages;
};

TEST_F(ParametricDrawing, FilledFromTheDrawingEditedAndWrittenBack)
{
    BoxDesign();
    Parametrage* table = Parametrage::GetInstance(&base);
    // Once the instance exists, a call without a base returns the same one.
    EXPECT_EQ(table, Parametrage::GetInstance(nullptr));
    EXPECT_EQ(table->GetFormulaText(), formulas->GetText());
    EXPECT_EQ(table->GetDefinitionText(), definition->GetText());
    EXPECT_TRUE(table->HasDefinitionText());

    ASSERT_TRUE(table->Prepare());
    EXPECT_TRUE(messages.boxes.empty());
    // L is 120 from its definition, although its dimension measures 100.
    EXPECT_EQ(Entries(*table),
              (std::vector<Entry>{{"L", 120.0}, {"W", 80.0}, {"pi", static_cast<float>(3.141592653)}}));
    EXPECT_EQ(table->GetDistanceFormulaCount(), 3);
    EXPECT_EQ(FormulaInterpreter().GetFormulaCount(), 4); // the radius formula comes last

    // The parameter dialog's items: the table's parameters with the definitions' descriptions.
    CParamItemArray items;
    table->ToParamItems(items);
    // The table has three entries, but pi does not become an item.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].GetName(), "L");
    // At this point the description is just the name. The word "Length" comes in through Merge,
    // from the definition text.
    EXPECT_EQ(items[0].GetDescription(), "L");
    EXPECT_EQ(items[0].GetCurrentValue(), 120.0f);
    CParamItemArray parsed;
    CParamItemParser::Parse(ReadParameterDefinitions(nullptr, nullptr), parsed);
    CParamItemArray edited;
    CParamItemParser::Merge(parsed, items, edited);
    // Merge keeps the order of the table, so item 0 is L and item 1 is W.
    edited[0].SetCurrentValue(200.0f);
    edited[1].SetCurrentValue(0.1f);

    table->SetValues(edited);
    EXPECT_EQ(table->GetParameterValue(1), 200.0f);
    EXPECT_EQ(table->GetTable().values[2], static_cast<double>(0.1f)); // through single precision
    std::vector<double> results;
    ASSERT_TRUE(FormulaInterpreter().EvaluateDimensions(table->GetTable(), results));
    // Widened from the float 0.1f, the value the table holds. The double 0.1 differs from it, and
    // the exact comparison below would fail.
    const double w = 0.1f;
    // With L = 200, half is 100 and flap is 100 - w/4, so the third formula gives their sum. The
    // radius W/8 follows the three distances.
    EXPECT_EQ(results, (std::vector<double>{200.0, w, 100.0 + (100.0 - w / 4), w / 8}));

    // The drawing already has a definition text, so its contents are replaced in place and no
    // engine or view is needed to position a new one.
    EXPECT_EQ(WriteParameterDefinitions(edited, nullptr, &base, nullptr), definition);
    EXPECT_EQ(definition->GetText(), "[L]=Length(200)[W]=Width(0.1)");
    // Prepare reads the drawing again, so these values come from the rewritten text and no longer
    // from the edited items.
    ASSERT_TRUE(table->Prepare());
    EXPECT_EQ(Entries(*table),
              (std::vector<Entry>{{"L", 200.0}, {"W", 0.1f}, {"pi", static_cast<float>(3.141592653)}}));
}

// Each case spoils one formula of a valid design, expects exactly one message box and an unchanged
// table, and then restores the design for the next case.
TEST_F(ParametricDrawing, RefusalsAreShownAndKeepTheTable)
{
    BoxDesign();
    Parametrage* table = Parametrage::GetInstance(&base);
    ASSERT_TRUE(table->Prepare());
    const std::vector<Entry> before = Entries(*table);

    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::string message; // empty: no box
    };
    CBdd* added = nullptr;
    // The changes run when the loop calls them, not when the array is built. They capture by
    // reference, so added is set in time for the checks that follow.
    const Case cases[] = {
        {"a refused statement of the formula text", [&] { formulas->SetText("half = L/2\nflap = (half"); },
         "The formula text of the design cannot be read. Line 2, character 13: \")\" is expected."},
        {"a refused distance formula", [&] { added = Distance("L*(2", 10.0f); },
         "The formula L*(2 of a distance dimension cannot be read. Character 5: \")\" is expected."},
        {"a refused outer-radius formula", [&] { added = OuterRadius("2 3", 10.0f); },
         "The formula 2 3 of an outer-radius dimension cannot be read. Character 3: \"3\" is not expected here."},
    };
    const std::string formulaText = formulas->GetText();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        messages.boxes.clear();
        c.change();
        EXPECT_FALSE(table->Prepare());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(Entries(*table), before);
        // A refused statement in the formula text does not affect this result, but a refused
        // dimension formula does.
        EXPECT_EQ(table->HasDimensionFormulas(), added == nullptr);
        formulas->SetText(formulaText);
        // The added dimension is erased so that it is passed over from now on. The pointer must
        // then return to null, as the check above uses it to tell the cases apart.
        if (added)
            added->SetErased(1, 0);
        added = nullptr;
    }
}

TEST_F(ParametricDrawing, DrawingsWithoutFormulasOrParameters)
{
    Parametrage* table = Parametrage::GetInstance(&base);
    // The formula itself is valid, but its line type keeps it out of the design, so the drawing
    // counts as having none.
    Distance("L", 10.0f, LineTypes::Dimension);
    EXPECT_FALSE(table->HasDimensionFormulas());
    EXPECT_FALSE(table->Prepare());
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"The drawing has no dimension formula on the construction line type."});

    // Formulas of numbers only: no parameter, no "pi", and nothing to say.
    messages.boxes.clear();
    // "3*4" counts as a dimension formula although it names no parameter. Prepare returns false as
    // before, and only the absent message box distinguishes the two situations.
    Distance("3*4", 12.0f);
    Distance("  ", 12.0f);
    EXPECT_TRUE(table->HasDimensionFormulas());
    EXPECT_FALSE(table->Prepare());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(table->GetTable().count, 0);
    EXPECT_FALSE(table->HasDefinitionText());
    EXPECT_EQ(table->GetDefinitionText(), "");
}

TEST_F(ParametricDrawing, HasDimensionFormulasLeavesTheProgramInterpreterAlone)
{
    BoxDesign();
    Parametrage* table = Parametrage::GetInstance(&base);
    ASSERT_TRUE(table->Prepare());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(table->HasDimensionFormulas());
    // The four formulas registered by Prepare must still be there after the repeated queries, so
    // that the dimensions can be evaluated without preparing again.
    EXPECT_EQ(FormulaInterpreter().GetFormulaCount(), 4);
    std::vector<double> results;
    ASSERT_TRUE(FormulaInterpreter().EvaluateDimensions(table->GetTable(), results));
    EXPECT_EQ(results.size(), 4u);
}

TEST_F(ParametricDrawing, ItemsSetEveryEntryOfTheirName)
{
    Distance("a + b", 1.0f);
    Parametrage* table = Parametrage::GetInstance(&base);
    ASSERT_TRUE(table->Prepare());
    // No item names a, so it keeps its 0. The two items for b are applied in order, first 1 and
    // then 2, and "B" matches no parameter.
    CParamItemArray items(4);
    items[0].SetName("b");
    items[0].SetCurrentValue(1.0f);
    items[1].SetName("B"); // names keep their case
    items[1].SetCurrentValue(7.0f);
    items[2].SetName("b");
    items[2].SetCurrentValue(2.0f); // the later item last
    items[3].SetName("pi");
    items[3].SetCurrentValue(9.0f); // never set from items
    table->SetValues(items);
    EXPECT_EQ(Entries(*table), (std::vector<Entry>{{"a", 0.0}, {"b", 2.0}, {"pi", static_cast<float>(3.141592653)}}));

    const struct
    {
        int32_t index;
        std::string name;
        // The table has entries 1 to 3. Indices 0, 4 and -1 lie outside: reading them gives an
        // empty name and 0, and setting them changes nothing, so only b becomes 5.
        float value;
    } lookups[] = {{0, "", 0.0f}, {2, "b", 2.0f}, {4, "", 0.0f}, {-1, "", 0.0f}};
    for (const auto& l : lookups)
    {
        SCOPED_TRACE(l.index);
        EXPECT_EQ(table->GetParameterName(l.index), l.name);
        EXPECT_EQ(table->GetParameterValue(l.index), l.value);
        table->SetParameterValue(l.index, 5.0f);
    }
    EXPECT_EQ(Entries(*table), (std::vector<Entry>{{"a", 0.0}, {"b", 5.0}, {"pi", static_cast<float>(3.141592653)}}));
}

TEST_F(ParametricDrawing, DefinitionEntityWithoutADrawingEntity)
{
    // Without a definition text in the drawing, an entity outside the base is supplied: the count
    // stays 0, and a second call returns the same one. A text in the drawing takes precedence as
    // soon as there is one.
    CBddTextCartouche* detached = GetDefinitionEntity();
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(GetDefinitionEntity(), detached);
    EXPECT_EQ(base.GetCount(), 0);
    CBddTextCartouche* inBase = Text("[L]=Length(1)");
    EXPECT_EQ(GetDefinitionEntity(), inBase);
    DeleteDefinitionEntity(); // the detached one; the drawing's stays
    EXPECT_EQ(GetDefinitionEntity(), inBase);
    EXPECT_EQ(base.GetCount(), 1);
}

// Base classes are constructed in the order listed, so the drawing of ParametricDrawing is
// attached last and is the current one when a test starts.
class PlacedDefinition : public InputLoopFixture, public ParametricDrawing
{
};

// A drawing without definition text gets one, placed by the user; no items erase it.
TEST_F(PlacedDefinition, WrittenIntoANewPlacedTextThenErased)
{
    Distance("L", 10.0f);
    CParamItem item;
    item.SetName("L");
    item.SetDescription("Length (mm)");
    item.SetCurrentValue(10.0f);
    engine.SetLastPoint(40.0f, 40.0f);
    // The click comes before the call that needs it. Its device position (200, 150), converted to
    // world coordinates, becomes the position of the new text.
    Click(200, 150);
    CBddTextCartouche* entity = WriteParameterDefinitions({item}, &engine, &base, view.get());
    ASSERT_NE(entity, nullptr);
    // The parentheses of the description are written with a backslash, so they cannot be taken for
    // those around the value 10.
    EXPECT_EQ(entity->GetText(), "[L]=Length \\(mm\\)(10)");
    EXPECT_EQ(entity->GetLineType(), LineTypes::Construction);
    EXPECT_EQ(entity->GetFontName(), "Arial");
    EXPECT_EQ(entity->GetRadius(), 2.0f * ResolveTextHeight(&engine, 0.0f));
    EXPECT_FLOAT_EQ(entity->GetX(), engine.DeviceToWorldX(200.0f));
    EXPECT_FLOAT_EQ(entity->GetY(), engine.DeviceToWorldY(150.0f));
    EXPECT_EQ(FindDefinitionEntity(), entity);
    // The distance dimension and the new text.
    EXPECT_EQ(base.GetCount(), 2);

    // Read back: the description keeps its parentheses, the value its number.
    Parametrage* table = Parametrage::GetInstance(&base);
    ASSERT_TRUE(table->Prepare());
    EXPECT_EQ(FormulaInterpreter().GetDefinitions().at("L").text, "Length (mm)");
    EXPECT_EQ(table->GetParameterValue(1), 10.0f);

    // An empty item list erases and hides the text but still returns it. An erased text is no
    // longer found, so the same call made again has nothing to erase and returns null.
    EXPECT_EQ(WriteParameterDefinitions({}, &engine, &base, view.get()), entity);
    EXPECT_TRUE(entity->IsErased());
    EXPECT_TRUE(entity->IsHidden());
    EXPECT_EQ(FindDefinitionEntity(), nullptr);
    EXPECT_EQ(WriteParameterDefinitions({}, &engine, &base, view.get()), nullptr);
}
} // namespace

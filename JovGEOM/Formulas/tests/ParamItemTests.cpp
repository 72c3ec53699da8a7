/*
 * Checks that parameter items survive the way through definition text and back, and how items from
 * a text are combined with items from the parameter table. The written text is read by both the
 * item parser and the formula interpreter, which must agree on delimiters and numbers.
 */
#include <Formulas/CExpr_IntrpWrapper.h>
#include <Formulas/CParamItemParser.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
CParamItem Item(const std::string& name, const std::string& description, float defaultValue, float currentValue)
{
    CParamItem item;
    item.SetName(name);
    item.SetDescription(description);
    item.SetDefaultValue(defaultValue);
    item.SetCurrentValue(currentValue);
    return item;
}

TEST(ParamItem, CopiesOneValueOntoTheOther)
{
    CParamItem item = Item("L", "Length", 1.0f, 2.0f);
    // The current 2 becomes the default. After the current value changes to 5, the second call
    // brings the 2 back.
    EXPECT_EQ(item.SetCurrentAsDefault().GetDefaultValue(), 2.0f);
    item.SetCurrentValue(5.0f);
    EXPECT_EQ(item.SetDefaultAsCurrent().GetCurrentValue(), 2.0f);
}

// What the items write, the items and the formula interpreter read back the same, delimiters in
// names and descriptions included.
TEST(ParamItemParser, WriteThenParseAndParseDefinitionsGiveTheItemsBack)
{
    // The descriptions contain the format's own delimiters and a backslash. The values include
    // very small and very large ones and 1/3, which has no exact decimal form.
    const CParamItemArray items = {
        Item("L", "Length", 120.0f, 150.0f),      Item("W", "Width (mm)", 0.0f, 0.1f),
        Item("H", "[H]=a\\b(c)", 0.0f, -2.5e-7f), Item("big", " blank before", 0.0f, 3.4e38f),
        Item("x", "", 0.0f, 1.0f / 3.0f),
    };
    std::string text;
    EXPECT_TRUE(CParamItemParser::Write(text, items));
    // The current value 150 is written, not the default 120.
    EXPECT_EQ(text.substr(0, 31), "[L]=Length(150)[W]=Width \\(mm\\)");

    CParamItemArray parsed;
    EXPECT_TRUE(CParamItemParser::Parse(text, parsed));
    ASSERT_EQ(parsed.size(), items.size());
    CExpr_IntrpWrapper interpreter;
    EXPECT_TRUE(interpreter.ParseDefinitions(text));
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE(items[i].GetName());
        // The text holds one value per item, so parsing puts it into both the default and the
        // current value.
        EXPECT_EQ(parsed[i], Item(items[i].GetName(), items[i].GetDescription(), items[i].GetCurrentValue(),
                                  items[i].GetCurrentValue()));
        const FormulaDefinition& definition = interpreter.GetDefinitions().at(items[i].GetName());
        EXPECT_EQ(definition.text, items[i].GetDescription());
        // The interpreter holds doubles, so the comparison goes back to single precision.
        EXPECT_EQ(static_cast<float>(definition.value), items[i].GetCurrentValue());
    }

    // Without items the result is false, and the old text is cleared.
    EXPECT_FALSE(CParamItemParser::Write(text, {}));
    EXPECT_EQ(text, "");
}

TEST(ParamItemParser, ParseAppendsEveryEntry)
{
    CParamItemArray items{Item("kept", "", 1.0f, 1.0f)};
    // A repeated name gives another item here, whereas the interpreter's definitions keep the
    // first one.
    EXPECT_TRUE(CParamItemParser::Parse("[L]=Length(120)\r\n[W]=Width(abc) [L]=Again(3)", items));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1], Item("L", "Length", 120.0f, 120.0f));
    EXPECT_EQ(items[2], Item("W", "Width", 0.0f, 0.0f));
    EXPECT_EQ(items[3], Item("L", "Again", 3.0f, 3.0f));
    EXPECT_FALSE(CParamItemParser::Parse("[L]=(1)", items)); // shorter than an entry
    EXPECT_EQ(items.size(), 4u);
}

TEST(ParamItemParser, MergeKeepsTheTableOrderAndEveryDefinition)
{
    const CParamItemArray parsed = {Item("W", "Width", 80.0f, 80.0f), Item("old", "Not used any more", 5.0f, 5.0f),
                                    Item("L", "Length", 120.0f, 120.0f)};
    const CParamItemArray fromTable = {Item("L", "L", 130.0f, 130.0f), Item("H", "H", 0.0f, 0.0f),
                                       Item("W", "W", 80.0f, 80.0f)};
    CParamItemArray out{Item("stale", "", 0.0f, 0.0f)};
    CParamItemParser::Merge(parsed, fromTable, out);
    // L takes its description and default 120 from the text and its current 130 from the table. H
    // exists only in the table, "old" only in the text, so it goes to the end. The earlier
    // contents of out disappear.
    const CParamItemArray expected = {Item("L", "Length", 120.0f, 130.0f), Item("H", "H", 0.0f, 0.0f),
                                      Item("W", "Width", 80.0f, 80.0f), Item("old", "Not used any more", 5.0f, 5.0f)};
    EXPECT_EQ(out, expected);
}
} // namespace

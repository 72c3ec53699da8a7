/*
 * Checks the replacement of markers in drawing texts, such as &d, %L% and &(...)&, and the sources
 * their values come from. Most cases hand a TextVariableContext and a text to
 * SubstituteTextVariables and compare the result with a literal. Some values come from the context
 * and the clock, others from the entities in the built-in base, from named dimensions or from the
 * stored preferences. The clock and the base are shared by the whole program, so the fixture sets
 * them up before a test and puts them back after it.
 */
#include <Compound/TextVariables.h>

#include <Compound/CBddCote.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Database/CurrentBase.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// 3 March 2025, 14:05:09.
std::tm FixedClock()
{
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 mean March 2025.
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 3;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

// The program context is reset on both sides of a test, so neither an earlier test nor this one
// leaks state through it.
class TextVariables : public ProgramProfileTest
{
protected:
    TextVariables()
    {
        ResetProgramContext();
        SetTextVariableClock(FixedClock);
    }
    ~TextVariables() override
    {
        // The null clock takes FixedClock out again; left in place, it would go on giving the
        // fixed time to later tests in this process.
        SetTextVariableClock(nullptr);
        BuiltInBase().RemoveAll();
        ResetProgramContext();
    }

    // Substitution rewrites its string in place, so the text is taken by value and the changed
    // copy returned.
    static std::string Substituted(std::string text, const TextVariableContext& context)
    {
        SubstituteTextVariables(text, context);
        return text;
    }
    // half is half the length: AddCut(0, 0, 50, 0) runs from x = -50 to x = 50 and is 100 long.
    static void AddCut(float x, float y, float half, uint8_t group)
    {
        BuiltInBase().AddEntity(new CBddSeg(x, y, 0, half, 0, CListAsso(), 1, LineTypes::Cut, group, 0, 0));
    }
    // A distance dimension measuring 100 horizontally whose user text is shown unchanged.
    static CBddCoteDistance* AddNamedDimension(const std::string& text, int32_t textMode = 1)
    {
        auto* d = new CBddCoteDistance(50, 0, 0, 50, 0, CListAsso(), 0, LineTypes::Dimension, 0, 10, 1, 0, 0, 0, 1, 0,
                                       textMode, 1, text, 0);
        BuiltInBase().AddEntity(d);
        return d;
    }
};
} // namespace

TEST_F(TextVariables, MarkersOfTheContextAndExpressions)
{
    // One row: setUp changes a fresh context before text is substituted.
    struct Case
    {
        const char* text;
        std::function<void(TextVariableContext&)> setUp;
        const char* expected;
    };
    const auto path = [](const char* p) { return [p](TextVariableContext& c) { c.filePath = p; }; };
    // hasValue is set along with the value, because a context without a value takes another path:
    // %W% then looks for a dimension, and &(2+2)& is calculated.
    const auto value = [](float v) {
        return [v](TextVariableContext& c) {
            c.hasValue = 1;
            c.value = v;
        };
    };
    const auto none = [](TextVariableContext&) {};
    // Some rows fix what happens to incomplete or unknown markers: %W without its closing sign
    // stays, %W% with nothing to refer to disappears, and an expression never closed loses its
    // marker but keeps its text. Results are rounded for display: 150.26 gives 150.3, 10/4 gives
    // 2.50, while the whole result 14 has no decimals. Division by zero gives 0.
    const Case cases[] = {
        {"Date &d", none, "Date 03 / 03 / 25"},
        {"at &h", none, "at 14:05:09"},
        {"&fs|&fe|&f", path("C:\\plans\\box12.des"), "box12|box12.des|C:\\plans\\box12.des"},
        {"&fs|&fe|&f", path("/home/ann/plans/box12.des"), "box12|box12.des|/home/ann/plans/box12.des"},
        // Both separators: the last of either kind ends the folder.
        {"&fe", path("C:\\jobs/plans\\x/box.des"), "box.des"},
        {"&fs", path("ab"), ""},
        {"%L%", value(150.0f), "150"},
        {"%L%", value(150.26f), "150.3"},
        {"%L% x %L%", value(12.0f), "12 x 12"},
        {"%total width%", none, "%total width%"},
        {"a %W% b", none, "a  b"},
        {"%W", none, "%W"},
        {"&(2*(3+4))&", none, "14"},
        {"&(10/4)&", none, "2.50"},
        {"&(1/0)&", none, "0"},
        {"x &(2+2", none, "x 2+2"},
        // A dimension's own text shows its value in place of the expression.
        {"&(2+2)&", value(7.6f), "8"},
        {"&e", [](TextVariableContext& c) { c.displayScale = 2.5f; }, "2.500"},
        {"&e", [](TextVariableContext& c) { c.displayScale = 0.25f; }, "0.250"},
        {"&u &s &a",
         [](TextVariableContext& c) {
             c.userName = "Ann";
             c.companyName = "Box Co";
             c.applicationName = "JovGEOM";
         },
         "Ann Box Co JovGEOM"},
        // An inserted value is not searched again for its own marker.
        {"[&u]", [](TextVariableContext& c) { c.userName = "a&ub"; }, "[a&ub]"},
        {"&LgRaPt(3)|&LgRaPt(17)|&LgRaPt(2", none, "0||2"},
    };
    for (const Case& c : cases)
    {
        // The rows share one expectation, so the trace shows which text failed.
        SCOPED_TRACE(c.text);
        TextVariableContext context;
        c.setUp(context);
        EXPECT_EQ(Substituted(c.text, context), c.expected);
    }
}

TEST_F(TextVariables, CountsAndLengthsWeighTheGroupsByTheirCopies)
{
    // Group 0: a model with 100 mm of cut and three poses; group 1: a model alone with 50 mm.
    AddCut(0, 0, 50, 0);
    for (int i = 0; i < 3; ++i)
        BuiltInBase().AddEntity(new CBdd(des99::kTypePose, 0, 1, LineTypes::Cut, 0));
    AddCut(0, 100, 25, 1);
    // The model itself counts as a copy beside its poses: group 0 has 1 + 3 = 4 and group 1 has 1,
    // hence 5 positions. The cut length is 4 x 100 + 1 x 50 = 450. &nMod comes with a leading
    // space.
    EXPECT_EQ(Substituted("&nMod|&nPos|&LgCo|&LgFi|&HtX|&Ymax", TextVariableContext()), " 2|5|450|450|100|100");
    // An empty drawing counts nothing.
    BuiltInBase().RemoveAll();
    EXPECT_EQ(Substituted("&nPos &LgCo &Xmin", TextVariableContext()), "0 0 0");
}

TEST_F(TextVariables, ReferencesFindTheNamedDimension)
{
    AddNamedDimension("%Other%");
    // Standing before the matching dimension and resized away from 100, this one would change the
    // result if the lookup took it.
    AddNamedDimension("%W%", 0)->SetRadius(10); // a composed text names nothing
    AddNamedDimension("%w%");
    float v = 0.0f;
    // The name is stored as %w% and asked for as W, so upper and lower case must match each other.
    ASSERT_EQ(LookupDimensionValue("W", v), 1);
    EXPECT_FLOAT_EQ(v, 100.0f);
    EXPECT_EQ(LookupDimensionValue("", v), 0);
    EXPECT_EQ(LookupDimensionValue("Missing", v), 0);
    EXPECT_EQ(Substituted("W=%W% H=%Missing%", TextVariableContext()), "W=100 H=");

    // Arrows carry no name.
    BuiltInBase().RemoveAll();
    BuiltInBase().AddEntity(
        new CBddCoteFleche(0, 0, 0, 5, 0, CListAsso(), 0, LineTypes::Dimension, 0, 5, 1, 1, 1, 0, "%A%", 1));
    EXPECT_EQ(LookupDimensionValue("A", v), 0);
}

TEST_F(TextVariables, NamesComeFromThePreferencesWhateverTheirLength)
{
    // At 300 characters the name would be cut by a buffer of 256, and the comparison below would
    // fail.
    const std::string longName(300, 'n');
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "utilisateur", longName));
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "societe", "Cartons & Co"));
    TextVariableContext& context = GetTextVariableContext();
    LoadTextVariableNames(context);
    // The ampersand inside the company name must come through as plain text, not as the start of a
    // marker.
    EXPECT_EQ(Substituted("&u/&s", context), longName + "/Cartons & Co");
}

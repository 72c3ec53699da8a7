/*
 * Checks that number formats taken from a translation are used only when they fit the values
 * given, and that numbered markers in message texts are filled. Most checks run over tables of
 * rows. The numeric locale and the language source belong to the whole process, so a test that
 * changes one puts it back before it ends.
 */
#include <LanguageFile/LanguageFile.h>
#include <Services/LanguageLibrary.h>
#include <Services/TextFormat.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

TEST(FormatReals, FillsRealConversionsAndRefusesEveryOther)
{
    struct Case
    {
        const char* format;
        bool taken;
        const char* text;
    };
    // Each row gets the two values 800 and 600. Using fewer is accepted, asking for a third is
    // refused, and "%%" takes none, so in "%g%% of %e" the 600 goes to "%e".
    const Case cases[] = {
        {"%.0f x %.0f", true, "800 x 600"},
        {"%7.2f|%-6.1lf|", true, " 800.00|600.0 |"},
        {"%g%% of %e", true, "800% of 6.000000e+02"},
        {"only %f", true, "only 800.000000"},
        {"no number", true, "no number"},
        {"%s x %s", false, ""},
        {"%d x %d", false, ""},
        {"%n", false, ""},
        {"%*f", false, ""},
        {"%f %f %f", false, ""},
        {"%.1000f", false, ""},
        {"trailing %", false, ""},
        {"%Lf", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        // A refused format must leave the output as it was, which this starting text reveals.
        std::string text = "kept";
        EXPECT_EQ(FormatReals(c.format, {800.0, 600.0}, text), c.taken);
        EXPECT_EQ(text, c.taken ? c.text : "kept");
    }
}

TEST(FormatReals, WritesAPointWhateverTheLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"), nullptr);
    std::string text;
    EXPECT_TRUE(FormatReals("%.2f", {3.5}, text));
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, "3.50");
}

TEST(FormatReals, ATranslationThatCannotTakeTheValuesGivesTheBuiltInText)
{
    LanguageFile broken;
    // The file itself parses; its "%s" is refused only when the reals are put in.
    ASSERT_TRUE(broken.Parse("language 1036\n3069\t%s sur %s\n"));
    LanguageFile translated;
    ASSERT_TRUE(translated.Parse("language 1036\n3069\t%.1f sur %.1f\n"));
    LanguageLibrary::SetResourceSource(&broken);
    EXPECT_EQ(GetRealsText(3069, {800, 600}), "800 x 600");
    LanguageLibrary::SetResourceSource(&translated);
    EXPECT_EQ(GetRealsText(3069, {800, 600}), "800.0 sur 600.0");
    LanguageLibrary::SetResourceSource(nullptr);
    EXPECT_EQ(GetRealsText(65000, {1}), "");
}

TEST(FillTextArguments, ReplacesNumberedMarkersOnceAndNeverInsideArguments)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"Save changes to %1?", {"/a/box.des"}, "Save changes to /a/box.des?"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"File %1", {"100%2 %1.des"}, "File 100%2 %1.des"}, // a path's own markers stay as they are
        {"%3 stays", {"x"}, "%3 stays"},
        {"No marker", {"/a/box.des"}, "No marker /a/box.des"},
        {"100% sure %1", {"x"}, "100% sure x"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string_view> views(c.arguments.begin(), c.arguments.end());
        std::string text;
        // The arguments are passed as a braced list, so each count is written out: a row needs one
        // or two.
        if (views.size() == 1)
            text = FillTextArguments(c.text, {views[0]});
        else
            text = FillTextArguments(c.text, {views[0], views[1]});
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

// Searching and replacing a text fragment in the texts of a drawing.
#include "DrawingCommandFixture.h"

#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Operations/TextSearchReplace.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(TextSearchReplace, EveryOccurrenceLeftToRightWithoutSearchingTheInsertedText)
{
    struct Case
    {
        const char *text, *searched, *replacement;
        bool matchCase;
        const char* expected;
    } cases[] = {
        {"xAbyab", "ab", "Q", false, "xQyQ"}, {"xAbyab", "ab", "Q", true, "xAbyQ"},  {"a-a", "a", "aa", false, "aa-aa"},
        {"aaa", "aa", "b", true, "ba"},       {"ÉTÉ été", "été", "x", false, "x x"}, // letters beyond ASCII fold too
        {"abc", "zz", "y", false, "abc"},     {"AB", "ab", "Cd", false, "Cd"},       // the replacement as typed
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ReplaceInText(c.text, c.searched, c.replacement, c.matchCase), c.expected) << c.text;
        EXPECT_EQ(TextMatches(c.text, c.searched, c.matchCase), std::string(c.text) != c.expected) << c.text;
    }
}

namespace
{
class TextWalk : public DrawingViewTest
{
public:
    TextWalk()
    {
        search.searched = "a";
        search.replacement = "aa";
    }
    CBddText* Text(float x, float y, const std::string& text)
    {
        return Add(new CBddText(x, y, 0, 3, 0, CListAsso(), 1, 1, 0, 0, 1, 1, text, "", 400, 0));
    }
    ScriptedPrompts prompts;
    TextSearch search;
};
} // namespace

TEST_F(TextWalk, AsksAboutEachTextAndResumesAtTheOneCancelled)
{
    CBddText* first = Text(10, 20, "a-a");
    Add(new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, 1, 0, 0, 0));
    CBddText* second = Text(-50, 0, "b");
    auto* third =
        Add(new CBddTextCartouche(30, -40, 0, 3, 0, CListAsso(), 1, 1, 0, 0, 1, 1, "A", "", 0, 0)); // matches: no case
    CBddText* fourth = Text(0, 0, "ca");

    // No to the first, Cancel at the title-block text.
    prompts.confirmations = {7, 2};
    EXPECT_EQ(SearchAndConfirmTexts(view.get(), &engine, &drawing, search, 1), 0);
    EXPECT_EQ(search.resumeKey, 4);
    ASSERT_EQ(prompts.confirmAt.size(), 2u);
    EXPECT_EQ(prompts.confirmAt[0], std::make_pair(engine.WorldToDeviceX(10), engine.WorldToDeviceY(20)));
    EXPECT_EQ(first->GetText(), "a-a");
    EXPECT_EQ(second->GetText(), "b");

    // The next search starts at the same text; yes to both left.
    prompts.confirmations = {1, 1};
    EXPECT_EQ(SearchAndConfirmTexts(view.get(), &engine, &drawing, search, search.resumeKey), 2);
    EXPECT_EQ(third->GetText(), "aa");
    EXPECT_EQ(fourth->GetText(), "caa");
    EXPECT_EQ(search.resumeKey, 4); // a walk to the end keeps it
    EXPECT_EQ(prompts.confirmAt.size(), 4u);

    // Replace all from the resume key asks nothing and reaches texts added since.
    CBddText* added = Text(5, 5, "xa");
    EXPECT_EQ(ReplaceAllTexts(view.get(), &engine, &drawing, search), 3);
    EXPECT_EQ(third->GetText(), "aaaa");
    EXPECT_EQ(added->GetText(), "xaa");
    EXPECT_EQ(first->GetText(), "a-a"); // before the resume key
    EXPECT_EQ(prompts.confirmAt.size(), 4u);

    // Match case: the title-block text's "aaaa" still matches, "A" would not.
    third->SetText("A");
    search.matchCase = 1;
    search.resumeKey = 1;
    EXPECT_EQ(ReplaceAllTexts(view.get(), &engine, &drawing, search), 3);
    EXPECT_EQ(third->GetText(), "A");
    EXPECT_EQ(first->GetText(), "aa-aa");
}

TEST_F(TextWalk, NothingWithoutTextsOrWithAnEmptyFragment)
{
    Add(new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, 1, 0, 0, 0));
    EXPECT_EQ(SearchAndConfirmTexts(view.get(), &engine, &drawing, search, 1), 0);
    EXPECT_TRUE(prompts.confirmAt.empty());
    CBddText* text = Text(0, 0, "a");
    search.replacement.clear();
    EXPECT_EQ(SearchAndConfirmTexts(view.get(), &engine, &drawing, search, 1), 0);
    EXPECT_EQ(ReplaceAllTexts(view.get(), &engine, &drawing, search), 0);
    search.replacement = "b";
    search.searched.clear();
    EXPECT_EQ(ReplaceAllTexts(view.get(), &engine, &drawing, search), 0);
    EXPECT_TRUE(prompts.confirmAt.empty());
    EXPECT_EQ(text->GetText(), "a");
    EXPECT_EQ(ReplaceAllTexts(nullptr, &engine, &drawing, search), 0);
}

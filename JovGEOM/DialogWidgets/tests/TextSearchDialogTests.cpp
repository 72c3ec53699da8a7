/*
 * Drives the text search dialog through its real controls against a drawing of three texts, with a
 * scripted provider answering the confirmations. The fixture builds the drawing, opens the dialog
 * through its singleton and closes it again, so one long test can follow a search across clicks.
 * Each step starts from the texts, the resume key and the question count left by the step before,
 * so the order of the steps matters.
 */
#include <DialogWidgets/TextSearchDialog.h>

#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Input/CInputView.h>
#include <Output/CEG.h>
#include <Services/ValuePrompt.h>

#include "DialogTestSupport.h"

#include <QCheckBox>
#include <QDialog>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Answers the confirmations in turn (cancel when none is left).
class Answers : public ValuePromptProvider
{
public:
    Answers() { SetValuePromptProvider(this); }
    ~Answers() override { SetValuePromptProvider(nullptr); }
    bool AskValue(CWnd*, const std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskTwoValues(CWnd*, std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskGroup(CWnd*, CSuperBase*, uint8_t&) override { return false; }
    int32_t AskConfirm(CWnd*, int32_t, int32_t) override
    {
        // Counted before the empty check, so a question nobody scripted still shows up in the
        // count.
        ++asked;
        if (answers.empty())
            return 2;
        const int32_t a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    std::vector<int32_t> answers;
    int asked = 0;
};

class SearchDialog : public ::testing::Test
{
protected:
    SearchDialog()
    {
        engine.SetDeviceSize(400, 300, 400.0f);
        engine.SetWindow(-200, -150, 200, 150);
        // The first text holds two matches that differ in case, the second one exact match, the
        // third none.
        for (const char* t : {"xAbyab", "ab", "none"})
        {
            texts.push_back(new CBddText(0, 0, 0, 3, 0, CListAsso(), 1, 1, 0, 0, 1, 1, t, "", 400, 0));
            drawing.AddEntity(texts.back());
        }
        ResetModeFlags();
        // Set beforehand, so the later check that 104 is clear proves that closing cleared it.
        SetModeFlag(104);
    }
    // The singleton outlives the fixture, so its window must close before the members it was given
    // pointers to are destroyed.
    ~SearchDialog() override { CREMPTXT::Instance().Close(); }
    QDialog* Open()
    {
        CREMPTXT::Instance().Create(232, &engine, &drawing, &view);
        return CREMPTXT::Instance().Window();
    }

    QApplication& application = WidgetApplication();
    QWidget widget;
    CEG engine;
    CSuperBase drawing;
    CInputView view{&engine, &drawing, &widget, 400, 300};
    std::vector<CBddText*> texts;
    Answers answers;
};
} // namespace

TEST_F(SearchDialog, AsksFromTheStartResumesAndKeepsItsTexts)
{
    QDialog* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &widget);
    Control<QLineEdit>(window, "1149")->setText("ab");
    Control<QLineEdit>(window, "1150")->setText("Q");
    // Yes to the first, Cancel at the second.
    answers.answers = {1, 2};
    Click(window, "1");
    // One Yes replaces both matches of the text, "Ab" included, since match case is still off.
    EXPECT_EQ(texts[0]->GetText(), "xQyQ");
    EXPECT_EQ(texts[1]->GetText(), "ab");
    EXPECT_EQ(CREMPTXT::Instance().search.resumeKey, 2);
    // 1146 asks about the same text again.
    answers.answers = {7};
    Click(window, "1146");
    // Two questions before plus this one; "none" holds no match, so No leads to no fourth.
    EXPECT_EQ(answers.asked, 3);
    EXPECT_EQ(texts[1]->GetText(), "ab");
    // Replace all from there, with match case.
    Control<QCheckBox>(window, "1151")->click();
    Click(window, "1147");
    EXPECT_EQ(texts[1]->GetText(), "Q");
    EXPECT_EQ(answers.asked, 3);

    // An empty replacement does nothing.
    Control<QLineEdit>(window, "1150")->clear();
    // Gives the replacement a match to find, so an unchanged text can only come from the empty
    // field.
    texts[2]->SetText("ab");
    Click(window, "1147");
    EXPECT_EQ(texts[2]->GetText(), "ab");

    // Cancel closes and clears the flag; opening again shows the texts, match case cleared.
    Control<QLineEdit>(window, "1150")->setText("R");
    // No answer is left, so this search is cancelled at its first question.
    Click(window, "1");
    Click(CREMPTXT::Instance().Window(), "2");
    EXPECT_EQ(CREMPTXT::Instance().Window(), nullptr);
    EXPECT_TRUE(IsModeFlagClear(104));
    window = Open();
    EXPECT_EQ(EditText(window, "1149"), "ab");
    EXPECT_EQ(EditText(window, "1150"), "R");
    EXPECT_FALSE(Control<QCheckBox>(window, "1151")->isChecked());
    // Back at the first text, where the earlier cancel had left 2.
    EXPECT_EQ(CREMPTXT::Instance().search.resumeKey, 1);
}

// The question order dialog driven through its list and buttons.
#include <DialogWidgets/QuestionOrderDialog.h>

#include "DialogTestSupport.h"

#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Services/MessageBox.h>

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{
// The pointer returned lets the test read the number after the dialog has run; the question itself
// is handed to the base.
CBddTextCartouche* AddQuestion(CSuperBase& base, const std::string& text, int32_t number)
{
    auto* question =
        new CBddTextCartouche(0, 0, 0, 3, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, text, "", 400, 0);
    question->SetQuestionLink(number);
    base.AddEntity(question);
    return question;
}

std::vector<std::string> Lines(QWidget* dialog)
{
    std::vector<std::string> lines;
    auto* list = Control<QListWidget>(dialog, "1399");
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return lines;
}
} // namespace

TEST(CDlgOrdreQuestions, MovesQuestionsAndNumbersThemOnlyOnOk)
{
    WidgetApplication();
    CSuperBase base;
    CBddTextCartouche* a = AddQuestion(base, "A", 0);
    CBddTextCartouche* b = AddQuestion(base, "B", 1);
    CBddTextCartouche* c = AddQuestion(base, "C", 2);
    // Cancel goes first: it must leave the numbers at 0, 1, 2, so the OK round starts from the
    // same order.
    for (bool confirm : {false, true})
    {
        std::vector<std::string> before, after;
        bool upAtTop = true, downAtBottom = true;
        WhenModal([&](QWidget* top) {
            before = Lines(top);
            // The dialog opens with the first line selected, so there is nowhere to move up to.
            upAtTop = Control<QPushButton>(top, "1343")->isEnabled();
            Click(top, "1344"); // A below B
            // The selection follows the moved line; otherwise this second click would move B and
            // not A.
            Click(top, "1344"); // A below C
            // A is now the last line, so the button for moving down must be disabled.
            downAtBottom = Control<QPushButton>(top, "1344")->isEnabled();
            after = Lines(top);
            Click(top, confirm ? "1" : "2");
        });
        CDlgOrdreQuestions dialog(nullptr, &base);
        // The questions are collected before the dialog opens, as its list is filled from them.
        ASSERT_EQ(dialog.CollectQuestions(), 3);
        EXPECT_EQ(dialog.DoModal(), confirm ? IDOK : IDCANCEL);
        EXPECT_EQ(before, (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(after, (std::vector<std::string>{"B", "C", "A"}));
        EXPECT_FALSE(upAtTop);
        EXPECT_FALSE(downAtBottom);
        // The new numbers are the places in the list, counted from 0: B, C, A gives B 0, C 1 and A
        // 2.
        EXPECT_EQ(a->GetQuestionLink(), confirm ? 2 : 0);
        EXPECT_EQ(b->GetQuestionLink(), confirm ? 0 : 1);
        EXPECT_EQ(c->GetQuestionLink(), confirm ? 1 : 2);
    }
}

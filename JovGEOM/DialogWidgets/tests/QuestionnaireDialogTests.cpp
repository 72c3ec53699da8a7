// The questionnaire dialog driven through its answer fields, keys and scroll bar.
#include <DialogWidgets/QuestionnaireDialog.h>
#include <DialogWidgets/QtValuePromptProvider.h>

#include "DialogTestSupport.h"

#include <Compound/CBddQuestionnaire.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Questions are numbered from 1 here, so Make(3) gives Q1 to Q3 with the answers A1 to A3.
std::unique_ptr<CBddQuestionnaire> Make(int32_t n)
{
    auto q = std::make_unique<CBddQuestionnaire>();
    q->SetCount(n);
    for (int32_t p = 1; p <= n; ++p)
    {
        q->SetQuestion(p, "Q" + std::to_string(p), -1);
        q->SetAnswer(p, "A" + std::to_string(p));
    }
    return q;
}

std::string Label(QWidget* top, const char* id) { return Control<QLabel>(top, id)->text().toStdString(); }
} // namespace

TEST(CQuest, TypedAnswersAreStoredAndReadBackAfterTheRun)
{
    WidgetApplication();
    for (bool confirm : {false, true})
    {
        auto q = Make(3);
        q->SetAnswerLocked(2, 1);
        bool lockedEnabled = true, fourthVisible = true, scrollEnabled = true;
        WhenModal([&](QWidget* top) {
            // Field 1515 is the second answer, the locked one. With three questions the fourth row
            // is hidden and there is nothing to scroll.
            lockedEnabled = Control<QLineEdit>(top, "1515")->isEnabled();
            fourthVisible = Control<QLineEdit>(top, "1121")->isVisible();
            scrollEnabled = Control<QScrollBar>(top, "1088")->isEnabled();
            // Sent as real keystrokes, because replacing the selected text and storing while
            // typing are what is tested; setText would do neither.
            QTest::keyClicks(Control<QLineEdit>(top, "1118"), "new");
            Click(top, confirm ? "1" : "2");
        });
        CQuest dialog(nullptr, *q);
        EXPECT_EQ(confirm ? IDOK : IDCANCEL, dialog.DoModal());
        EXPECT_FALSE(lockedEnabled);
        EXPECT_FALSE(fourthVisible);
        EXPECT_FALSE(scrollEnabled);
        // Typed over the selected answer; stored while typing, OK or not.
        EXPECT_EQ("new", dialog.GetAnswerAt(0));
        EXPECT_EQ("A2", q->GetAnswer(2));
    }
}

TEST(CQuest, EnterInTheLastRowScrollsOneQuestion)
{
    WidgetApplication();
    // More questions than rows, so the list has to scroll.
    auto q = Make(20);
    std::string firstBefore, firstAfter, lastAfter;
    int scroll = -1;
    WhenModal([&](QWidget* top) {
        firstBefore = Label(top, "1113");
        auto* last = Control<QLineEdit>(top, "1126");
        last->setFocus();
        // In the last row Enter brings in the next question and does not close the dialog, which
        // is still there for the labels to be read.
        QTest::keyClick(last, Qt::Key_Return);
        firstAfter = Label(top, "1113");
        lastAfter = Label(top, "1125");
        scroll = Control<QScrollBar>(top, "1088")->value();
        Click(top, "2");
    });
    CQuest dialog(nullptr, *q);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ("Q1", firstBefore);
    EXPECT_EQ("Q2", firstAfter);
    // Seven rows are shown, so one step takes the view from Q1 to Q7 on to Q2 to Q8.
    EXPECT_EQ("Q8", lastAfter);
    EXPECT_EQ(1, scroll);
}

TEST(CQuest, RefusesToOpenWithoutAQuestionnaire)
{
    WidgetApplication();
    TestSupport::MessageRecorder messages{IDOK};
    CSuperBase base;
    // The base is not empty, but its only entity is a segment and no questionnaire.
    base.AddEntity(new CBddSeg);
    CQuest dialog(nullptr, &base);
    // No WhenModal is needed: the dialog gives its message and returns Cancel without opening.
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(std::vector<std::string>{"Pas de Questionnaire!"}, messages.Texts());
}

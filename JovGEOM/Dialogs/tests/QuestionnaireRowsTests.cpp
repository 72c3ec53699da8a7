// The questionnaire's answer grid: order numbers, scrolling, focus moves, read-only answers.
#include <Dialogs/QuestionnaireRows.h>

#include <Compound/CBddQuestionnaire.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A questionnaire of n questions "Qp" answered "Ap" with the given order numbers (-1 for all when empty).
CBddQuestionnaire* Make(int32_t n, const std::vector<int32_t>& order = {})
{
    // The caller takes ownership: the tests hold the result in a unique_ptr or hand it to a
    // drawing. Positions in the questionnaire count from 1 and the order vector from 0, hence
    // order[p - 1].
    auto* q = new CBddQuestionnaire;
    q->SetCount(n);
    for (int32_t p = 1; p <= n; ++p)
    {
        q->SetQuestion(p, "Q" + std::to_string(p), order.empty() ? -1 : order[p - 1]);
        q->SetAnswer(p, "A" + std::to_string(p));
    }
    return q;
}
} // namespace

TEST(QuestionnaireRows, OrderNumbersPlaceTheQuestions)
{
    // With -1 everywhere no order number claims an index, so the display follows the positions.
    std::unique_ptr<CBddQuestionnaire> stored(Make(3));
    QuestionnaireRows plain(stored.get());
    EXPECT_EQ("Q1", plain.GetQuestionAt(0));
    EXPECT_EQ("Q3", plain.GetQuestionAt(2));

    // Each number is the display index of its position: position 1 goes to index 2, position 2 to
    // index 0 and position 3 to index 1. Read from the top, the grid shows Q2, Q3, Q1.
    std::unique_ptr<CBddQuestionnaire> ordered(Make(3, {2, 0, 1}));
    QuestionnaireRows rows(ordered.get());
    EXPECT_EQ("Q2", rows.RowAt(0).question);
    EXPECT_EQ("Q3", rows.RowAt(1).question);
    EXPECT_EQ("A1", rows.RowAt(2).answer);
    EXPECT_FALSE(rows.RowAt(3).visible);
    // Writing through a display index keeps the order number of its position.
    EXPECT_TRUE(rows.SetQuestionAt(0, "new"));
    // Index 0 belongs to position 2, so the new text lands there, and its order number 0 must
    // survive the write.
    EXPECT_EQ("new", ordered->GetQuestion(2));
    EXPECT_EQ(0, ordered->GetLinkedTextId(2));
    // An index no order number claims falls on index + 1.
    std::unique_ptr<CBddQuestionnaire> gap(Make(3, {5, 0, 7}));
    // None of 5, 0 and 7 claims index 2, so the position is 2 + 1 = 3.
    EXPECT_EQ(3, QuestionnaireRows(gap.get()).FindPosition(2));
}

TEST(QuestionnaireRows, ScrollRequestsStayInRange)
{
    struct Case
    {
        int32_t count, from, code, thumb, expected;
    };
    using R = QuestionnaireRows;
    // Seven rows are in view, so the furthest scroll is the count less 7, and never below 0: 13
    // for 20 questions, 1 for 8, 0 for 7 or none. Top and Bottom move by one line here, from 5 to
    // 4 or 6. EndScroll gives -1 instead of a position, and the unknown code 42 gives the current
    // one.
    const Case cases[] = {
        {20, 0, R::LineUp, 0, 0},     {20, 3, R::PageUp, 0, 0},
        {20, 10, R::PageDown, 0, 13}, {20, 5, R::LineDown, 0, 6},
        {20, 5, R::Top, 0, 4},        {20, 5, R::Bottom, 0, 6},
        {20, 5, R::ThumbTrack, 9, 9}, {20, 5, R::ThumbPosition, 99, 13},
        {20, 5, R::EndScroll, 0, -1}, {20, 5, 42, 0, 5},
        {8, 0, R::PageDown, 0, 1},    {7, 0, R::LineDown, 0, 0},
        {0, 0, R::LineDown, 0, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CBddQuestionnaire> q(Make(c.count));
        QuestionnaireRows rows(q.get());
        rows.SetScroll(c.from);
        EXPECT_EQ(c.expected, rows.ScrollTarget(c.code, c.thumb)) << c.count << " " << c.from << " " << c.code;
    }
    std::unique_ptr<CBddQuestionnaire> q(Make(20));
    QuestionnaireRows rows(q.get());
    EXPECT_FALSE(rows.SetScroll(rows.ScrollTarget(R::LineUp, 0))); // nothing to redraw at the top
    EXPECT_TRUE(rows.SetScroll(3));
    EXPECT_EQ("Q4", rows.RowAt(0).question);
}

TEST(QuestionnaireRows, FocusMovesScrollAtTheEdges)
{
    std::unique_ptr<CBddQuestionnaire> q(Make(20));
    QuestionnaireRows rows(q.get());
    // Inside the grid the focus simply moves on. On the last row it stays on row 6 and the list
    // scrolls by one instead, until the scroll reaches its end at 13.
    EXPECT_EQ(1, rows.NextRow(0));
    EXPECT_EQ(6, rows.NextRow(6));
    EXPECT_EQ(1, rows.GetScroll());
    rows.SetScroll(13);
    EXPECT_EQ(6, rows.NextRow(6));
    EXPECT_EQ(13, rows.GetScroll());
    // The same happens upwards: the focus stays on row 0 and the scroll goes back from 13 to 12.
    EXPECT_EQ(0, rows.PreviousRow(0));
    EXPECT_EQ(12, rows.GetScroll());

    std::unique_ptr<CBddQuestionnaire> small(Make(7));
    QuestionnaireRows seven(small.get());
    EXPECT_FALSE(seven.Scrolls());
    EXPECT_EQ(6, seven.NextRow(6));
    EXPECT_EQ(0, seven.GetScroll());
    EXPECT_TRUE(seven.RowAt(6).visible);
}

TEST(QuestionnaireRows, StoringRowsRefusesReadOnlyAnswersAndRowsPastTheEnd)
{
    std::unique_ptr<CBddQuestionnaire> q(Make(3));
    // The lock is set by position, counted from 1, so it is display row 1 that becomes read-only.
    q->SetAnswerLocked(2, 1);
    QuestionnaireRows rows(q.get());
    EXPECT_FALSE(rows.RowAt(1).enabled);
    EXPECT_TRUE(rows.RowAt(0).enabled);
    rows.StoreRow(0, "Q1", "typed");
    rows.StoreRow(1, "Q2", "over");
    // The grid has a row 5 but the questionnaire has only three questions; the write is dropped
    // and must not make the questionnaire longer.
    rows.StoreRow(5, "Q6", "past");
    EXPECT_EQ("typed", q->GetAnswer(1));
    EXPECT_EQ("A2", q->GetAnswer(2));
    EXPECT_EQ(3, q->GetCount());
    EXPECT_FALSE(rows.SetAnswerAt(3, "x"));
    EXPECT_FALSE(rows.SetAnswerAt(-1, "x"));

    std::unique_ptr<CBddQuestionnaire> none(Make(0));
    QuestionnaireRows empty(none.get());
    for (int32_t r = 0; r < QuestionnaireRows::kRows; ++r)
        EXPECT_FALSE(empty.RowAt(r).visible);
}

TEST(QuestionnaireRows, FindsTheFirstQuestionnaireWithAssociationsAndErasesEmptyOnes)
{
    TestSupport::MessageRecorder messages{IDOK};
    CSuperBase base;
    auto* empty = Make(1);
    base.AddEntity(empty);
    auto* target = new CBddSeg;
    base.AddEntity(target);
    // The target segment gives this questionnaire its association. The next one has it too, so the
    // search must return the first in the drawing's order. The one added earlier has none, so it
    // is erased with a message on the way.
    auto* used = new CBddQuestionnaire(0, 0, 0, 0, 0, 1, target, 0, 1, 0);
    base.AddEntity(used);
    base.AddEntity(new CBddQuestionnaire(0, 0, 0, 0, 0, 1, target, 0, 1, 0));
    EXPECT_EQ(used, QuestionnaireRows::FindQuestionnaire(&base));
    EXPECT_TRUE(empty->IsErased());
    EXPECT_EQ(std::vector<std::string>{"Pb Questionnaire!"}, messages.Texts());

    messages.boxes.clear();
    // With no questionnaire at all the result is null and the message is a different one.
    CSuperBase bare;
    bare.AddEntity(new CBddSeg);
    EXPECT_EQ(nullptr, QuestionnaireRows::FindQuestionnaire(&bare));
    EXPECT_EQ(std::vector<std::string>{"Pas de Questionnaire!"}, messages.Texts());
}

// The order of a drawing's questions: title-block texts numbered by their link numbers.
#include <Dialogs/QuestionOrder.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CAsso.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The recorder answers message boxes with IDOK and keeps their texts, so a test can check which
// refusal was shown without a dialog opening.
class Questions : public ::testing::Test
{
protected:
    CBddTextCartouche* Question(const std::string& text, int32_t number)
    {
        auto* question =
            new CBddTextCartouche(0, 0, 0, 3, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, text, "", 400, 0);
        // The link number is the question's place counted from 0; the tests use -1 for a question
        // without a place.
        question->SetQuestionLink(number);
        base.AddEntity(question);
        return question;
    }

    CSuperBase base;
    TestSupport::MessageRecorder messages{IDOK};
};

// Comparing with a list of one text also proves that no second message was shown.
std::vector<std::string> Only(int32_t message) { return {LanguageLibrary::GetText(message)}; }
} // namespace

TEST_F(Questions, UnnumberedQuestionsTakeTheFreePlacesAndKeepThemOnApply)
{
    CBddTextCartouche* unnumbered = Question("Width?", -1);
    CBddTextCartouche* second = Question("Height?", 1);
    CBddTextCartouche* first = Question("Depth?", 0);
    // An answer to a questionnaire entry is no question.
    CBddTextCartouche* answer = Question("120", 7);
    // The association is what keeps this text out of the list: four texts are in the drawing,
    // three are counted, and the link number 7 is still there after Apply.
    answer->GetAssoList().Add(AssoKinds::QuestionnaireAnswer, first);

    QuestionOrder order(&base);
    ASSERT_EQ(order.CollectQuestions(), 3);
    EXPECT_EQ(order.ListInOrder(), (std::vector<std::string>{"Depth?", "Height?", "Width?"}));
    // The first entry cannot go up and the last cannot go down; both calls report false and leave
    // the order as it was.
    EXPECT_FALSE(order.MoveUp(0));
    EXPECT_FALSE(order.MoveDown(2));
    ASSERT_TRUE(order.MoveUp(2)); // Width? before Height?
    // Apply writes the places back as link numbers. After the move the order is Depth?, Width?,
    // Height?, so Width? goes from -1 to 1 and Height? from 1 to 2.
    order.Apply();
    EXPECT_EQ(first->GetQuestionLink(), 0);
    EXPECT_EQ(unnumbered->GetQuestionLink(), 1);
    EXPECT_EQ(second->GetQuestionLink(), 2);
    EXPECT_EQ(answer->GetQuestionLink(), 7);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(Questions, AGapInTheNumbersStopsTheList)
{
    Question("Depth?", 0);
    Question("Lid?", 5);
    QuestionOrder order(&base);
    // Both questions are counted, but the list ends at the first place nobody holds: place 0 is
    // Depth?, place 1 is free, so Lid? at 5 is not listed.
    ASSERT_EQ(order.CollectQuestions(), 2);
    EXPECT_EQ(order.ListInOrder(), (std::vector<std::string>{"Depth?"}));
    EXPECT_EQ(messages.Texts(), Only(167));
}

TEST_F(Questions, DrawingsWithoutQuestionsWithATechnicalSheetOrTooManyAreRefused)
{
    QuestionOrder empty(&base);
    EXPECT_EQ(empty.CollectQuestions(), -1);
    EXPECT_EQ(messages.Texts(), Only(172));

    messages.boxes.clear();
    // The loop runs up to and including the limit, which makes one question too many. The numbers
    // follow each other without a gap, so the count alone causes the refusal.
    for (int i = 0; i <= QuestionOrder::kMaxQuestions; ++i)
        Question("Q" + std::to_string(i), i);
    QuestionOrder tooMany(&base);
    EXPECT_EQ(tooMany.CollectQuestions(), -1);
    EXPECT_EQ(tooMany.GetCount(), 0);
    EXPECT_EQ(messages.Texts(), Only(173));

    messages.boxes.clear();
    CSuperBase sheetDrawing;
    sheetDrawing.AddEntity(
        new CBddTextCartouche(0, 0, 0, 3, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, "Q", "", 400, 0));
    // This drawing does hold a question, so the technical sheet is the reason for the refusal, and
    // its result -2 differs from the -1 of the other two cases.
    auto* sheet = new CBddSousDessin();
    sheet->SetTechnicalSheet(1);
    sheetDrawing.AddEntity(sheet);
    QuestionOrder withSheet(&sheetDrawing);
    EXPECT_EQ(withSheet.CollectQuestions(), -2);
    EXPECT_EQ(messages.Texts(), Only(171));
}

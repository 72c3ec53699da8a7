/*
 * Exercises a questionnaire entity at three levels: its numbered slots on their own, its links
 * with texts in a drawing, and its byte record. For the links, a technical sheet supplies the
 * questions. BuildFromSubDrawing turns them into slots and answer texts in the drawing, and
 * SyncLinkedTexts then carries answers between those texts and the slots. A build therefore comes
 * before a sync, unless a test makes the answer texts and their back links by hand. The sheet
 * holds the first association, which shifts the answer texts by one or more positions against the
 * question numbers. The record tests write to and read from memory files.
 */
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddSeg.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>

#include "RecordBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Kind given to the questionnaire's associations, both for the sheet and for targets that the
// tests add by hand.
constexpr uint8_t kMember = 1;

CBddTextCartouche* SheetText(const std::string& text, int32_t link)
{
    // X is ten times the link, so a text's position tells which sheet text it came from: link 102
    // gives x = 1020.
    auto* t = new CBddTextCartouche(10.0f * link, 5, 0, 3, 0, CListAsso(), 2, 12, 0, 0, 0, 0, text, "Sans", 400, 0);
    t->SetQuestionLink(link);
    return t;
}

// A drawing holding a technical sheet of n title-block texts (with a segment between them) and a
// questionnaire whose one association is the sheet.
class Questionnaire : public ::testing::Test
{
protected:
    // The sheet and the questionnaire are the first two entities of the drawing, so counts below
    // start from 2. The sheet must exist before the questionnaire, whose constructor takes it as
    // its first association.
    Questionnaire()
    {
        sheet = new CBddSousDessin(0, 0, 0, 1, 1, "sheet.des", new CSuperBase, 0, CListAsso(), 0, 1, 0);
        sheet->SetTechnicalSheet(1);
        drawing.AddEntity(sheet);
        questionnaire = new CBddQuestionnaire(1, 2, 0, 0, 0, kMember, sheet, 0, 1, 0);
        drawing.AddEntity(questionnaire);
    }
    void AddSheetTexts(int32_t from, int32_t to)
    {
        for (int32_t i = from; i <= to; ++i)
        {
            // The segment before each text keeps entity keys and question numbers apart: three
            // texts come with six entities. Code that took the entity key for the question number
            // would fail.
            sheet->GetBase()->AddEntity(new CBddSeg);
            // The link is 100 + i, which cannot be confused with slot i. The "/v mm" ending gives
            // every question a unit for the sync to append.
            sheet->GetBase()->AddEntity(SheetText("Question " + std::to_string(i) + " /v mm", 100 + i));
        }
    }
    // Association 1 is the sheet, so after a plain build the answer text of question i is at i +
    // 1. The cast gives null for a target of another type, which callers check or rely on not
    // happening.
    CBddTextCartouche* AnswerText(int32_t association)
    {
        return dynamic_cast<CBddTextCartouche*>(questionnaire->GetAssoList().GetTargetAt(association));
    }
    std::vector<CBddTextCartouche*> SheetTexts()
    {
        // Erased texts are collected too, since nothing here filters them. The build test depends
        // on this: it indexes the list by question number after the build has erased the first
        // three.
        std::vector<CBddTextCartouche*> texts;
        for (int32_t k = 1; k <= sheet->GetBase()->GetCount(); ++k)
            if (auto* t = dynamic_cast<CBddTextCartouche*>(sheet->GetBase()->GetEntityAt(k)))
                texts.push_back(t);
        return texts;
    }

    CSuperBase drawing;
    CBddSousDessin* sheet = nullptr;
    CBddQuestionnaire* questionnaire = nullptr;
};

std::vector<uint8_t> WrittenBody(CBdd& e)
{
    CMemFile file;
    // EXPECT is used because ASSERT macros need a function returning void, and this one returns
    // the bytes.
    EXPECT_EQ(e.ReadWriteDes(&file, 1, 0, nullptr), 0);
    const std::vector<uint8_t>& bytes = file.GetBytes();
    // The first five bytes open the record. They are dropped because a read is handed the body
    // alone.
    return std::vector<uint8_t>(bytes.begin() + 5, bytes.end());
}

// A record body: the count, then the triples of questions "Q<i>", answers "A<i>" and links i.
std::vector<uint8_t> CountedBody(int32_t count, int32_t triples)
{
    CMemFile file;
    RecordWriter out(file);
    // X stands before the count and the layer after the triples. A reader that loses its place
    // among the triples would miss the layer of 9, while X shows that the items before them were
    // taken.
    out.WriteTagF32(des99::kTagX, 4.0f);
    // The count is written as given and need not match the number of triples, which lets a test
    // announce 250 questions and supply two.
    out.WriteTagI32(des99::kTagQuestionCount, count);
    for (int32_t i = 1; i <= triples; ++i)
    {
        out.WriteTagText(des99::kTagQuestion, "Q" + std::to_string(i));
        out.WriteTagText(des99::kTagAnswer, "A" + std::to_string(i));
        out.WriteTagI32(des99::kTagLinkedTextId, i);
    }
    out.WriteTagU8(des99::kTagLayer, 9);
    return file.GetBytes();
}
} // namespace

TEST(QuestionnaireEntity, SlotsRunFrom1To200)
{
    CBddQuestionnaire q;
    EXPECT_EQ(q.GetType(), des99::kTypeQuestionnaire);
    // A slot that was not filled gives -1 as its link, the same value as a slot number out of
    // range.
    EXPECT_EQ(q.GetLinkedTextId(1), -1);
    EXPECT_EQ(q.SetCount(200), 1);
    EXPECT_EQ(q.SetQuestion(200, "Last", 7), 1);
    EXPECT_EQ(q.SetAnswer(200, "Yes"), 1);
    EXPECT_EQ(q.SetAnswerLocked(200, 1), 1);
    EXPECT_EQ(q.GetQuestion(200), "Last");
    EXPECT_EQ(q.GetAnswer(200), "Yes");
    EXPECT_EQ(q.GetLinkedTextId(200), 7);
    EXPECT_EQ(q.IsAnswerLocked(200), 1);

    // The first number past the end, the zero of a 1-based range and a negative number. Setters
    // answer 0 for these, and getters give a fixed result instead of reading outside the slots.
    for (int32_t outside : {201, 0, -3})
    {
        SCOPED_TRACE(outside);
        EXPECT_EQ(q.SetQuestion(outside, "x", 1), 0);
        EXPECT_EQ(q.SetAnswer(outside, "x"), 0);
        EXPECT_EQ(q.SetAnswerLocked(outside, 1), 0);
        // The two text getters return a message for a bad number, not an empty string. A caller
        // that passes the result on must check the number first, or the message appears as if it
        // were an answer.
        EXPECT_EQ(q.GetQuestion(outside), "Limite questions dépassée");
        EXPECT_EQ(q.GetAnswer(outside), "Limite reponse dépassée");
        EXPECT_EQ(q.GetLinkedTextId(outside), -1);
        EXPECT_EQ(q.IsAnswerLocked(outside), 0);
    }
    // A refused count leaves the earlier one in force, hence the 200 read back at the end.
    EXPECT_EQ(q.SetCount(201), 0);
    EXPECT_EQ(q.SetCount(-1), 0);
    EXPECT_EQ(q.GetCount(), 200);
}

TEST(QuestionnaireEntity, FormatAnswerFollowsTheMarker)
{
    struct Case
    {
        const char* question;
        const char* answer;
    };
    // Text after the marker is appended as it stands, leading space included: " mm" gives "12 mm"
    // and "cm" gives "12cm". With a second slash, what lies between marker and slash is left out,
    // so "/v 10/ mm" also gives "12 mm". Later slashes belong to the unit, as in " in/ch". A slash
    // before another letter, as in "a/b", is no marker, and a question ending in "/V" has nothing
    // to append.
    const Case cases[] = {
        {"Length /v mm", "12 mm"},
        {"Length /v 10/ mm", "12 mm"},
        {"Length /T/cm", "12cm"},
        {"Client", "12"},
        {"Date a/b", "12"},
        {"Width /V", "12"},
        {"Depth /t default/ in/ch", "12 in/ch"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.question);
        CBddQuestionnaire q;
        q.SetCount(1);
        q.SetQuestion(1, c.question, -1);
        q.SetAnswer(1, "12");
        // The formatted text replaces the answer in the slot, so the result is read back through
        // GetAnswer.
        q.FormatAnswer(1);
        EXPECT_EQ(q.GetAnswer(1), c.answer);
    }
}

TEST_F(Questionnaire, BuildCreatesUpdatesAndKeepsAnswerTexts)
{
    // Three sheet texts: three new empty answer texts in the drawing, the sheet texts untouched.
    AddSheetTexts(1, 3);
    EXPECT_EQ(questionnaire->BuildFromSubDrawing(&drawing), 1);
    EXPECT_EQ(questionnaire->GetCount(), 3);
    // One association for the sheet and one for each of the three answer texts.
    ASSERT_EQ(questionnaire->GetAssoList().GetCount(), 4);
    EXPECT_EQ(questionnaire->GetAssoList().GetTargetAt(1), sheet);
    // The sheet, the questionnaire and three new answer texts. The sheet texts are in the sheet's
    // own base and do not count here.
    EXPECT_EQ(drawing.GetCount(), 5);
    for (int32_t i = 1; i <= 3; ++i)
    {
        SCOPED_TRACE(i);
        CBddTextCartouche* answer = AnswerText(i + 1);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->GetOwner(), &drawing);
        // The sheet text's wording goes to the question slot, and the answer text starts empty.
        // Its question link and position are those of the sheet text.
        EXPECT_EQ(answer->GetText(), "");
        EXPECT_EQ(answer->GetQuestionLink(), 100 + i);
        EXPECT_EQ(answer->GetX(), 10.0f * (100 + i));
        ASSERT_EQ(answer->GetAssoList().GetCount(), 1);
        // This back link marks the text as an answer text of this questionnaire. Later builds and
        // syncs pass over a text without it.
        EXPECT_EQ(answer->GetAssoList().GetKindAt(1), AssoKinds::QuestionnaireAnswer);
        EXPECT_EQ(answer->GetAssoList().GetTargetAt(1), questionnaire);
        EXPECT_EQ(questionnaire->GetQuestion(i), "Question " + std::to_string(i) + " /v mm");
        EXPECT_EQ(questionnaire->GetLinkedTextId(i), 100 + i);
        EXPECT_EQ(SheetTexts()[i - 1]->IsErased(), 0);
        EXPECT_EQ(SheetTexts()[i - 1]->IsHidden(), 0);
        // Answers are put straight into the drawing's texts, as values the next build must not
        // overwrite.
        answer->SetText("answer " + std::to_string(i));
    }

    // Two more: the three answer texts take the sheet texts' look and keep their answers and
    // links, the sheet texts go, two answer texts follow.
    for (CBddTextCartouche* t : SheetTexts())
        t->SetX(t->GetX() + 1.0f);
    // Sheet texts 1 to 3 now meet an existing answer text, while 4 and 5 do not, so one build
    // takes both paths.
    AddSheetTexts(4, 5);
    EXPECT_EQ(questionnaire->BuildFromSubDrawing(&drawing), 1);
    EXPECT_EQ(questionnaire->GetCount(), 5);
    ASSERT_EQ(questionnaire->GetAssoList().GetCount(), 6);
    for (int32_t i = 1; i <= 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(AnswerText(i + 1)->GetText(), "answer " + std::to_string(i));
        // The position was moved by 1 on the sheet after the first build: question 1 goes from
        // 1010 to 1011. The answer beside it is unchanged, so look and content are handled apart.
        EXPECT_EQ(AnswerText(i + 1)->GetX(), 10.0f * (100 + i) + 1.0f);
        EXPECT_EQ(AnswerText(i + 1)->GetAssoList().GetTargetAt(1), questionnaire);
        // The first build left these sheet texts visible. They are erased and hidden once an
        // answer text already stands for them and is updated.
        EXPECT_EQ(SheetTexts()[i - 1]->IsErased(), 1);
        EXPECT_EQ(SheetTexts()[i - 1]->IsHidden(), 1);
    }
    EXPECT_EQ(AnswerText(6)->GetQuestionLink(), 105);
    EXPECT_EQ(questionnaire->GetQuestion(5), "Question 5 /v mm");

    // Down to two: the first two are updated, the third answer text and question 3 stay.
    auto* fewer = new CSuperBase;
    fewer->AddEntity(SheetText("New 1", 201));
    fewer->AddEntity(SheetText("New 2", 202));
    // The old base is deleted here and the pointer in the sheet is replaced on the next line.
    // Nothing may go through the sheet's base between the two.
    delete sheet->GetBase();
    sheet->SetBase(fewer);
    EXPECT_EQ(questionnaire->BuildFromSubDrawing(&drawing), 1);
    // A smaller sheet does not lower the count. Slots 3 to 5 and their texts stay as they were.
    EXPECT_EQ(questionnaire->GetCount(), 5);
    EXPECT_EQ(questionnaire->GetQuestion(2), "New 2");
    EXPECT_EQ(questionnaire->GetQuestion(3), "Question 3 /v mm");
    // An updated text takes the link of its new sheet text: question 2 goes from 102 to 202.
    // Question 3 had no sheet text this time and keeps 103.
    EXPECT_EQ(AnswerText(3)->GetQuestionLink(), 202);
    EXPECT_EQ(AnswerText(4)->GetQuestionLink(), 103);
    // The two entities of the fixture plus five answer texts; the last build added none and
    // removed none.
    EXPECT_EQ(drawing.GetCount(), 7);
}

TEST_F(Questionnaire, BuildWithoutSheetOrSheetTextsChangesNothing)
{
    sheet->SetTechnicalSheet(0);
    AddSheetTexts(1, 2);
    // A sub-drawing not flagged as a technical sheet gives 1 with nothing done, although it holds
    // two texts. A flagged sheet without texts gives 0 below, so the result tells the two apart.
    EXPECT_EQ(questionnaire->BuildFromSubDrawing(&drawing), 1);
    sheet->SetTechnicalSheet(1);
    auto* noTexts = new CSuperBase;
    noTexts->AddEntity(new CBddSeg);
    delete sheet->GetBase();
    sheet->SetBase(noTexts);
    EXPECT_EQ(questionnaire->BuildFromSubDrawing(&drawing), 0);
    EXPECT_EQ(questionnaire->GetCount(), 0);
    EXPECT_EQ(questionnaire->GetAssoList().GetCount(), 1);
    EXPECT_EQ(drawing.GetCount(), 2);
}

// A target that is no answer text of this questionnaire (a segment, a title-block text without
// the back link) is neither copied onto nor counted.
TEST_F(Questionnaire, BuildPassesOverForeignTargets)
{
    auto* segment = new CBddSeg;
    // This text has the right type and even a question link of 7. What it lacks is the association
    // back to the questionnaire.
    auto* stranger = SheetText("someone else's", 7);
    drawing.AddEntity(segment);
    drawing.AddEntity(stranger);
    // The foreign targets take associations 2 and 3 before the build, which pushes the answer
    // texts to 4 and 5.
    questionnaire->GetAssoList().Add(kMember, segment);
    questionnaire->GetAssoList().Add(kMember, stranger);
    AddSheetTexts(1, 2);
    EXPECT_EQ(questionnaire->BuildFromSubDrawing(&drawing), 1);
    EXPECT_EQ(questionnaire->GetCount(), 2);
    // The sheet, two foreign targets and two new answer texts. A second build must find those two
    // again and leave the total at 5.
    ASSERT_EQ(questionnaire->GetAssoList().GetCount(), 5);
    EXPECT_EQ(stranger->GetText(), "someone else's");
    EXPECT_EQ(stranger->GetQuestionLink(), 7);
    AnswerText(4)->SetText("kept");
    EXPECT_EQ(questionnaire->BuildFromSubDrawing(&drawing), 1);
    EXPECT_EQ(questionnaire->GetAssoList().GetCount(), 5);
    EXPECT_EQ(AnswerText(4)->GetText(), "kept");
    EXPECT_EQ(stranger->GetText(), "someone else's");
    // Question numbers are counted over the questionnaire's own texts, so answer 1 comes from
    // association 4.
    EXPECT_EQ(questionnaire->SyncLinkedTexts(1), 1);
    EXPECT_EQ(questionnaire->GetAnswer(1), "kept");
}

TEST_F(Questionnaire, SyncCarriesAnswersBothWays)
{
    AddSheetTexts(1, 3);
    ASSERT_EQ(questionnaire->BuildFromSubDrawing(&drawing), 1);
    for (int32_t i = 1; i <= 3; ++i)
        AnswerText(i + 1)->SetText(std::to_string(i * 10));
    // Argument 1 carries the texts of the drawing into the answer slots, and 0 carries the slots
    // into the texts.
    EXPECT_EQ(questionnaire->SyncLinkedTexts(1), 1);
    EXPECT_EQ(questionnaire->GetAnswer(2), "20");

    EXPECT_EQ(questionnaire->SyncLinkedTexts(0), 1);
    // On the way to the drawing the answer gets the unit of its question: "20" with "Question 2 /v
    // mm" shows as "20 mm".
    EXPECT_EQ(AnswerText(3)->GetText(), "20 mm");

    // The second text lost its back link: the other two take questions 1 and 2.
    AnswerText(3)->GetAssoList().RemoveAll();
    AnswerText(3)->SetText("lost");
    questionnaire->SetAnswer(1, "a");
    questionnaire->SetAnswer(2, "b");
    // Two texts are left for three questions, and the result is 0. Both texts are still written,
    // so 0 does not mean that nothing changed.
    EXPECT_EQ(questionnaire->SyncLinkedTexts(0), 0);
    // Numbering closes up over the lost text. Association 4, which showed answer 3, now takes
    // answer 2.
    EXPECT_EQ(AnswerText(2)->GetText(), "a mm");
    EXPECT_EQ(AnswerText(3)->GetText(), "lost");
    EXPECT_EQ(AnswerText(4)->GetText(), "b mm");
}

// Texts past the 200th keep what they show: no error text reaches the drawing.
TEST_F(Questionnaire, SyncStopsAt200Texts)
{
    std::vector<CBddTextCartouche*> texts;
    for (int32_t i = 1; i <= 202; ++i)
    {
        auto* t = SheetText("shown " + std::to_string(i), i);
        // The back link is set by hand because no build runs here. Without it the sync would pass
        // over all 202 texts.
        t->SetAssoTarget(AssoKinds::QuestionnaireAnswer, questionnaire);
        drawing.AddEntity(t);
        questionnaire->GetAssoList().Add(kMember, t);
        texts.push_back(t);
    }
    questionnaire->SetCount(200);
    questionnaire->SetAnswer(200, "last");
    EXPECT_EQ(questionnaire->SyncLinkedTexts(0), 0);
    // The 200th text is the last with a slot. Its question is empty, so no unit is added.
    EXPECT_EQ(texts[199]->GetText(), "last");
    EXPECT_EQ(texts[200]->GetText(), "shown 201");
    EXPECT_EQ(texts[201]->GetText(), "shown 202");
    // The reading direction stops at the same place: texts 201 and 202 have no slot to go to, and
    // slot 200 keeps its own answer.
    EXPECT_EQ(questionnaire->SyncLinkedTexts(1), 0);
    EXPECT_EQ(questionnaire->GetAnswer(200), "last");
}

TEST_F(Questionnaire, CopyTakesEverythingButTheAnswerLocks)
{
    AddSheetTexts(1, 2);
    // Fills two questions, their links and the association list, so that the copy has something to
    // take in each of them.
    questionnaire->BuildFromSubDrawing(&drawing);
    questionnaire->SetAnswer(2, "two");
    questionnaire->SetAnswerLocked(2, 1);
    questionnaire->SetLayer(4);
    questionnaire->SetLocks(des99::kLockErase);
    CBddQuestionnaire copy;
    copy.CopyFrom(questionnaire);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetQuestion(2), "Question 2 /v mm");
    EXPECT_EQ(copy.GetLinkedTextId(2), 102);
    EXPECT_EQ(copy.GetAnswer(2), "two");
    // Slot 2 was locked in the source, and its answer "two" arrives without the lock. The entity's
    // own locks, checked below, are copied.
    EXPECT_EQ(copy.IsAnswerLocked(2), 0);
    EXPECT_EQ(copy.GetLayer(), 4);
    EXPECT_EQ(copy.GetLocks(), des99::kLockErase);
    EXPECT_EQ(copy.GetAssoList(), questionnaire->GetAssoList());
    EXPECT_EQ(copy.GetX(), 1.0f);
}

// Counts outside 0..200 are not taken and their triples pass as unknown items: the items after
// them are still read.
TEST(QuestionnaireRecord, CountsInAndOutOfRange)
{
    struct Case
    {
        int32_t count;
        int32_t triples;
        int32_t read;
    };
    // 0 and 200 are the limits that are still taken. For 250 and -1 two triples follow all the
    // same, and the expected count is 0.
    const Case cases[] = {{0, 0, 0}, {2, 2, 2}, {200, 200, 200}, {250, 2, 0}, {-1, 2, 0}};
    for (const Case& c : cases)
        for (int32_t mode : {0, 2})
        {
            // Both modes must read alike. The trace names the count and the mode, since ten
            // combinations share the assertions below.
            SCOPED_TRACE(testing::Message() << c.count << " mode " << mode);
            CBddQuestionnaire q;
            PendingAssociations pending;
            ASSERT_EQ(Read(q, CountedBody(c.count, c.triples), pending, mode), 0);
            EXPECT_EQ(q.GetCount(), c.read);
            EXPECT_EQ(q.GetX(), 4.0f);
            EXPECT_EQ(q.GetLayer(), 9);
            if (c.read > 0)
            {
                EXPECT_EQ(q.GetQuestion(c.read), "Q" + std::to_string(c.read));
                EXPECT_EQ(q.GetAnswer(c.read), "A" + std::to_string(c.read));
                EXPECT_EQ(q.GetLinkedTextId(c.read), c.read);
            }
            else
            {
                // Slot 1 is still empty after a refused count, which shows that "Q1" from the
                // record did not land there.
                EXPECT_EQ(q.GetQuestion(1), "");
            }
        }
}

TEST(QuestionnaireRecord, WritesItsItemsAndTheCommonTagsAndReadsThemBack)
{
    CBddQuestionnaire q(1.5f, -2.0f, 90.0f, 10.0f, 0, CListAsso(), 3, LineTypes::Crease, 7);
    q.SetLocks(des99::kLockErase);
    q.SetCount(1);
    q.SetQuestion(1, "Café /v mm", 12);
    q.SetAnswer(1, "5");
    const std::vector<uint8_t> body = WrittenBody(q);
    // The count with its one triple closes the record; a count of 0 would end it with 29 00 00 00 00.
    EXPECT_EQ(ToHex(body),
              "02 00 00 c0 3f 03 00 00 00 c0 04 00 00 b4 42 05 00 00 20 41 96 06 97 03 98 07 99 80 "
              "1d 01 00 00 00 da 0a 00 00 00 43 61 66 e9 20 2f 76 20 6d 6d db 01 00 00 00 35 1e 0c 00 00 00");
    CBddQuestionnaire back;
    PendingAssociations pending;
    ASSERT_EQ(Read(back, body, pending), 0);
    EXPECT_EQ(back.GetLineType(), LineTypes::Crease);
    EXPECT_EQ(back.GetLayer(), 3);
    EXPECT_EQ(back.GetGroup(), 7);
    EXPECT_EQ(back.GetLocks(), des99::kLockErase);
    EXPECT_EQ(back.GetQuestion(1), "Café /v mm");
    EXPECT_EQ(back.GetLinkedTextId(1), 12);
    // Writing the entity read back must give the same bytes, which also covers items that have no
    // getter check here.
    EXPECT_EQ(WrittenBody(back), body);

    CBddQuestionnaire empty;
    const std::vector<uint8_t> emptyBody = WrittenBody(empty);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(emptyBody.end() - 5, emptyBody.end())), "1d 00 00 00 00");
}

// An item inside a triple whose tag is not the expected one is passed over by its width; the
// record stays in step. A cut inside a triple is damage.
TEST(QuestionnaireRecord, StrayItemInsideATripleIsSkipped)
{
    CMemFile file;
    RecordWriter out(file);
    // Two triples are announced, and each has one item replaced by a stray. The strays differ in
    // width, a text and a single byte, so both kinds of skip are covered.
    out.WriteTagI32(des99::kTagQuestionCount, 2);
    out.WriteTagText(des99::kTagQuestion, "Q1");
    out.WriteTagText(des99::kTagTextFont, "stray text"); // in place of the answer
    out.WriteTagI32(des99::kTagLinkedTextId, 5);
    out.WriteTagU8(des99::kTagGroup, 3); // in place of question 2
    out.WriteTagText(des99::kTagAnswer, "A2");
    out.WriteTagI32(des99::kTagLinkedTextId, 6);
    out.WriteTagU8(des99::kTagLayer, 4);
    CBddQuestionnaire q;
    PendingAssociations pending;
    ASSERT_EQ(Read(q, file.GetBytes(), pending), 0);
    EXPECT_EQ(q.GetCount(), 2);
    EXPECT_EQ(q.GetQuestion(1), "Q1");
    // The stray text used up the place of answer 1, which stays empty. The link after it still
    // goes to question 1.
    EXPECT_EQ(q.GetAnswer(1), "");
    EXPECT_EQ(q.GetLinkedTextId(1), 5);
    EXPECT_EQ(q.GetQuestion(2), "");
    EXPECT_EQ(q.GetAnswer(2), "A2");
    EXPECT_EQ(q.GetLinkedTextId(2), 6);
    EXPECT_EQ(q.GetLayer(), 4);

    const std::vector<uint8_t> whole = CountedBody(2, 2);
    // X and the count take 5 bytes each, so a cut at 10 leaves no triple at all. A cut at 15 falls
    // after the tag and length of "Q1", before its text. The last cut removes the two-byte layer
    // item and one byte of the final link.
    for (std::size_t cut : {std::size_t{10}, std::size_t{15}, whole.size() - 3})
    {
        SCOPED_TRACE(cut);
        CBddQuestionnaire c;
        PendingAssociations p;
        CMemFile part(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        // The length passed is that of the whole record while the file holds less, so the reader
        // runs out of bytes inside a triple.
        EXPECT_EQ(c.ReadWriteDes(&part, 0, static_cast<uint32_t>(whole.size()), &p), des99::kResultShortRead);
    }
}

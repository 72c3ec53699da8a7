#pragma once

#include <Database/CBdd.h>

#include <array>
#include <cstdint>
#include <string>

class CBddTextCartouche;

// A questionnaire (type code 4000) of a technical sheet: up to 200 numbered questions, taken from
// the title-block texts of the sheet, with their answers, each shown by one title-block text of
// the drawing (an answer text). Association 1 (kind 1) targets the sheet, the further kind-1
// associations the answer texts, and every answer text links back with one association of kind 5.
// It is never drawn and has no extent. Indexes run from 1 to 200; others are refused.
class CBddQuestionnaire : public CBdd
{
public:
    static constexpr int32_t MaxQuestions = 200;
    // What the getters answer for an index past the last slot.
    static constexpr const char* QuestionLimitText = "Limite questions dépassée";
    static constexpr const char* AnswerLimitText = "Limite reponse dépassée";

    CBddQuestionnaire();
    // The placement values are stored and written but place nothing.
    CBddQuestionnaire(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                      uint8_t layer, LineType lineType, uint8_t group);
    CBddQuestionnaire(float x, float y, float angle, float radius, int32_t hidden, const CAsso& association,
                      uint8_t layer, LineType lineType, uint8_t group);
    CBddQuestionnaire(float x, float y, float angle, float radius, int32_t hidden, uint8_t kind, CBdd* target,
                      uint8_t layer, LineType lineType, uint8_t group);
    ~CBddQuestionnaire() override;

    int32_t GetCount() const { return m_count; }
    // 0 and nothing changed for a count outside 0..200, else 1.
    int32_t SetCount(int32_t n);
    std::string GetQuestion(int32_t i) const;
    std::string GetAnswer(int32_t i) const;
    // -1 for none, or for an index outside 1..200.
    int32_t GetLinkedTextId(int32_t i) const;
    // The setters answer 0 and change nothing for an index outside 1..200, else 1; the count
    // does not change.
    int32_t SetQuestion(int32_t i, const std::string& text, int32_t linkedTextId);
    int32_t SetAnswer(int32_t i, const std::string& text);
    // Kept in memory only: neither written nor copied.
    uint8_t IsAnswerLocked(int32_t i) const;
    int32_t SetAnswerLocked(int32_t i, uint8_t locked);

    // Carries the answers between the answer texts and the questionnaire: fromTexts non-zero
    // takes each answer from its text, zero shapes each answer (FormatAnswer) and writes it
    // into its text. Texts past the 200th are left alone. 1 when the answer texts met are as
    // many as the questions, else 0.
    int32_t SyncLinkedTexts(int32_t fromTexts);
    // Shapes answer i by the marker ("/v", "/V", "/t" or "/T") of question i: the answer followed
    // by what the question holds after the marker, from the next slash on when there is one.
    // A question without a slash, or whose first slash starts no marker, leaves it unchanged.
    void FormatAnswer(int32_t i);
    // Takes the questions from the title-block texts of the technical sheet: the existing answer
    // texts take the look of the sheet texts in order (the sheet texts then erased and hidden),
    // and texts the sheet holds beyond them get new empty answer texts, added to database. 1, or
    // 0 when the sheet holds no title-block text; 1 and nothing changed without a sheet.
    int32_t BuildFromSubDrawing(CSuperBase* database);

    // Everything of other but the number, owner and answer locks. Answers this.
    CBddQuestionnaire* CopyFrom(CBddQuestionnaire* other);

protected:
    // Tag 29 with the count, then per question tags 218 (question), 219 (answer), 30 (link).
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void SetFirstValues(float x, float y, float angle, float radius);
    static bool InRange(int32_t i) { return i >= 1 && i <= MaxQuestions; }
    // The title-block text target is an answer text of this questionnaire: it links back by kind 5.
    CBddTextCartouche* AsAnswerText(CBdd* target);
    int32_t ReadQuestions(RecordReader& in, int32_t count);

    int32_t m_count = 0;
    std::array<std::string, MaxQuestions> m_questions;
    std::array<std::string, MaxQuestions> m_answers;
    std::array<int32_t, MaxQuestions> m_linkedTextIds;
    std::array<uint8_t, MaxQuestions> m_answerLocks{};
};

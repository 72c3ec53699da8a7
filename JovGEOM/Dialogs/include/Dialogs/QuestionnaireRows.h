#pragma once

#include <cstdint>
#include <string>

class CBddQuestionnaire;
class CSuperBase;

// The answer grid of a questionnaire: seven rows (question label, answer field) over the
// questions in display order, scrolled one question at a time. A display index counts from 0;
// its position in the questionnaire is the first position whose order number equals it, else
// index + 1.
class QuestionnaireRows
{
public:
    static constexpr int32_t kRows = 7;
    static constexpr int32_t kScrollBarId = 1088;
    static constexpr int32_t kLabelIds[kRows] = {1113, 1114, 1115, 1116, 1117, 1123, 1125};
    static constexpr int32_t kAnswerIds[kRows] = {1118, 1515, 1120, 1121, 1122, 1124, 1126};

    // Scroll requests, with the numbers of the framework's scroll-bar codes.
    enum ScrollCode : int32_t
    {
        LineUp = 0,
        LineDown = 1,
        PageUp = 2,
        PageDown = 3,
        ThumbPosition = 4,
        ThumbTrack = 5,
        Top = 6,
        Bottom = 7,
        EndScroll = 8
    };

    struct Row
    {
        bool visible = false;
        bool enabled = false;
        std::string question;
        std::string answer;
    };

    // The questionnaire (type 4000, not erased) of lowest key whose association list is not
    // empty. An empty one met first is erased (with notification) and reported ("Pb
    // Questionnaire!"); when none is found, "Pas de Questionnaire!" and null.
    static CBddQuestionnaire* FindQuestionnaire(CSuperBase* database);

    explicit QuestionnaireRows(CBddQuestionnaire* questionnaire) : m_questionnaire(questionnaire) {}

    int32_t GetCount() const;
    int32_t FindPosition(int32_t index) const;
    std::string GetQuestionAt(int32_t index) const;
    std::string GetAnswerAt(int32_t index) const;
    bool IsReadOnlyAt(int32_t index) const;
    // Keep the position's order number. False outside the questions.
    bool SetQuestionAt(int32_t index, const std::string& text);
    // False outside the questions and on a read-only answer (left unchanged).
    bool SetAnswerAt(int32_t index, const std::string& text);

    // The questionnaire takes its answers from its linked texts (on opening) or writes them (OK).
    void TakeAnswersFromTexts();
    void WriteAnswersToTexts();

    bool Scrolls() const { return GetCount() > kRows; }
    int32_t GetScroll() const { return m_scroll; }
    int32_t GetMaxScroll() const;
    // The position a scroll request leads to, in 0 .. GetMaxScroll(); -1 for the end of a scroll.
    int32_t ScrollTarget(int32_t code, int32_t thumb) const;
    // True when the position changed.
    bool SetScroll(int32_t position);

    Row RowAt(int32_t row) const;
    // Stores the row's texts; rows beyond the last question are left alone.
    void StoreRow(int32_t row, const std::string& question, const std::string& answer);

    // The row the focus goes to from row (Enter, Down, Tab) or back (Up, Shift+Tab). From the last
    // (first) row the grid scrolls one question when it can and the focus stays there.
    int32_t NextRow(int32_t row);
    int32_t PreviousRow(int32_t row);

private:
    CBddQuestionnaire* m_questionnaire; // not owned
    int32_t m_scroll = 0;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBddTextCartouche;
class CSuperBase;

// The order of a drawing's questions: the title-block texts that answer no questionnaire entry,
// each placed by its link number (from 0; -1 while it has none). The question order dialog lists
// them in that order, moves them and gives them their new numbers on OK.
class QuestionOrder
{
public:
    static constexpr int32_t kMaxQuestions = 200;

    explicit QuestionOrder(CSuperBase* database) : m_database(database) {}

    // The questions in drawing order: their count (above 0); -2 when the drawing holds a
    // technical sheet (message 171), -1 when it has none (172) or more than 200 (173). On -1 or -2
    // nothing is kept.
    int32_t CollectQuestions();
    // The texts by number 0 .. n-1; an unnumbered question takes the first free place. A place no
    // question can take stops the list there (message 167).
    std::vector<std::string> ListInOrder();
    // The question at line s changes places with the one above (below); false at the top (the
    // bottom) or outside the list.
    bool MoveUp(int32_t line);
    bool MoveDown(int32_t line);
    // Each question takes its number as its link number; the list is emptied.
    void Apply();
    void Clear();

    int32_t GetCount() const { return static_cast<int32_t>(m_questions.size()); }
    const std::vector<int32_t>& GetNumbers() const { return m_numbers; }

private:
    // The index of the question numbered number, or -1.
    int32_t FindByNumber(int32_t number) const;
    int32_t FindUnnumbered() const;
    bool Swap(int32_t first, int32_t second);

    CSuperBase* m_database;
    std::vector<CBddTextCartouche*> m_questions; // not owned
    std::vector<int32_t> m_numbers;
};

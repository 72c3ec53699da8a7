/*
 * Puts the title block texts that act as questions into a new order. CollectQuestions fills two
 * parallel lists, the texts and their numbers; listing and moving work on the numbers, and only
 * Apply writes them back as links and empties the lists. ListInOrder should run before the moves,
 * as it numbers the questions that have none. The lists hold plain pointers, so the entities must
 * outlive the work between collecting and applying.
 */
#include <Dialogs/QuestionOrder.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CAsso.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

namespace
{
constexpr int32_t kTechnicalSheetMessage = 171;
constexpr int32_t kNoQuestionMessage = 172;
constexpr int32_t kTooManyMessage = 173;
constexpr int32_t kGapMessage = 167;
constexpr int32_t kTitleBlockTextType = 35;

void Tell(int32_t message) { AskMessageBox({LanguageLibrary::GetText(message), "Message", MB_OK}); }

bool AnswersAnEntry(CBdd& entity)
{
    CListAsso& associations = entity.GetAssoList();
    for (int32_t k = 1; k <= associations.GetCount(); ++k)
        if (associations.GetKindAt(k) == AssoKinds::QuestionnaireAnswer)
            return true;
    return false;
}
} // namespace

void QuestionOrder::Clear()
{
    m_questions.clear();
    m_numbers.clear();
}

// Returns the number of questions, -1 when there are none or too many, or -2 for a technical
// sheet. Each failure leaves the lists empty and shows its message.
int32_t QuestionOrder::CollectQuestions()
{
    Clear();
    if (m_database != nullptr)
        for (int32_t key = 1; key <= m_database->GetCount(); ++key)
        {
            CBdd* entity = m_database->GetEntityAt(key);
            if (entity == nullptr || entity->IsErased())
                continue;
            // The type is tested before the cast. One technical sheet ends the search even when
            // questions have already been collected.
            if (entity->GetType() == des99::kTypeSubDrawing && static_cast<CBddSousDessin*>(entity)->IsTechnicalSheet())
            {
                Clear();
                Tell(kTechnicalSheetMessage);
                return -2;
            }
            if (entity->GetType() != kTitleBlockTextType || AnswersAnEntry(*entity))
                continue;
            // Tested before adding, so exactly kMaxQuestions are accepted and one more is refused.
            if (GetCount() == kMaxQuestions)
            {
                Clear();
                Tell(kTooManyMessage);
                return -1;
            }
            auto* question = static_cast<CBddTextCartouche*>(entity);
            m_questions.push_back(question);
            m_numbers.push_back(question->GetQuestionLink());
        }
    if (GetCount() > 0)
        return GetCount();
    Clear();
    Tell(kNoQuestionMessage);
    return -1;
}

int32_t QuestionOrder::FindByNumber(int32_t number) const
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if (m_numbers[i] == number)
            return i;
    return -1;
}

// A link of -1 marks a question that has no number yet.
int32_t QuestionOrder::FindUnnumbered() const { return FindByNumber(-1); }

// Each place from 0 takes the question with that number, or else the first unnumbered one, which
// then keeps the place. Numbers 2, -1, 0 list the third, second and first question, and the second
// gets number 1. With 0 and 2 alone nothing fits place 1, so a message is shown and only the first
// text is returned.
std::vector<std::string> QuestionOrder::ListInOrder()
{
    std::vector<std::string> texts;
    for (int32_t p = 0; p < GetCount(); ++p)
    {
        int32_t found = FindByNumber(p);
        if (found < 0)
        {
            found = FindUnnumbered();
            if (found < 0)
            {
                Tell(kGapMessage);
                break;
            }
            m_numbers[found] = p;
        }
        texts.push_back(m_questions[found]->GetText());
    }
    return texts;
}

// Both questions are looked up before either number changes; otherwise the second search could
// find the one just renumbered.
bool QuestionOrder::Swap(int32_t first, int32_t second)
{
    const int32_t a = FindByNumber(first);
    const int32_t b = FindByNumber(second);
    if (a < 0 || b < 0)
        return false;
    m_numbers[a] = second;
    m_numbers[b] = first;
    return true;
}

bool QuestionOrder::MoveUp(int32_t line) { return line > 0 && line < GetCount() && Swap(line, line - 1); }

bool QuestionOrder::MoveDown(int32_t line) { return line >= 0 && line + 1 < GetCount() && Swap(line, line + 1); }

void QuestionOrder::Apply()
{
    for (int32_t i = 0; i < GetCount(); ++i)
        m_questions[i]->SetQuestionLink(m_numbers[i]);
    Clear();
}

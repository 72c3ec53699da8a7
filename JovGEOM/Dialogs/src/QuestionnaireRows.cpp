/*
 * Shows the entries of a questionnaire through a window of kRows rows that scrolls over them. A
 * visible row plus the scroll offset gives an index from 0, which FindPosition turns into the
 * questionnaire's own position from 1. RowAt reads a row and StoreRow writes it back at the
 * current offset, so edited rows must be stored before the offset changes. SetScroll keeps that
 * offset between 0 and GetMaxScroll.
 */
#include <Dialogs/QuestionnaireRows.h>

#include <Compound/CBddQuestionnaire.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Services/MessageBox.h>

#include <algorithm>

namespace
{
constexpr int32_t kQuestionnaireType = 4000;

void Tell(const char* text) { AskMessageBox({text, "", MB_OK}); }
} // namespace

// Returns the first questionnaire that has associations. One without them is marked erased and
// reported, and the search goes on, so looking for a questionnaire can change the database.
CBddQuestionnaire* QuestionnaireRows::FindQuestionnaire(CSuperBase* database)
{
    if (database != nullptr)
        for (int32_t key = 1; key <= database->GetCount(); ++key)
        {
            CBdd* entity = database->GetEntityAt(key);
            if (entity == nullptr || entity->IsErased() || entity->GetType() != kQuestionnaireType)
                continue;
            auto* questionnaire = static_cast<CBddQuestionnaire*>(entity);
            if (questionnaire->GetAssoList().GetCount() > 0)
                return questionnaire;
            questionnaire->SetErased(1, 1);
            Tell("Pb Questionnaire!");
        }
    Tell("Pas de Questionnaire!");
    return nullptr;
}

int32_t QuestionnaireRows::GetCount() const { return m_questionnaire != nullptr ? m_questionnaire->GetCount() : 0; }

// Finds the entry linked to text number index; with linked ids 2, 0, 1, index 0 gives position 2.
// When none is linked to it, the entry at the same place is used, one higher as positions start at
// 1.
int32_t QuestionnaireRows::FindPosition(int32_t index) const
{
    for (int32_t p = 1; p <= GetCount(); ++p)
        if (m_questionnaire->GetLinkedTextId(p) == index)
            return p;
    return index + 1;
}

std::string QuestionnaireRows::GetQuestionAt(int32_t index) const
{
    return m_questionnaire != nullptr ? m_questionnaire->GetQuestion(FindPosition(index)) : std::string();
}

std::string QuestionnaireRows::GetAnswerAt(int32_t index) const
{
    return m_questionnaire != nullptr ? m_questionnaire->GetAnswer(FindPosition(index)) : std::string();
}

bool QuestionnaireRows::IsReadOnlyAt(int32_t index) const
{
    const int32_t p = FindPosition(index);
    // The fallback in FindPosition can lie outside the questionnaire, so the range is tested
    // before the lock is asked for.
    return m_questionnaire != nullptr && p >= 1 && p <= CBddQuestionnaire::MaxQuestions &&
           m_questionnaire->IsAnswerLocked(p) != 0;
}

bool QuestionnaireRows::SetQuestionAt(int32_t index, const std::string& text)
{
    if (index < 0 || index >= GetCount())
        return false;
    const int32_t p = FindPosition(index);
    // The present link is passed back in, so that a new text keeps the entry tied to the same
    // linked text.
    return m_questionnaire->SetQuestion(p, text, m_questionnaire->GetLinkedTextId(p)) != 0;
}

bool QuestionnaireRows::SetAnswerAt(int32_t index, const std::string& text)
{
    if (index < 0 || index >= GetCount() || IsReadOnlyAt(index))
        return false;
    return m_questionnaire->SetAnswer(FindPosition(index), text) != 0;
}

void QuestionnaireRows::TakeAnswersFromTexts()
{
    if (m_questionnaire != nullptr)
        m_questionnaire->SyncLinkedTexts(1);
}

void QuestionnaireRows::WriteAnswersToTexts()
{
    if (m_questionnaire != nullptr)
        m_questionnaire->SyncLinkedTexts(0);
}

int32_t QuestionnaireRows::GetMaxScroll() const { return std::max(0, GetCount() - kRows); }

// Only computes the new offset; SetScroll makes the move. The caller must test for -1, the answer
// to EndScroll, because SetScroll would take it as 0. An unknown code gives the present offset.
int32_t QuestionnaireRows::ScrollTarget(int32_t code, int32_t thumb) const
{
    int32_t p = m_scroll;
    switch (code)
    {
    case LineUp:
    case Top:
        p = m_scroll - 1;
        break;
    case PageUp:
        p = m_scroll - 6;
        break;
    case LineDown:
    case Bottom:
        p = m_scroll + 1;
        break;
    case PageDown:
        p = m_scroll + 6;
        break;
    case ThumbPosition:
    case ThumbTrack:
        p = thumb;
        break;
    case EndScroll:
        return -1;
    default:
        break;
    }
    return std::clamp(p, 0, GetMaxScroll());
}

// Returns true only if the offset differs after clamping, so a step past either end counts as no
// change.
bool QuestionnaireRows::SetScroll(int32_t position)
{
    position = std::clamp(position, 0, GetMaxScroll());
    const bool changed = position != m_scroll;
    m_scroll = position;
    return changed;
}

// A row beyond the window or the last entry comes back as a default Row, without reading the
// questionnaire.
QuestionnaireRows::Row QuestionnaireRows::RowAt(int32_t row) const
{
    Row shown;
    const int32_t index = m_scroll + row;
    if (row < 0 || row >= kRows || index >= GetCount())
        return shown;
    shown.visible = true;
    shown.enabled = !IsReadOnlyAt(index);
    shown.question = GetQuestionAt(index);
    shown.answer = GetAnswerAt(index);
    return shown;
}

void QuestionnaireRows::StoreRow(int32_t row, const std::string& question, const std::string& answer)
{
    const int32_t index = m_scroll + row;
    if (row < 0 || row >= kRows || index >= GetCount())
        return;
    // The two are stored independently: a locked answer is refused, but its question is still
    // written.
    SetQuestionAt(index, question);
    SetAnswerAt(index, answer);
}

// Moves down inside the window first. On the last row the row stays and the entries scroll by one
// beneath it, until SetScroll stops at the end.
int32_t QuestionnaireRows::NextRow(int32_t row)
{
    if (row < kRows - 1)
        return row + 1;
    if (Scrolls())
        SetScroll(m_scroll + 1);
    return kRows - 1;
}

// Mirrors NextRow: on row 0 the row stays and the offset goes back by one, down to 0.
int32_t QuestionnaireRows::PreviousRow(int32_t row)
{
    if (row > 0)
        return row - 1;
    if (Scrolls())
        SetScroll(m_scroll - 1);
    return 0;
}

#include <Compound/CUndoRedo.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Database/CCurrentSelect.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <new>

struct CUndoRedo::State
{
    CSuperBase copy;
    std::string label;
    int32_t labelId = 0;
};

namespace
{
bool Refused(const CSuperBase* database)
{
    return database == nullptr || database->GetCount() > CUndoRedo::MaxEntities;
}
} // namespace

CUndoRedo::CUndoRedo() { Clear(); }

CUndoRedo::~CUndoRedo() { Clear(); }

bool CUndoRedo::SaveState(CSuperBase* database, const std::string& label) { return Save(database, label, 0); }

bool CUndoRedo::SaveState(CSuperBase* database, int32_t stringId)
{
    const std::string text = LanguageLibrary::GetText(stringId);
    const auto lineBreak = text.find('\n');
    return Save(database, lineBreak == std::string::npos ? text : text.substr(lineBreak + 1), stringId);
}

bool CUndoRedo::Save(CSuperBase* database, const std::string& label, int32_t labelId)
{
    if (Refused(database))
        return false;
    // The copy is made before anything is dropped, so that running out of memory on the way
    // leaves the history as it was.
    std::unique_ptr<State> state;
    try
    {
        state = std::make_unique<State>();
        state->copy.CopyFrom(*database);
        state->label = label;
        state->labelId = labelId;
        m_states.reserve(m_states.size() + 1);
    }
    catch (const std::bad_alloc&)
    {
        state.reset();
        ShowMessageBox(LanguageLibrary::GetText(OutOfMemoryText) + "\n\n" + MessageTitle);
        return false;
    }
    m_states.resize(static_cast<std::size_t>(m_current + 1)); // the redo branch goes
    if (GetUndoCount() >= MaxUndoSteps)
        m_states.erase(m_states.begin());
    m_states.push_back(std::move(state));
    m_current = GetStateCount() - 1;
    return true;
}

bool CUndoRedo::Undo(CSuperBase* database, int32_t steps)
{
    if (Refused(database) || steps < 0 || steps >= GetUndoCount())
        return false;
    return MoveTo(database, m_current - (steps + 1));
}

bool CUndoRedo::Redo(CSuperBase* database, int32_t steps)
{
    if (Refused(database) || steps < 0 || steps >= GetRedoCount())
        return false;
    return MoveTo(database, m_current + steps + 1);
}

bool CUndoRedo::MoveTo(CSuperBase* database, int32_t index)
{
    // The selection names entities of the live database, which the copy replaces.
    CurSel.Clear();
    m_current = index;
    database->CopyFrom(m_states[static_cast<std::size_t>(index)]->copy);
    database->First();
    for (int32_t i = 0; i < database->GetCount(); ++i)
    {
        if (CBdd* entity = database->GetCurrent())
            entity->SetMarked(0);
        database->MoveNext();
    }
    return true;
}

void CUndoRedo::Clear()
{
    m_states.clear();
    m_current = -1;
}

int32_t CUndoRedo::GetUndoCount() const { return m_current < 0 ? 0 : m_current; }

int32_t CUndoRedo::GetRedoCount() const { return m_current < 0 ? 0 : GetStateCount() - 1 - m_current; }

void CUndoRedo::GetUndoLabels(std::vector<std::string>& labels) const
{
    for (int32_t i = m_current; i > 0; --i)
        labels.push_back(m_states[static_cast<std::size_t>(i)]->label);
}

void CUndoRedo::GetRedoLabels(std::vector<std::string>& labels) const
{
    if (m_current < 0)
        return;
    for (int32_t i = m_current + 1; i < GetStateCount(); ++i)
        labels.push_back(m_states[static_cast<std::size_t>(i)]->label);
}

CSuperBase* CUndoRedo::GetState(int32_t i) const
{
    return i >= 0 && i < GetStateCount() ? &m_states[static_cast<std::size_t>(i)]->copy : nullptr;
}

std::string CUndoRedo::GetLabel(int32_t i) const
{
    return i >= 0 && i < GetStateCount() ? m_states[static_cast<std::size_t>(i)]->label : std::string();
}

int32_t CUndoRedo::GetLabelId(int32_t i) const
{
    return i >= 0 && i < GetStateCount() ? m_states[static_cast<std::size_t>(i)]->labelId : 0;
}

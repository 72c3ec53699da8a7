/*
 * Keeps whole copies of a drawing database, oldest first, each with a label; a pointer from
 * GetState lasts only until SaveState drops that copy.
 */
#include <Shell/CUndoRedo.h>

#include <Database/CSuperBase.h>
#include <Shell/LanguageLibrary.h>

struct CUndoRedo::State
{
    CSuperBase copy;
    std::string label;
};

CUndoRedo::CUndoRedo() = default;
CUndoRedo::~CUndoRedo() = default;

int32_t CUndoRedo::SaveState(CSuperBase* database, int32_t stringId)
{
    // A drawing above the limit is refused with 0 and earlier states stay.
    if (database == nullptr || database->GetCount() > MaxEntities)
        return 0;
    auto state = std::make_unique<State>();
    state->copy.CopyFrom(*database);
    const std::string text = LanguageLibrary::GetText(stringId);
    const auto lineBreak = text.find('\n');
    // Only what follows the first line break is kept: "Hide lines\nHide" gives "Hide".
    state->label = lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
    if (static_cast<int32_t>(m_states.size()) >= MaxStates)
        m_states.erase(m_states.begin());
    m_states.push_back(std::move(state));
    return 1;
}

CSuperBase* CUndoRedo::GetState(int32_t i) const
{
    return i >= 0 && i < GetStateCount() ? &m_states[static_cast<std::size_t>(i)]->copy : nullptr;
}

std::string CUndoRedo::GetLabel(int32_t i) const
{
    return i >= 0 && i < GetStateCount() ? m_states[static_cast<std::size_t>(i)]->label : std::string();
}

#include <Shell/CUndoRedo.h>

#include <Database/CSuperBase.h>

struct CUndoRedo::State
{
    int32_t label = 0;
    std::unique_ptr<CSuperBase> copy;
};

CUndoRedo::CUndoRedo() = default;
CUndoRedo::~CUndoRedo() = default;

int32_t CUndoRedo::SaveState(CSuperBase* database, int32_t label)
{
    if (database == nullptr || database->GetCount() > MaxEntities)
        return 0;
    auto state = std::make_unique<State>();
    state->label = label;
    state->copy = std::make_unique<CSuperBase>();
    state->copy->CopyFrom(*database);
    m_states.push_back(std::move(state));
    return 1;
}

int32_t CUndoRedo::GetLabel(int32_t index) const
{
    return index >= 0 && index < GetCount() ? m_states[static_cast<std::size_t>(index)]->label : 0;
}

CSuperBase* CUndoRedo::GetState(int32_t index) const
{
    return index >= 0 && index < GetCount() ? m_states[static_cast<std::size_t>(index)]->copy.get() : nullptr;
}

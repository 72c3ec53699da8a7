#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSuperBase;

// The view's undo stack: saved copies of the whole drawing database, each labelled with the text
// of a numbered string after its first line break. Only the saving the drawing tools do is here;
// a tool given no stack saves nothing.
class CUndoRedo
{
public:
    static constexpr int32_t MaxStates = 20;
    // A larger database is not saved: the copy would cost more than the undo is worth.
    static constexpr int32_t MaxEntities = 15000;

    CUndoRedo();
    virtual ~CUndoRedo();
    CUndoRedo(const CUndoRedo&) = delete;
    CUndoRedo& operator=(const CUndoRedo&) = delete;

    // Saves a copy of database labelled by string stringId; the oldest state goes past
    // MaxStates. 1 saved; 0 for a null or too large database.
    virtual int32_t SaveState(CSuperBase* database, int32_t stringId);

    int32_t GetStateCount() const { return static_cast<int32_t>(m_states.size()); }
    // State i (0 the oldest) and its label; null and empty for no such state.
    CSuperBase* GetState(int32_t i) const;
    std::string GetLabel(int32_t i) const;

private:
    struct State;
    std::vector<std::unique_ptr<State>> m_states;
};

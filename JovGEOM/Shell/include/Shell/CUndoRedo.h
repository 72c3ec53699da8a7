#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CSuperBase;

// The view's undo stack: each saved state is a copy of the whole drawing with the number of the
// text that labels it (the view passes the command id).
class CUndoRedo
{
public:
    // Larger drawings are not copied: a copy of them would cost more than the undo is worth.
    static constexpr int32_t MaxEntities = 15000;

    CUndoRedo();
    ~CUndoRedo();
    CUndoRedo(const CUndoRedo&) = delete;
    CUndoRedo& operator=(const CUndoRedo&) = delete;

    // 1 with a copy of database pushed under label; 0 for no database or one of more than
    // MaxEntities entities.
    int32_t SaveState(CSuperBase* database, int32_t label);
    int32_t GetCount() const { return static_cast<int32_t>(m_states.size()); }
    // The label and the copy of state index (0 the oldest); 0 and null out of range.
    int32_t GetLabel(int32_t index) const;
    CSuperBase* GetState(int32_t index) const;

private:
    struct State;
    std::vector<std::unique_ptr<State>> m_states;
};

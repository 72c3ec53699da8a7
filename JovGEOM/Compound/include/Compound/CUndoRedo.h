#pragma once

#include <Framework/CObject.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSuperBase;

// The view's undo history: saved copies of the whole drawing database, each labelled with the
// name of the command that made it. One state, the current one, equals the live database; undo
// and redo copy an older or a newer state back into it. Saving after an undo drops the states
// newer than the current one.
class CUndoRedo : public CObject
{
public:
    // Steps that can be undone at most: the history keeps this many states beside the current one.
    static constexpr int32_t MaxUndoSteps = 20;
    static constexpr int32_t MaxStates = MaxUndoSteps + 1;
    // A larger database is neither saved nor restored into: the copies would cost more than the
    // undo is worth.
    static constexpr int32_t MaxEntities = 15000;
    // Shown, after a blank line, under the out-of-memory text.
    static constexpr const char* MessageTitle = "Undo Redo";
    static constexpr int32_t OutOfMemoryText = 59413;

    CUndoRedo();
    ~CUndoRedo() override;
    CUndoRedo(const CUndoRedo&) = delete;
    CUndoRedo& operator=(const CUndoRedo&) = delete;

    // Saves a copy of database as the new current state; the redo branch is dropped and the
    // oldest state goes past MaxUndoSteps. False, the history unchanged, for a null or too large
    // database and when memory runs out (told in a message box).
    virtual bool SaveState(CSuperBase* database, const std::string& label);
    // The label is the text of string stringId after its first line break (all of it without
    // one; empty when there is no such string).
    virtual bool SaveState(CSuperBase* database, int32_t stringId);
    // Copies the state steps + 1 older (steps + 1 newer) than the current one into database and
    // makes it current; the current selection is emptied and no entity stays marked. False,
    // nothing changed, without that many steps or for a null or too large database.
    virtual bool Undo(CSuperBase* database, int32_t steps);
    virtual bool Redo(CSuperBase* database, int32_t steps);
    virtual void Clear();

    int32_t GetUndoCount() const;
    int32_t GetRedoCount() const;
    // Appended to labels: entry i names the step Undo (database, i) takes back, from the current
    // state towards the oldest; entry i of the redo labels names the state Redo (database, i)
    // restores.
    void GetUndoLabels(std::vector<std::string>& labels) const;
    void GetRedoLabels(std::vector<std::string>& labels) const;

    int32_t GetStateCount() const { return static_cast<int32_t>(m_states.size()); }
    // Index of the current state (0 the oldest); -1 when the history is empty.
    int32_t GetCurrentIndex() const { return m_current; }
    // State i (0 the oldest) and its label; null and empty for no such state.
    CSuperBase* GetState(int32_t i) const;
    std::string GetLabel(int32_t i) const;
    // The number of the string that labels state i; 0 for no such state or a label given as text.
    int32_t GetLabelId(int32_t i) const;

private:
    struct State;
    bool Save(CSuperBase* database, const std::string& label, int32_t labelId);
    bool MoveTo(CSuperBase* database, int32_t index);

    std::vector<std::unique_ptr<State>> m_states;
    int32_t m_current = -1;
};

#pragma once

#include <Jov3D/Command.h>

#include <deque>
#include <functional>
#include <memory>

namespace UNDO
{
// The undo and redo lists of a document; owns every command in them. Catches nothing: a
// command reports failure by returning false.
class CommandHistory
{
public:
    static constexpr int kDefaultLimit = 100;

    explicit CommandHistory(int limit = kDefaultLimit);
    CommandHistory(const CommandHistory&) = delete;
    CommandHistory& operator=(const CommandHistory&) = delete;
    ~CommandHistory();

    // How every new command runs: the redo list is cleared first (even when the command then
    // fails), the command executed, and kept on success or deleted on failure. True when kept.
    bool Run(Command* command);
    // Appends to the undo list; beyond the limit the oldest command is deleted.
    void Push(Command* command);
    void ClearRedo();
    // Deletes both lists.
    void Clear();

    // Takes back the newest command; on success it moves to the redo list, on failure it is
    // deleted. False when nothing was undone.
    bool Undo();
    // Runs the command undone last again (the same object); on success it goes back on the
    // undo list, on failure it is deleted. False when nothing was redone.
    bool Redo();

    bool CanUndo() const { return !_undo.empty(); }
    bool CanRedo() const { return !_redo.empty(); }
    // Oldest first; the newest command is at the back of each list.
    const std::deque<std::unique_ptr<Command>>& GetUndoList() const { return _undo; }
    const std::deque<std::unique_ptr<Command>>& GetRedoList() const { return _redo; }
    const int& GetLimit() const { return _limit; }
    // Told after every command kept, undone or redone (the document's modified flag).
    void SetChangeListener(std::function<void()> listener) { _changed = std::move(listener); }

private:
    void Changed() const
    {
        if (_changed)
            _changed();
    }

    std::deque<std::unique_ptr<Command>> _undo;
    std::deque<std::unique_ptr<Command>> _redo;
    int _limit;
    std::function<void()> _changed;
};
} // namespace UNDO

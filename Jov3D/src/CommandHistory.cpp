/*
 * Keeps the commands that can be undone and redone on two stacks, which own them. Undo and Redo
 * move a command from the back of one stack to the other, and running a new command empties the
 * redo stack.
 */
#include <Jov3D/CommandHistory.h>

namespace UNDO
{
CommandHistory::CommandHistory(int limit) : _limit(limit < 1 ? 1 : limit) {}

CommandHistory::~CommandHistory() { Clear(); }

bool CommandHistory::Run(Command* command)
{
    std::unique_ptr<Command> owned(command);
    ClearRedo();
    if (!owned || !owned->Execute())
        return false;
    Push(owned.release());
    return true;
}

void CommandHistory::Push(Command* command)
{
    std::unique_ptr<Command> owned(command);
    if (!owned)
        return;
    // At the limit the oldest command is destroyed and can no longer be undone.
    while (_undo.size() >= static_cast<std::size_t>(_limit))
        _undo.pop_front();
    _undo.push_back(std::move(owned));
    Changed();
}

void CommandHistory::ClearRedo() { _redo.clear(); }

void CommandHistory::Clear()
{
    _redo.clear();
    _undo.clear();
}

bool CommandHistory::Undo()
{
    if (_undo.empty())
        return false;
    std::unique_ptr<Command> command = std::move(_undo.back());
    _undo.pop_back();
    // A command that fails here is on neither stack any more and is destroyed on return.
    if (!command->Unexecute())
        return false;
    _redo.push_back(std::move(command));
    Changed();
    return true;
}

bool CommandHistory::Redo()
{
    if (_redo.empty())
        return false;
    std::unique_ptr<Command> command = std::move(_redo.back());
    _redo.pop_back();
    if (!command->Execute())
        return false;
    // Push rather than Run, which would clear the commands still waiting for redo.
    Push(command.release());
    return true;
}
} // namespace UNDO

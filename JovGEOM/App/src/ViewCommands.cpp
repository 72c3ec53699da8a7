/*
 * Holds the view's commands by id and runs them with a common frame of prompts, mode flags and
 * undo states. ExecuteCommand looks up a row and runs it at once or through StartViewCommand;
 * RunCommandRow then sets the modes, calls the operation, saves undo by the row's kind and clears
 * up. A depth counter tells a command started inside another one from an outermost command.
 * Separate update handlers fill in a command's enabled and checked state.
 */
#include <App/ViewCommands.h>

#include <App/CJovGEOMView.h>
#include <Compound/CUndoRedo.h>
#include <Database/CSuperBase.h>

#include <Database/ModeFlags.h>
#include <Input/CSAISIE.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>
#include <Services/LanguageLibrary.h>
#include <Services/TraceLog.h>

// A row with an id already in the table replaces the earlier one. The id is read out first because
// the command is moved from in the next statement.
void ViewCommandTable::Add(ViewCommand command)
{
    const int32_t id = command.id;
    m_commands[id] = std::move(command);
}

void ViewCommandTable::AddUpdate(int32_t id, ViewUpdateHandler handler) { m_updates[id] = std::move(handler); }

// The result points into the table, so a later Add for the same id changes what it refers to; null
// means the id is unknown.
const ViewCommand* ViewCommandTable::Find(int32_t id) const
{
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : &found->second;
}

const ViewUpdateHandler* ViewCommandTable::FindUpdate(int32_t id) const
{
    const auto found = m_updates.find(id);
    return found == m_updates.end() ? nullptr : &found->second;
}

std::vector<int32_t> ViewCommandTable::Ids() const
{
    std::vector<int32_t> ids;
    for (const auto& entry : m_commands)
        ids.push_back(entry.first);
    return ids;
}

std::vector<int32_t> ViewCommandTable::UpdateIds() const
{
    std::vector<int32_t> ids;
    for (const auto& entry : m_updates)
        ids.push_back(entry.first);
    return ids;
}

void ReportMissingTool(const std::string& tool)
{
    TraceLog("Outil absent : " + tool);
    AskNumberedMessage(MissingToolText, tool, MB_OK | MB_ICONEXCLAMATION);
}

// Makes a row that reports the tool's name instead of doing work. It answers 0 and has
// ViewUndo::Nothing, so the drawing's undo history gets no state from the row's undo kind.
ViewCommand MissingToolCommand(int32_t id, int32_t mode, bool repost, std::string tool)
{
    ViewCommand command;
    command.id = id;
    command.mode = mode;
    command.repost = repost;
    command.undo = ViewUndo::Nothing;
    command.missingTool = tool;
    command.run = [tool](ViewCommandContext&) {
        ReportMissingTool(tool);
        return 0;
    };
    return command;
}

// True means the id has a row, not that the drawing changed or that the command has finished.
bool CJovGEOMView::ExecuteCommand(int32_t id)
{
    const ViewCommand* found = m_commands.Find(id);
    if (found == nullptr)
        return false;
    if (!found->repost)
    {
        RunCommandRow(id);
        return true;
    }
    // While a tool waits, its loop is asked to stop and the command comes back once it has
    // unwound, as itself.
    StartViewCommand(this, [this, id] { RunCommandRow(id); });
    return true;
}

void CJovGEOMView::RunCommandRow(int32_t id)
{
    // The row is looked up again by id, since a reposted command may run after the table has
    // changed.
    const ViewCommand* found = m_commands.Find(id);
    if (found == nullptr)
        return;
    // A copy: the operation may replace the table's row (a group registered late) or re-enter.
    const ViewCommand command = *found;
    // A tool's prompts replace whatever the panes and the status tip showed before it.
    if (command.mode >= 0 && m_commandDepth == 0)
        ClearPrompts(true);
    if (command.mode >= 0)
        SetModeFlag(command.mode);
    if (command.secondMode >= 0)
        SetModeFlag(command.secondMode);
    if (command.clearBars)
        SetImposedValues(0.0f, 0.0f);
    ViewCommandContext context = MakeContext(id);
    // A row without a label of its own uses its id; row 32965, for example, carries label 32842.
    const int32_t label = command.label != 0 ? command.label : id;
    int32_t changed = 0;
    // The depth is above 0 while the operation runs, so a zoom started during a tool's input
    // leaves that tool's prompts in place.
    ++m_commandDepth;
    if (command.run)
    {
        if (command.undo == ViewUndo::SelectionLoop)
        {
            // Each pass is one pick; the first 0 ends the loop.
            while (command.run(context) != 0)
                changed = 1;
        }
        else
            changed = command.run(context);
    }
    --m_commandDepth;
    switch (command.undo)
    {
    // A Tool operation saves its own states, so here the document is just marked modified.
    case ViewUndo::None:
    case ViewUndo::Tool:
        if (changed)
            SetModified();
        break;
    case ViewUndo::Label:
        if (changed)
        {
            SetModified();
            SaveUndoState(label);
        }
        break;
    case ViewUndo::Always:
        if (changed)
            SetModified();
        SaveUndoState(label);
        break;
    case ViewUndo::SelectionLoop:
        // The selection is saved once, whatever it selected; the drawing is not modified.
        SaveUndoState(label);
        break;
    case ViewUndo::Nothing:
        break;
    }
    // A command run inside another one's input sees that one's work in progress: the outer
    // command's end judges the whole.
    if (m_commandDepth == 0)
        SaveLateUndoState(id, label);
    ClearInputPrompts();
    if (m_commandDepth == 0)
        ClearPrompts(false);
    // The early return leaves both mode flags set.
    if (command.keepMode)
    {
        if (command.endRedraw)
            RedrawNow();
        return;
    }
    if (command.endRedraw)
        EndCommand(command.mode);
    else if (command.mode >= 0)
        ClearModeFlag(command.mode);
    if (command.secondMode >= 0)
        ClearModeFlag(command.secondMode);
}

// Catches a change that the row's undo handling left out: the database is compared with the
// current undo state and, if they differ, a state is saved now. Returns false when there is
// nothing to compare, the drawing exceeds MaxEntities or both are the same.
bool CJovGEOMView::SaveLateUndoState(int32_t id, int32_t label)
{
    CSuperBase* database = GetDatabase();
    const CSuperBase* held = m_undo.GetState(m_undo.GetCurrentIndex());
    if (database == nullptr || held == nullptr || database->GetCount() > CUndoRedo::MaxEntities ||
        database->HoldsSameDrawing(*held))
        return false;
    TraceLog("Command " + std::to_string(id) + " changed the drawing outside its undo step");
    // The id is recorded so that commands needing this late save can be found.
    m_lateSteps.push_back(id);
    SetModified();
    return SaveUndoState(label);
}

bool CJovGEOMView::UpdateCommand(int32_t id, ViewCommandState& state)
{
    const ViewUpdateHandler* handler = m_commands.FindUpdate(id);
    if (handler == nullptr)
        return false;
    ViewCommandContext context = MakeContext(id);
    (*handler)(context, state);
    return true;
}

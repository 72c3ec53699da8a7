#pragma once

#include <App/ViewCommands.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

// How the view's tables write their rows.
namespace ViewRows
{
inline ViewCommand Row(int32_t id, int32_t mode, bool repost, ViewUndo undo, ViewCommand::Operation run,
                       int32_t label = 0)
{
    ViewCommand command;
    command.id = id;
    command.mode = mode;
    command.repost = repost;
    command.undo = undo;
    command.label = label;
    command.run = std::move(run);
    return command;
}

// A row whose command bar fields are cleared first.
inline ViewCommand Bars(ViewCommand command)
{
    command.clearBars = true;
    return command;
}

// A row with a second mode entry (134 for the panels and the dialogs that lock the frame).
inline ViewCommand Second(ViewCommand command, int32_t mode)
{
    command.secondMode = mode;
    return command;
}

// A row run by a tool's own view command (it sets its modes and saves its own undo states): the
// view marks the document modified on a change. A negative answer (an id the tool does not
// know) counts as no change.
using ViewRunner = int32_t (*)(int32_t id, CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo);
inline ViewCommand Delegated(int32_t id, bool repost, bool clearBars, ViewRunner runner)
{
    ViewCommand row = Row(id, -1, repost, ViewUndo::Tool, [runner](ViewCommandContext& c) {
        const int32_t result = runner(c.id, c.window, c.engine, c.database, c.undo);
        return result > 0 ? result : 0;
    });
    row.clearBars = clearBars;
    return row;
}

// A row of a tool on the view, the engine and the database, labelled with its own id.
using EntityTool = int32_t (*)(CWnd* window, CEG* engine, CSuperBase* database);
inline ViewCommand ToolRow(int32_t id, int32_t mode, EntityTool tool)
{
    return Row(id, mode, true, ViewUndo::Label,
               [tool](ViewCommandContext& c) { return tool(c.window, c.engine, c.database); });
}

// A row whose modes stay set (the modeless panel clears them).
inline ViewCommand Kept(ViewCommand command)
{
    command.keepMode = true;
    return command;
}
} // namespace ViewRows

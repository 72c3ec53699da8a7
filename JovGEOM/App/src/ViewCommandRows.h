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

// A row whose modes stay set (the modeless panel clears them).
inline ViewCommand Kept(ViewCommand command)
{
    command.keepMode = true;
    return command;
}
} // namespace ViewRows

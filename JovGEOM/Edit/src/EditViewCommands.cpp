/*
 * Runs one edit command chosen by its numeric id. The table row for that id names the mode flags
 * held for the length of the command, the switch makes the call, and the flags are cleared again
 * before any undo state is saved. The result of the command is handed back unchanged, and 0 also
 * stands for an unknown id.
 */
#include <Edit/EditViewCommands.h>

#include <Database/ModeFlags.h>
#include <Edit/ChangeAttributes.h>
#include <Edit/ChangeDimensionAttributes.h>
#include <Edit/ChangePerforations.h>
#include <Edit/LockEntities.h>
#include <Edit/ModifyEntities.h>
#include <Compound/CUndoRedo.h>

#include <algorithm>
#include <iterator>

namespace
{
constexpr int32_t NoFlag = -1;
}

int32_t RunEditChangeViewCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    const struct
    {
        int32_t id;
        int32_t flags[2];
        // The command records its own undo states.
        bool ownUndo;
    } commands[] = {{32978, {78, 134}, false},     {33066, {79, 134}, false},    {33073, {134, NoFlag}, false},
                    {33267, {145, NoFlag}, false}, {33268, {127, NoFlag}, true}, {33458, {NoFlag, NoFlag}, true}};
    const auto* row = std::find_if(std::begin(commands), std::end(commands),
                                   [commandId](const auto& c) { return c.id == commandId; });
    // An unknown id leaves here before any flag is touched.
    if (row == std::end(commands))
        return 0;
    for (int32_t flag : row->flags)
        if (flag != NoFlag)
            SetModeFlag(flag);
    int32_t result = 0;
    switch (commandId)
    {
    case 32978:
        result = GChangerAttributs(view, engine, database);
        break;
    case 33066:
        result = GAttributFenetre(view, engine, database);
        break;
    case 33073:
        result = ChangerAttributsCote(view, engine, database);
        break;
    case 33267:
        result = GVerrouillerEntites(view, engine);
        break;
    case 33268:
        result = ModifEntites(view, engine, database, undo);
        break;
    // Only 33458 gets here, the others being turned away above; a new table row without its own
    // case would run this command too.
    default:
        result = RunChangePerforationsCommand(view, engine, database, undo);
        break;
    }
    for (int32_t flag : row->flags)
        if (flag != NoFlag)
            ClearModeFlag(flag);
    // A zero result leaves no undo state, and neither do the ownUndo rows, which would otherwise
    // be recorded twice.
    if (result != 0 && !row->ownUndo && undo)
        undo->SaveState(database, commandId);
    return result;
}

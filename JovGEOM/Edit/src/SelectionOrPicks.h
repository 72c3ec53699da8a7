#pragma once

#include <Database/SelectionList.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>

#include <cstdint>

// What the dialog of a change command answered.
enum class ChangeAsked
{
    Cancelled,
    Nothing,
    Something
};

// The run of an edit command that changes the current selection or picked entities. With a
// selection: ask(true) once and, when it asks for something, change(list of the selection); the
// selection is emptied afterwards in every case. Without: ask(false) until it is cancelled, and
// after each answer that asks for something the entities picked one at a time (prompt) are
// changed until a pick is cancelled. Nonzero when a change answered nonzero.
template <class Ask, class Change>
int32_t ChangeSelectionOrPicks(CWnd* view, CEG* engine, int32_t prompt, Ask ask, Change change)
{
    CListe list;
    int32_t result = 0;
    if (CurSel.GetCount() > 0)
    {
        AppendSelectedEntities(CurSel, list);
        if (ask(true) == ChangeAsked::Something)
            result = change(list);
        list.RemoveAll();
        CurSel.Compact();
        CurSel.Clear();
        return result;
    }
    CSelect pick(CSelect::PointPick, 10, 1, -1);
    for (ChangeAsked asked; (asked = ask(false)) != ChangeAsked::Cancelled;)
    {
        if (asked == ChangeAsked::Nothing)
            continue;
        while (SelectListeEntites(view, engine, CSelect::PointPick, &pick, prompt) != 0)
        {
            AppendSelectedEntities(pick, list);
            result |= change(list);
            pick.Clear();
            list.RemoveAll();
        }
    }
    return result;
}

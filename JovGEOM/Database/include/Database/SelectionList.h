#pragma once

#include <Database/CListe.h>
#include <Database/CSelect.h>

#include <cstdint>

// Appends a reference to every entity that selection lists (the current selection or the result
// of a criterion), in its order; entries without an entity are skipped.
template <class Selection>
void AppendSelectedEntities(Selection& selection, CListe& list)
{
    for (int32_t i = 1; i <= selection.GetCount(); ++i)
        if (CBdd* entity = selection.GetAt(i))
            list.AddReference(entity);
}

// Every entity of list drawn at once on view in the draw mode given.
inline void DrawListed(CWnd* view, CEG* engine, CListe& list, int32_t mode)
{
    for (int32_t k = 1; k <= list.GetCount(); ++k)
        DrawOnView(view, list.GetEntityAt(k), engine, mode);
}

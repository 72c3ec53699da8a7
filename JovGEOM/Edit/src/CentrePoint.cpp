/*
 * Averages the reference points of a set of entities and adds a point entity at the result. The
 * command works once on the current selection when it holds entities, and empties it afterwards;
 * otherwise it takes window after window until one selects nothing. Either way the entities are
 * gathered in a list, which MarkCentre highlights, measures and draws back.
 */
#include <Edit/CentrePoint.h>
#include <Database/SelectionList.h>

#include <Database/CBddPoint.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Services/NullArgumentTrace.h>
#include <Services/TraceLog.h>

int32_t ComputeBarycentre(CSuperBase* list, float* x, float* y)
{
    // The null tests come before the count is read. An empty list ends here too, so the division
    // below never meets a count of 0, and x and y stay as they were.
    if (list == nullptr || x == nullptr || y == nullptr || list->GetCount() <= 0)
        return 0;
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (int32_t key = 1; key <= list->GetCount(); ++key)
    {
        const CBdd* entity = list->GetEntityAt(key);
        // Each entity weighs the same, whatever its size: reference points (0, 0), (10, 0) and (2,
        // 6) give (4, 2).
        sumX += entity->GetX();
        sumY += entity->GetY();
    }
    const auto count = static_cast<float>(list->GetCount());
    *x = sumX / count;
    *y = sumY / count;
    return 1;
}

namespace
{
// Highlights the listed entities, marks their centre with a point and draws them back: 1 when
// the point was made.
int32_t MarkCentre(CWnd* view, CEG* engine, CSuperBase* database, CListe& list)
{
    for (int32_t key = 1; key <= list.GetCount(); ++key)
        DrawOnView(view, list.GetEntityAt(key), engine, 2);
    float x = 0.0f;
    float y = 0.0f;
    int32_t made = 0;
    if (ComputeBarycentre(&list, &x, &y) == 1)
    {
        auto* point = new CBddPoint(x, y, 0.0f, 0.0f, 0, CListAsso(), 1, LineTypes::Cut, 0);
        database->AddEntity(point);
        DrawOnView(view, point, engine, 0);
        made = 1;
    }
    for (int32_t key = 1; key <= list.GetCount(); ++key)
        DrawOnView(view, list.GetEntityAt(key), engine, 0);
    return made;
}
} // namespace

int32_t GBarycentre(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (pCWnd == nullptr)
    {
        TraceNullWindow("GBarycentre");
        return 0;
    }
    // These two lines have two blanks after "Dans".
    if (pEG == nullptr)
    {
        TraceNullEngine(" GBarycentre");
        return 0;
    }
    if (pSB == nullptr)
    {
        TraceLog("Dans  GBarycentre pSB est nul ");
        return 0;
    }
    CListe list;
    int32_t result = 0;
    if (CurSel.GetCount() > 0)
    {
        AppendSelectedEntities(CurSel, list);
        result = MarkCentre(pCWnd, pEG, pSB, list);
        CurSel.Compact();
        CurSel.Clear();
        return result;
    }
    CSelect criterion(CSelect::WindowCrossing, 0.1f, 1, -1);
    while (SelectListeEntites(pCWnd, pEG, CSelect::WindowCrossing, &criterion, 41516) != 0)
    {
        // The list is filled by appending, so it must be emptied first; otherwise the entities of
        // earlier windows would pull the next centre.
        list.RemoveAll();
        AppendSelectedEntities(criterion, list);
        if (MarkCentre(pCWnd, pEG, pSB, list) == 1)
            result = 1;
    }
    return result;
}

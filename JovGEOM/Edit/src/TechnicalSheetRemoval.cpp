/*
 * Finds the parts of a technical sheet in a drawing and erases them by flagging entities, without
 * deleting them here. HasTechnicalSheet only looks, and stops at the first live match.
 * RefreshQuestionnaires works in two passes: questionnaires with the entities linked to them, then
 * title block texts and sheet sub-drawings. Both functions walk the database keys from 1 and skip
 * entries already erased.
 */
#include <Edit/TechnicalSheetRemoval.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSelect.h>
#include <Database/CSuperBase.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

namespace
{
constexpr int kRemoveQuestionnaire = 177;
constexpr int32_t kTypeTitleBlockText = 35;
constexpr int32_t kTypeQuestionnaire = 4000;
constexpr int32_t kTypeSubDrawing = 1001;
constexpr int32_t kEraseMode = 3;
} // namespace

bool IsTechnicalSheet(CBdd* e)
{
    // The cast gives null for a null entity as well as for another class, so e is dereferenced
    // only when it is valid.
    auto* sheet = dynamic_cast<CBddSousDessin*>(e);
    return sheet && !e->IsErased() && sheet->IsTechnicalSheet();
}

void EraseShown(CWnd* view, CEG* engine, CBdd* e)
{
    e->SetErased(1);
    e->SetHidden(1);
    DrawOnView(view, e, engine, kEraseMode);
}

bool HasTechnicalSheet(CSuperBase* database)
{
    if (!database)
        return false;
    for (int32_t key = 1; key <= database->GetCount(); ++key)
    {
        CBdd* e = database->GetEntityAt(key);
        if (!e || e->IsErased())
            continue;
        const int32_t type = e->GetType();
        if (type == kTypeQuestionnaire || type == kTypeTitleBlockText ||
            (type == kTypeSubDrawing && IsTechnicalSheet(e)))
            return true;
    }
    return false;
}

int32_t RefreshQuestionnaires(CWnd* view, CEG* engine, CSuperBase* database, int32_t ask)
{
    if (!database)
        return 0;
    bool erased = false, found = false, declined = false;
    for (int32_t key = 1; key <= database->GetCount(); ++key)
    {
        CBdd* q = database->GetEntityAt(key);
        if (!q || q->GetType() != kTypeQuestionnaire || q->IsErased())
            continue;
        found = true;
        if (ask && AskMessageBox({LanguageLibrary::GetText(kRemoveQuestionnaire), "Message",
                                  MB_YESNO | MB_ICONQUESTION}) != IDYES)
        {
            declined = true;
            continue;
        }
        EraseShown(view, engine, q);
        CListAsso links = q->GetAssoList();
        // Linked entities go whatever their type; one already erased through another questionnaire
        // is skipped.
        for (int32_t k = 1; k <= links.GetCount(); ++k)
            if (CBdd* linked = links.GetTargetAt(k); linked && !linked->IsErased())
                EraseShown(view, engine, linked);
        erased = true;
    }
    // One refusal keeps all title block texts and sheet sub-drawings. With two questionnaires, one
    // accepted and one refused, the accepted one is erased, this pass is skipped and the result is
    // 1. With none found, the pass runs without any question.
    if (!(ask && found && declined))
    {
        for (int32_t key = 1; key <= database->GetCount(); ++key)
        {
            CBdd* e = database->GetEntityAt(key);
            if (!e || e->IsErased())
                continue;
            if (e->GetType() == kTypeTitleBlockText || (e->GetType() == kTypeSubDrawing && IsTechnicalSheet(e)))
            {
                EraseShown(view, engine, e);
                erased = true;
            }
        }
    }
    return erased ? 1 : 0;
}

#include <Operations/DeletionCommands.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Edit/EntityPageForms.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Edit/TechnicalSheetRemoval.h>
#include <Services/StringHelpers.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/Associations.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Services/NullArgumentTrace.h>
#include <Services/TraceLog.h>

#include <string>

namespace
{
// The prompt of the profile and hatch picks.
constexpr int32_t PickOnePrompt = 41530;
// The prompt of a pick to delete.
constexpr int32_t DeletePrompt = 41456;
// The prompt of a pick among the texts.
constexpr int32_t PickEntityPrompt = 41455;
// The prompt of a pick to change a line type.
constexpr int32_t LineTypePrompt = 62401;

// Gives kind 0 to the links of kind 2 or 4 of holder that point to target (to any live partner
// when target is null), and stores the list back so that the holder is told.
void CutLinks(CBdd& holder, const CBdd* target)
{
    CListAsso links = holder.GetAssoList();
    for (int32_t k = 1; k <= links.GetCount(); ++k)
    {
        const uint8_t kind = links.GetKindAt(k);
        if (kind != 2 && kind != 4)
            continue;
        CBdd* partner = links.GetTargetAt(k);
        if (target != nullptr ? partner == target : partner != nullptr && partner->IsErased() == 0)
            links.SetKindAt(k, 0);
    }
    holder.SetAssoList(links);
}

// The links of a deleted profile: its live members no longer point to it.
void CutLinksToProfile(CWnd* view, CEG* engine, CBdd& profile, bool redraw)
{
    CListAsso& links = profile.GetAssoList();
    for (int32_t k = 1; k <= links.GetCount(); ++k)
    {
        CBdd* member = links.GetTargetAt(k);
        if (member == nullptr || member->IsErased() != 0)
            continue;
        CutLinks(*member, &profile);
        if (redraw && member->IsHidden() == 0)
            DrawOnView(view, member, engine, 0);
    }
}

// The single pick at (x, y) of the current base: the entities found, or 0 when there is no base.
int32_t PickAt(CSelect& criterion, CWnd* view, CEG* engine, int32_t x, int32_t y, const char* operation)
{
    CSuperBase* base = ResolveCurrentBase(operation);
    if (base == nullptr)
        return 0;
    PickAtDevicePoint(criterion, view, engine, *base, x, y);
    return criterion.GetCount();
}

// Deletes, or brings back when erased, what a pick found; a technical sheet's entity refreshes
// the questionnaires instead.
int32_t DeleteFound(CWnd* view, CEG* engine, CSelect& criterion)
{
    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
    {
        CBdd* e = criterion.GetAt(i);
        if (e == nullptr)
            continue;
        if (GestBddIsInFT(e) == 1)
        {
            RefreshQuestionnaires(view, engine, ResolveCurrentBase("BddSuppr"), 1);
            continue;
        }
        if (e->GetToolFlag() != 0)
            continue;
        e->SetHidden(1);
        DrawOnView(view, e, engine, 3);
        if (e->IsErased() != 0)
        {
            // Brought back: it shows again.
            e->SetErased(0, 1);
            e->SetHidden(0);
        }
        else
        {
            e->SetErased(1, 1);
            GestBddCutAssociations(e, nullptr);
        }
    }
    return 1;
}

// Picks of one type code until the user cancels, with three candidates proposed; each entity
// picked that no tool made goes to act. 1 when at least one was picked.
template <class Act>
int32_t PickEach(CWnd* view, CEG* engine, int32_t type, Act act)
{
    if (view == nullptr || engine == nullptr)
        return 0;
    const int32_t listOption = CurSel.GetListOption();
    CurSel.SetListOption(3);
    int32_t picked = 0;
    for (;;)
    {
        CBdd* e = nullptr;
        int32_t cancelled = 0;
        float x = 0.0f;
        float y = 0.0f;
        const int32_t found = GestBddPickEntity(view, engine, type, PickOnePrompt, &e, &x, &y, nullptr, &cancelled);
        if (cancelled != 0)
            break;
        if (found == 0 || e == nullptr || e->GetToolFlag() != 0)
            continue;
        picked = 1;
        act(*e);
    }
    CurSel.SetListOption(listOption);
    return picked;
}

// Erases a picked entity, or brings it back when erased.
void FlipErased(CWnd* view, CEG* engine, CBdd& e)
{
    e.SetHidden(1);
    DrawOnView(view, &e, engine, 3);
    const bool wasErased = e.IsErased() != 0;
    e.SetErased(wasErased ? 0 : 1, 1);
    if (wasErased)
        e.SetHidden(0);
}

// The walk of GestBddSupprCotes: the view and engine it draws with.
CWnd* DimensionView = nullptr;
CEG* DimensionEngine = nullptr;

void EraseDimension(CBdd& e)
{
    const int32_t type = e.GetType();
    if (type >= des99::kTypeDimRadiusInner && type <= 33 && e.GetToolFlag() == 0 && e.IsHidden() == 0 &&
        e.IsErased() == 0)
    {
        e.SetHidden(1);
        DrawOnView(DimensionView, &e, DimensionEngine, 3);
        e.SetErased(1, 1);
    }
    else if (type == des99::kTypeSubDrawing)
    {
        if (CSuperBase* inner = static_cast<CBddSousDessin&>(e).GetBase())
            VisitEntities(*inner, &EraseDimension);
    }
}

int32_t EraseDimensionStep(CBdd* e)
{
    if (e != nullptr)
        EraseDimension(*e);
    return 1;
}

// "ABC" -> "ABC ?" (a content holding a "?" stays); "?ABC?" -> "ABC".
std::string TitleBlockContent(std::string text) { return text.find('?') == std::string::npos ? text + " ?" : text; }
std::string PlainContent(const std::string& text) { return std::string(strings::Trim(text, "?")); }

// The text made the other kind with the new content; the current selection follows.
void ConvertText(CWnd* view, CEG* engine, CSuperBase& base, CBdd& old, const std::string& content, bool feedback)
{
    const bool selected = old.IsMarked() != 0;
    if (selected)
    {
        CurSel.Toggle(&old, 0);
        CurSel.Compact();
    }
    if (feedback)
        DrawOnView(view, &old, engine, 3);
    CBdd* made = ConvertTextKind(base, old);
    if (made == nullptr)
        return;
    if (auto* text = dynamic_cast<CBddText*>(made))
        text->SetText(content);
    else if (auto* titleBlock = dynamic_cast<CBddTextCartouche*>(made))
        titleBlock->SetText(content);
    if (selected)
    {
        made->SetMarked(0);
        CurSel.Toggle(made, 0);
    }
    if (feedback)
        DrawOnView(view, made, engine, 0);
}
} // namespace

int32_t BddSupprSel(CWnd* pCWnd, CEG* pEG)
{
    if (!TraceFirstMissing("BddSupprSel", pCWnd, pEG))
        return 0;
    CSuperBase* base = ResolveCurrentBase("BddSupprSel");
    bool refreshed = false;
    for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
    {
        CBdd* e = CurSel.GetAt(i);
        // An erased one is deleted already: left as it is.
        if (e == nullptr || e->IsErased() != 0 || e->GetToolFlag() != 0)
            continue;
        if (GestBddIsInFT(e) == 1)
        {
            if (!refreshed)
                RefreshQuestionnaires(pCWnd, pEG, base, 1);
            refreshed = true;
            continue;
        }
        e->SetErased(1, 1, 1);
        e->SetHidden(1);
        CutLinks(*e, nullptr);
    }
    if (base != nullptr)
        base->NotifyEntityErased(nullptr);
    CurSel.Clear();
    return 1;
}

int32_t BddSupprDesigne(CWnd* pCWnd, CEG* pEG)
{
    if (!TraceFirstMissing("BddSuppr", pCWnd, pEG))
        return 0;
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    if (SelectEntite(pCWnd, pEG, &criterion, DeletePrompt) == 0)
        return 0;
    return DeleteFound(pCWnd, pEG, criterion);
}

int32_t BddSuppr(CWnd* pCWnd, CEG* pEG, int32_t x, int32_t y)
{
    if (!TraceFirstMissing("BddSuppr", pCWnd, pEG))
        return 0;
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    if (PickAt(criterion, pCWnd, pEG, x, y, "BddSuppr") <= 0)
        return 0;
    return DeleteFound(pCWnd, pEG, criterion);
}

int32_t GestBddSupprDerniere(CWnd* pCWnd, CEG* pEG, CSuperBase* base)
{
    if (pCWnd == nullptr || pEG == nullptr || base == nullptr || base->GetCount() <= 0)
        return 0;
    int32_t n = base->GetCount();
    CBdd* e = base->GetEntityAt(n);
    while (n > 1 && (e == nullptr || e->IsErased() != 0))
        e = base->GetEntityAt(--n);
    // Everything is erased already: nothing to delete.
    if (e == nullptr || e->IsErased() != 0)
        return 0;
    e->SetHidden(1);
    DrawOnView(pCWnd, e, pEG, 3);
    e->SetErased(1, 1);
    if (e->GetType() == des99::kTypeProfile)
        CutLinksToProfile(pCWnd, pEG, *e, false);
    else
        CutLinks(*e, nullptr);
    return 1;
}

int32_t GestBddSupprProfils(CWnd* pCWnd, CEG* pEG)
{
    return PickEach(pCWnd, pEG, des99::kTypeProfile, [&](CBdd& profile) {
        const bool wasErased = profile.IsErased() != 0;
        FlipErased(pCWnd, pEG, profile);
        if (!wasErased)
            CutLinksToProfile(pCWnd, pEG, profile, true);
    });
}

int32_t GestBddSupprHachures(CWnd* pCWnd, CEG* pEG)
{
    return PickEach(pCWnd, pEG, des99::kTypeHatch, [&](CBdd& hatch) { FlipErased(pCWnd, pEG, hatch); });
}

int32_t GestBddSelectProfil(CWnd* pCWnd, CEG* pEG)
{
    PickEach(pCWnd, pEG, des99::kTypeProfile, [&](CBdd& profile) {
        CListAsso& links = profile.GetAssoList();
        for (int32_t k = 1; k <= links.GetCount(); ++k)
        {
            CBdd* member = links.GetTargetAt(k);
            if (links.GetKindAt(k) != 1 || member == nullptr)
                continue;
            CurSel.Toggle(member, 0);
            if (member->IsHidden() == 0)
                DrawOnView(pCWnd, member, pEG, member->IsMarked() != 0 ? 2 : 0);
        }
        CurSel.Compact();
    });
    return 1;
}

int32_t GestBddSupprCotes(CWnd* pCWnd, CEG* pEG)
{
    DimensionView = pCWnd;
    DimensionEngine = pEG;
    const int32_t result = GestBddParcourtBase(&EraseDimensionStep);
    DimensionView = nullptr;
    DimensionEngine = nullptr;
    return result;
}

int32_t GestBddTexteCartouche(CWnd* pCWnd, CEG* pEG, const uint8_t* toTitleBlock)
{
    if (pCWnd == nullptr || pEG == nullptr || toTitleBlock == nullptr)
        return 0;
    CSuperBase* base = ResolveCurrentBase("GestBddTexteCartouche");
    if (base == nullptr)
        return 0;
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    if (SelectEntite(pCWnd, pEG, &criterion, PickEntityPrompt) == 0)
        return 0;
    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
    {
        CBdd* e = criterion.GetAt(i);
        if (e == nullptr)
            continue;
        if (e->GetType() == des99::kTypeText && *toTitleBlock != 0)
            ConvertText(pCWnd, pEG, *base, *e, TitleBlockContent(static_cast<CBddText*>(e)->GetText()), true);
        else if (e->GetType() == des99::kTypeTitleBlockText && *toTitleBlock == 0)
            ConvertText(pCWnd, pEG, *base, *e, PlainContent(static_cast<CBddTextCartouche*>(e)->GetText()), false);
        else
            DrawOnView(pCWnd, e, pEG, 0);
    }
    return 1;
}

namespace
{
// Gives the live entities of the list the line type, redrawn: 1 when one changed.
template <typename List>
int32_t SetLineTypeOf(CWnd* pCWnd, CEG* pEG, List& list, uint8_t lineType)
{
    CSuperBase* base = BddSupprGetBase();
    int32_t changed = 0;
    for (int32_t i = 1; i <= list.GetCount(); ++i)
    {
        CBdd* e = list.GetAt(i);
        if (e == nullptr || GestBddIsInFT(e) == 1 || e->GetToolFlag() != 0 || e->IsErased() != 0)
            continue;
        e->SetLineType(lineType);
        DrawOnView(pCWnd, e, pEG, 0);
        if (base != nullptr)
            base->NotifyEntityChanged(e);
        changed = 1;
    }
    return changed;
}
} // namespace

int32_t GestBddSetLineTypeAt(CWnd* pCWnd, CEG* pEG, int32_t x, int32_t y, uint8_t lineType)
{
    if (pCWnd == nullptr || pEG == nullptr)
        return 0;
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    if (PickAt(criterion, pCWnd, pEG, x, y, "GestBddSetLineTypeAt") <= 0)
        return 0;
    return SetLineTypeOf(pCWnd, pEG, criterion, lineType);
}

int32_t GestBddSetLineTypeSel(CWnd* pCWnd, CEG* pEG, uint8_t lineType)
{
    if (pCWnd == nullptr || pEG == nullptr)
        return 0;
    const int32_t changed = SetLineTypeOf(pCWnd, pEG, CurSel, lineType);
    CurSel.Clear();
    return changed;
}

int32_t GestBddSetLineTypeDesigne(CWnd* pCWnd, CEG* pEG, uint8_t lineType)
{
    if (pCWnd == nullptr || pEG == nullptr)
        return 0;
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    if (SelectEntite(pCWnd, pEG, &criterion, LineTypePrompt) == 0)
        return 0;
    // A pick on empty paper changes nothing but does not end the tool.
    return SetLineTypeOf(pCWnd, pEG, criterion, lineType) == 1 ? 1 : 2;
}

int32_t BddTest2(CWnd* pCWnd, CEG* pEG, int32_t pickOption)
{
    if (!TraceFirstMissing("BddTest2", pCWnd, pEG))
        return 0;
    return SelectEntite(pCWnd, pEG, nullptr, nullptr, pickOption);
}

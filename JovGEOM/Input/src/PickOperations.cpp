#include <Input/PickOperations.h>

#include <Input/CCurrentSelect.h>
#include <Input/CSelect.h>
#include <Database/CSuperBase.h>
#include <Operations/CurrentBase.h>
#include <Operations/NullArgumentTrace.h>
#include <Shell/TraceLog.h>

int32_t ValidatePick(CSelect& criterion)
{
    if (CurSel.GetAutoValidate())
    {
        if (criterion.GetSelectionMode() == CSelect::PointPick)
            criterion.RenumberList();
        return 1;
    }
    return criterion.ChooseCandidate() != 0 ? 1 : 0;
}

void SelectionPass(CSuperBase& base, CEG* engine, int32_t mode, CSelect& criterion)
{
    base.DrawAll(nullptr, engine, mode, &criterion);
}

int32_t SelectEntite(CWnd* pCWnd, CEG* pEG, CSelect* pCS, int32_t prompt)
{
    if (pCWnd == nullptr)
    {
        TraceNullWindow("SelectEntite");
        return 0;
    }
    if (pEG == nullptr)
    {
        TraceNullEngine("SelectEntite");
        return 0;
    }
    if (pCS == nullptr)
        return 0;
    if (pCS->DoSelect(pCWnd, pEG, prompt) == 0)
    {
        pCS->SetCount(-1);
        TraceLog("Dans SelectEntite DoSelect renvoie FALSE");
        return 0;
    }
    CSuperBase* base = ResolveCurrentBase("SelectEntite");
    if (base == nullptr)
        return 0;
    SelectionPass(*base, pEG, pCS->GetSelectionMode(), *pCS);
    ValidatePick(*pCS);
    if (pCS->GetCount() <= 0)
        return 0;
    for (int32_t i = 1; i <= pCS->GetCount(); ++i)
        DrawOnView(pCWnd, pCS->GetAt(i), pEG, 2);
    return 1;
}

#include <Input/SnapSelections.h>

#include <Input/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Input/CSelect.h>
#include <Database/CSuperBase.h>
#include <Operations/CurrentBase.h>
#include <Operations/NullArgumentTrace.h>
#include <Operations/SingularPoints.h>
#include <Output/CEG.h>
#include <Shell/TraceLog.h>

#include <string>

namespace
{
// The first validated entity of a single pick at the device point on the current base, or null
// (traced for SelMilieu, whose lines tell which step failed).
CBdd* PickAtDevicePoint(const char* operation, bool traceSteps, CWnd* window, CEG* engine, int32_t dx, int32_t dy)
{
    CSuperBase* base = ResolveCurrentBase(operation);
    if (base == nullptr)
        return nullptr;
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    int32_t* buffer = criterion.GetPickBuffer();
    buffer[0] = dx;
    buffer[1] = dy;
    criterion.SetWnd(window);
    criterion.SetEG(engine);
    base->DrawAll(nullptr, engine, CSelect::PointPick, &criterion);
    if (criterion.GetCount() <= 0)
    {
        if (traceSteps)
            TraceLog(std::string("Dans ") + operation + " pas d'entites trouvées");
        return nullptr;
    }
    if (CurSel.GetAutoValidate())
        criterion.RenumberList();
    else if (criterion.ChooseCandidate() == 0)
    {
        if (traceSteps)
            TraceLog(std::string("Dans ") + operation + " validation des entites a échoué");
        return nullptr;
    }
    CBdd* entity = criterion.GetAt(1);
    if (entity == nullptr && traceSteps)
        TraceLog(std::string("Dans ") + operation + " pCbdd est nul ");
    return entity;
}

bool ArgumentsGiven(const char* operation, CWnd* window, CEG* engine)
{
    if (window == nullptr)
    {
        TraceNullWindow(operation);
        return false;
    }
    if (engine == nullptr)
    {
        TraceNullEngine(operation);
        return false;
    }
    return true;
}
} // namespace

int32_t GestBddSelExtr(CWnd* pCWnd, CEG* pEG, int32_t dx, int32_t dy, float* x, float* y)
{
    if (!ArgumentsGiven("GestBddSelExtr", pCWnd, pEG))
        return 0;
    CBdd* entity = PickAtDevicePoint("GestBddSelExtr", false, pCWnd, pEG, dx, dy);
    if (entity == nullptr)
        return 0;
    return GestBddNearestExtremity(entity, pEG->DeviceToWorldX(static_cast<float>(dx)),
                                   pEG->DeviceToWorldY(static_cast<float>(dy)), x, y);
}

int32_t SelMilieu(CWnd* pCWnd, CEG* pEG, int32_t dx, int32_t dy, float* x, float* y)
{
    if (!ArgumentsGiven("SelMilieu", pCWnd, pEG))
        return 0;
    CBdd* entity = PickAtDevicePoint("SelMilieu", true, pCWnd, pEG, dx, dy);
    if (entity == nullptr)
        return 0;
    return GestBddNearestMiddle(entity, pEG->DeviceToWorldX(static_cast<float>(dx)),
                                pEG->DeviceToWorldY(static_cast<float>(dy)), x, y);
}

void InstallSnapSelections()
{
    InputHooks& hooks = GetInputHooks();
    hooks.extremity = [](CInputView* view, CEG* engine, int32_t dx, int32_t dy, float& x, float& y) {
        return GestBddSelExtr(view, engine, dx, dy, &x, &y) == 1;
    };
    hooks.middle = [](CInputView* view, CEG* engine, int32_t dx, int32_t dy, float& x, float& y) {
        return SelMilieu(view, engine, dx, dy, &x, &y) == 1;
    };
}

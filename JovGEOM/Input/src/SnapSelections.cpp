#include <Input/SnapSelections.h>

#include <Input/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Input/CSelect.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Operations/CurrentBase.h>
#include <Operations/NullArgumentTrace.h>
#include <Operations/SingularPoints.h>
#include <Output/CEG.h>
#include <Shell/TraceLog.h>

#include <string>

namespace
{
// The first validated entity of a single pick on the current base, or null (traced for
// SelMilieu, whose lines tell which step failed).
CBdd* PickWith(CSelect& criterion, const char* operation, bool traceSteps, CWnd* window, CEG* engine)
{
    CSuperBase* base = ResolveCurrentBase(operation);
    if (base == nullptr)
        return nullptr;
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

// A single pick at the device point with the current selection's pixel aperture.
CBdd* PickAtDevicePoint(const char* operation, bool traceSteps, CWnd* window, CEG* engine, int32_t dx, int32_t dy)
{
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    int32_t* buffer = criterion.GetPickBuffer();
    buffer[0] = dx;
    buffer[1] = dy;
    return PickWith(criterion, operation, traceSteps, window, engine);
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

int32_t GestBddSelExtr(CWnd* pCWnd, CEG* pEG, float wx, float wy, float* x, float* y)
{
    if (!ArgumentsGiven("GestBddSelExtr", pCWnd, pEG))
        return 0;
    // A world aperture of 10 units, whatever the zoom.
    CSelect criterion(CSelect::PointPick, 10.0f, CurSel.GetListOption(), -1);
    float* coordinates = criterion.GetCoordinates();
    coordinates[0] = wx;
    coordinates[1] = wy;
    CBdd* entity = PickWith(criterion, "GestBddSelExtr", false, pCWnd, pEG);
    if (entity == nullptr)
        return 0;
    switch (entity->GetType())
    {
    case des99::kTypeSegment:
    case des99::kTypePoint:
    case des99::kTypeArc:
    case des99::kTypeBezier:
    case des99::kTypeEllipse:
    case des99::kTypePose:
    case des99::kTypeDieBoardFormat:
    case des99::kTypeSubDrawing:
        return GestBddNearestExtremity(entity, wx, wy, x, y);
    default:
        return 0;
    }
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

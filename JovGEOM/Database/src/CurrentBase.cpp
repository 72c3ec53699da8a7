#include <Database/CurrentBase.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>
#include <Services/TraceLog.h>
#include <Services/ProgramContextReset.h>

#include <cfloat>
#include <cmath>
#include <string>

CSuperBase* DocBase = nullptr;
int32_t bBaseAttache = 0;

namespace
{
[[maybe_unused]] const bool currentBaseReset = RegisterProgramContextReset([] {
    DocBase = nullptr;
    bBaseAttache = 0;
});
} // namespace

namespace
{
// Inside the open interval (-FLT_MAX, FLT_MAX): a bound an entity gave, not the empty box's.
bool IsDrawnBound(float value) { return value > -FLT_MAX && value < FLT_MAX; }
} // namespace

CSuperBase& BuiltInBase()
{
    static CSuperBase base;
    return base;
}

CSuperBase* ResolveCurrentBase(const char* operation)
{
    if (!bBaseAttache)
        return &BuiltInBase();
    if (!DocBase)
        TraceLog(std::string("Echec dans ") + operation + " DocBase est nul");
    return DocBase;
}

int32_t GestBddAttachBase(CSuperBase* pSB)
{
    if (!pSB)
    {
        TraceLog("Impossible d'attacher la base de données à un pointeur pSB NULL");
        return 0;
    }
    if (!bBaseAttache && !DocBase)
    {
        DocBase = pSB;
        bBaseAttache = 1;
        return 1;
    }
    if (bBaseAttache)
        TraceLog("Attachement Bdd impossible : bBaseAttache=TRUE");
    if (DocBase)
        TraceLog("Attachement Bdd impossible : DocBase n'est pas NULL");
    return 0;
}

int32_t GestBddDetachBase()
{
    TraceLog("Detache base");
    int32_t result = 0;
    if (bBaseAttache && DocBase)
    {
        DocBase = nullptr;
        result = 1;
    }
    bBaseAttache = 0;
    return result;
}

CSuperBase* BddSupprGetBase()
{
    CSuperBase* base = ResolveCurrentBase("BddSupprGetBase");
    return base ? base : &BuiltInBase();
}

int32_t BddTermine()
{
    CSuperBase* base = ResolveCurrentBase("BddTermine");
    if (!base)
        return 0;
    base->RemoveAll();
    return 1;
}

int32_t BddLireEntite(CBdd** out, int32_t number)
{
    CSuperBase* base = ResolveCurrentBase("BddLireEntite");
    if (!base || !out)
        return 0;
    *out = base->GetEntityAt(number);
    return 1;
}

int32_t BddEcrireEntite(CBdd* entity)
{
    CSuperBase* base = ResolveCurrentBase("BddEcrireEntite");
    if (!base)
        return 0;
    base->AddEntity(entity);
    return 1;
}

void BddRecadrer(CEG* pEG)
{
    if (!pEG)
    {
        TraceNullEngine("BddRecadrer");
        return;
    }
    CSuperBase* base = ResolveCurrentBase("BddRecadrer");
    if (!base)
        return;
    float box[4];
    base->GetExtents(pEG, box);
    for (const float bound : box)
        if (!IsDrawnBound(bound))
            return;
    const float width = box[2] - box[0];
    const float height = box[3] - box[1];
    // Extents spread over more than the float range give no window either.
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    const float dx = width / 20.0f;
    const float dy = height / 20.0f;
    pEG->SetPreviousWindow(pEG->GetWindowXMin(), pEG->GetWindowYMin(), pEG->GetWindowXMax(), pEG->GetWindowYMax(),
                           pEG->GetWindowMode());
    pEG->SetPreviousWindowValid(1);
    pEG->SetHomeWindowValid(1);
    pEG->SetWindow(box[0] - dx, box[1] - dy, box[2] + dx, box[3] + dy);
    ShowStatusMessage("   (X x Y) " + FixedText(width, 7, 3) + " x " + FixedText(height, 7, 3));
}

int32_t BddDrawAll(CDC* pDC, CEG* pEG, int32_t mode)
{
    if (!pDC && OutputDeviceCode == 0)
    {
        TraceNullDC("BddDrawAll");
        return 0;
    }
    if (!pEG)
    {
        TraceNullEngine("BddDrawAll");
        return 0;
    }
    CSuperBase* base = ResolveCurrentBase("BddDrawAll");
    if (!base)
        return 0;
    return base->DrawAll(pDC, pEG, mode, nullptr);
}

int32_t GestBddDrawProfils(CDC* pDC, CEG* pEG, int32_t mode)
{
    CSuperBase* base = ResolveCurrentBase("GestBddDrawProfils");
    if (!base)
        return 0;
    const int32_t count = base->GetCount();
    if (count < 1)
        return 0;
    const int32_t key = base->GetCurrentKey();
    base->First();
    for (int32_t i = 0; i < count; ++i)
    {
        CBdd* entity = base->GetCurrent();
        // Deleted profiles stay in the list until the drawing is saved; they are not exported.
        if (entity && entity->GetType() == des99::kTypeProfile && !entity->IsErased() && !entity->IsHidden())
            entity->Draw(pDC, pEG, mode, nullptr);
        base->GetAndMoveNext(0);
    }
    base->GoTo(key);
    return 1;
}

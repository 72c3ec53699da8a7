#include <Operations/CurvesToArcs.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Input/CListe.h>
#include <Input/CurveToArcs.h>
#include <Shell/StatusMessage.h>

bool GestBddCurvesToArcs(CSuperBase* database, CSuperBase* curves, CDC* dc, CEG* engine)
{
    if (database == nullptr || curves == nullptr)
        return false;
    const bool draw = dc != nullptr && engine != nullptr;
    // The count on entry: the new arcs go to the end of the database, which may be the list.
    const int32_t count = curves->GetCount();
    bool converted = false;
    ShowStatusProgress(0, count);
    for (int32_t key = 1; key <= count; ++key)
    {
        ShowStatusProgress(key, 0);
        CBdd* curve = curves->GetEntityAt(key);
        if (curve == nullptr || curve->IsErased() ||
            (curve->GetType() != des99::kTypeBezier && curve->GetType() != CBddNurbs::kType))
            continue;
        if (draw)
            curve->Draw(dc, engine, 3, nullptr);
        CListe* pieces = Nurbs2Circles(database, curve);
        if (pieces != nullptr)
        {
            if (draw)
                pieces->DrawAll(dc, engine, 0, nullptr);
            pieces->RemoveAll();
            delete pieces;
            converted = true;
        }
        else if (draw)
        {
            curve->Draw(dc, engine, curve->IsSelected() ? 4 : 0, nullptr);
        }
    }
    ShowStatusProgress(-1, 0);
    return converted;
}

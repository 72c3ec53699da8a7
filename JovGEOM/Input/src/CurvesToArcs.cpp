/*
 * Converts the Bezier and NURBS curves of a list that are not erased, one by one through
 * Nurbs2Circles, while keeping screen and progress display up to date. The answer is true once at
 * least one curve was converted.
 */
#include <Input/CurvesToArcs.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Database/CListe.h>
#include <Input/CurveToArcs.h>
#include <Services/StatusMessage.h>

bool GestBddCurvesToArcs(CSuperBase* database, CSuperBase* curves, CDC* dc, CEG* engine)
{
    if (database == nullptr || curves == nullptr)
        return false;
    const bool draw = dc != nullptr && engine != nullptr;
    const auto isLiveCurve = [](const CBdd* e) {
        return e != nullptr && e->IsErased() == 0 &&
               (e->GetType() == des99::kTypeBezier || e->GetType() == CBddNurbs::kType);
    };
    // The count on entry: the new arcs go to the end of the database, which may be the list.
    const int32_t count = curves->GetCount();
    // Counted in a pass of its own, because the progress display gets its total before the first
    // conversion.
    int32_t live = 0;
    for (int32_t key = 1; key <= count; ++key)
        live += isLiveCurve(curves->GetEntityAt(key)) ? 1 : 0;
    bool converted = false;
    ShowStatusProgress(0, live);
    ShowStatusProgress(1, -1);
    int32_t done = 0;
    for (int32_t key = 1; key <= count; ++key)
    {
        CBdd* curve = curves->GetEntityAt(key);
        if (!isLiveCurve(curve))
            continue;
        // Taken off the screen before Nurbs2Circles hides it; a refused curve is drawn again
        // below.
        if (draw)
            curve->Draw(dc, engine, 3, nullptr);
        CListe* pieces = Nurbs2Circles(database, curve);
        if (pieces != nullptr)
        {
            if (draw)
                pieces->DrawAll(dc, engine, 0, nullptr);
            // The pieces live on in the database, so the list is emptied before it is deleted.
            pieces->RemoveAll();
            delete pieces;
            converted = true;
        }
        else if (draw)
        {
            curve->Draw(dc, engine, curve->IsSelected() ? 4 : 0, nullptr);
        }
        // Refused curves count too, so the display reaches its total.
        ShowStatusProgress(++done, -1);
    }
    ShowStatusProgress(-1, -1);
    return converted;
}

/*
 * Deletes what lies inside a window picked by the user, cutting segments at its sides.
 * SupprFenetre drives each round: it selects, previews the inside parts through CopyInsideWindow,
 * asks for confirmation, then has KeepOutsideWindow replace cut segments by their outside pieces.
 * Both passes go through ForEachEntry and rely on the window code stored with each selection
 * entry. The preview pass really flags the originals as erased, so RestoreSelected must run before
 * anything else uses them.
 */
#include <Edit/WindowClipping.h>

#include "EntityPieces.h"
#include "WindowSelection.h"

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Edit/TechnicalSheetRemoval.h>
#include <Geometry/MathFunctions.h>
#include <Input/CInputView.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/Associations.h>
#include <Services/NullArgumentTrace.h>
#include <Database/ValuePrompts.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
constexpr EntityTypeCode kSegment = 1;
// Serves both as the pick tolerance of the selection and as the length a piece must exceed to be
// kept.
constexpr float kTolerance = 0.1f;
constexpr int32_t kWindowPrompt = 41516;
constexpr int32_t kDeleteQuestion = 41520;

struct Window
{
    double xMin, yMin, xMax, yMax;
};
Window Normalised(const float w[4])
{
    // The corners may come in any order: {8, 1, 2, 5} gives x from 2 to 8 and y from 1 to 5.
    return {std::min(w[0], w[2]), std::min(w[1], w[3]), std::max(w[0], w[2]), std::max(w[1], w[3])};
}

// The part of segment inside the window as signed distances [from, to] along it from its middle,
// clipped against each pair of sides in turn; false when the segment misses the window.
bool InsidePart(const CBdd& segment, const Window& w, double& from, double& to)
{
    // The radius of a segment is half its length, so the whole segment is [-h, h].
    const double h = segment.GetRadius();
    const double mx = segment.GetX();
    const double my = segment.GetY();
    const double c = CosDegF(segment.GetAngle());
    const double s = SinDegF(segment.GetAngle());
    from = -h;
    to = h;
    const auto clip = [&](double m, double d, double lo, double hi) {
        // A segment parallel to this pair of sides never crosses them: it lies between them or
        // misses, and dividing by d would be meaningless.
        if (std::fabs(d) < 1e-12)
            return m >= lo && m <= hi;
        const double t1 = (lo - m) / d;
        const double t2 = (hi - m) / d;
        // A segment pointing backwards swaps t1 and t2, hence the min and max. With m = 0, h = 10
        // and sides at -4 and 3, d = 1 leaves [-4, 3] and d = -1 leaves [-3, 4].
        from = std::max(from, std::min(t1, t2));
        to = std::min(to, std::max(t1, t2));
        return from <= to;
    };
    // The second clip narrows what the first one left. After a false result, from and to are only
    // partly clipped and must not be used.
    return clip(mx, c, w.xMin, w.xMax) && clip(my, s, w.yMin, w.yMax);
}

bool Crossing(int32_t code) { return code >= 2 && code <= 4; }
bool EraseLocked(const CBdd& e) { return (e.GetLocks() & des99::kLockErase) != 0; }

void Retire(CBdd& e)
{
    // RestoreSelected reverses exactly these two flags, so a flag added here needs its counterpart
    // there.
    e.SetErased(1, 1, 0);
    e.SetHidden(1);
}

// Entities of a technical sheet stay out of the deletion unless the user removes the sheet's
// questionnaires: then the entries erased with them go too, as they are gone already.
void LeaveOutTechnicalSheets(CWnd* view, CEG* engine, CSuperBase* database, CSelect& selection)
{
    bool linked = false;
    for (int32_t i = 1; i <= selection.GetCount() && !linked; ++i)
        if (CBdd* e = selection.GetAt(i); e && !e->IsErased() && GestBddIsInFT(e))
            linked = true;
    if (!linked)
        return;
    // The answer is not needed: entities erased by this call are recognised below by their erased
    // flag, and those of a sheet that stayed by GestBddIsInFT.
    RefreshQuestionnaires(view, engine, database, 1);
    // Entities and their window codes are gathered before Clear, because KeepOutsideWindow still
    // needs each code after the selection is rebuilt.
    std::vector<std::pair<CBdd*, int32_t>> kept;
    for (int32_t i = 1; i <= selection.GetCount(); ++i)
        if (CBdd* e = selection.GetAt(i); e && !e->IsErased() && !GestBddIsInFT(e))
            kept.emplace_back(e, selection.SeekEntity(i));
    selection.Clear();
    for (const auto& [e, code] : kept)
        selection.InsertEntity(e, 0, code);
}
} // namespace

namespace
{
// visit(entity, window code, window) for each entry that has an entity; 1 when a visit answered
// true, 0 also for a null argument.
template <class Visit>
int32_t ForEachEntry(CSelect* selection, const float window[4], CListe* output, Visit visit)
{
    if (!selection || !window || !output)
        return 0;
    const Window w = Normalised(window);
    int32_t result = 0;
    // Every entry is visited even after one has answered true, since the visits do the actual
    // work.
    for (int32_t i = 1; i <= selection->GetCount(); ++i)
        if (CBdd* e = selection->GetAt(i); e && visit(*e, selection->SeekEntity(i), w))
            result = 1;
    return result;
}
} // namespace

void RestoreSelected(CSelect& selection)
{
    for (int32_t i = 1; i <= selection.GetCount(); ++i)
        if (CBdd* e = selection.GetAt(i))
        {
            e->SetHidden(0);
            e->SetErased(0, 1, 0);
        }
}

void DrawSelected(CWnd* view, CEG* engine, CSelect& selection, int32_t mode)
{
    for (int32_t i = 1; i <= selection.GetCount(); ++i)
        DrawOnView(view, selection.GetAt(i), engine, mode);
}

void DrawAndDeleteAll(CWnd* view, CEG* engine, CListe& list, int32_t mode)
{
    for (int32_t k = 1; k <= list.GetCount(); ++k)
    {
        CBdd* e = list.GetEntityAt(k);
        if (mode >= 0)
            DrawOnView(view, e, engine, mode);
        delete e;
    }
    // The entities are already deleted, so the list must drop its pointers before it is used
    // again.
    list.RemoveAll();
}

int32_t CopyInsideWindow(CSelect* selection, const float window[4], CListe* output)
{
    return ForEachEntry(selection, window, output, [output](CBdd& e, int32_t code, const Window& w) {
        std::unique_ptr<CBdd> copy;
        double from = 0.0, to = 0.0;
        // Construction lines are copied whole whatever their window code; among crossing entities,
        // only segments give a piece.
        if (code == 1 || e.GetLineType() == LineTypes::Construction)
            copy.reset(GestBddCloneEntity(&e));
        else if (Crossing(code) && e.GetType() == kSegment && InsidePart(e, w, from, to) && to - from > kTolerance)
            copy = SegmentPiece(e, from, to);
        if (!copy)
            return false;
        output->AddReference(copy.release());
        // An erase-locked entity appears in the preview but is not flagged.
        if (!EraseLocked(e))
            Retire(e);
        return true;
    });
}

int32_t KeepOutsideWindow(CSelect* selection, const float window[4], CListe* output)
{
    return ForEachEntry(selection, window, output, [output](CBdd& e, int32_t code, const Window& w) {
        if (e.GetLineType() == LineTypes::Construction || EraseLocked(e))
            return false;
        if (code == 1)
        {
            Retire(e);
            return true;
        }
        double from = 0.0, to = 0.0;
        // Written as a negated comparison so that a length that is not a number is refused too.
        if (!Crossing(code) || e.GetType() != kSegment || !InsidePart(e, w, from, to) || !(to - from > kTolerance))
            return false;
        const double h = e.GetRadius();
        std::vector<std::unique_ptr<CBdd>> pieces;
        // The two ends left outside: with h = 10 and an inside part of [-4, 3], they are [-10, -4]
        // and [3, 10]. Had the inside part started at -9.95, the first end would measure 0.05 and
        // be dropped.
        for (const auto& [a, b] : {std::pair{-h, from}, std::pair{to, h}})
            if (b - a > kTolerance)
                if (auto piece = SegmentPiece(e, a, b))
                    pieces.push_back(std::move(piece));
        // The original is retired only when at least one piece exists to replace it.
        if (pieces.empty())
            return false;
        for (auto& piece : pieces)
            output->AddReference(piece.release());
        Retire(e);
        return true;
    });
}

int32_t SupprFenetre(CWnd* view, CEG* engine, CSuperBase* database)
{
    if (!view)
    {
        TraceLog("Dans SuppreFenetre pCWnd est nul");
        return 0;
    }
    if (!engine)
    {
        TraceNullEngine("SupprFenetre");
        return 0;
    }
    if (!database)
    {
        TraceLog("Dans SupprFenetre pSB est nul ");
        return 0;
    }
    int32_t result = 0;
    CListe preview;
    CListe pieces;
    // This object is both the criterion given to the selection and the list it fills, reused on
    // each round.
    CSelect criterion(CSelect::WindowCrossing, kTolerance, 1, -1);
    while (SelectListeEntites(view, engine, CSelect::WindowCrossing, &criterion, kWindowPrompt) != 0)
    {
        float window[4] = {};
        if (!criterion.GetWindowRect(window))
            break;
        if (CopyInsideWindow(&criterion, window, &preview))
        {
            // The originals come back before the preview is drawn, so refusing the question below
            // leaves the drawing's entities as they were.
            RestoreSelected(criterion);
            DrawAndDeleteAll(view, engine, preview, 2);
        }
        DrawAndDeleteAll(view, engine, preview, -1);
        if (!AskYesNoRes(view, kDeleteQuestion))
            break;
        // Must precede the drawing and the cut, which both walk the selection it may shorten.
        LeaveOutTechnicalSheets(view, engine, database, criterion);
        DrawSelected(view, engine, criterion, 3);
        if (KeepOutsideWindow(&criterion, window, &pieces))
        {
            // The list may be empty here, when only entities wholly inside were erased.
            for (int32_t k = 1; k <= pieces.GetCount(); ++k)
            {
                DrawOnView(view, pieces.GetEntityAt(k), engine, 0);
                database->AddEntity(pieces.GetEntityAt(k));
            }
            result = 1;
        }
        // Only the references are dropped, since the pieces now belong to the database;
        // DrawAndDeleteAll here would destroy them.
        pieces.RemoveAll();
        if (auto* inputView = dynamic_cast<CInputView*>(view))
            inputView->Redraw();
    }
    return result;
}

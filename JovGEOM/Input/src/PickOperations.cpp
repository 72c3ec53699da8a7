/*
 * Lets the user or a caller pick entities of a drawing, and returns them as a toggled selection, a
 * filled criterion, a single entity or a clone. The usual path is an entry through DoSelect, the
 * lookup of the current base, a SelectionPass that fills the criterion, then ValidatePick to
 * settle the candidates. This order matters, because the pass works from what was entered and the
 * count is read after validation. CurSel is shared by these operations: it supplies apertures,
 * list option and coordinate space, and it receives the toggled entities. Lists held by a
 * criterion are numbered from 1, and a count of -1 marks an entry that DoSelect refused.
 */
#include <Input/PickOperations.h>

#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <Services/NullArgumentTrace.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Des99Format/Des99Format.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

namespace
{
// What an operation needs, with the trace line of its absence.
struct Needed
{
    // An untyped pointer lets windows, engines, criteria and boxes stand in the same list, since
    // nothing but null is tested.
    const void* given;
    void (*trace)(const char* operation);
};

// Traces the first missing one: false, else true.
bool AllGiven(const char* operation, std::initializer_list<Needed> needed)
{
    // The order of the list decides what is reported: if both window and engine are missing, just
    // the one listed first is traced.
    for (const Needed& n : needed)
        if (n.given == nullptr)
        {
            n.trace(operation);
            return false;
        }
    return true;
}
} // namespace

int32_t ValidatePick(CSelect& criterion)
{
    // With automatic validation the user is not asked, and the answer is 1 even for an empty
    // criterion, so callers still have to look at the count.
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
    // The search is a drawing walk over the base with no window, and the criterion passed along
    // gathers what it meets.
    base.DrawAll(nullptr, engine, mode, &criterion);
}

void PointPassAt(CSelect& criterion, CWnd* window, CEG* engine, CSuperBase& base, int32_t x, int32_t y)
{
    // Writing the device point straight into the pick buffer takes the place of an entry by
    // DoSelect, so it has to be done before the pass.
    int32_t* pick = criterion.GetPickBuffer();
    pick[0] = x;
    pick[1] = y;
    criterion.SetWnd(window);
    criterion.SetEG(engine);
    SelectionPass(base, engine, CSelect::PointPick, criterion);
}

int32_t SelectEntite(CWnd* pCWnd, CEG* pEG, CSelect* pCS, int32_t prompt)
{
    // A null criterion also gives 0, but without a trace line, unlike the window and the engine.
    if (!AllGiven("SelectEntite", {{pCWnd, &TraceNullWindow}, {pEG, &TraceNullEngine}}) || pCS == nullptr)
        return 0;
    if (pCS->DoSelect(pCWnd, pEG, prompt) == 0)
    {
        // PickOfKind reads this -1 to tell a cancelled pick from one that found nothing; both
        // return 0 here.
        pCS->SetCount(-1);
        TraceLog("Dans SelectEntite DoSelect renvoie FALSE");
        return 0;
    }
    CSuperBase* base = ResolveCurrentBase("SelectEntite");
    if (base == nullptr)
        return 0;
    SelectionPass(*base, pEG, pCS->GetSelectionMode(), *pCS);
    // The result is not used: the count left after validation decides.
    ValidatePick(*pCS);
    if (pCS->GetCount() <= 0)
        return 0;
    // What was found is drawn in mode 2, the one used for marked entities. Callers that refuse an
    // entity draw it again in mode 0.
    for (int32_t i = 1; i <= pCS->GetCount(); ++i)
        DrawOnView(pCWnd, pCS->GetAt(i), pEG, 2);
    return 1;
}

namespace
{
// The current selection's settings on a criterion: the mode when asked, both apertures (kept in
// a point pick only), the list option and the coordinate space.
void ApplySelectionSettings(CSelect& criterion, bool withMode)
{
    // The mode is left alone on request, for criteria whose mode was already fixed by their
    // constructor or by the caller.
    if (withMode)
        criterion.SetSelectionMode(CurSel.GetSelectionMode());
    criterion.SetPixelAperture(CurSel.GetPixelAperture());
    criterion.SetWorldAperture(CurSel.GetWorldAperture());
    criterion.SetListOption(CurSel.GetListOption());
    criterion.SetCoordinateSpace(CurSel.GetCoordinateSpace());
}

// A mode-19 window is entered with its own cursor and searched as any crossing window.
int32_t SearchMode(int32_t mode) { return mode == CSelect::WindowOwnCursor ? CSelect::WindowCrossing : mode; }

bool IsSegmentArcOrEllipse(const CBdd* entity)
{
    const int32_t type = entity->GetType();
    return type == des99::kTypeSegment || type == des99::kTypeArc || type == des99::kTypeEllipse;
}

bool IsDrawingCurve(const CBdd* entity)
{
    const int32_t type = entity->GetType();
    return IsSegmentArcOrEllipse(entity) || type == des99::kTypeBezier || type == des99::kTypeNurbs ||
           type == des99::kTypePose;
}

// A copy of the first segment, arc or ellipse under the pick inside the sub-drawing, owned by the
// caller; null when it holds none.
CBdd* CopyOutOfSubDrawing(CBdd* subDrawing, const CSelect& criterion, CEG* engine)
{
    // The entity found still belongs to the sub-drawing's base, hence the clone. A null subDrawing
    // is accepted, as PickInsideSubDrawing tests for it.
    CBdd* inner = PickInsideSubDrawing(subDrawing, criterion, engine, &IsSegmentArcOrEllipse);
    return inner != nullptr ? GestBddCloneEntity(inner) : nullptr;
}

// The single-pick criterion of the pick operations, from the current selection's settings.
void PickSettings(CSelect& criterion, int32_t type)
{
    ApplySelectionSettings(criterion, false);
    // Only a request for a profile turns profile picking on; the other types passed here merely
    // turn it off and filter nothing by themselves.
    criterion.SetProfilePick(type == des99::kTypeProfile);
}

// The common part of the list selections: the criterion emptied and entered in mode, the current
// base searched and validated. The count, or -1 when nothing could be searched.
int32_t EnterAndSearch(CWnd* pCWnd, CEG* pEG, int32_t mode, CSelect* pCS, int32_t prompt)
{
    if (!AllGiven("SelectListeEntites",
                  {{pCWnd, &TraceNullWindow}, {pEG, &TraceNullEngine}, {pCS, &TraceNullCriterion}}))
        return -1;
    pCS->Clear();
    pCS->SetSelectionMode(mode);
    if (pCS->DoSelect(pCWnd, pEG, prompt) == 0)
    {
        TraceLog("Dans SelectListeEntites DoSelect renvoie FALSE");
        return -1;
    }
    // The operation's own failure line has two blanks after "dans".
    CSuperBase* base = ResolveCurrentBase(" SelectListeEntites");
    if (base == nullptr)
        return -1;
    // The mode is read back from the criterion after the entry and mapped for the search; the
    // criterion itself keeps the mode it had.
    SelectionPass(*base, pEG, SearchMode(pCS->GetSelectionMode()), *pCS);
    ValidatePick(*pCS);
    // Zero means searched but empty, while -1 means not searched. SelectListeEntites and
    // SelectListeEntites2 differ exactly on the zero.
    return pCS->GetCount();
}
} // namespace

void VisitEntities(CSuperBase& base, const std::function<void(CBdd&)>& visit)
{
    // The count is read once and bounds the walk, so visit must not add or remove entities in the
    // base.
    const int32_t count = base.GetCount();
    const int32_t key = base.GetCurrentKey();
    base.First();
    for (int32_t i = 0; i < count; ++i)
    {
        // A null current entity is skipped, but the walk still moves on, which keeps it in step
        // with the count.
        if (CBdd* entity = base.GetCurrent())
            visit(*entity);
        base.GetAndMoveNext(0);
    }
    // Puts the base back on the key it had before, so the walk does not disturb a caller relying
    // on the current position.
    base.GoTo(key);
}

CBdd* PickInsideSubDrawing(CBdd* subDrawing, const CSelect& first, CEG* engine, bool (*accept)(const CBdd*))
{
    if (subDrawing == nullptr || subDrawing->GetType() != des99::kTypeSubDrawing)
        return nullptr;
    // The downcast relies on the type test just above.
    CSuperBase* contents = static_cast<CBddSousDessin*>(subDrawing)->GetBase();
    if (contents == nullptr)
        return nullptr;
    CSelect inner(CSelect::PointPick, first.GetPixelAperture(), first.GetListOption(), -1);
    inner.Assign(first);
    // Cleared after Assign so that the count covers what is found inside the sub-drawing and not
    // the outer pick's candidates.
    inner.Clear();
    SelectionPass(*contents, engine, CSelect::PointPick, inner);
    // Finding something is not enough: a refused choice among several candidates also gives null.
    if (inner.GetCount() <= 0 || ValidatePick(inner) == 0)
        return nullptr;
    for (int32_t i = 1; i <= inner.GetCount(); ++i)
        if (CBdd* entity = inner.GetAt(i); entity != nullptr && accept(entity))
            return entity;
    return nullptr;
}

int32_t SelectEntite(CWnd* pCWnd, CEG* pEG, float* x, float* y, int32_t prompt)
{
    if (!AllGiven("SelectEntite", {{pCWnd, &TraceNullWindow}, {pEG, &TraceNullEngine}}))
        return 0;
    CSelect criterion(CurSel.GetSelectionMode(), CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    ApplySelectionSettings(criterion, false);
    if (criterion.DoSelect(pCWnd, pEG, prompt) == 0)
    {
        TraceLog("Dans SelectEntite DoSelect renvoie FALSE");
        return 0;
    }
    // Settings read again, as the entry may have run long; the entered coordinates stay since the
    // coordinate space cannot change meanwhile.
    ApplySelectionSettings(criterion, true);
    CSuperBase* base = ResolveCurrentBase("SelectEntite");
    if (base == nullptr)
        return 0;
    const int32_t mode = criterion.GetSelectionMode();
    SelectionPass(*base, pEG, SearchMode(mode), criterion);
    ValidatePick(criterion);

    // A point is reported for a point pick only, and only when both pointers are given.
    if (mode == CSelect::PointPick && x != nullptr && y != nullptr)
    {
        // In space 1 the pick buffer holds device coordinates, which the engine converts;
        // otherwise the entered coordinates are handed over as they stand.
        if (criterion.GetCoordinateSpace() == 1)
        {
            const int32_t* pick = criterion.GetPickBuffer();
            *x = pEG->DeviceToWorldX(static_cast<float>(pick[0]));
            *y = pEG->DeviceToWorldY(static_cast<float>(pick[1]));
        }
        else
        {
            const float* world = criterion.GetCoordinates();
            *x = world[0];
            *y = world[1];
        }
    }
    // Left uninitialised, so it may be read only when GetWindowRect answers 1.
    float window[4];
    if (criterion.GetWindowRect(window) == 1)
        CurSel.SetLastWindow(window);

    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
    {
        CBdd* entity = criterion.GetAt(i);
        if (entity == nullptr)
            continue;
        CurSel.Toggle(entity, criterion.SeekEntity(i));
        // The mark is read after the toggle, so an entity that has just left the selection is
        // drawn in mode 0 and one that has joined it in mode 2.
        DrawOnView(pCWnd, entity, pEG, entity->IsMarked() ? 2 : 0);
    }
    CurSel.Compact();
    // The answer says that the entry and search took place; it is 1 even when nothing was found.
    return 1;
}

int32_t SelectListeEntites(CWnd* pCWnd, CEG* pEG, int32_t mode, CSelect* pCS, int32_t prompt)
{
    return EnterAndSearch(pCWnd, pEG, mode, pCS, prompt) > 0 ? 1 : 0;
}

int32_t SelectListeEntites2(CWnd* pCWnd, CEG* pEG, int32_t mode, CSelect* pCS, int32_t prompt)
{
    // An empty result counts as success here, so the caller has to read the count of pCS.
    return EnterAndSearch(pCWnd, pEG, mode, pCS, prompt) >= 0 ? 1 : 0;
}

int32_t SelectListeEntites(float afBox[4], CEG* pEG, CSelect* pCS)
{
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // held by Needed.
    const auto traceNullBox = [](const char* operation) {
        TraceLog(std::string("Dans ") + operation + " afBox est nul");
    };
    if (!AllGiven("SelectListeEntites", {{afBox, traceNullBox}, {pEG, &TraceNullEngine}, {pCS, &TraceNullCriterion}}))
        return 0;
    CSuperBase* base = ResolveCurrentBase(" SelectListeEntites");
    if (base == nullptr)
        return 0;
    pCS->Clear();
    pCS->SetSelectionMode(CSelect::WindowCrossing);
    pCS->SetCoordinateSpace(2);
    // The box replaces an entry by the user. The parameter is really a pointer, so the caller must
    // supply at least four floats.
    std::copy_n(afBox, 4, pCS->GetCoordinates());
    pCS->SetWorldAperture(0.01f);
    pCS->SetEG(pEG);
    SelectionPass(*base, pEG, CSelect::WindowCrossing, *pCS);
    // ValidatePick is not called on this path, so the list stays as the pass left it and the user
    // is asked nothing.
    return pCS->GetCount() > 0 ? 1 : 0;
}

int32_t GestBddSelectListOfType(CWnd* pCWnd, CEG* pEG, int32_t type, CSelect* pCS, int32_t prompt)
{
    if (pCS == nullptr)
    {
        TraceNullCriterion("GestBddSelectListOfType");
        return 0;
    }
    const int32_t mode = pCS->GetSelectionMode();
    // A separate criterion is used because the search empties the one it is given; entities
    // already in pCS are therefore kept and the matches added to them.
    CSelect found(mode, pCS->GetPixelAperture(), pCS->GetListOption(), -1);
    found.SetWorldAperture(CurSel.GetWorldAperture());
    found.SetCoordinateSpace(CurSel.GetCoordinateSpace());
    found.SetProfilePick(type == des99::kTypeProfile);
    if (SelectListeEntites(pCWnd, pEG, mode, &found, prompt) == 0)
        return 0;
    for (int32_t i = 1; i <= found.GetCount(); ++i)
        if (CBdd* entity = found.GetAt(i); entity != nullptr && entity->GetType() == type)
            pCS->AddEntity(entity, i);
    // Reached as soon as something was found, even if nothing had the requested type.
    return 1;
}

int32_t SelectAll()
{
    CSuperBase* base = &BuiltInBase();
    // The two bases behave differently: with the attached one a call on a non-empty selection just
    // empties it, while with the built-in one each call selects afresh.
    if (bBaseAttache)
    {
        if (DocBase == nullptr)
        {
            TraceLog("Echec dans SelectAll DocBase est nulle");
            return 0;
        }
        base = DocBase;
        // A second call empties what the first selected.
        if (CurSel.GetCount() > 0)
        {
            CurSel.Clear();
            return 1;
        }
    }
    else
        CurSel.Clear();
    // Nothing is selected here and each entity comes once: the shown ones are added in one go,
    // none looked for.
    std::vector<CBdd*> shown;
    // The floor at 0 matters because a negative count would turn into a huge size_t and make
    // reserve throw.
    shown.reserve(static_cast<std::size_t>(std::max(0, base->GetCount())));
    VisitEntities(*base, [&](CBdd& entity) {
        if (!entity.IsHidden())
            shown.push_back(&entity);
    });
    CurSel.AddUnselected(shown, 1);
    return 1;
}

void PickAtDevicePoint(CSelect& criterion, CWnd* window, CEG* engine, CSuperBase& base, int32_t x, int32_t y)
{
    // The criterion's mode is not changed. The pass is a point pick in either case, but
    // ValidatePick renumbers the list only if the criterion itself is in PointPick mode.
    ApplySelectionSettings(criterion, false);
    PointPassAt(criterion, window, engine, base, x, y);
    ValidatePick(criterion);
}

int32_t GestBddFindEntityAt(CWnd* pCWnd, CEG* pEG, int32_t type, float x, float y, CBdd** out, CSuperBase* base)
{
    // The world point reaches the pick through the engine's mapping: nothing to pick without it.
    if (pEG == nullptr)
    {
        TraceNullEngine("GestBddFindEntityAt");
        return 0;
    }
    // A null base asks for the current one; a base given by the caller is searched as it is.
    if (base == nullptr)
        base = ResolveCurrentBase("GestBddFindEntityAt");
    if (base == nullptr)
        return 0;
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    // The pass works in device coordinates, so the world point is converted first.
    PointPassAt(criterion, pCWnd, pEG, *base, pEG->WorldToDeviceX(x), pEG->WorldToDeviceY(y));
    ValidatePick(criterion);
    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
        if (CBdd* entity = criterion.GetAt(i); entity != nullptr && entity->GetType() == type)
        {
            // The first entity of the type in list order wins. When there is none, out keeps its
            // former value.
            if (out != nullptr)
                *out = entity;
            return 1;
        }
    return 0;
}

namespace
{
// The pick of GestBddPickEntity and GestBddPickText: the first entity found that accept takes,
// the others before it redrawn normally. -1 when the pick was cancelled.
int32_t PickOfKind(CWnd* pCWnd, CEG* pEG, int32_t prompt, CSelect& criterion,
                   const std::function<bool(const CBdd*)>& accept, CBdd** out, float* x, float* y, CBdd*& answer)
{
    // Reset first, so that answer is non-null exactly when the result is 1.
    answer = nullptr;
    if (SelectEntite(pCWnd, pEG, &criterion, prompt) == 0)
        return criterion.GetCount() == -1 ? -1 : 0;
    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
    {
        CBdd* entity = criterion.GetAt(i);
        if (entity == nullptr)
            continue;
        if (!accept(entity))
        {
            // SelectEntite has drawn everything it found in mode 2, so a refused entity is put
            // back in mode 0 here. The accepted one keeps its highlight.
            DrawOnView(pCWnd, entity, pEG, 0);
            continue;
        }
        answer = entity;
        if (out != nullptr)
            *out = entity;
        // The point is the engine's last one, not a point computed on the entity, and is written
        // only if both pointers are given.
        if (x != nullptr && y != nullptr)
        {
            *x = pEG->GetLastPointX();
            *y = pEG->GetLastPointY();
        }
        return 1;
    }
    return 0;
}
} // namespace

int32_t GestBddPickEntity(CWnd* pCWnd, CEG* pEG, int32_t type, int32_t prompt, CBdd** out, float* x, float* y,
                          int32_t* cursor, int32_t* cancelled)
{
    // Cleared before anything can fail, so a return of 0 with the flag still at 0 means that
    // nothing suitable was picked.
    if (cancelled != nullptr)
        *cancelled = 0;
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(),
                      cursor != nullptr ? *cursor : -1);
    PickSettings(criterion, type);
    CBdd* answer = nullptr;
    const int32_t result = PickOfKind(
        pCWnd, pEG, prompt, criterion, [type](const CBdd* e) { return e->GetType() == type; }, out, x, y, answer);
    if (result == -1)
    {
        if (cancelled != nullptr)
            *cancelled = 1;
        // The marker by which the callers tell a cancelled pick.
        if (x != nullptr && y != nullptr)
        {
            *x = 9.0f;
            *y = -9.0f;
        }
        // Cancelling returns 0 like a fruitless pick; the flag and the marker coordinates are what
        // tell them apart.
        return 0;
    }
    if (result == 0)
        return 0;
    CListAsso& links = answer->GetAssoList();
    // The visible targets of the answer's links are drawn in mode 0, while the answer stays
    // highlighted; null and hidden targets are passed over.
    for (int32_t k = 1; k <= links.GetCount(); ++k)
        if (CBdd* linked = links.GetTargetAt(k); linked != nullptr && !linked->IsHidden())
            DrawOnView(pCWnd, linked, pEG, 0);
    return 1;
}

int32_t GestBddPickText(CWnd* pCWnd, CEG* pEG, int32_t prompt, CBdd** out, float* x, float* y, int32_t* cancelled)
{
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    PickSettings(criterion, des99::kTypeText);
    CBdd* answer = nullptr;
    // Title block texts are accepted as well as plain ones, so a caller must not assume a single
    // type in out.
    const auto isText = [](const CBdd* e) {
        return e->GetType() == des99::kTypeText || e->GetType() == des99::kTypeTitleBlockText;
    };
    const int32_t result = PickOfKind(pCWnd, pEG, prompt, criterion, isText, out, x, y, answer);
    if (cancelled != nullptr)
        *cancelled = result == -1 ? 1 : 0;
    // Folds the -1 of a cancelled pick into 0; the flag set above keeps the difference.
    return result == 1 ? 1 : 0;
}

int32_t GestBddPickCopy(CWnd* pCWnd, CEG* pEG, int32_t prompt, CBdd** out, int32_t* cancelled)
{
    if (cancelled != nullptr)
        *cancelled = 0;
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    // The segment type does not restrict the pick, since the filter below accepts any entity; it
    // just leaves profile picking off.
    PickSettings(criterion, des99::kTypeSegment);
    CBdd* picked = nullptr;
    const int32_t result = PickOfKind(
        pCWnd, pEG, prompt, criterion, [](const CBdd*) { return true; }, nullptr, nullptr, nullptr, picked);
    if (result == -1 && cancelled != nullptr)
        *cancelled = 1;
    if (result != 1 || picked == nullptr)
        return 0;
    // The caller receives a copy, so the picked original should not stay highlighted.
    DrawOnView(pCWnd, picked, pEG, 0);
    CBdd* inner = PickInsideSubDrawing(picked, criterion, pEG, [](const CBdd*) { return true; });
    // inner is null for anything but a sub-drawing, and also when nothing was picked inside one.
    // In both cases the picked entity itself is cloned.
    CBdd* copy = GestBddCloneEntity(inner != nullptr ? inner : picked);
    if (copy == nullptr)
        return 0;
    // The copy belongs to the caller. Without an out pointer it is deleted at once, and the answer
    // is still 1.
    if (out != nullptr)
        *out = copy;
    else
        delete copy;
    return 1;
}

int32_t GestBddPickCurve(CWnd* pCWnd, CEG* pEG, int32_t prompt, CBdd** out)
{
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    PickSettings(criterion, des99::kTypeSegment);
    if (SelectEntite(pCWnd, pEG, &criterion, prompt) == 0)
        return 0;
    bool copied = false;
    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
    {
        CBdd* entity = criterion.GetAt(i);
        if (entity == nullptr)
            continue;
        // Once a copy has been made, later curves are no longer taken. With a sub-drawing whose
        // arc is under the pick listed before a segment, the arc's clone is the answer and the
        // segment is merely redrawn.
        if (!copied && IsDrawingCurve(entity))
        {
            // This is the drawing's own entity, not a copy, whereas the sub-drawing branch below
            // hands over a clone owned by the caller.
            if (out != nullptr)
                *out = entity;
            return 1;
        }
        if (!copied && entity->GetType() == des99::kTypeSubDrawing)
        {
            CBdd* copy = CopyOutOfSubDrawing(entity, criterion, pEG);
            copied = copy != nullptr;
            // Writes null when the sub-drawing gave nothing; a later entity in the list may still
            // replace it.
            if (out != nullptr)
                *out = copy;
            else
                delete copy;
        }
        DrawOnView(pCWnd, entity, pEG, 0);
    }
    return copied ? 1 : 0;
}

int32_t GestBddPickSubDrawingCurve(CWnd* pCWnd, CEG* pEG, int32_t prompt, CBdd** out)
{
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    PickSettings(criterion, des99::kTypeSubDrawing);
    if (SelectEntite(pCWnd, pEG, &criterion, prompt) == 0)
        return 0;
    // Done after the pick succeeded, so out is unchanged by a failed pick and null when no
    // sub-drawing gave a curve.
    if (out != nullptr)
        *out = nullptr;
    // Entities that are null or not sub-drawings yield no copy and are passed over; the first
    // clone obtained ends the search.
    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
        if (CBdd* copy = CopyOutOfSubDrawing(criterion.GetAt(i), criterion, pEG))
        {
            if (out != nullptr)
                *out = copy;
            else
                delete copy;
            return 1;
        }
    return 0;
}

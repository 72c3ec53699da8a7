/*
 * Stretches a drawing by moving what a window holds: some entities move whole, while a segment or
 * distance dimension can have just one end moved. StretchEntity decides this from the code that
 * SeekEntity gives for the selected entity: 1 moves the whole, 2 the second end and 3 the first.
 * GTranslaterDeformer asks for windows and vectors until the selection is cancelled.
 * GDeformerParCote computes both itself and moves the two sides of a cut line by half the change
 * each, in two passes through the same StretchWindow. Entities with an infinite radius are left
 * alone.
 */
#include <Edit/Stretch.h>

#include "WindowSelection.h"

#include <Compound/CBddHachure.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CBddBezier.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Edit/WindowClipping.h>
#include <Geometry/MathFunctions.h>
#include <Input/CInputView.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/PointPairInput.h>
#include <Compound/CUndoRedo.h>
#include <Services/TraceLog.h>

#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
constexpr EntityTypeCode kSegment = 1;
constexpr EntityTypeCode kBezier = 7;
constexpr EntityTypeCode kPose = 16;
constexpr EntityTypeCode kDistanceDimension = 25;
constexpr EntityTypeCode kHatch = 49;
constexpr EntityTypeCode kSubDrawing = 1001;
constexpr float kAperture = 0.1f;
constexpr int32_t kWindowPrompt = 41516;
constexpr int32_t kVectorPrompts[2] = {41521, 41522};
constexpr int32_t kUndoLabel = 33065;
constexpr float kCutLineMargin = 0.15f;

bool Infinite(const CBdd& e) { return e.GetRadius() == FLT_MAX; }

// The static casts rely on the type code alone. A sub-drawing gets just its own position moved
// here; its contents need MoveContents besides.
void MoveWhole(CBdd& e, float dx, float dy)
{
    e.SetX(e.GetX() + dx);
    e.SetY(e.GetY() + dy);
    if (e.GetType() == kBezier)
        static_cast<CBddBezier&>(e).Translate(dx, dy);
    else if (e.GetType() == kHatch)
        static_cast<CBddHachure&>(e).Translate(dx, dy);
    else if (auto* pose = e.GetType() == kPose ? dynamic_cast<CBddPose*>(&e) : nullptr)
    {
        pose->SetPositionX(pose->GetPositionX() + dx);
        pose->SetPositionY(pose->GetPositionY() + dy);
    }
}

// One end of a segment or distance dimension moves; the other stays. Refused under the angle or
// length lock, which would keep the old direction or length about the new middle and so move both
// ends.
bool MoveEnd(CBdd& e, bool second, float dx, float dy)
{
    if (e.GetLocks() & (des99::kLockAngle | des99::kLockRadius))
        return false;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    // Moving one end changes the middle, the half length and the angle together, so all are
    // derived again from the ends. With ends (0, 0) and (10, 0), moving the second by (0, 10)
    // gives middle (5, 5), half length 7.07 and 45 degrees.
    SegmentEndsFromMiddle(e.GetX(), e.GetY(), e.GetAngle(), e.GetRadius(), &x1, &y1, &x2, &y2);
    if (second)
    {
        x2 += dx;
        y2 += dy;
    }
    else
    {
        x1 += dx;
        y1 += dy;
    }
    const double ddx = static_cast<double>(x2) - x1;
    const double ddy = static_cast<double>(y2) - y1;
    e.SetX(static_cast<float>((static_cast<double>(x1) + x2) / 2.0));
    e.SetY(static_cast<float>((static_cast<double>(y1) + y2) / 2.0));
    e.SetRadius(static_cast<float>(std::hypot(ddx, ddy) / 2.0));
    // When both ends meet there is no direction and atan2(0, 0) would give 0, so the old angle is
    // kept.
    if (ddx != 0.0 || ddy != 0.0)
        e.SetAngle(static_cast<float>(std::atan2(ddy, ddx) * 180.0 / M_PI));
    return true;
}

// A sub-drawing's contents move whole, nested ones with theirs, through a work list bounded by the
// nesting a drawing may have.
void MoveContents(CBddSousDessin& top, float dx, float dy)
{
    std::vector<std::pair<CSuperBase*, int32_t>> work{{top.GetBase(), 1}};
    while (!work.empty())
    {
        // Taken by value, because pop_back destroys the stored pair.
        const auto [contents, depth] = work.back();
        work.pop_back();
        // The top contents count as depth 1. The limit would also end the walk if a sub-drawing
        // contained itself.
        if (!contents || depth > CBddSousDessin::MaxNesting)
            continue;
        for (int32_t k = 1; k <= contents->GetCount(); ++k)
        {
            CBdd* e = contents->GetEntityAt(k);
            if (!e || Infinite(*e))
                continue;
            MoveWhole(*e, dx, dy);
            if (e->GetType() == kSubDrawing)
                if (auto* nested = dynamic_cast<CBddSousDessin*>(e))
                    work.emplace_back(nested->GetBase(), depth + 1);
        }
    }
}

// Stretches what one window holds: the inside parts previewed, the entities stretched by the
// vector unless the vector is cancelled. 1 when something changed.
int32_t StretchWindow(CWnd* view, CEG* engine, CSelect& criterion, const float window[4], const float* vector)
{
    CListe preview;
    if (!CopyInsideWindow(&criterion, window, &preview))
        return 0;
    for (int32_t k = 1; k <= preview.GetCount(); ++k)
        DrawOnView(view, preview.GetEntityAt(k), engine, 2);
    RestoreSelected(criterion);
    float dx = 0.0f, dy = 0.0f;
    // The comma expression copies a given vector and counts as entered; only without one is the
    // user asked, and cancelling leaves changed at 0.
    const bool entered = vector ? (dx = vector[0], dy = vector[1], true)
                                : GestBddGetVector(view, engine, &dx, &dy, kVectorPrompts[0], kVectorPrompts[1]) != 0;
    int32_t changed = 0;
    if (entered)
    {
        DrawSelected(view, engine, criterion, 3);
        changed = StretchSelection(&criterion, dx, dy);
        DrawSelected(view, engine, criterion, 0);
    }
    // Runs on the cancelled path too, since the preview entities are copies that belong to this
    // function.
    DrawAndDeleteAll(view, engine, preview, changed ? -1 : 0);
    return changed;
}
} // namespace

int32_t StretchEntity(CBdd* entity, int32_t code, float dx, float dy)
{
    if (!entity || Infinite(*entity))
        return 0;
    const EntityTypeCode type = entity->GetType();
    // Stands before the tests on code: a sub-drawing moves whole whatever its code is.
    if (type == kSubDrawing)
        if (auto* subDrawing = dynamic_cast<CBddSousDessin*>(entity))
        {
            entity->SetX(entity->GetX() + dx);
            entity->SetY(entity->GetY() + dy);
            MoveContents(*subDrawing, dx, dy);
            return 1;
        }
    if (code == 1)
    {
        MoveWhole(*entity, dx, dy);
        return 1;
    }
    if ((code == 2 || code == 3) && (type == kSegment || type == kDistanceDimension))
        return MoveEnd(*entity, code == 2, dx, dy) ? 1 : 0;
    return 0;
}

int32_t StretchSelection(CSelect* selection, float dx, float dy)
{
    if (!selection)
        return 0;
    int32_t result = 0;
    for (int32_t i = 1; i <= selection->GetCount(); ++i)
        if (StretchEntity(selection->GetAt(i), selection->SeekEntity(i), dx, dy))
            result = 1;
    return result;
}

int32_t GTranslaterDeformer(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    if (!view)
    {
        TraceLog("Dans Translater/Déformer pCWnd est nul");
        return 0;
    }
    if (!engine)
    {
        TraceLog("Dans Translater/Déformer  pEG est nul ");
        return 0;
    }
    if (!database)
    {
        TraceLog("Dans Translater/Déformer  pSB est nul ");
        return 0;
    }
    int32_t result = 0;
    CSelect criterion(CSelect::WindowCrossing, kAperture, 1, -1);
    while (SelectListeEntites(view, engine, CSelect::WindowOwnCursor, &criterion, kWindowPrompt) != 0)
    {
        float window[4] = {};
        if (criterion.GetWindowRect(window) && StretchWindow(view, engine, criterion, window, nullptr))
            result = 1;
        criterion.Clear();
        if (undo)
            undo->SaveState(database, kUndoLabel);
    }
    return result;
}

int32_t GDeformerParCote(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* /*undo*/, const float* x,
                         const float* y, const float* change, int32_t direction)
{
    if (!view || !engine || !database || !x || !y || !change || (direction != 0 && direction != 1))
        return 0;
    const float d = *change;
    if (!std::isfinite(d) || !std::isfinite(*x) || !std::isfinite(*y))
        return 0;
    float extents[4];
    database->GetExtents(engine, extents);
    // Written as a negation so that NaN extents are refused along with inverted ones.
    if (!(extents[0] <= extents[2] && extents[1] <= extents[3]))
        return 0;
    const float w = extents[2] - extents[0];
    const float h = extents[3] - extents[1];
    int32_t result = 0;
    // The first pass shifts what lies beyond the cut by d / 2, the second what lies before it by
    // -d / 2. For a cut at 100 and d = 10, the first window starts at 99.85 and moves by 5, the
    // second ends at 105.15 and moves by -5: an end at 200 lands on 205, one at 0 on -5, and one
    // on the cut goes to 105 and back to 100.
    for (int pass = 0; pass < 2; ++pass)
    {
        // The extents are read once for both passes, and the border of 1 percent keeps entities on
        // the outer edge inside the window.
        float window[4] = {extents[0] - 0.01f * w, extents[1] - 0.01f * h, extents[2] + 0.01f * w,
                           extents[3] + 0.01f * h};
        const float along = pass == 0 ? d / 2.0f : -d / 2.0f;
        // The cut line: the window starts at it in the first pass and ends at it in the second.
        const int axis = direction == 0 ? 0 : 1;
        const float at = direction == 0 ? *x : *y;
        if (pass == 0)
            window[axis] = at - kCutLineMargin;
        else
            window[axis + 2] = at + d / 2.0f + kCutLineMargin;
        const float vector[2] = {direction == 0 ? along : 0.0f, direction == 0 ? 0.0f : along};
        // Each pass selects anew, so the second works on the geometry as the first left it.
        CSelect criterion(CSelect::WindowCrossing, kAperture, 1, -1);
        float box[4] = {window[0], window[1], window[2], window[3]};
        if (SelectListeEntites(box, engine, &criterion) && StretchWindow(view, engine, criterion, window, vector))
            result = 1;
        criterion.Clear();
    }
    return result;
}

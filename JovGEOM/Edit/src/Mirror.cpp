/*
 * Reflects entities about an axis, either in place or as copies added to the base. The three entry
 * points differ only in the axis they pass to RunMirror, which settles the selection, then the
 * axis, then the in-place choice, and hands the entities one by one to MirrorRun. A nonzero
 * inPlace with a horizontal or vertical axis ignores the selection and turns the whole drawing
 * about the middle of its extents. Once the entities are processed, the selection is cleared.
 */
#include <Edit/Mirror.h>

#include <Compound/CBddCote.h>
#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Compound/WholeDrawingTransforms.h>
#include <Framework/CWnd.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/PointInput.h>
#include <Compound/EntityWalk.h>
#include <Database/ValuePrompts.h>
#include <Services/TraceLog.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t SelectPrompt = 41516;
constexpr int32_t AxisSegmentPrompt = 41500;
constexpr int32_t AxisPointPrompt = 41452;
constexpr int32_t InPlaceQuestion = 45537;
constexpr int32_t HorizontalBand = 80;
constexpr int32_t VerticalBand = 70;
constexpr int32_t SegmentType = 1;
constexpr int32_t DistanceDimensionType = 25;
constexpr float AngleTolerance = 0.05f;
constexpr float EndTolerance = 0.1f;

enum class Axis
{
    Picked,
    Horizontal,
    Vertical
};

bool Near(float value, float target, float tolerance) { return std::fabs(value - target) < tolerance; }

// Whether an angle (degrees, before the reflection) runs across the horizontal or the vertical axis.
bool IsVertical(float angle)
{
    // Accepts 90, -90 and 270 degrees within the tolerance: 89.97 passes, 89.9 does not.
    return Near(std::fabs(angle), 90.0f, AngleTolerance) || Near(angle, 270.0f, AngleTolerance);
}
bool IsHorizontal(float angle)
{
    return std::fabs(angle) < AngleTolerance || Near(std::fabs(angle), 180.0f, AngleTolerance);
}

// Mode 3 erases and mode 0 draws normally. Without a device context nothing is drawn, but the
// geometry work goes on.
void DrawOn(CDC* dc, CEG* engine, CBdd* e, int32_t mode)
{
    if (dc && e)
        e->Draw(dc, engine, mode, nullptr);
}

// The targets of an entity's associations of one kind.
template <class Fn>
void ForEachLink(CBdd* e, uint8_t kind, Fn fn)
{
    CListAsso& links = e->GetAssoList();
    for (int32_t k = 1; k <= links.GetCount(); ++k)
        if (links.GetKindAt(k) == kind)
            if (CBdd* target = links.GetTargetAt(k))
                fn(target);
}

// The settings of one command run. RunMirror must fill in the axis point, angle, inPlace and dc
// before the first ReflectSelected, which reads them all.
struct MirrorRun
{
    CWnd* view;
    CEG* engine;
    CSuperBase* base;
    Axis axis;
    float x0 = 0.0f, y0 = 0.0f, angle = 0.0f;
    bool inPlace = false;
    CDC* dc = nullptr;

    PictureFlip Flip() const
    {
        return axis == Axis::Horizontal ? PictureFlip::Height
               : axis == Axis::Vertical ? PictureFlip::Width
                                        : PictureFlip::Both;
    }
    bool AcrossAxis(float t0) const
    {
        // A picked axis gives false whatever the angle.
        return axis == Axis::Horizontal ? IsVertical(t0) : axis == Axis::Vertical && IsHorizontal(t0);
    }

    // A distance dimension keeps the side of its offset when it runs across the axis or measures
    // across it.
    void DimensionOffset(CBdd* target, float t0) const
    {
        auto* dimension = dynamic_cast<CBddCote*>(target);
        if (axis == Axis::Picked || !dimension || target->GetType() != DistanceDimensionType)
            return;
        const uint8_t across = axis == Axis::Horizontal ? 1 : 0;
        if (AcrossAxis(t0) || dimension->GetDirection() == across)
            return;
        // Reached only when neither exemption holds: with a horizontal axis, a dimension at 30
        // degrees with direction 0 and offset 5 ends with offset -5.
        dimension->SetOffset(-dimension->GetOffset());
    }

    // A copy of a segment or distance dimension across the axis with an end on it would only
    // continue the original: the original is extended to its reflection instead.
    bool ExtendInstead(CBdd* e, float t0)
    {
        const int32_t type = e->GetType();
        // In place the original itself must move, so extending it is no substitute there.
        if (inPlace || axis == Axis::Picked || (type != SegmentType && type != DistanceDimensionType) ||
            !AcrossAxis(t0))
            return false;
        const float r = e->GetRadius();
        const bool horizontal = axis == Axis::Horizontal;
        const float along = horizontal ? e->GetY() : e->GetX();
        const float axisAt = horizontal ? y0 : x0;
        // The position is taken as the middle and the radius as half the length. A vertical
        // segment at y 10 with radius 4 spans 6 to 14; with the horizontal axis at y 14 it becomes
        // y 14 with radius 8, spanning 6 to 22. Testing both ends lets the entity lie on either
        // side of the axis.
        if (!Near(along + r, axisAt, EndTolerance) && !Near(along - r, axisAt, EndTolerance))
            return false;
        // Erasing has to come before the setters, while the entity still has the geometry that is
        // on the screen.
        DrawOn(dc, engine, e, 3);
        if (horizontal)
            e->SetY(y0);
        else
            e->SetX(x0);
        e->SetRadius(2.0f * r);
        DrawOn(dc, engine, e, 0);
        return true;
    }

    void ReflectSelected(CBdd* e)
    {
        DrawOn(dc, engine, e, 0);
        // Entities of these two types are redrawn but never reflected or copied.
        if (e->GetType() == 90 || e->GetType() == 16)
            return;
        // Read before ReflectEntity runs, since both ExtendInstead and DimensionOffset judge the
        // original direction.
        const float t0 = e->GetAngle();
        if (ExtendInstead(e, t0))
            return;
        std::unique_ptr<CBdd> copy;
        CBdd* target = e;
        if (!inPlace)
        {
            copy.reset(GestBddCloneEntity(e));
            // A failed clone skips this entity only; the caller's loop goes on with the next.
            if (!copy)
                return;
            target = copy.get();
        }
        else
            DrawOn(dc, engine, e, 3);
        ReflectEntity(target, x0, y0, angle, Flip());
        DimensionOffset(target, t0);
        // Ownership passes to the base only after the copy has its final geometry. The raw target
        // pointer stays in use for the last draw, as copy is empty from here on.
        if (copy)
            base->AddEntity(copy.release());
        DrawOn(dc, engine, target, 0);
    }
};

// Returns 0 when an argument is null, the user gives up a selection or axis prompt, or the drawing
// has no extents. Otherwise it returns 1, even if some entities were skipped.
int32_t RunMirror(CWnd* view, CEG* engine, CSuperBase* base, int32_t inPlace, Axis axis, const char* name)
{
    if (!view)
    {
        TraceLog(std::string("Dans ") + name + " pCWnd est nul");
        return 0;
    }
    if (!engine)
    {
        TraceLog(std::string("Dans ") + name + "  pEG est nul ");
        return 0;
    }
    if (!base)
        return 0;
    // The user's selection method is theirs: the window this command asks for does not keep it.
    struct MethodGuard
    {
        // Captured before any SetSelectionMode below, and put back by the destructor on every
        // later return.
        int32_t mode = CurSel.GetSelectionMode();
        ~MethodGuard() { CurSel.SetSelectionMode(mode); }
    } method;
    MirrorRun run{view, engine, base, axis};
    // With a picked axis, a nonzero inPlace still works on the selection and merely skips the
    // question asked further down.
    const bool wholeDrawing = inPlace != 0 && axis != Axis::Picked;
    if (wholeDrawing)
    {
        // Whatever was selected: the whole drawing, about its middle.
        CurSel.Clear();
        SelectAll();
        // The box starts inverted, so if no extent is written into it the minimum stays above the
        // maximum and the command stops.
        float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        base->GetGeometryExtents(engine, box);
        if (box[0] > box[2] || CurSel.GetCount() < 1)
        {
            CurSel.Clear();
            return 0;
        }
        // Extents from 10 to 30 give 10 + 20 / 2 = 20.
        run.x0 = box[0] + (box[2] - box[0]) / 2.0f;
        run.y0 = box[1] + (box[3] - box[1]) / 2.0f;
        run.angle = axis == Axis::Horizontal ? 0.0f : 90.0f;
    }
    else if (CurSel.GetCount() < 1)
    {
        CurSel.SetSelectionMode(CSelect::WindowCrossing);
        if (SelectEntite(view, engine, nullptr, nullptr, SelectPrompt) == 0)
            return 0;
        if (CurSel.GetCount() < 1)
            return 0;
    }
    // Stays null unless the axis is picked; DrawOn ignores a null entity.
    CBdd* axisSegment = nullptr;
    if (!wholeDrawing)
    {
        if (axis == Axis::Picked)
        {
            float x = 0.0f, y = 0.0f;
            if (GestBddPickEntity(view, engine, SegmentType, AxisSegmentPrompt, &axisSegment, &x, &y, nullptr) == 0 ||
                !axisSegment)
                return 0;
            run.x0 = axisSegment->GetX();
            run.y0 = axisSegment->GetY();
            run.angle = axisSegment->GetAngle();
        }
        else
        {
            const int32_t band = axis == Axis::Horizontal ? HorizontalBand : VerticalBand;
            if (GestBddGetPoint(view, engine, &run.x0, &run.y0, AxisPointPrompt, band) == 0)
                return 0;
            run.angle = axis == Axis::Horizontal ? 0.0f : 90.0f;
        }
    }
    run.inPlace = inPlace != 0 || AskYesNoRes(view, InPlaceQuestion) == 1;
    run.dc = GetViewDrawingDC(view);
    DrawOn(run.dc, engine, axisSegment, 0);
    std::vector<CBdd*> selected;
    for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
        if (CBdd* e = CurSel.GetAt(i))
            selected.push_back(e);
    // Profiles linked by kind 2 are all erased before the first entity moves and redrawn after the
    // last, so no profile is drawn here from a half-reflected selection.
    if (run.inPlace)
        for (CBdd* e : selected)
            ForEachLink(e, 2, [&](CBdd* profile) { DrawOn(run.dc, engine, profile, 3); });
    for (CBdd* e : selected)
        run.ReflectSelected(e);
    if (run.inPlace)
        for (CBdd* e : selected)
            ForEachLink(e, 2, [&](CBdd* profile) {
                DrawOn(run.dc, engine, profile, 0);
                // The redraw goes one link further than the erasing did, to the kind 3 partners of
                // each profile. A profile shared by two selected entities is simply drawn twice.
                ForEachLink(profile, 3, [&](CBdd* linked) { DrawOn(run.dc, engine, linked, 0); });
            });
    CurSel.Clear();
    // No return lies between obtaining the context and this release, and an early exit added there
    // would have to release it too.
    if (run.dc)
        view->ReleaseDC(run.dc);
    return 1;
}
} // namespace

int32_t GSymetrieAxe(CWnd* pCWnd, CEG* pEG, CSuperBase* base, int32_t inPlace)
{
    return RunMirror(pCWnd, pEG, base, inPlace, Axis::Picked, "GSymetrieAxe");
}

int32_t GSymetrieAxeHoriz(CWnd* pCWnd, CEG* pEG, CSuperBase* base, int32_t inPlace)
{
    return RunMirror(pCWnd, pEG, base, inPlace, Axis::Horizontal, "GSymetrieAxeHoriz");
}

int32_t GSymetrieAxeVert(CWnd* pCWnd, CEG* pEG, CSuperBase* base, int32_t inPlace)
{
    return RunMirror(pCWnd, pEG, base, inPlace, Axis::Vertical, "GSymetrieAxeVert");
}

/*
 * Stretches selected entities about the drawing's origin by one factor along x and another along
 * y. GAffinite repeats the command window by window; StretchWindow asks for the factors, has
 * ScaleEntitiesXY change the entities and gives new ones to the drawing. Entities are changed in
 * place, except arcs: these become elliptic arcs collected in a separate list, which
 * EllipsesToSegments can then break into chords. A replaced entity is marked hidden and erased,
 * and StretchWindow relies on the hidden flag to tell which new ellipses to delete.
 */
#include <Edit/ScaleXY.h>

#include "SegmentBetween.h"

#include <Compound/CBddHachure.h>
#include <Compound/CBddNurbs.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CWnd.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/CurrentBase.h>
#include <Database/ValuePrompts.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int32_t SelectPrompt = 41516;
constexpr int32_t FactorXPrompt = 41517;
constexpr int32_t FactorYPrompt = 41518;
constexpr int32_t ArcsToSegmentsQuestion = 41519;
constexpr int32_t WindowMode = 11;
constexpr float WindowAperture = 0.1f;
constexpr int32_t ChordsPerTurn = 80;

bool IsEraseLocked(const CBdd* e) { return (e->GetLocks() & des99::kLockErase) != 0; }

void EraseAndHide(CBdd* e)
{
    e->SetErased(1, 1);
    e->SetHidden(1);
}

// Segment or distance dimension: its two ends are stretched.
void StretchByEnds(CBdd* e, float a, float b, float x, float y, float r, float w)
{
    // The ends are rebuilt from the middle, the angle w and the half length r, then stretched one
    // by one. Middle (1, 1), 45 degrees and r = 1.414 give the ends (0, 0) and (2, 2); with a = 2
    // and b = 1 they become (0, 0) and (4, 2), stored as middle (2, 1), 26.57 degrees and half
    // length 2.236.
    const float c = CosDegF(w);
    const float s = SinDegF(w);
    const float x1 = a * (x - r * c);
    const float y1 = b * (y - r * s);
    const float x2 = a * (x + r * c);
    const float y2 = b * (y + r * s);
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    e->SetX((x1 + x2) / 2.0f);
    e->SetY((y1 + y2) / 2.0f);
    e->SetAngle(angle);
    e->SetRadius(length / 2.0f);
}

// One entity; false when it was left as it was.
bool StretchEntity(CBdd* e, float a, float b, CListe& out)
{
    // Construction lines stay where they are and do not count as a change.
    if (e->GetLineType() == LineTypes::Construction)
        return false;
    const float x = e->GetX();
    const float y = e->GetY();
    const float r = e->GetRadius();
    const float w = NormalizeAngle360(e->GetAngle());
    switch (e->GetType())
    {
    case 1:
    case 25:
        StretchByEnds(e, a, b, x, y, r, w);
        return true;
    case 5:
    {
        auto* arc = dynamic_cast<CBddArc*>(e);
        // An arc that may not be erased would stay beside its replacement.
        if (!arc || IsEraseLocked(arc))
            return false;
        // Radius a * r with axis ratio b / a gives the half axes a * r and b * r: r = 10, a = 2, b
        // = 3 makes 20 and 1.5, so 30 along y. The angle w passes unchanged because it serves as
        // the ellipse's parameter: the point (r cos w, r sin w) goes to (a r cos w, b r sin w).
        // Whoever passed out must hand the new entity on or delete it.
        out.AddReference(new CBddEllipse(arc->GetSweepAngle(), w, b / a, a * x, b * y, 0.0f, a * r, 0,
                                         arc->GetAssoList(), arc->GetLayer(), arc->GetLineType(), arc->GetGroup()));
        EraseAndHide(arc);
        return true;
    }
    case 8:
        if (auto* ellipse = dynamic_cast<CBddEllipse*>(e))
        {
            ellipse->SetAxisRatio(ellipse->GetAxisRatio() * b / a);
            ellipse->SetX(a * x);
            ellipse->SetY(b * y);
            ellipse->SetRadius(a * r);
            return true;
        }
        return false;
    case 7:
        if (auto* bezier = dynamic_cast<CBddBezier*>(e))
            return bezier->GetCurve().Scale(a, b), true;
        return false;
    case 1000:
        if (auto* nurbs = dynamic_cast<CBddNurbs*>(e))
            return nurbs->Scale(a, b), true;
        return false;
    case 49:
        if (auto* hatch = dynamic_cast<CBddHachure*>(e))
            return hatch->Scale(a, b);
        return false;
    case 69:
        if (auto* picture = dynamic_cast<CBddDib*>(e))
        {
            picture->SetX(a * x);
            picture->SetY(b * y);
            picture->SetWidth(a * picture->GetWidth());
            picture->SetHeight(b * picture->GetHeight());
            return true;
        }
        return false;
    default:
        e->SetX(a * x);
        e->SetY(b * y);
        e->SetAngle(AtanDegF(SinDegF(w), CosDegF(w)));
        return true;
    }
}
} // namespace

int32_t ScaleEntitiesXY(CListe* list, float a, float b, CListe* out)
{
    // A zero factor would flatten the entities and give arcs an infinite axis ratio.
    if (!list || !out || a == 0.0f || b == 0.0f || !std::isfinite(a) || !std::isfinite(b))
        return 0;
    int32_t changed = 0;
    // Arcs add to out while list is being walked, and the count is read afresh on each turn, so
    // out must be another list: otherwise the new ellipses would be reached and stretched a second
    // time.
    for (int32_t i = 1; i <= list->GetCount(); ++i)
        if (CBdd* e = list->GetEntityAt(i); e && StretchEntity(e, a, b, *out))
            changed = 1;
    return changed;
}

int32_t EllipsesToSegments(CListe* list, int32_t chords, CListe* out)
{
    if (!list || !out || chords < 1)
        return 0;
    int32_t converted = 0;
    for (int32_t i = 1; i <= list->GetCount(); ++i)
    {
        auto* ellipse = dynamic_cast<CBddEllipse*>(list->GetEntityAt(i));
        if (!ellipse || ellipse->GetType() != 8 || IsEraseLocked(ellipse))
            continue;
        const float cx = ellipse->GetX();
        const float cy = ellipse->GetY();
        const float q = ellipse->GetAngle();
        const float major = ellipse->GetRadius();
        const float sweep = ellipse->GetSweepAngle();
        const float t0 = ellipse->GetStartAngle();
        const float k = ellipse->GetAxisRatio();
        // A short arc keeps one chord rather than vanishing.
        const int32_t m = std::max(1, static_cast<int32_t>(static_cast<float>(chords) * std::fabs(sweep) / 360.0f));
        const float step = sweep / static_cast<float>(m);
        const float cq = CosDegF(q);
        const float sq = SinDegF(q);
        float px = 0.0f;
        float py = 0.0f;
        // m chords need m + 1 points; the first turn only sets the starting point.
        for (int32_t j = 0; j <= m; ++j)
        {
            // t is counted from the ellipse's own axis: t0 includes the axis angle q, which is
            // taken off here and put back by RotateVector.
            const float t = t0 - q + static_cast<float>(j) * step;
            float vx = 0.0f;
            float vy = 0.0f;
            RotateVector(&vx, &vy, major * CosDegF(t), k * major * SinDegF(t), cq, sq);
            const float x = cx + vx;
            const float y = cy + vy;
            if (j > 0)
                out->AddReference(NewSegmentBetween(px, py, x, y, ellipse->GetAssoList(), *ellipse));
            px = x;
            py = y;
        }
        ellipse->SetHidden(1);
        ellipse->SetErased(1, 1);
        converted = 1;
    }
    return converted;
}

namespace
{
void DrawAll(CDC* dc, CEG* engine, CListe& list, int32_t mode)
{
    for (int32_t i = 1; dc && i <= list.GetCount(); ++i)
        if (CBdd* e = list.GetEntityAt(i))
            e->Draw(dc, engine, mode, nullptr);
}

// One window's stretch on the selected entities: nonzero when the drawing changed.
int32_t StretchWindow(CInputView* view, CEG* engine, CSuperBase* base, CListe& selected, CDC* dc)
{
    float a = 1.0f;
    if (!AskFloatRes(view, FactorXPrompt, a, 1.0f))
    {
        DrawAll(dc, engine, selected, 0);
        return 0;
    }
    float b = 1.0f;
    if (!AskFloatRes(view, FactorYPrompt, b, 1.0f))
        return 0;
    const bool toSegments = AskYesNoRes(view, ArcsToSegmentsQuestion) == 1;
    CListe made;
    const int32_t changed = ScaleEntitiesXY(&selected, a, b, &made);
    CListe converted;
    // Only the ellipses just made from arcs are converted; ellipses the user selected are not in
    // made and stay curves.
    if (toSegments && EllipsesToSegments(&made, ChordsPerTurn, &converted))
    {
        for (int32_t i = 1; i <= converted.GetCount(); ++i)
            made.AddReference(converted.GetEntityAt(i));
        converted.RemoveAll();
    }
    // The new entities are the command's until the drawing takes them; the converted elliptic
    // arcs are dropped.
    for (int32_t i = 1; i <= made.GetCount(); ++i)
    {
        CBdd* e = made.GetEntityAt(i);
        // A hidden entity here is an ellipse that EllipsesToSegments replaced. The drawing never
        // took it, so it is deleted, and the list is emptied afterwards because it still holds
        // that pointer.
        if (e && e->IsHidden())
            delete e;
        else if (e)
            base->AddEntity(e);
    }
    made.RemoveAll();
    BddRecadrer(engine);
    view->Redraw();
    return changed;
}
} // namespace

int32_t GAffinite(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (!pCWnd || !pEG || !pSB)
    {
        TraceLog(!pCWnd ? "Dans GAffinite pCWnd est nul"
                 : !pEG ? "Dans GAffinite pEG est nul "
                        : "Dans GAffinite pSB est nul ");
        return 0;
    }
    auto* view = dynamic_cast<CInputView*>(pCWnd);
    if (!view || CurSel.GetCount() > 0)
        return 0;
    const int32_t cursor = -1;
    CSelect found(WindowMode, WindowAperture, 1, cursor);
    CListe selected;
    CDC* dc = GetViewDrawingDC(pCWnd);
    int32_t changed = 0;
    while (SelectListeEntites(pCWnd, pEG, WindowMode, &found, SelectPrompt))
    {
        for (int32_t i = 1; i <= found.GetCount(); ++i)
            if (CBdd* e = found.GetAt(i))
            {
                if (dc)
                    e->Draw(dc, pEG, 2, nullptr);
                selected.AddReference(e);
            }
        if (StretchWindow(view, pEG, pSB, selected, dc))
            changed = 1;
        // Both lists must be empty before the next window, or its factors would be applied to
        // these entities as well.
        found.Clear();
        selected.RemoveAll();
        view->Redraw();
    }
    if (dc)
        pCWnd->ReleaseDC(dc);
    return changed;
}

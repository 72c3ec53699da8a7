/*
 * Copies selected entities through a rotation, a scaling and a shift fixed by two pairs of points,
 * with or without keeping the sources. GHomothetie runs the command: a selection gets one first
 * pair, then one set of copies per second pair until a point is refused. PairSimilarity turns the
 * points into a Similarity, PlaceCopy clones the working list and ScaleRotateEntities maps the
 * clones in place. Sources that are not kept are hidden and marked erased after a successful pass
 * and shown again before the next, so PlaceCopy has to be told whether an earlier pass succeeded.
 */
#include <Edit/ScaleByPairs.h>

#include <Compound/CBddHachure.h>
#include <Compound/CBddNurbs.h>
#include <Database/CBdd.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Compound/WholeDrawingTransforms.h>
#include <Framework/CWnd.h>
#include <Geometry/CJovPoint.h>
#include <Geometry/MathFunctions.h>
#include <Input/CInputView.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/PointInput.h>
#include <Compound/EntityWalk.h>
#include <Database/ValuePrompts.h>
#include <Compound/CUndoRedo.h>
#include <Services/TraceLog.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t SelectPrompt = 41516;
constexpr int32_t KeepSourcesQuestion = 41515;
constexpr int32_t FirstPairPrompts[2] = {307, 308};
constexpr int32_t SecondPairPrompts[2] = {309, 310};
constexpr int32_t PointInputMode = 100;
constexpr int32_t WindowMode = 11;
constexpr float WindowAperture = 0.1f;
constexpr int32_t UndoLabel = 33634;
constexpr float Tolerance = 0.0001f;
constexpr int32_t PictureType = 69;

// Rotation about the origin by angle in degrees, then scaling by factor, then the shift tx, ty. c
// and s are the cosine and sine of angle and must be set with it: Map reads c and s, while the
// Bezier and hatch cases of MapEntity read angle.
struct Similarity
{
    float angle;
    float factor;
    float tx;
    float ty;
    float c;
    float s;
    void Map(float& x, float& y) const
    {
        const float mx = factor * (x * c - y * s) + tx;
        const float my = factor * (x * s + y * c) + ty;
        x = mx;
        y = my;
    }
};

bool MapEntity(CBdd* e, const Similarity& m)
{
    switch (e->GetType())
    {
    case PictureType:
        return false;
    case 1000:
        if (auto* nurbs = dynamic_cast<CBddNurbs*>(e))
        {
            std::vector<CJovPoint> points;
            std::vector<double> weights;
            nurbs->GetControlPoints(points, weights);
            for (CJovPoint& p : points)
            {
                float x = p.GetX();
                float y = p.GetY();
                m.Map(x, y);
                p = CJovPoint(x, y);
            }
            nurbs->SetControlPoints(points, weights);
            return true;
        }
        return false;
    case 1001:
    {
        // The whole-drawing transforms place the contents with their sub-drawing.
        CListe one;
        one.AddReference(e);
        // The rotation is given by two points: the direction from the origin to (100, 0) turns to
        // (100c, 100s), which is the angle of m.
        RotateBaseTwoPoints(&one, 0.0f, 0.0f, 100.0f, 0.0f, 100.0f * m.c, 100.0f * m.s);
        const int32_t scaled = ScaleBaseEntities(&one, 0.0f, 0.0f, m.tx, m.ty, m.factor);
        one.RemoveAll();
        return scaled != 0;
    }
    case 7:
        if (auto* bezier = dynamic_cast<CBddBezier*>(e))
        {
            const CJovPoint origin(0.0f, 0.0f);
            const CJovPoint shift(m.tx, m.ty);
            CBezierCurve& curve = bezier->GetCurve();
            // The shift comes last, as in Map; placed earlier it would itself be turned and
            // scaled.
            curve.Rotate(&origin, m.angle);
            curve.ScaleAbout(origin, m.factor);
            curve.Translate(&shift);
            return true;
        }
        return false;
    case 49:
        if (auto* hatch = dynamic_cast<CBddHachure*>(e))
        {
            hatch->Rotate(0.0f, 0.0f, m.angle);
            hatch->ScaleAbout(0.0f, 0.0f, m.factor);
            hatch->Translate(m.tx, m.ty);
            return true;
        }
        return false;
    default:
    {
        float x = e->GetX();
        float y = e->GetY();
        m.Map(x, y);
        // An infinite entity keeps the marker value as its radius below, since multiplying it by
        // factor could turn it into some other length.
        const bool infinite = !e->IsFinite();
        e->SetX(x);
        e->SetY(y);
        e->SetAngle(NormalizeAngle360(e->GetAngle() + m.angle));
        // The start angle of an ellipse includes the angle of its axis, which EllipsesToSegments
        // subtracts again, so both have to turn together.
        if (auto* ellipse = dynamic_cast<CBddEllipse*>(e))
            ellipse->SetStartAngle(NormalizeAngle360(ellipse->GetStartAngle() + m.angle));
        e->SetRadius(infinite ? des99::kInfiniteRadius : e->GetRadius() * m.factor);
        return true;
    }
    }
}

// The similarity that carries P1 -> P2 and Q1 -> Q2, with w / v = s + i t.
Similarity PairSimilarity(float p1x, float p1y, float vx, float vy, float d, float p2x, float p2y, float q2x, float q2y)
{
    const float wx = q2x - p2x;
    const float wy = q2y - p2y;
    // w / v is w times the conjugate of v over d, so d must not be zero; GHomothetie checks that
    // beforehand. For P1 (0, 0), Q1 (2, 0), P2 (1, 1), Q2 (1, 5): v = (2, 0), d = 4 and w = (0, 4)
    // give s = 0, t = 2, hence 90 degrees, factor 2 and shift (1, 1).
    const float s = (wx * vx + wy * vy) / d;
    const float t = (vx * wy - vy * wx) / d;
    const double degrees = 180.0 / (2.0 * std::asin(1.0));
    float angle = 0.0f;
    float factor = 0.0f;
    if (std::fabs(s) < Tolerance)
    {
        angle = t > 0.0f ? 90.0f : -90.0f;
        factor = std::fabs(t);
    }
    else if (std::fabs(t) < Tolerance)
    {
        angle = s > 0.0f ? 0.0f : 180.0f;
        factor = std::fabs(s);
    }
    else
    {
        // atan covers only -90 to 90 degrees, so a negative s is mirrored first: s = -1, t = 1
        // gives 180 - 45 = 135. The cosine then has the sign of s, which keeps factor positive: -1
        // / cos 135 = 1.414.
        angle = s > 0.0f ? static_cast<float>(std::atan(t / s) * degrees)
                         : static_cast<float>(180.0 - std::atan(t / -s) * degrees);
        factor = s / CosDegF(angle);
    }
    Similarity m{angle, factor, p2x - s * p1x + t * p1y, p2y - t * p1x - s * p1y, CosDegF(angle), SinDegF(angle)};
    return m;
}
} // namespace

// Returns 1 as soon as one entity was mapped, so 1 does not mean that all of them were.
int32_t ScaleRotateEntities(CListe* list, float* angle, float* factor, float* tx, float* ty)
{
    if (!list || !angle || !factor || !tx || !ty)
        return 0;
    const Similarity m{*angle, *factor, *tx, *ty, CosDegF(*angle), SinDegF(*angle)};
    int32_t changed = 0;
    for (int32_t i = 1; i <= list->GetCount(); ++i)
        if (CBdd* e = list->GetEntityAt(i); e && MapEntity(e, m))
            changed = 1;
    return changed;
}

namespace
{
void DrawOn(CDC* dc, CEG* engine, CBdd* e, int32_t mode)
{
    if (dc && e)
        e->Draw(dc, engine, mode, nullptr);
}

// The entities a pass copies: pictures stay out, as the mapping cannot place them, and so do
// entities under the erase lock when the sources go (they would stay beside their copies).
bool TakesPart(const CBdd* e, bool keepSources)
{
    return e->GetType() != PictureType && (keepSources || (e->GetLocks() & des99::kLockErase) == 0);
}

struct PairsCommand
{
    CInputView* view;
    CEG* engine;
    CSuperBase* base;
    CUndoRedo* undo;
    CDC* dc;
    CListe working;
    bool keepSources = false;

    // Touches only entities whose hidden flag still has to change, so repeating a call with the
    // same argument does nothing.
    void SetSourcesShown(bool shown)
    {
        for (int32_t i = 1; i <= working.GetCount(); ++i)
            if (CBdd* e = working.GetEntityAt(i); e && (e->IsHidden() != 0) == shown)
            {
                if (!shown)
                    DrawOn(dc, engine, e, 3);
                e->SetHidden(shown ? 0 : 1);
                e->SetErased(shown ? 0 : 1, 1);
            }
    }

    // One second pair's copy: true when the mapping placed it.
    bool PlaceCopy(const Similarity& m, bool restoreFirst)
    {
        // After a successful pass the sources are hidden and marked erased; they are put back
        // first so that the clones are taken from shown entities.
        if (!keepSources && restoreFirst)
            SetSourcesShown(true);
        // The vector owns the clones and copyList only refers to them, so a return before
        // AddEntity frees them all.
        std::vector<std::unique_ptr<CBdd>> copies;
        CListe copyList;
        for (int32_t i = 1; i <= working.GetCount(); ++i)
            if (CBdd* copy = GestBddCloneEntity(working.GetEntityAt(i)))
            {
                copy->SetMarked(0);
                copyList.AddReference(copy);
                copies.emplace_back(copy);
            }
        for (int32_t i = 1; i <= working.GetCount(); ++i)
            DrawOn(dc, engine, working.GetEntityAt(i), keepSources ? 0 : 3);
        float angle = m.angle;
        float factor = m.factor;
        float tx = m.tx;
        float ty = m.ty;
        const bool mapped = ScaleRotateEntities(&copyList, &angle, &factor, &tx, &ty) != 0;
        copyList.RemoveAll();
        // Nothing was mapped, which is also the outcome for an empty working list; the clones are
        // dropped and the sources stay shown.
        if (!mapped)
        {
            for (int32_t i = 1; keepSources == false && i <= working.GetCount(); ++i)
                DrawOn(dc, engine, working.GetEntityAt(i), 0);
            return false;
        }
        for (auto& copy : copies)
        {
            DrawOn(dc, engine, copy.get(), 0);
            base->AddEntity(copy.release());
        }
        if (!keepSources)
            SetSourcesShown(false);
        if (undo)
            undo->SaveState(base, UndoLabel);
        return true;
    }
};
} // namespace

int32_t GHomothetie(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CUndoRedo* undo)
{
    if (!pCWnd || !pEG || !pSB)
    {
        TraceLog(!pCWnd ? "Dans GHomothetie pCWnd est nul"
                 : !pEG ? "Dans GHomothetie pEG est nul "
                        : "Dans GHomothetie pSB est nul ");
        return 0;
    }
    auto* view = dynamic_cast<CInputView*>(pCWnd);
    if (!view)
        return 0;
    PairsCommand c{view, pEG, pSB, undo, GetViewDrawingDC(pCWnd), {}};
    const int32_t cursor = -1;
    CSelect found(WindowMode, WindowAperture, 1, cursor);
    int32_t result = 0;
    // Exits after this point go through here, so that the DC is released and both lists are
    // emptied. result is captured by reference: copies made for earlier selections are still
    // reported when a later one is cancelled.
    const auto finish = [&] {
        found.Clear();
        c.working.RemoveAll();
        view->Redraw();
        if (c.dc)
            pCWnd->ReleaseDC(c.dc);
        return result;
    };
    while (SelectListeEntites(pCWnd, pEG, WindowMode, &found, SelectPrompt))
    {
        c.working.RemoveAll();
        for (int32_t i = 1; i <= found.GetCount(); ++i)
            DrawOn(c.dc, pEG, found.GetAt(i), 2);
        // Asked before working is filled, because TakesPart admits entities under the erase lock
        // only when the sources stay.
        c.keepSources = AskYesNoRes(pCWnd, KeepSourcesQuestion) == 1;
        for (int32_t i = 1; i <= found.GetCount(); ++i)
            if (CBdd* e = found.GetAt(i); e && TakesPart(e, c.keepSources))
                c.working.AddReference(e);
        float p1x = 0.0f, p1y = 0.0f, q1x = 0.0f, q1y = 0.0f;
        // Refusing a point of the first pair ends the whole command; refusing one of the second
        // pair only ends the passes for this selection.
        if (!GestBddGetPoint(pCWnd, pEG, &p1x, &p1y, FirstPairPrompts[0], PointInputMode) ||
            !GestBddGetPoint(pCWnd, pEG, &q1x, &q1y, FirstPairPrompts[1], PointInputMode))
            return finish();
        const float vx = q1x - p1x;
        const float vy = q1y - p1y;
        const float d = vx * vx + vy * vy;
        bool made = false;
        float p2x = 0.0f, p2y = 0.0f, q2x = 0.0f, q2y = 0.0f;
        // The length test stands first, so a first pair that is too short asks for no further
        // points and PairSimilarity never divides by zero.
        while (d > Tolerance * Tolerance &&
               GestBddGetPoint(pCWnd, pEG, &p2x, &p2y, SecondPairPrompts[0], PointInputMode) &&
               GestBddGetPoint(pCWnd, pEG, &q2x, &q2y, SecondPairPrompts[1], PointInputMode))
        {
            if (c.PlaceCopy(PairSimilarity(p1x, p1y, vx, vy, d, p2x, p2y, q2x, q2y), made))
                made = true;
        }
        // A failed last pair restored the sources: they go again, as the earlier copies replace them.
        if (made && !c.keepSources)
            c.SetSourcesShown(false);
        // Any pair that placed copies changed the drawing, whatever became of the last one.
        if (made)
            result = 1;
        c.working.RemoveAll();
        found.Clear();
        view->Redraw();
    }
    return finish();
}

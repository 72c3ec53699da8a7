#include <Edit/ModifyEntities.h>

#include "CommandArguments.h"

#include <Compound/CBddNurbs.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/CJovPoint.h>
#include <Geometry/MathFunctions.h>
#include <Input/BezierEditPreview.h>
#include <Database/CBezierConfig.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Database/OffsetIntersections.h>
#include <Input/PickOperations.h>
#include <Input/PointPairInput.h>
#include <Compound/SingularPoints.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Compound/CUndoRedo.h>
#include <Services/LanguageLibrary.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

#include <cmath>

namespace
{
constexpr int32_t CommandId = 33268;
constexpr int32_t ModifyCursor = 124;
constexpr int32_t CallbackBandMode = 100;
constexpr int32_t PickMessage = 3025;
constexpr int32_t SegmentMessage = 3013;
constexpr int32_t SegmentPane = 278;
constexpr int32_t BothLockedMessage = 3022;
constexpr int32_t CircleMessage = 3014;
constexpr int32_t CirclePane = 280;
constexpr int32_t ArcMessage = 3017;
constexpr int32_t ArcPane = 279;
constexpr int32_t SweepRefusedMessage = 3016;
constexpr int32_t EndLockedMessage = 3018;
constexpr int32_t CircleLockedMessage = 3019;
constexpr int32_t DrawNormal = 0;
constexpr int32_t DrawErased = 3;
// Below this the imposed value counts as not given.
constexpr float ImposedEpsilon = 0.01f;

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

Point operator+(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }

Point Polar(float length, float angle) { return {length * CosDegF(angle), length * SinDegF(angle)}; }

float DistanceBetween(Point p, Point q) { return Distance2D(p.x, p.y, q.x, q.y); }

float Direction(Point from, Point to)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(from.x, from.y, to.x, to.y, &angle, &length);
    return angle;
}

// The foot of p on the line through a and b; p itself when the line has no direction.
Point FootOnLine(Point p, Point a, Point b)
{
    Point foot = p;
    PerpendicularFootOnLine(p.x, p.y, a.x, a.y, b.x, b.y, &foot.x, &foot.y);
    return foot;
}

// What the command and its rubber bands share: the picked entity's locks and geometry.
struct DragState
{
    uint8_t locks = 0;
    Point anchor;
    Point moving;
    Point other;
    float angle = 0.0f;
    float radius = 0.0f;
    float sweep = 0.0f;
    float endAngle = 0.0f;
    int32_t invalid = 0;

    bool Locked(uint8_t bit) const { return (locks & bit) != 0; }
};

DragState drag;

// The segment's new moving end for the point p: on the segment's own line under the angle lock,
// at the full length along the anchor's direction to p under the length lock.
Point SegmentCandidate(Point p)
{
    if (drag.Locked(des99::kLockAngle))
        p = FootOnLine(p, drag.anchor, drag.moving);
    if (drag.Locked(des99::kLockRadius))
    {
        float b = Direction(drag.anchor, p);
        while (b < 0.0f)
            b += 360.0f;
        p = drag.anchor + Polar(2.0f * drag.radius, NormalizeAngle360(b));
    }
    return p;
}

// p brought onto the circle of the locked radius about the centre, along its direction.
Point OntoLockedRadius(Point p, float& rho)
{
    const Point m = drag.anchor;
    rho = DistanceBetween(p, m);
    if (!drag.Locked(des99::kLockRadius))
        return p;
    if (std::fabs(rho - drag.radius) >= 0.01f)
        p = m + Polar(drag.radius, Direction(m, p));
    rho = drag.radius;
    return p;
}

// The arc a drag proposes, its exact ends; invalid when the locked sweep would change or the
// radius would vanish.
struct ArcCandidate
{
    Point start;
    Point end;
    float radius = 0.0f;
    float sweep = 0.0f;
    bool valid = false;
};

ArcCandidate FinishCandidate(Point start, Point end, bool sweepHeld)
{
    const Point m = drag.anchor;
    ArcCandidate c;
    const float as = Direction(m, start);
    float ae = Direction(m, end);
    if (ae < as - 1.0f)
        ae += 360.0f;
    c.sweep = ae - as;
    c.radius = DistanceBetween(start, m);
    // A centre without radius is no arc.
    if (c.radius <= 0.001f || (sweepHeld && std::fabs(drag.sweep - c.sweep) >= 0.1f))
        return c;
    ArcEndPoints(m.x, m.y, as, c.radius, c.sweep, &c.start.x, &c.start.y, &c.end.x, &c.end.y);
    c.valid = true;
    return c;
}

// The end drag: the start angle stays; under the sweep lock the end slides along its own radius.
ArcCandidate ArcEndCandidate(Point p)
{
    const Point m = drag.anchor;
    float rho = 0.0f;
    p = OntoLockedRadius(p, rho);
    const bool sweepHeld = drag.Locked(des99::kLockFurther);
    if (sweepHeld)
    {
        p = FootOnLine(p, m, drag.other);
        rho = DistanceBetween(p, m);
    }
    return FinishCandidate(m + Polar(rho, drag.angle), p, sweepHeld);
}

// The start drag: the end angle stays; under the sweep or angle lock the start slides along its
// own radius.
ArcCandidate ArcStartCandidate(Point p)
{
    const Point m = drag.anchor;
    float rho = 0.0f;
    p = OntoLockedRadius(p, rho);
    const bool held = drag.Locked(des99::kLockFurther) || drag.Locked(des99::kLockAngle);
    if (held)
    {
        p = FootOnLine(p, m, m + Polar(10.0f, drag.angle));
        rho = DistanceBetween(p, m);
    }
    return FinishCandidate(p, m + Polar(rho, drag.endAngle), held);
}

void ShowText(int32_t number) { ShowStatusMessage(LanguageLibrary::GetText(number)); }

// The arc's radius lines and the arc, or the refusal.
void DrawArcCandidate(const ArcCandidate& c, Point farEnd, CEG* engine, CDC* dc)
{
    drag.invalid = c.valid ? 0 : 1;
    if (!c.valid)
    {
        ShowText(SweepRefusedMessage);
        return;
    }
    const Point m = drag.anchor;
    DrawLineScreen(dc, engine, m.x, m.y, farEnd.x, farEnd.y);
    DrawLineScreen(dc, engine, m.x, m.y, c.start.x, c.start.y);
    DrawArcPolyline(dc, engine, c.start.x, c.start.y, c.end.x, c.end.y, m.x, m.y, c.radius, Direction(m, c.start),
                    c.sweep);
    ShowStatusMessage(GetRealsText(ArcMessage, {c.radius, c.sweep}));
    ShowStatusPaneResource(1, ArcPane);
}

// One modification of a picked entity.
class Modification
{
public:
    Modification(CInputView* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, CSAISIE& input)
        : m_view(view), m_engine(engine), m_database(database), m_undo(undo), m_input(input),
          m_imposedDirection(engine->GetImposedDirection()), m_imposedDimension(engine->GetImposedDimension())
    {
    }

    // True when the entity was changed.
    bool Segment(CBddSeg& segment, Point pick);
    bool Arc(CBddArc& arc, Point pick);
    bool Bezier(CBddBezier& bezier, Point pick);
    bool Nurbs(CBddNurbs& nurbs, Point pick);

private:
    bool AskPoint(Point& p) { return m_input.GetPoint(p.x, p.y) != 0; }
    bool DimensionImposed() const { return std::fabs(m_imposedDimension) > ImposedEpsilon; }
    void Draw(CBdd& e, int32_t mode) { DrawOnView(m_view, &e, m_engine, mode); }
    bool Apply(CBdd& e)
    {
        Draw(e, DrawNormal);
        if (m_undo)
            m_undo->SaveState(m_database, CommandId);
        return true;
    }
    // Ends a modification that changed nothing, the entity drawn as it is.
    bool Unchanged(CBdd& e)
    {
        Draw(e, DrawNormal);
        return false;
    }
    bool Full(CBddArc& arc);
    bool Bounded(CBddArc& arc, bool endGrabbed, Point start, Point end);
    // A point-pick criterion at the picked point, in device units.
    void PickAt(CSelect& criterion, Point pick)
    {
        criterion.SetEG(m_engine);
        criterion.SetWnd(m_view);
        if (int32_t* buffer = criterion.GetPickBuffer())
        {
            buffer[0] = m_engine->WorldToDeviceX(pick.x);
            buffer[1] = m_engine->WorldToDeviceY(pick.y);
        }
    }

    CInputView* m_view;
    CEG* m_engine;
    CSuperBase* m_database;
    CUndoRedo* m_undo;
    CSAISIE& m_input;
    float m_imposedDirection;
    float m_imposedDimension;
};

bool Modification::Segment(CBddSeg& segment, Point pick)
{
    BddTest(m_view, m_engine);
    m_input.SetRubberBandCallback(ModifSegmentRubberBand);
    Point e1, e2;
    int32_t which = 0;
    if (GestBddNearestEnd(m_view, m_engine, pick.x, pick.y, &e1.x, &e1.y, &e2.x, &e2.y, &which, &segment) == 0 ||
        segment.GetLineType() == LineTypes::Construction)
        return false;
    drag.locks = segment.GetLocks();
    drag.angle = segment.GetAngle();
    drag.radius = segment.GetRadius();
    const bool secondMoves = which == 2;
    drag.anchor = secondMoves ? e1 : e2;
    drag.moving = secondMoves ? e2 : e1;
    m_input.SetAnchor(drag.anchor.x, drag.anchor.y);
    m_input.MoveCursorTo(drag.moving.x, drag.moving.y);
    Point p;
    // An imposed direction without a length would put the end on the anchor: the point is
    // asked instead.
    if (!DimensionImposed())
    {
        Draw(segment, DrawErased);
        if (!AskPoint(p))
            return Unchanged(segment);
    }
    else
    {
        p = drag.anchor + Polar(m_imposedDimension, m_imposedDirection);
        if (drag.Locked(des99::kLockRadius))
            p = drag.anchor + Polar(2.0f * drag.radius, m_imposedDirection);
        if (drag.Locked(des99::kLockAngle))
            p = drag.anchor + Polar(m_imposedDimension, drag.angle);
    }
    m_input.Reset();
    Draw(segment, DrawErased);
    if (drag.Locked(des99::kLockAngle) && drag.Locked(des99::kLockRadius))
        return Unchanged(segment);
    p = SegmentCandidate(p);
    const int32_t set = secondMoves ? segment.SetFromEnds(drag.anchor.x, drag.anchor.y, p.x, p.y)
                                    : segment.SetFromEnds(p.x, p.y, drag.anchor.x, drag.anchor.y);
    // A locked direction that the point would turn leaves the segment as it was.
    return set ? Apply(segment) : Unchanged(segment);
}

bool Modification::Arc(CBddArc& arc, Point pick)
{
    BddTest(m_view, m_engine);
    Point start, end;
    int32_t which = 0;
    if (GestBddNearestEnd(m_view, m_engine, pick.x, pick.y, &start.x, &start.y, &end.x, &end.y, &which, &arc) == 0)
        return false;
    drag.locks = arc.GetLocks();
    drag.angle = arc.GetAngle();
    drag.radius = arc.GetRadius();
    drag.sweep = arc.GetSweepAngle();
    drag.endAngle = drag.angle + drag.sweep;
    drag.invalid = 0;
    drag.anchor = {arc.GetX(), arc.GetY()};
    if (std::fabs(start.x - end.x) < 0.01f && std::fabs(start.y - end.y) < 0.01f)
        return Full(arc);
    return Bounded(arc, which == 2, start, end);
}

bool Modification::Full(CBddArc& arc)
{
    if (drag.Locked(des99::kLockRadius))
    {
        ShowText(CircleLockedMessage);
        return false;
    }
    const Point m = drag.anchor;
    m_input.SetRubberBandCallback(ModifCircleRubberBand);
    Point p;
    if (!DimensionImposed())
    {
        m_input.SetAnchor(m.x, m.y);
        if (!AskPoint(p))
            return false;
    }
    else
        p = m + Polar(m_imposedDimension, drag.angle);
    m_input.Reset();
    if (DistanceBetween(p, m) <= 0.001f)
        return false;
    Draw(arc, DrawErased);
    arc.SetFromCentreAndEnds(m.x, m.y, p.x, p.y, p.x, p.y);
    return Apply(arc);
}

bool Modification::Bounded(CBddArc& arc, bool endGrabbed, Point /*start*/, Point end)
{
    const bool radiusLocked = drag.Locked(des99::kLockRadius);
    const bool sweepLocked = drag.Locked(des99::kLockFurther);
    const bool angleLocked = drag.Locked(des99::kLockAngle);
    // The grabbed end cannot move when the locks hold both its radius and its angle.
    if (radiusLocked && (sweepLocked || (!endGrabbed && angleLocked)))
    {
        ShowText(EndLockedMessage);
        return false;
    }
    const Point m = drag.anchor;
    m_input.SetAnchor(m.x, m.y);
    if (endGrabbed)
    {
        m_input.MoveCursorTo(m.x, m.y);
        drag.other = end;
        m_input.SetRubberBandCallback(ModifArcEndRubberBand);
    }
    else
        m_input.SetRubberBandCallback(ModifArcStartRubberBand);
    // The command judges the entered point by the rules of the rubber band: a refused point is
    // asked again, whatever the band last showed.
    ArcCandidate c;
    for (;;)
    {
        Point p;
        if (!AskPoint(p))
            return false;
        c = endGrabbed ? ArcEndCandidate(p) : ArcStartCandidate(p);
        if (c.valid)
            break;
        ShowText(SweepRefusedMessage);
    }
    m_input.Reset();
    Draw(arc, DrawErased);
    arc.SetFromCentreAndEnds(m.x, m.y, c.start.x, c.start.y, c.end.x, c.end.y);
    return Apply(arc);
}

bool Modification::Bezier(CBddBezier& bezier, Point pick)
{
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    PickAt(criterion, pick);
    int32_t index = -1;
    int32_t kind = -1;
    CJovPoint picked;
    if (!bezier.PickControlPoint(m_engine, &criterion, index, kind, picked, GetBezierConfig().AfficheControles))
        return false;
    // The band draws the edit from its anchor by the rule applied below from the picked point, so
    // the anchor is that point and the curve lands where it was shown.
    BeginBezierPreview(bezier.GetCurve(), index, kind);
    m_input.SetAnchor(picked.GetX(), picked.GetY());
    m_input.SetPreviewCallback(BezierBandForKind(kind));
    Point p;
    if (!AskPoint(p))
        return false;
    CBezierCurve& curve = bezier.GetCurve();
    if (index < 0 || index >= curve.GetCount())
        return false;
    Draw(bezier, DrawErased);
    if (!curve.MovePoint(index, kind, picked, CJovPoint(p.x, p.y)))
        return Unchanged(bezier);
    return Apply(bezier);
}

bool Modification::Nurbs(CBddNurbs& nurbs, Point pick)
{
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    PickAt(criterion, pick);
    int32_t index = -1;
    CJovPoint picked;
    if (!nurbs.PickControlPoint(m_engine, &criterion, index, picked, GetBezierConfig().AfficheControles) || index < 0 ||
        index >= nurbs.GetControlPointCount())
        return false;
    Point p;
    if (!AskPoint(p))
        return false;
    Draw(nurbs, DrawErased);
    nurbs.MoveControlPoint(index, picked, CJovPoint(p.x, p.y));
    return Apply(nurbs);
}

template <class T>
T* FindAt(CInputView* view, CEG* engine, CSuperBase* database, int32_t type, Point p)
{
    CBdd* found = nullptr;
    if (GestBddFindEntityAt(view, engine, type, p.x, p.y, &found, database) == 0)
        return nullptr;
    return dynamic_cast<T*>(found);
}
} // namespace

void ModifSegmentRubberBand(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    if (drag.Locked(des99::kLockAngle) && drag.Locked(des99::kLockRadius))
    {
        ShowText(BothLockedMessage);
        ShowStatusPaneResource(1, SegmentPane);
        return;
    }
    const Point p = SegmentCandidate({x, y});
    DrawLineScreen(dc, engine, drag.anchor.x, drag.anchor.y, p.x, p.y);
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(drag.anchor.x, drag.anchor.y, p.x, p.y, &angle, &length);
    ShowStatusMessage(GetRealsText(SegmentMessage, {length, angle}));
    ShowStatusPaneResource(1, SegmentPane);
}

void ModifCircleRubberBand(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    const Point m = drag.anchor;
    const Point p{x, y};
    const float radius = DistanceBetween(p, m);
    DrawArcPolyline(dc, engine, p.x, p.y, p.x, p.y, m.x, m.y, radius, Direction(m, p), 360.0f);
    ShowStatusMessage(GetRealsText(CircleMessage, {radius}));
    ShowStatusPaneResource(1, CirclePane);
}

void ModifArcEndRubberBand(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    const ArcCandidate c = ArcEndCandidate({x, y});
    DrawArcCandidate(c, c.end, engine, dc);
}

void ModifArcStartRubberBand(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    const ArcCandidate c = ArcStartCandidate({x, y});
    // The end's radius line reaches the cursor when the cursor lies farther out.
    const Point cursor{x, y};
    const Point m = drag.anchor;
    const Point farEnd = DistanceBetween(cursor, m) > DistanceBetween(c.end, m) ? cursor : c.end;
    DrawArcCandidate(c, farEnd, engine, dc);
}

void ModifPickPrompt(float /*x*/, float /*y*/, CEG* /*engine*/, CDC* /*dc*/) { ShowText(PickMessage); }

int32_t ModifEntites(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CUndoRedo* pUndo)
{
    if (!CheckCommandArguments(
            pCWnd, pEG, pSB,
            {"Dans ModifEntites pCWnd est nul", "Dans ModifEntites pEG est nul ", "Dans ModifEntites pSB est nul "}))
        return 0;
    auto* view = dynamic_cast<CInputView*>(pCWnd);
    if (!view)
        return 0;
    CSAISIE input(view, pEG, ModifyCursor, CallbackBandMode);
    int32_t result = 0;
    for (;;)
    {
        input.SetStatusCallback(ModifPickPrompt);
        input.ShowCoordinates(0);
        Point pick;
        if (input.GetPoint(pick.x, pick.y) == 0)
            break;
        drag.locks = 0;
        Modification modification(view, pEG, pSB, pUndo, input);
        bool changed = false;
        if (auto* segment = FindAt<CBddSeg>(view, pEG, pSB, 1, pick))
            changed = modification.Segment(*segment, pick);
        else if (auto* arc = FindAt<CBddArc>(view, pEG, pSB, 5, pick))
            changed = modification.Arc(*arc, pick);
        else if (auto* bezier = FindAt<CBddBezier>(view, pEG, pSB, 7, pick))
            changed = modification.Bezier(*bezier, pick);
        else if (auto* nurbs = FindAt<CBddNurbs>(view, pEG, pSB, 1000, pick))
            changed = modification.Nurbs(*nurbs, pick);
        if (changed)
            result = 1;
        input.Reset();
    }
    return result;
}

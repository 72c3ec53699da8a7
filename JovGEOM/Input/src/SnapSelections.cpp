/*
 * Finds exact points for the cursor to snap to: the end or middle of an entity, the crossing of
 * two curves, or a singular point tracked under the mouse. For ends and middles, a point pick on
 * the current base is validated and its first entity is asked for the point nearest to the cursor.
 * Crossings select their entities through SelectEntite, look inside sub-drawings for a curve and
 * treat a format as four temporary sides. InstallSnapSelections connects all of this to the input
 * hooks, which count only a result of 1 as a point found.
 */
#include <Input/SnapSelections.h>

#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/CSingularPointEvaluator.h>
#include <Database/OffsetIntersections.h>
#include <Input/PickOperations.h>
#include <Compound/CBddPose.h>
#include <Database/CBddSeg.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Database/CurrentBase.h>
#include <Services/NullArgumentTrace.h>
#include <Compound/SingularPoints.h>
#include <Output/CEG.h>
#include <Compound/PoseModel.h>
#include <Services/TraceLog.h>

#include <cmath>
#include <string>

namespace
{
// The first validated entity of a single pick on the current base, or null (traced for
// SelMilieu, whose lines tell which step failed).
CBdd* PickWith(CSelect& criterion, const char* operation, bool traceSteps, CWnd* window, CEG* engine)
{
    CSuperBase* base = ResolveCurrentBase(operation);
    if (base == nullptr)
        return nullptr;
    // The criterion gets its window and engine before the pass, which then fills it with the
    // candidates.
    criterion.SetWnd(window);
    criterion.SetEG(engine);
    SelectionPass(*base, engine, CSelect::PointPick, criterion);
    if (criterion.GetCount() <= 0)
    {
        if (traceSteps)
            TraceLog(std::string("Dans ") + operation + " pas d'entites trouvées");
        return nullptr;
    }
    // A pick that found entities can still be turned down here, and the result is null as if
    // nothing had been under the cursor.
    if (ValidatePick(criterion) == 0)
    {
        if (traceSteps)
            TraceLog(std::string("Dans ") + operation + " validation des entites a échoué");
        return nullptr;
    }
    // Entries are numbered from 1, so this is the first one.
    CBdd* entity = criterion.GetAt(1);
    if (entity == nullptr && traceSteps)
        TraceLog(std::string("Dans ") + operation + " pCbdd est nul ");
    return entity;
}

// A single pick at the device point with the current selection's pixel aperture.
CBdd* PickAtDevicePoint(const char* operation, bool traceSteps, CWnd* window, CEG* engine, int32_t dx, int32_t dy)
{
    // This form of the criterion takes an aperture in pixels, so the point goes into the integer
    // pick buffer in device coordinates.
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    int32_t* buffer = criterion.GetPickBuffer();
    buffer[0] = dx;
    buffer[1] = dy;
    return PickWith(criterion, operation, traceSteps, window, engine);
}

// The end (or middle) of a pose's placed model nearest to (px, py): 1 with (x, y).
int32_t NearestPosePoint(bool middle, CBdd* entity, CEG* engine, float px, float py, float* x, float* y)
{
    // The cast is unchecked; NearestSnapPoint calls this only after testing for the pose type.
    auto* pose = static_cast<CBddPose*>(entity);
    const auto find = middle ? &NearestPoseModelMiddle : &NearestPoseModelEnd;
    // The model is identified by the pose's group and base, then searched as placed, with its
    // symmetry, position and angle.
    return find(engine, pose->GetGroup(), pose->GetSymmetry(), pose->GetPositionX(), pose->GetPositionY(),
                pose->GetAngle(), px, py, x, y, pose->GetBase());
}

// The end or middle of the entity nearest to (px, py), a pose's from its placed model.
int32_t NearestSnapPoint(bool middle, CBdd* entity, CEG* engine, float px, float py, float* x, float* y)
{
    if (entity->GetType() == des99::kTypePose)
        return NearestPosePoint(middle, entity, engine, px, py, x, y);
    return middle ? GestBddNearestMiddle(entity, px, py, x, y) : GestBddNearestExtremity(entity, px, py, x, y);
}

// A false result makes the public selections return 0 before they use the window or the engine.
bool ArgumentsGiven(const char* operation, CWnd* window, CEG* engine)
{
    return TraceFirstMissing(operation, window, engine);
}
} // namespace

int32_t GestBddSelExtr(CWnd* pCWnd, CEG* pEG, int32_t dx, int32_t dy, float* x, float* y)
{
    if (!ArgumentsGiven("GestBddSelExtr", pCWnd, pEG))
        return 0;
    CBdd* entity = PickAtDevicePoint("GestBddSelExtr", false, pCWnd, pEG, dx, dy);
    if (entity == nullptr)
        return 0;
    // The pick works in device coordinates but the nearest point is sought in world coordinates,
    // so the cursor is converted first.
    return NearestSnapPoint(false, entity, pEG, pEG->DeviceToWorldX(static_cast<float>(dx)),
                            pEG->DeviceToWorldY(static_cast<float>(dy)), x, y);
}

// The world coordinate variant: the point goes into the float coordinates of the criterion instead
// of the pixel buffer, and needs no conversion afterwards.
int32_t GestBddSelExtr(CWnd* pCWnd, CEG* pEG, float wx, float wy, float* x, float* y)
{
    if (!ArgumentsGiven("GestBddSelExtr", pCWnd, pEG))
        return 0;
    // A world aperture of 10 units, whatever the zoom.
    CSelect criterion(CSelect::PointPick, 10.0f, CurSel.GetListOption(), -1);
    float* coordinates = criterion.GetCoordinates();
    coordinates[0] = wx;
    coordinates[1] = wy;
    CBdd* entity = PickWith(criterion, "GestBddSelExtr", false, pCWnd, pEG);
    if (entity == nullptr)
        return 0;
    // Only the listed types yield an end here; any other picked entity gives 0. The device variant
    // has no such filter.
    switch (entity->GetType())
    {
    case des99::kTypeSegment:
    case des99::kTypePoint:
    case des99::kTypeArc:
    case des99::kTypeBezier:
    case des99::kTypeEllipse:
    case des99::kTypePose:
    case des99::kTypeDieBoardFormat:
    case des99::kTypeSubDrawing:
        return NearestSnapPoint(false, entity, pEG, wx, wy, x, y);
    default:
        return 0;
    }
}

// Works like the device variant of GestBddSelExtr, but asks for the middle and has the failing
// step traced.
int32_t SelMilieu(CWnd* pCWnd, CEG* pEG, int32_t dx, int32_t dy, float* x, float* y)
{
    if (!ArgumentsGiven("SelMilieu", pCWnd, pEG))
        return 0;
    CBdd* entity = PickAtDevicePoint("SelMilieu", true, pCWnd, pEG, dx, dy);
    if (entity == nullptr)
        return 0;
    return NearestSnapPoint(true, entity, pEG, pEG->DeviceToWorldX(static_cast<float>(dx)),
                            pEG->DeviceToWorldY(static_cast<float>(dy)), x, y);
}

namespace
{
// Accepts null and answers false, so the result of ResolveSubDrawing can be tested directly.
bool IsCurve(const CBdd* entity)
{
    if (entity == nullptr)
        return false;
    const int32_t type = entity->GetType();
    return type == des99::kTypeArc || type == des99::kTypeSegment || type == des99::kTypeBezier;
}

// A sub-drawing stands for the first arc, segment or Bezier chain under the cursor inside its own
// database (null when none); any other entity for itself.
CBdd* ResolveSubDrawing(CBdd* entity, const CSelect& first, CEG* engine)
{
    // Null passes straight through, which leaves a single check to the caller.
    if (entity == nullptr || entity->GetType() != des99::kTypeSubDrawing)
        return entity;
    return PickInsideSubDrawing(entity, first, engine, &IsCurve);
}

// The crossing of two curves nearer to the reference point: 1 with (x, y).
int32_t NearerCrossing(CBdd* e1, CBdd* e2, float refX, float refY, float* x, float* y)
{
    // Both results start at the reference point, and the zero offsets intersect the curves
    // themselves. Only the first pair is handed back; without a crossing the caller's x and y stay
    // as they were.
    float x1 = refX;
    float y1 = refY;
    float x2 = refX;
    float y2 = refY;
    if (IntersectOffsetEntities(e1, e2, 0.0f, 0.0f, refX, refY, &x1, &y1, &x2, &y2) != 1)
        return 0;
    *x = x1;
    *y = y1;
    return 1;
}

// The outline of a wood format against e1: its sides as temporary segments, bottom, top, left,
// right. A side counts only where the crossing lies on it, so the point never lies beyond the
// corners. firstMeets: the first side that meets wins; otherwise the crossing nearest to the
// reference point (strictly nearer replaces).
int32_t CrossingWithFormatSides(CBdd* e1, CBdd* format, bool firstMeets, float refX, float refY, float* x, float* y)
{
    float left, bottom, right, top;
    if (!EntityRectangle(format, left, bottom, right, top))
        return 0;
    // The sides are built from centres and half lengths. A rectangle from (0, 0) to (100, 60) has
    // its bottom side centred at (50, 0) with half length 50, and its left side at (0, 30), turned
    // 90 degrees, with half length 30.
    const float midX = (left + right) / 2.0f;
    const float midY = (bottom + top) / 2.0f;
    const float halfX = (right - left) / 2.0f;
    const float halfY = (top - bottom) / 2.0f;
    CBddSeg sides[4] = {
        CBddSeg(midX, bottom, 0, halfX, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0),
        CBddSeg(midX, top, 0, halfX, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0),
        CBddSeg(left, midY, 90, halfY, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0),
        CBddSeg(right, midY, 90, halfY, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0),
    };
    bool found = false;
    float best = 0.0f;
    for (CBddSeg& side : sides)
    {
        float x1 = refX, y1 = refY, x2 = refX, y2 = refY;
        const int32_t meets = IntersectOffsetEntities(e1, &side, 0.0f, 0.0f, refX, refY, &x1, &y1, &x2, &y2);
        if (meets != 1)
            continue;
        // Of the crossings (two for an arc), the first that lies on the side.
        const float tolerance = 0.001f * (halfX + halfY) + 0.001f;
        float cx, cy;
        // The tolerance grows with the format: half sides of 50 and 30 give 0.001 * 80 + 0.001 =
        // 0.081. The constant term keeps it above zero for a very small format.
        if (IsPointOnSegment(side.GetX(), side.GetY(), side.GetAngle(), side.GetRadius(), x1, y1, 0, tolerance))
        {
            cx = x1;
            cy = y1;
        }
        else if (e1->GetType() == des99::kTypeArc &&
                 IsPointOnSegment(side.GetX(), side.GetY(), side.GetAngle(), side.GetRadius(), x2, y2, 0, tolerance))
        {
            // Reached only for an arc, whose first crossing may miss this side while the second
            // lies on it.
            cx = x2;
            cy = y2;
        }
        else
            continue;
        const float d = Distance2D(refX, refY, cx, cy);
        // The first accepted crossing is taken whatever its distance, and on a tie the earlier
        // side stays.
        if (!found || d < best)
        {
            found = true;
            best = d;
            *x = cx;
            *y = cy;
        }
        if (firstMeets)
            break;
    }
    return found ? 1 : 0;
}

// Compares cosines, so the angle allowed depends on the direction: 5 and 10 degrees count as
// parallel (difference 0.011), 80 and 90 do not (0.174). Anything other than two segments is never
// parallel here.
bool NearlyParallelSegments(const CBdd* e1, const CBdd* e2)
{
    if (e1->GetType() != des99::kTypeSegment || e2->GetType() != des99::kTypeSegment)
        return false;
    const double a1 = NormalizeAngle180(e1->GetAngle()) * 3.14159265358979323846 / 180.0;
    const double a2 = NormalizeAngle180(e2->GetAngle()) * 3.14159265358979323846 / 180.0;
    return std::fabs(std::cos(a1) - std::cos(a2)) < 0.03;
}
} // namespace

// One selection may deliver both entities; otherwise the first is kept and a second selection
// supplies its partner. A format is accepted only as the second entity, because the first must
// resolve to a curve.
int32_t GestBddSelInter(CWnd* pCWnd, CEG* pEG, float* x, float* y)
{
    if (!ArgumentsGiven("GestBddSelInter", pCWnd, pEG))
        return 0;
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), 2, -1);
    if (SelectEntite(pCWnd, pEG, &criterion, 41455) != 1)
        return 0;
    // Read before any further selection, because the engine holds only the last point.
    const float refX = pEG->GetLastPointX();
    const float refY = pEG->GetLastPointY();

    CBdd* first = criterion.GetAt(1);
    if (criterion.GetCount() == 2)
    {
        CBdd* second = criterion.GetAt(2);
        const int32_t type2 = second->GetType();
        // Sub-drawings count as usable at this stage; whether they contain a curve is settled when
        // they are resolved.
        const bool usable = IsCurve(second) || type2 == des99::kTypeSubDrawing || type2 == des99::kTypeDieBoardFormat;
        if (!usable)
        {
            // An unusable second entity does not end the operation: both are redrawn and the code
            // goes on to ask for another partner. Nearly parallel segments also end up there, but
            // without a redraw.
            DrawOnView(pCWnd, second, pEG, 0);
            DrawOnView(pCWnd, first, pEG, 4);
        }
        else if (!NearlyParallelSegments(first, second))
        {
            CBdd* e1 = ResolveSubDrawing(first, criterion, pEG);
            CBdd* e2 = ResolveSubDrawing(second, criterion, pEG);
            // Both entities came from one selection, so the first side that meets is taken. After
            // a separate second selection, the nearest crossing is used instead.
            if (IsCurve(e1) && e2 != nullptr && e2->GetType() == des99::kTypeDieBoardFormat)
                return CrossingWithFormatSides(e1, e2, true, refX, refY, x, y);
            if (!IsCurve(e1) || !IsCurve(e2))
                return 0;
            DrawOnView(pCWnd, first, pEG, 0);
            DrawOnView(pCWnd, second, pEG, 0);
            return NearerCrossing(e1, e2, refX, refY, x, y);
        }
    }

    // One curve so far: the user picks the second.
    CBdd* e1 = ResolveSubDrawing(first, criterion, pEG);
    if (!IsCurve(e1))
    {
        DrawOnView(pCWnd, first, pEG, 0);
        return 0;
    }
    // The criterion is reused for the second selection; first and e1 are already held in local
    // pointers.
    criterion.Clear();
    if (SelectEntite(pCWnd, pEG, &criterion, 41455) != 1)
    {
        // From here on the first entity is redrawn on every way out, whether or not a second one
        // was selected.
        DrawOnView(pCWnd, first, pEG, 0);
        return 0;
    }
    CBdd* second = criterion.GetAt(1);
    // Only the first entity of this selection is used, so a second one is redrawn and ignored.
    if (criterion.GetCount() > 1)
        DrawOnView(pCWnd, criterion.GetAt(2), pEG, 0);
    DrawOnView(pCWnd, first, pEG, 0);
    DrawOnView(pCWnd, second, pEG, 0);
    // The crossing is judged from the second selection's point, not from where the first curve was
    // selected.
    const float secondRefX = pEG->GetLastPointX();
    const float secondRefY = pEG->GetLastPointY();
    CBdd* e2 = ResolveSubDrawing(second, criterion, pEG);
    if (e2 != nullptr && e2->GetType() == des99::kTypeDieBoardFormat)
        return CrossingWithFormatSides(e1, e2, false, secondRefX, secondRefY, x, y);
    if (!IsCurve(e2))
        return 0;
    return NearerCrossing(e1, e2, secondRefX, secondRefY, x, y);
}

// Until this has run, the hooks set here do not lead to these selections; running it again assigns
// the same functions.
void InstallSnapSelections()
{
    InputHooks& hooks = GetInputHooks();
    hooks.extremity = [](CInputView* view, CEG* engine, int32_t dx, int32_t dy, float& x, float& y) {
        return GestBddSelExtr(view, engine, dx, dy, &x, &y) == 1;
    };
    hooks.middle = [](CInputView* view, CEG* engine, int32_t dx, int32_t dy, float& x, float& y) {
        return SelMilieu(view, engine, dx, dy, &x, &y) == 1;
    };
    // The device position is left out because GestBddSelInter makes its own selections and reads
    // the points from the engine.
    hooks.intersection = [](CInputView* view, CEG* engine, int32_t, int32_t, float& x, float& y) {
        return GestBddSelInter(view, engine, &x, &y) == 1;
    };
    // One evaluator per mouse move, nothing kept between positions.
    hooks.track = [](CInputView* view, CEG* engine, int32_t dx, int32_t dy, bool hasAnchor, float anchorX,
                     float anchorY, float& x, float& y, int32_t& kind) {
        // The engine is needed below to convert the tolerance, so without one there is no point to
        // report.
        if (engine == nullptr)
            return false;
        CSingularPointEvaluator evaluator;
        evaluator.SetContext(engine, view);
        // The aperture is converted from pixels to world units, so the reach on screen stays the
        // same at any zoom.
        evaluator.SetTolerance(engine->DeviceToWorldLength(static_cast<float>(CurSel.GetPixelAperture())));
        const CJovPoint anchor(anchorX, anchorY);
        // The anchor coordinates are passed on in both cases; hasAnchor decides only whether they
        // act as the active or the passive reference.
        if (hasAnchor)
            evaluator.SetReference(anchor);
        else
            evaluator.SetPassiveReference(anchor);
        CJovPoint point;
        // On failure x and y keep their values, whereas kind is handed to the evaluator directly.
        if (!evaluator.Evaluate(&point, &kind, dx, dy))
            return false;
        x = point.GetX();
        y = point.GetY();
        return true;
    };
}

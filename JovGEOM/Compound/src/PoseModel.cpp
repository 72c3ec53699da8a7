/*
 * Shows, measures, picks, filters and explodes a pose: a placed view of the model entities of one
 * group. The public operations store the placement in one shared context and then walk either a
 * given list or the current base with a callback. A callback tests group and kind, clones the
 * entity, places the clone and works on that, so the model keeps its own coordinates. Results come
 * back through further shared state, such as the box, the nearest point or the pick. An operation
 * therefore must not be started from inside another one's walk.
 */
#include <Compound/PoseModel.h>

#include <Compound/CBddNurbs.h>
#include <Compound/CBddHachure.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CCA.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Geometry/CJovSegment.h>
#include <Geometry/JovConstants.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Database/PickTests.h>
#include <Compound/LineStatistics.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t kSegment = 1;
constexpr int32_t kPoint = 2;
constexpr int32_t kArc = 5;
constexpr int32_t kBezier = 7;
constexpr int32_t kEllipticArc = 8;
constexpr int32_t kText = 34;
constexpr int32_t kPicture = 69;
constexpr int32_t kHatch = 49;
constexpr int32_t kNurbs = 1000;

// Corrects by one turn only, which is enough for values from -360 to 720: 450 gives 90 and -30
// gives 330. Exactly 360 stays 360.
float IntoTurn(float a)
{
    if (a > 360.0f)
        return a - 360.0f;
    if (a < 0.0f)
        return a + 360.0f;
    return a;
}

// Texts, hatches and NURBS curves do not widen a pose's box, although they are shown.
bool CountsForExtents(int32_t kind)
{
    return kind == kSegment || kind == kPoint || kind == kArc || kind == kBezier || kind == kEllipticArc ||
           kind == kPicture;
}

// Hatches and NURBS curves are shown but not exploded; texts are exploded but not measured.
bool Explodes(int32_t kind) { return CountsForExtents(kind) || kind == kText; }

// What a pose's drawing shows: construction lines and other kinds stay unseen.
bool Shown(const CBdd& entity)
{
    const int32_t kind = entity.GetType();
    const bool drawnKind = kind == kSegment || kind == kPoint || kind == kArc || kind == kBezier ||
                           kind == kEllipticArc || kind == kText || kind == kHatch || kind == kNurbs ||
                           kind == kPicture;
    return drawnKind && entity.GetLineType() != LineTypes::Construction;
}

// The one placement every walk callback reads; the operations are not re-entrant.
struct PoseContext
{
    int32_t group = 0;
    int32_t symmetry = 0;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    // The turn's cosine and sine, taken once per operation rather than once per copy.
    float cosine = 1.0f;
    float sine = 0.0f;
    // The engine and the box belong to the caller and are only borrowed for a walk.
    CEG* engine = nullptr;
    float* box = nullptr;
    // Plain pointers to copies nobody owns yet: the operation that filled the list must hand them
    // on before the list is cleared.
    std::vector<CBdd*> exploded;
};
PoseContext context;

// The start that keeps an arc's sweep (value and direction) under a mirror: the reflected arc
// runs the other way, so it starts where the model ended.
float MirroredStart(float start, float sweep, int32_t symmetry)
{
    // An arc from 30 with sweep 60 ends at 90. Mirrored in the x axis it starts at -90 and runs to
    // -30; mirrored in the y axis it starts at 90 and runs to 150. Both mirrors together are a
    // half turn and only add 180.
    if (symmetry == 1)
        return -start - sweep;
    if (symmetry == 2)
        return -start - sweep + 180.0f;
    return start + 180.0f;
}

PlacedReference PlaceTurned(int32_t kind, float refX, float refY, float refAngle, float sweep, float x, float y,
                            float angle, int32_t symmetry, float c, float s)
{
    // Without a symmetry the pose turns and shifts; with one, the pose angle plays no part and
    // only mirror and shift apply.
    if (symmetry < 1)
    {
        if (angle == 0.0f)
            return {refX + x, refY + y, refAngle};
        // One correction suffices for two angles within a turn: 300 + 90 gives 30.
        float a = refAngle + angle;
        if (a > 360.0f)
            a -= 360.0f;
        // The point (3, 1) turned by 90 and shifted by (10, 0) lands on (9, 3).
        return {refX * c - refY * s + x, refX * s + refY * c + y, a};
    }
    const bool mirrorY = symmetry == 1 || symmetry == 3;
    const bool mirrorX = symmetry == 2 || symmetry == 3;
    // Kinds not named below keep their angle under a mirror. So does a segment under symmetry 3,
    // since a half turn lays a line along its own direction. Under a single mirror, a segment at
    // 30 becomes -30 and is returned as 330.
    float a = refAngle;
    if (kind == kSegment && symmetry != 3)
        a = -refAngle;
    else if (kind == kArc)
        a = MirroredStart(refAngle, sweep, symmetry);
    else if (kind == kEllipticArc)
        // The major axis is reflected as a direction (turned by 180 under both mirrors).
        a = symmetry == 1 ? -refAngle : symmetry == 2 ? 180.0f - refAngle : refAngle + 180.0f;
    return {(mirrorX ? -refX : refX) + x, (mirrorY ? -refY : refY) + y, IntoTurn(a)};
}

// An elliptic arc's start (counted from the drawing's x axis) under the placement: turned with
// the pose, or reflected as an arc of the ellipse's own sweep under a mirror.
float PlacedEllipticStart(float start, float sweep, float angle, int32_t symmetry)
{
    if (symmetry < 1)
        return start + angle;
    // The remainder keeps the sign of its input, so a negative one is lifted by a turn. Start 300
    // and sweep 100 under symmetry 1 give -400, then -40, then 320.
    const float a = std::fmod(MirroredStart(start, sweep, symmetry), 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

void MirrorInAxes(CBddBezier& chain, float sx, float sy) { chain.GetCurve().Scale(sx, sy); }
void MirrorInAxes(CBddNurbs& curve, float sx, float sy) { curve.Scale(sx, sy); }
void MirrorInAxes(CBddHachure& hatch, float sx, float sy) { hatch.Scale(sx, sy); }

// A free curve (Bezier chain, NURBS curve) or a hatch boundary is its points: mirrored exactly in
// the axes through the origin and shifted (the pose angle unused), or shifted and then turned about
// the pose position. The points keep their order, so a chain's bridges, given as fractions along
// it, stay where they were on it.
template <class Curve>
void PlaceFreeCurve(Curve& curve, float x, float y, float angle, int32_t symmetry)
{
    // The mirror comes before the shift because it works about the origin; mirrored afterwards,
    // the shift would be reflected too.
    if (symmetry >= 1)
        MirrorInAxes(curve, symmetry == 2 || symmetry == 3 ? -1.0f : 1.0f,
                     symmetry == 1 || symmetry == 3 ? -1.0f : 1.0f);
    curve.Translate(x, y);
    // The model's origin lies on (x, y) after the shift, so turning there equals turning about the
    // origin first. The point (3, 1) shifted by (10, 0) and turned by 90 gives (9, 3), as
    // PlaceTurned does for a reference point.
    if (symmetry < 1 && angle != 0.0f)
        curve.Rotate(x, y, angle);
}

// Sets the copy's reference point and angle, and an elliptic arc's start, through its setters;
// a Bezier chain's curve follows. A NURBS curve only moves its points: its x and y setters shift
// it and its angle orders its points for the writers.
void PlaceCopy(CBdd& copy, float x, float y, float angle, int32_t symmetry, float c, float s)
{
    // The class is asked only of the kind that names it: a pose places every model entity at
    // each draw, and a failed class test costs more than the placement.
    const int32_t kind = copy.GetType();
    if (auto* nurbs = kind == kNurbs ? dynamic_cast<CBddNurbs*>(&copy) : nullptr)
    {
        PlaceFreeCurve(*nurbs, x, y, angle, symmetry);
        return;
    }
    if (auto* chain = kind == kBezier ? dynamic_cast<CBddBezier*>(&copy) : nullptr)
        PlaceFreeCurve(*chain, x, y, angle, symmetry);
    auto* arc = kind == kArc ? dynamic_cast<CBddArc*>(&copy) : nullptr;
    auto* ellipse = kind == kEllipticArc ? dynamic_cast<CBddEllipse*>(&copy) : nullptr;
    // The sweep matters only for mirrored arcs and elliptic arcs, whose start depends on where the
    // model ended; the other kinds pass 0.
    const float sweep = arc ? arc->GetSweepAngle() : ellipse ? ellipse->GetSweepAngle() : 0.0f;
    // The whole placement is worked out before the first setter runs, so no half-moved value gets
    // into it.
    const PlacedReference placed =
        PlaceTurned(copy.GetType(), copy.GetX(), copy.GetY(), copy.GetAngle(), sweep, x, y, angle, symmetry, c, s);
    copy.SetX(placed.x);
    copy.SetY(placed.y);
    copy.SetAngle(placed.angle);
    if (ellipse)
        ellipse->SetStartAngle(PlacedEllipticStart(ellipse->GetStartAngle(), sweep, angle, symmetry));
    if (auto* hatch = kind == kHatch ? dynamic_cast<CBddHachure*>(&copy) : nullptr)
        PlaceFreeCurve(*hatch, x, y, angle, symmetry);
}

std::unique_ptr<CBdd> PlacedCopy(CBdd* entity)
{
    // The caller owns the clone, and it vanishes with the pointer unless it is released. The clone
    // may be null, so each use is tested. SetPlacement must have run before.
    std::unique_ptr<CBdd> copy(GestBddCloneEntity(entity));
    if (copy)
        PlaceCopy(*copy, context.x, context.y, context.angle, context.symmetry, context.cosine, context.sine);
    return copy;
}

// A part still inside out (minimum FLT_MAX, maximum -FLT_MAX) changes nothing, so an entity that
// adds no extents does no harm. The box is widened from what the caller put in it and is never
// reset here.
void WidenBy(const float part[4])
{
    if (part[0] < context.box[0])
        context.box[0] = part[0];
    if (part[1] < context.box[1])
        context.box[1] = part[1];
    if (part[2] > context.box[2])
        context.box[2] = part[2];
    if (part[3] > context.box[3])
        context.box[3] = part[3];
}

int32_t AddPlacedEntityExtents(CBdd* entity)
{
    // A skipped entity still returns 1, the same as a handled one; in these callbacks 0 is kept
    // for ending a search.
    if (entity->GetGroup() != context.group || !CountsForExtents(entity->GetType()))
        return 1;
    if (auto copy = PlacedCopy(entity))
    {
        // Construction lines count for a pose, though an entity's own extents skip them; an
        // infinite one would make the box infinite.
        if (copy->GetLineType() == LineTypes::Construction && copy->GetRadius() != FLT_MAX)
            copy->SetLineType(LineTypes::Cut);
        float part[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        copy->UpdateExtents(context.engine, part);
        WidenBy(part);
    }
    return 1;
}

int32_t CollectShownEntity(CBdd* entity)
{
    // Tested on the model entity, so that no clone is made for one that is not wanted.
    if (entity->GetGroup() != context.group || !Shown(*entity))
        return 1;
    if (auto copy = PlacedCopy(entity))
    {
        copy->SetToolFlag(1);
        // From here the plain pointer in the list is the only hold on the copy.
        context.exploded.push_back(copy.release());
    }
    return 1;
}

int32_t CollectPlacedEntity(CBdd* entity)
{
    if (entity->GetGroup() != context.group || !Explodes(entity->GetType()))
        return 1;
    if (auto copy = PlacedCopy(entity))
    {
        // The copy leaves the model's group, so that it does not count as part of the model it was
        // taken from.
        copy->SetGroup(0);
        context.exploded.push_back(copy.release());
    }
    return 1;
}

// Calls callback for the list's entities in order (hidden ones too unless skipHidden); 1.
int32_t WalkList(CSuperBase* list, EntityCallback callback, bool skipHidden)
{
    // The count is taken once, and the position lies in the list itself, so a callback must
    // neither add to this list nor walk it. What the callback returns is ignored: unlike a search
    // that may end early, this walk goes on to the last entity.
    const int32_t count = list->GetCount();
    CBdd* entity = list->First();
    for (int32_t i = 0; i < count && entity; ++i, entity = list->MoveNext())
    {
        if (!skipHidden || !entity->IsHidden())
            callback(entity);
    }
    return 1;
}

int32_t WalkVisible(CSuperBase* list, EntityCallback callback) { return WalkList(list, callback, true); }

// Must run before any walk that places copies. It leaves engine, box and collected copies alone;
// operations that need those set them themselves.
void SetPlacement(int32_t group, int32_t symmetry, float x, float y, float angle)
{
    context.group = group;
    context.symmetry = symmetry;
    context.x = x;
    context.y = y;
    context.angle = angle;
    context.cosine = CosDegF(angle);
    context.sine = SinDegF(angle);
}
} // namespace

// For a single reference point without the shared context, so it can also be used while a walk is
// running.
PlacedReference PlaceReference(int32_t kind, float refX, float refY, float refAngle, float sweep, float x, float y,
                               float angle, int32_t symmetry)
{
    return PlaceTurned(kind, refX, refY, refAngle, sweep, x, y, angle, symmetry, CosDegF(angle), SinDegF(angle));
}

// Places the given entity itself, not a clone. A null pointer is passed over and still gives 1.
int32_t ApplyPosePlacement(CBdd* copy, float x, float y, float angle, int32_t symmetry)
{
    if (copy)
        PlaceCopy(*copy, x, y, angle, symmetry, CosDegF(angle), SinDegF(angle));
    return 1;
}

int32_t PoseModelExtents(CEG* engine, float box[4], int32_t group, int32_t symmetry, float x, float y, float angle,
                         CSuperBase* list)
{
    if (!box)
        return 0;
    SetPlacement(group, symmetry, x, y, angle);
    context.engine = engine;
    context.box = box;
    const int32_t result =
        list ? WalkVisible(list, AddPlacedEntityExtents) : GestBddParcourtBase(AddPlacedEntityExtents);
    // The pointer is dropped after the walk, as the box may be a local of the caller.
    context.box = nullptr;
    return result;
}

int32_t ExplodePoseIntoList(int32_t group, int32_t symmetry, float x, float y, float angle, CListe* output,
                            CSuperBase* source)
{
    if (!output)
        return 0;
    // The list is cleared before the walk as well, so that only copies of this pose are handed
    // out. With no matching entity the output is not touched and the result is 0.
    SetPlacement(group, symmetry, x, y, angle);
    context.exploded.clear();
    if (source)
        WalkVisible(source, CollectPlacedEntity);
    else
        GestBddParcourtBase(CollectPlacedEntity);
    if (context.exploded.empty())
        return 0;
    for (CBdd* copy : context.exploded)
        output->AddReference(copy);
    context.exploded.clear();
    return 1;
}

namespace
{
// The placed copies a selection test looks at, owned for the duration of the test.
class ShownCopies
{
public:
    // The walk collects plain pointers first, and m_content takes them over afterwards. The shared
    // list is then cleared, so it holds no pointers to copies that end with this object.
    ShownCopies(int32_t group, int32_t symmetry, float x, float y, float angle, CSuperBase* list)
    {
        SetPlacement(group, symmetry, x, y, angle);
        context.exploded.clear();
        if (list)
            WalkVisible(list, CollectShownEntity);
        else
            GestBddParcourtBase(CollectShownEntity);
        for (CBdd* copy : context.exploded)
            m_content.AddEntity(copy);
        context.exploded.clear();
    }
    // Copying is forbidden because two objects would otherwise own the same placed copies.
    ShownCopies(const ShownCopies&) = delete;
    ShownCopies& operator=(const ShownCopies&) = delete;
    CSuperBase* Content() { return &m_content; }

private:
    CSuperBase m_content; // owns the copies
};

using ContentTest = int32_t (*)(CEG*, CSelect*, CSuperBase*);

int32_t TestPlaced(ContentTest test, CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                   float angle, CSuperBase* list)
{
    if (!engine || !selection)
        return 0;
    // The copies must outlive the test call; they are freed when this function returns, so a test
    // must not keep pointers to them.
    ShownCopies copies(group, symmetry, x, y, angle, list);
    return test(engine, selection, copies.Content());
}
} // namespace

int32_t WindowTestPoseModel(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                            float angle, CSuperBase* list)
{
    // This and the five functions below differ only in the test they pass on. Each one clones and
    // places the whole shown model, so its cost grows with the model and not with the hits.
    return TestPlaced(SousDessinCrossesWindow, engine, selection, group, symmetry, x, y, angle, list);
}

int32_t PoseModelInsideWindow(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                              float angle, CSuperBase* list)
{
    return TestPlaced(SousDessinInsideWindow, engine, selection, group, symmetry, x, y, angle, list);
}

int32_t PoseModelAboveLine(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                           float angle, CSuperBase* list)
{
    return TestPlaced(SousDessinAboveLine, engine, selection, group, symmetry, x, y, angle, list);
}

int32_t PoseModelBelowLine(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                           float angle, CSuperBase* list)
{
    return TestPlaced(SousDessinBelowLine, engine, selection, group, symmetry, x, y, angle, list);
}

int32_t PoseModelLeftOfLine(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                            float angle, CSuperBase* list)
{
    return TestPlaced(SousDessinLeftOfLine, engine, selection, group, symmetry, x, y, angle, list);
}

int32_t PoseModelRightOfLine(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                             float angle, CSuperBase* list)
{
    return TestPlaced(SousDessinRightOfLine, engine, selection, group, symmetry, x, y, angle, list);
}

namespace
{
// What the draw callbacks need besides the placement. DrawPoseModel fills it for each call, since
// a callback receives nothing but the entity.
struct DrawTarget
{
    CDC* dc = nullptr;
    CEG* engine = nullptr;
    int32_t mode = 0;
    CSelect* selection = nullptr;
};
DrawTarget drawTarget;
// Copies a criterion's result list refers to; they live as long as the program may read the list.
std::vector<std::unique_ptr<CBdd>> listedCopies;

void DrawPlaced(CBdd* entity)
{
    auto copy = PlacedCopy(entity);
    if (!copy)
        return;
    copy->SetToolFlag(1);
    // A plain draw replaces the mode with 4 for a selected copy, else 2 for a marked one; selected
    // wins if both hold. When a selection is being gathered, the caller's mode is passed on as it
    // is.
    int32_t mode = drawTarget.mode;
    if (!drawTarget.selection && copy->IsSelected())
        mode = 4;
    else if (!drawTarget.selection && copy->IsMarked())
        mode = 2;
    const int32_t listed = drawTarget.selection ? drawTarget.selection->GetCount() : 0;
    copy->Draw(drawTarget.dc, drawTarget.engine, mode, drawTarget.selection);
    // A higher count means that drawing has entered this copy in the selection. It is then moved
    // into the kept list instead of being freed here, or the selection would point to freed
    // memory.
    if (drawTarget.selection && drawTarget.selection->GetCount() > listed)
        listedCopies.push_back(std::move(copy));
}

int32_t DrawPlacedModelPicture(CBdd* entity)
{
    // Pictures and all other kinds are split over two callbacks with opposite tests, so that each
    // shown entity is drawn in exactly one of the two passes.
    if (entity->GetGroup() == context.group && entity->GetType() == kPicture && Shown(*entity))
        DrawPlaced(entity);
    return 1;
}

int32_t DrawPlacedModelEntity(CBdd* entity)
{
    if (entity->GetGroup() == context.group && entity->GetType() != kPicture && Shown(*entity))
        DrawPlaced(entity);
    return 1;
}
} // namespace

int32_t DrawPoseModel(CDC* dc, CEG* engine, int32_t mode, CSelect* selection, int32_t group, int32_t symmetry, float x,
                      float y, float angle, CSuperBase* list)
{
    // The device context may be null when an output device is set or a selection is being
    // gathered; otherwise there is nothing to draw on.
    if (!engine || (!dc && OutputDeviceCode == 0 && !selection))
        return 0;
    SetPlacement(group, symmetry, x, y, angle);
    drawTarget = {dc, engine, mode, selection};
    if (!list)
    {
        // Pictures go in a first pass of their own, so that lines and texts are painted over them.
        // The result is that of the second pass.
        GestBddParcourtBase(DrawPlacedModelPicture);
        return GestBddParcourtBase(DrawPlacedModelEntity);
    }
    // With a list, hidden entities are passed over in both passes.
    WalkVisible(list, DrawPlacedModelPicture);
    return WalkVisible(list, DrawPlacedModelEntity);
}

namespace
{
struct Nearest
{
    float px = 0.0f;
    float py = 0.0f;
    // Starts at the largest float, so the first candidate at a normal distance wins.
    float best = FLT_MAX;
    float x = 0.0f;
    float y = 0.0f;
    int32_t found = 0;

    void Offer(float cx, float cy)
    {
        const float d = Distance2D(px, py, cx, cy);
        // Strictly smaller: of two candidates at the same distance, the one met first stays.
        if (d < best)
        {
            best = d;
            x = cx;
            y = cy;
            found = 1;
        }
    }
};
Nearest nearest;

// The two ends of a segment, an arc, an elliptic arc or a Bezier chain (the start of its first
// piece, the end of its last); false for other kinds and for a chain without pieces.
bool EndsOf(CBdd& e, float& x1, float& y1, float& x2, float& y2)
{
    // The chain is asked first because its ends come from its curve and not from a middle, angle
    // and radius. On false, the four outputs are left unset and must not be read.
    if (auto* chain = dynamic_cast<CBddBezier*>(&e))
    {
        const CBezierCurve& curve = chain->GetCurve();
        if (curve.GetCount() == 0)
            return false;
        const CJovPoint start = curve.GetAt(0).GetStart();
        const CJovPoint end = curve.GetAt(curve.GetCount() - 1).GetEnd();
        x1 = start.GetX();
        y1 = start.GetY();
        x2 = end.GetX();
        y2 = end.GetY();
    }
    else if (e.GetType() == kSegment)
        SegmentEndsFromMiddle(e.GetX(), e.GetY(), e.GetAngle(), e.GetRadius(), &x1, &y1, &x2, &y2);
    else if (auto* arc = dynamic_cast<CBddArc*>(&e))
        ArcEndPoints(arc->GetX(), arc->GetY(), arc->GetAngle(), arc->GetRadius(), arc->GetSweepAngle(), &x1, &y1, &x2,
                     &y2);
    else if (auto* ellipse = dynamic_cast<CBddEllipse*>(&e))
        EllipseArcEndPoints(ellipse->GetX(), ellipse->GetY(), ellipse->GetAngle(), ellipse->GetRadius(),
                            ellipse->GetSweepAngle(), ellipse->GetStartAngle(), ellipse->GetAxisRatio(), &x1, &y1, &x2,
                            &y2);
    else
        return false;
    return true;
}

// The kinds EndsOf can answer for. Testing the kind first avoids cloning texts, pictures, hatches
// and the like for nothing.
bool HasEnds(int32_t kind) { return kind == kSegment || kind == kArc || kind == kEllipticArc || kind == kBezier; }

int32_t NearestPlacedEntityEnd(CBdd* entity)
{
    if (entity->GetGroup() != context.group || !HasEnds(entity->GetType()) ||
        entity->GetLineType() == LineTypes::Construction)
        return 1;
    if (auto copy = PlacedCopy(entity))
    {
        copy->SetToolFlag(1);
        float x1, y1, x2, y2;
        if (!EndsOf(*copy, x1, y1, x2, y2))
            return 1;
        // Only the nearer end is offered, since the farther one could never win; at equal distance
        // it is the second end.
        if (Distance2D(nearest.px, nearest.py, x2, y2) > Distance2D(nearest.px, nearest.py, x1, y1))
            nearest.Offer(x1, y1);
        else
            nearest.Offer(x2, y2);
    }
    return 1;
}

// The middles: a segment's, an arc's or an elliptic arc's reference point, and a Bezier chain's
// inner nodes (none for a chain of one piece).
int32_t NearestPlacedEntityMiddle(CBdd* entity)
{
    if (entity->GetGroup() != context.group || !HasEnds(entity->GetType()) ||
        entity->GetLineType() == LineTypes::Construction)
        return 1;
    if (auto copy = PlacedCopy(entity))
    {
        copy->SetToolFlag(1);
        if (auto* chain = dynamic_cast<CBddBezier*>(copy.get()))
        {
            const std::vector<CJovPoint> nodes = chain->GetCurve().GetNodes();
            // Runs from the second node to the last but one: of 4 nodes, nodes 1 and 2 are
            // offered, of 2 nodes none. The test i + 1 < size also holds for an empty list.
            for (size_t i = 1; i + 1 < nodes.size(); ++i)
                nearest.Offer(nodes[i].GetX(), nodes[i].GetY());
        }
        else
            nearest.Offer(copy->GetX(), copy->GetY());
    }
    return 1;
}

int32_t FindNearest(EntityCallback callback, CEG* engine, int32_t group, int32_t symmetry, float x, float y,
                    float angle, float px, float py, float* outX, float* outY, CSuperBase* list)
{
    if (!engine)
        return 0;
    SetPlacement(group, symmetry, x, y, angle);
    // The whole state is reset first; a distance left from an earlier search would keep farther
    // points out.
    nearest = Nearest{};
    nearest.px = px;
    nearest.py = py;
    if (list)
        WalkList(list, callback, false);
    else
        GestBddParcourtBase(callback);
    // Both outputs stay as they were when nothing was found, and either pointer may be null.
    if (!nearest.found)
        return 0;
    if (outX)
        *outX = nearest.x;
    if (outY)
        *outY = nearest.y;
    return 1;
}
} // namespace

int32_t NearestPoseModelEnd(CEG* engine, int32_t group, int32_t symmetry, float x, float y, float angle, float px,
                            float py, float* outX, float* outY, CSuperBase* list)
{
    return FindNearest(NearestPlacedEntityEnd, engine, group, symmetry, x, y, angle, px, py, outX, outY, list);
}

int32_t NearestPoseModelMiddle(CEG* engine, int32_t group, int32_t symmetry, float x, float y, float angle, float px,
                               float py, float* outX, float* outY, CSuperBase* list)
{
    return FindNearest(NearestPlacedEntityMiddle, engine, group, symmetry, x, y, angle, px, py, outX, outY, list);
}

int32_t ExplodePoseIntoBase(int32_t group, int32_t symmetry, float x, float y, float angle, CSuperBase* database)
{
    SetPlacement(group, symmetry, x, y, angle);
    context.exploded.clear();
    GestBddParcourtBase(CollectPlacedEntity);
    // The copies are taken before any is added, so the walk never meets its own copies.
    std::vector<CBdd*> copies;
    // The swap also empties the shared list, so the context is free again while the copies are
    // being written.
    copies.swap(context.exploded);
    for (CBdd* copy : copies)
    {
        // A given database takes the copy over. Without one the current base is tried, and a copy
        // it refuses is freed here.
        if (database)
            database->AddEntity(copy);
        else if (!BddEcrireEntite(copy))
            delete copy;
    }
    // Tells whether any copy was made, not whether each one was written.
    return copies.empty() ? 0 : 1;
}

namespace
{
// Set up by PickPoseModel before its walk and read by the hit tests, whose callback form has no
// room for a selection.
struct PickState
{
    CEG* engine = nullptr;
    CSelect* selection = nullptr;
    int32_t found = 0;
    int32_t distance = 0;
};
PickState pick;

// A chain is picked on its polyline's chords and, while the settings show the controls, on its
// handle lines: node i to the second control of the piece before it and to the first of its own.
int32_t HitTestPlacedChain(const CBezierCurve& curve, int32_t* distance)
{
    const auto hit = [&](const CJovPoint& a, const CJovPoint& b) {
        return HitTestSegment(pick.selection, a.GetX(), a.GetY(), b.GetX(), b.GetY(), distance) != 0;
    };
    const std::vector<CJovPoint> polyline = curve.GetPolyline();
    for (size_t i = 1; i < polyline.size(); ++i)
        if (hit(polyline[i - 1], polyline[i]))
            return 1;
    if (!GetBezierConfig().AfficheControles)
        return 0;
    const std::vector<CJovPoint> nodes = curve.GetNodes();
    const std::vector<CJovPoint> controls = curve.GetControlPoints();
    // Piece k has the controls 2k and 2k + 1, so node i joins controls 2i - 1 and 2i. With 3 nodes
    // and 4 controls, node 0 uses control 0, node 1 uses 1 and 2, and node 2 uses 3. The bounds on
    // i keep the end nodes from reaching past the list.
    for (size_t i = 0; i < nodes.size(); ++i)
        if ((i > 0 && hit(nodes[i], controls[2 * i - 1])) || (i + 1 < nodes.size() && hit(nodes[i], controls[2 * i])))
            return 1;
    return 0;
}

// 1 and the distance when the placed copy is hit; kinds without a pick test are not hit.
int32_t HitTestPlacedCopy(CBdd& copy, int32_t* distance)
{
    if (auto* chain = dynamic_cast<CBddBezier*>(&copy))
        return HitTestPlacedChain(chain->GetCurve(), distance);
    if (auto* arc = dynamic_cast<CBddArc*>(&copy))
        return HitTestArc(pick.selection, arc->GetX(), arc->GetY(), arc->GetRadius(), arc->GetAngle(),
                          arc->GetSweepAngle(), distance);
    if (auto* ellipse = dynamic_cast<CBddEllipse*>(&copy))
    {
        // At least one chord, so that a short elliptic arc can be picked too.
        const int32_t n = EllipticArcChordCount(ellipse->GetSweepAngle());
        float x0, y0;
        ellipse->GetChordPoint(0, n, x0, y0);
        // Each chord starts at the end of the one before, so n chords need one point more than n,
        // and the first hit ends the test.
        for (int32_t i = 1; i <= n; ++i)
        {
            float x1, y1;
            ellipse->GetChordPoint(i, n, x1, y1);
            if (HitTestSegment(pick.selection, x0, y0, x1, y1, distance))
                return 1;
            x0 = x1;
            y0 = y1;
        }
        return 0;
    }
    if (copy.GetType() != kSegment)
        return 0;
    float half = copy.GetRadius();
    // A half length of FLT_MAX marks an infinite line. It is cut to twice 1280 device units in
    // world length, so that finite ends can be computed at the current scale.
    if (half == FLT_MAX)
        half = 2.0f * pick.engine->DeviceToWorldLength(1280.0f);
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(copy.GetX(), copy.GetY(), copy.GetAngle(), half, &x1, &y1, &x2, &y2);
    return HitTestSegment(pick.selection, x1, y1, x2, y2, distance);
}

int32_t HitTestPlacedEntity(CBdd* entity)
{
    // Neither hiding nor line type is looked at here, so construction lines can be picked too.
    if (entity->GetGroup() != context.group)
        return 1;
    auto copy = PlacedCopy(entity);
    if (!copy)
        return 1;
    copy->SetToolFlag(1);
    int32_t distance = 0;
    if (!HitTestPlacedCopy(*copy, &distance))
        return 1;
    pick.found = 1;
    pick.distance = distance;
    // 0 marks that a hit was found; misses return 1.
    return 0;
}

// Set only while CollectPoseModelSegments runs and null otherwise, so the functions that fill it
// must be called from that walk alone.
std::vector<CJovSegment>* segmentList = nullptr;

// A negative group means all but that one: 7 takes group 7 only, -7 takes every group except 7.
bool InSegmentFilter(int32_t group) { return context.group >= 0 ? group == context.group : group != -context.group; }

// An arc's contact outline: chords of at most 5 degrees each (at least one chord).
void AppendArcChords(const CBddArc& arc)
{
    const float sweep = arc.GetSweepAngle();
    const int32_t n = WholeChordCount(sweep / 5.0f);
    const double toRadians = JovConstants::Pi() / 180.0;
    const float cx = arc.GetX(), cy = arc.GetY(), r = arc.GetRadius(), start = arc.GetAngle();
    auto at = [&](int32_t i, float& x, float& y) {
        // Each angle is worked out from i and not by adding steps, so rounding does not build up
        // along the arc.
        const double a = (start + static_cast<float>(i) * sweep / static_cast<float>(n)) * toRadians;
        x = cx + r * static_cast<float>(std::cos(a));
        y = cy + r * static_cast<float>(std::sin(a));
    };
    float x0, y0;
    at(0, x0, y0);
    for (int32_t i = 1; i <= n; ++i)
    {
        float x1, y1;
        at(i, x1, y1);
        segmentList->emplace_back(x0, y0, x1, y1);
        x0 = x1;
        y0 = y1;
    }
}

int32_t CollectPlacedSegments(CBdd* entity)
{
    const int32_t kind = entity->GetType();
    // Unlike in the other callbacks, the group goes through the filter, which knows the negative
    // form.
    if (!InSegmentFilter(entity->GetGroup()) || (kind != kSegment && kind != kArc) ||
        entity->GetLineType() == LineTypes::Construction)
        return 1;
    if (auto copy = PlacedCopy(entity))
    {
        copy->SetToolFlag(1);
        // The copy is used, so the segments come out in the pose's coordinates and already
        // mirrored or turned.
        if (auto* arc = dynamic_cast<CBddArc*>(copy.get()))
            AppendArcChords(*arc);
        else if (kind == kSegment)
        {
            float x1, y1, x2, y2;
            SegmentEndsFromMiddle(copy->GetX(), copy->GetY(), copy->GetAngle(), copy->GetRadius(), &x1, &y1, &x2, &y2);
            segmentList->emplace_back(x1, y1, x2, y2);
        }
    }
    return 1;
}

int32_t AddModelEntityExtents(CBdd* entity)
{
    if (entity->GetGroup() != context.group || !CountsForExtents(entity->GetType()))
        return 1;
    float part[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    // Measures the model entity itself, without clone or placement, so the box is in the model's
    // own coordinates.
    entity->UpdateExtents(context.engine, part);
    WidenBy(part);
    return 1;
}
} // namespace

int32_t PickPoseModel(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y, float angle,
                      int32_t* hitDistance, CSuperBase* list)
{
    if (!engine || !selection)
        return 0;
    SetPlacement(group, symmetry, x, y, angle);
    // Clears found and distance together, so a hit of an earlier pick cannot be returned.
    pick = PickState{engine, selection, 0, 0};
    if (list)
        WalkList(list, HitTestPlacedEntity, false);
    else
        GestBddParcourtBase(HitTestPlacedEntity);
    // The caller's distance is written on a hit only.
    if (pick.found && hitDistance)
        *hitDistance = pick.distance;
    return pick.found;
}

int32_t CollectPoseModelSegments(int32_t groupFilter, int32_t symmetry, float x, float y, float angle,
                                 std::vector<CJovSegment>& segments, CSuperBase* list)
{
    SetPlacement(groupFilter, symmetry, x, y, angle);
    segmentList = &segments;
    const int32_t result =
        list ? WalkList(list, CollectPlacedSegments, false) : GestBddParcourtBase(CollectPlacedSegments);
    // Dropped after the walk because the vector belongs to the caller. New segments are appended;
    // what the vector already held stays.
    segmentList = nullptr;
    return result;
}

int32_t PoseModelOwnExtents(CEG* engine, float box[4], int32_t group, CSuperBase* list)
{
    if (!box)
        return 0;
    // Only group, engine and box are set: this callback places nothing, so the placement left by
    // an earlier operation has no effect here.
    context.group = group;
    context.engine = engine;
    context.box = box;
    const int32_t result = list ? WalkVisible(list, AddModelEntityExtents) : GestBddParcourtBase(AddModelEntityExtents);
    context.box = nullptr;
    return result;
}

namespace
{
// The filter is borrowed from the caller for one walk; passes turns to 1 with the first entity
// that meets it and stays so.
struct FilterState
{
    const CCA* filter = nullptr;
    int32_t passes = 0;
};
FilterState filtering;
} // namespace

int32_t FilterPlacedModelEntity(CBdd* entity)
{
    // This callback can be reached from outside this file, hence the test for a filter: with none
    // set, the entity is passed over.
    if (!filtering.filter || entity->GetGroup() != context.group || !Explodes(entity->GetType()))
        return 1;
    if (auto copy = PlacedCopy(entity))
    {
        copy->SetToolFlag(1);
        // The filter judges the placed copy, so conditions on position or angle see the entity
        // where the pose shows it.
        const int32_t pass = filtering.filter->Evaluate(*copy);
        copy->SetHidden(pass ? 0 : 1);
        if (pass)
            filtering.passes = 1;
    }
    return 1;
}

int32_t FilterPoseModel(const CCA* filter, int32_t group, int32_t symmetry, float x, float y, float angle,
                        CSuperBase* list, int32_t* passes)
{
    if (!filter)
        return 0;
    SetPlacement(group, symmetry, x, y, angle);
    // Setting both members anew makes passes belong to this call alone.
    filtering = FilterState{filter, 0};
    const int32_t result =
        list ? WalkList(list, FilterPlacedModelEntity, false) : GestBddParcourtBase(FilterPlacedModelEntity);
    if (passes)
        *passes = filtering.passes;
    // Cleared so that the callback does nothing between calls and keeps no pointer to a filter
    // that may be gone.
    filtering.filter = nullptr;
    return result;
}

/*
 * Runs operations over whole bases and single entities: renumbering, filtering, extents, moving
 * the origin, reversing direction, counting by type and reading one entity's attributes. Most of
 * the base-wide work goes to the current base, while the statistics and the entity information
 * read the built-in one. Moving the origin passes its shift to the walk's callback through two
 * file-level variables, which must be set before the walk starts. The type code selects the
 * treatment, and a dynamic_cast confirms the class before type-specific members are used.
 */
#include <Compound/EntityWalk.h>

#include <Compound/CBddHachure.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CCA.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CWnd.h>
#include <Geometry/MathFunctions.h>
#include <Database/CurrentBase.h>
#include <Services/NullArgumentTrace.h>
#include <Output/DrawPrimitives.h>
#include <Compound/PoseModel.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>
#include <Services/TraceLog.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kEnclosingRectangleText = 62402;
// The first number a database gives (key 1 + 2).
constexpr int32_t kFirstNumber = 3;
constexpr int32_t kRectanglePen = 5;

// The origin shift of the walk GestBddSetOrigin runs.
float originX = 0.0f;
// Shared state, because the walk's callback receives an entity and nothing else. Two origin moves
// therefore can't run at the same time.
float originY = 0.0f;

void FilterOne(CBdd& entity, const CCA& filter)
{
    // Deletion hides; a filter never brings a deleted entity back.
    if (entity.IsErased())
    {
        entity.SetHidden(1);
        return;
    }
    // The filter's 0 means rejected, so the value is turned round: a rejected entity becomes
    // hidden and an accepted one is shown again, even if an earlier filter had hidden it.
    entity.SetHidden(filter.Evaluate(entity) == 0 ? 1 : 0);
}

void MoveByOrigin(CBdd& entity);

// A pose's placed copy of a model point m is M·m + P, with M its own placement map (a turn for
// symmetry 0, a reflection for the others); the model moving by -o, the copies move by -o too when
// P becomes P - o + M·o.
void MovePose(CBddPose& pose)
{
    // Placing the origin point with a zero position leaves M·o alone. With symmetry 0, a turn of
    // 180, P = (100, 0) and o = (10, 0), M·o is (-10, 0) and P becomes (80, 0). A model point at
    // 30 was shown at 70; it now lies at 20 and is shown at 60, which is the wanted shift of -10.
    const PlacedReference mo = PlaceReference(des99::kTypePoint, originX, originY, 0.0f, 0.0f, 0.0f, 0.0f,
                                              pose.GetAngle(), pose.GetSymmetry());
    pose.SetPlacement(pose.GetSymmetry(), pose.GetPositionX() - originX + mo.x, pose.GetPositionY() - originY + mo.y);
}

// The reference point is shifted for each type. Hatches, chains, poses and sub-drawings hold
// further coordinates, which the switch then moves. A new type with coordinates of its own needs a
// case here, or they would stay behind.
void MoveByOrigin(CBdd& entity)
{
    entity.SetX(entity.GetX() - originX);
    entity.SetY(entity.GetY() - originY);
    switch (entity.GetType())
    {
    case des99::kTypeHatch:
        if (auto* hatch = dynamic_cast<CBddHachure*>(&entity))
            hatch->Translate(-originX, -originY);
        break;
    case des99::kTypeBezier:
        if (auto* chain = dynamic_cast<CBddBezier*>(&entity))
            chain->Translate(-originX, -originY);
        break;
    case des99::kTypePose:
        if (auto* pose = dynamic_cast<CBddPose*>(&entity))
            MovePose(*pose);
        break;
    case des99::kTypeSubDrawing:
        // A sub-drawing has its own base, whose entities are moved one by one. The call is
        // recursive, so sub-drawings inside it are followed as well. Useful surfaces in the
        // contents are left where they are.
        if (auto* sub = dynamic_cast<CBddSousDessin*>(&entity); sub && sub->GetBase())
        {
            CSuperBase& contents = *sub->GetBase();
            const int32_t n = contents.GetCount();
            for (int32_t key = 1; key <= n; ++key)
            {
                CBdd* inner = contents.GetEntityAt(key);
                if (inner && inner->GetType() != des99::kTypeUsefulSurface)
                    MoveByOrigin(*inner);
            }
        }
        break;
    default:
        break;
    }
}

// The constant 1 keeps the walk going, since a 0 would stop it and leave the remaining entities
// unmoved.
int32_t MoveByOriginStep(CBdd* entity)
{
    MoveByOrigin(*entity);
    return 1;
}

// Bridges are (position, width) pairs along the segment from its start, positions as fractions
// of its length: reversed, each starts where it ended, and their order turns.
void ReverseBridges(CBddSeg& segment)
{
    const int32_t count = segment.GetBridgeCount();
    if (count == 0)
        return;
    const float* table = segment.GetBridges();
    // The pairs begin at the table's second float, and they are copied out before the segment is
    // written to. SetBridges is given the pairs without that leading element.
    std::vector<float> pairs(table + 1, table + 1 + 2 * count);
    // A segment's radius is half its length.
    const float length = 2.0f * segment.GetRadius();
    std::vector<float> reversed(pairs.size());
    for (int32_t k = 0; k < count; ++k)
    {
        const float position = pairs[2 * k];
        const float width = pairs[2 * k + 1];
        const int32_t to = count - 1 - k;
        // Width is a length while position is a fraction, hence the division. On a length of 100,
        // the bridges (0.2, 10) and (0.6, 5) become (0.35, 5) and (0.7, 10): 1 - 0.6 - 0.05 and 1
        // - 0.2 - 0.1. A segment of zero length keeps its positions, which avoids dividing by
        // zero.
        reversed[2 * to] = length > 0.0f ? 1.0f - position - width / length : position;
        reversed[2 * to + 1] = width;
    }
    segment.SetBridges(count, reversed.data());
}

// Turns the angle by 180, so 30 becomes 210, and returns 1 if the direction really changed. The
// angle is read back after setting it, because the setter may leave it as it was.
uint8_t ReverseSegment(CBddSeg& segment)
{
    const float angle = segment.GetAngle();
    segment.SetAngle(NormalizeAngle360(angle + 180.0f));
    // Under the angle lock the direction stays, and so must the bridges.
    if (segment.GetAngle() == angle)
        return 0;
    ReverseBridges(segment);
    return 1;
}

// The old end becomes the new start and the sweep changes sign: start 30 with sweep 90 becomes
// start 120 with sweep -90. A full circle is left alone and answers 0.
uint8_t ReverseArc(CBddArc& arc)
{
    const float sweep = arc.GetSweepAngle();
    if (std::fabs(sweep) == 360.0f)
        return 0;
    arc.SetAngle(NormalizeAngle360(arc.GetAngle() + sweep));
    arc.SetSweepAngle(-sweep);
    return 1;
}

uint8_t ReverseEllipse(CBddEllipse& ellipse)
{
    const float sweep = -ellipse.GetSweepAngle();
    ellipse.SetSweepAngle(sweep);
    // The sweep variable is already negated, so subtracting it adds the old sweep: start 30 with
    // sweep 90 gives start 120 with sweep -90. Unlike the circular arc, a full ellipse is reversed
    // too.
    ellipse.SetStartAngle(NormalizeAngle360(ellipse.GetStartAngle() - sweep));
    return 1;
}

template <class Entity>
Entity* As(CBdd* entity)
{
    return dynamic_cast<Entity*>(entity);
}
} // namespace

// Numbers run without gaps in key order. Erased entities and questionnaires keep their old number
// and use none up: of four entities with the second erased, the others get 3, 4 and 5.
void GestBddRenumber()
{
    const int32_t count = GestBddPel();
    int32_t number = kFirstNumber;
    for (int32_t i = 1; i <= count; ++i)
    {
        // Reset for each key, so a read that sets nothing is seen as null and not as the previous
        // entity.
        CBdd* entity = nullptr;
        BddLireEntite(&entity, i);
        if (!entity || entity->IsErased() || entity->GetType() == des99::kTypeQuestionnaire)
            continue;
        entity->SetNumber(number++);
    }
}

void BddFiltre(const CCA* filter)
{
    if (!filter)
    {
        TraceLog("Dans BddFiltre pCCA est nul");
        return;
    }
    CSuperBase* base = ResolveCurrentBase("BddFiltre");
    if (!base)
        return;
    const int32_t count = base->GetCount();
    for (int32_t key = 1; key <= count; ++key)
    {
        CBdd* entity = base->GetEntityAt(key);
        if (!entity)
            continue;
        auto* pose = entity->GetType() == des99::kTypePose ? As<CBddPose>(entity) : nullptr;
        auto* sub = entity->GetType() == des99::kTypeSubDrawing ? As<CBddSousDessin>(entity) : nullptr;
        // An erased pose fails this test and falls through to FilterOne, which hides it. A live
        // pose applies the filter itself.
        if (pose && !pose->IsErased())
        {
            pose->ApplyFilter(*filter);
        }
        else if (sub && sub->GetBase())
        {
            // The filter acts on the sub-drawing's contents, and the sub-drawing entity itself is
            // not evaluated. These contents go straight to FilterOne, so a pose among them is
            // treated like a plain entity.
            CSuperBase& contents = *sub->GetBase();
            const int32_t n = contents.GetCount();
            for (int32_t inner = 1; inner <= n; ++inner)
                if (CBdd* e = contents.GetEntityAt(inner))
                    FilterOne(*e, *filter);
        }
        else if (!sub)
        {
            FilterOne(*entity, *filter);
        }
    }
}

// The caller's box is left untouched when the engine or the base is missing or the base is empty,
// so it should hold meaningful values beforehand.
void GestBddMinMaxBox(CEG* pEG, float box[4])
{
    if (!pEG)
    {
        TraceNullEngine("GestBddMinMaxBox");
        return;
    }
    CSuperBase* base = ResolveCurrentBase("GestBddMinMaxBox");
    if (!base || !box || base->GetCount() < 1)
        return;
    base->GetExtents(pEG, box);
}

void BddRectExInscrit(CWnd* pCWnd, CEG* pEG)
{
    if (!pEG)
    {
        TraceNullEngine("BddRectExInscrit");
        return;
    }
    if (!pCWnd)
    {
        // This line ends with a blank, unlike the other window traces.
        TraceLog("Dans BddRectExInscrit pCWnd est nul ");
        return;
    }
    CSuperBase* base = ResolveCurrentBase("BddRectExInscrit");
    if (!base)
        return;
    // An inverted box, so that the first extents found replace all four sides. A side still at its
    // starting value afterwards means there was no geometry to enclose, and neither text nor
    // rectangle appears.
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    base->GetGeometryExtents(pEG, box);
    if (box[0] == FLT_MAX || box[1] == FLT_MAX || box[2] == -FLT_MAX || box[3] == -FLT_MAX)
        return;
    const float xmin = box[0];
    const float ymin = box[1];
    const float xmax = box[2];
    const float ymax = box[3];
    // The width and height are shown before the device context is requested, so the message
    // appears even if nothing can be drawn.
    ShowStatusMessage(GetRealsText(kEnclosingRectangleText, {xmax - xmin, ymax - ymin}));
    CDC* dc = pCWnd->GetDC();
    if (!dc)
        return;
    SelectPen(dc, kRectanglePen);
    DrawSegmentBridged(dc, pEG, xmin, ymin, xmin, ymax, 0, 0.0f);
    DrawSegmentBridged(dc, pEG, xmin, ymax, xmax, ymax, 0, 0.0f);
    DrawSegmentBridged(dc, pEG, xmax, ymax, xmax, ymin, 0, 0.0f);
    DrawSegmentBridged(dc, pEG, xmax, ymin, xmin, ymin, 0, 0.0f);
    pCWnd->ReleaseDC(dc);
}

// Makes (x, y) the new origin by moving the entities by (-x, -y). The walk includes hidden
// entities, as they would otherwise be out of place when shown again.
void GestBddSetOrigin(float x, float y)
{
    originX = x;
    originY = y;
    GestBddParcourtToutBase(&MoveByOriginStep);
}

// Returns 1 when the entity was changed and 0 when it was not: null, a type without a direction
// here, a full circle, or a segment whose angle did not change.
uint8_t GestBddInverseSens(CBdd* entity)
{
    if (!entity)
        return 0;
    switch (entity->GetType())
    {
    case des99::kTypeSegment:
        if (auto* segment = As<CBddSeg>(entity))
            return ReverseSegment(*segment);
        return 0;
    case des99::kTypeArc:
        if (auto* arc = As<CBddArc>(entity))
            return ReverseArc(*arc);
        return 0;
    case des99::kTypeEllipse:
        if (auto* ellipse = As<CBddEllipse>(entity))
            return ReverseEllipse(*ellipse);
        return 0;
    case des99::kTypeBezier:
        if (auto* chain = As<CBddBezier>(entity))
        {
            chain->GetCurve().Reverse();
            return 1;
        }
        return 0;
    case des99::kTypeNurbs:
        // The angle 180 sends the curve to the writers from its end: toggled, so that reversing
        // twice gives the curve back.
        entity->SetAngle(entity->GetAngle() == 180.0f ? 0.0f : 180.0f);
        return 1;
    default:
        return 0;
    }
}

// The record is cleared before counting, so an empty base answers 0 with zero counts. The entity
// total includes types that have no counter of their own, and can exceed the sum of the others.
int32_t GestBddStatistiques(BDDSTAT* stat)
{
    if (!stat)
        return 0;
    *stat = BDDSTAT{};
    CSuperBase& base = BuiltInBase();
    const int32_t count = base.GetCount();
    if (count == 0)
        return 0;
    stat->entities = count;
    base.First();
    for (int32_t n = 0; n < count; ++n)
    {
        CBdd* entity = base.GetCurrent();
        base.GetAndMoveNext(0);
        if (!entity)
            continue;
        switch (entity->GetType())
        {
        case des99::kTypeSegment:
            ++stat->segments;
            break;
        case des99::kTypeArc:
            ++stat->arcs;
            break;
        case des99::kTypeText:
            ++stat->texts;
            break;
        case des99::kTypeTitleBlockText:
            ++stat->titleBlockTexts;
            break;
        case des99::kTypeDimDistance:
            ++stat->distanceDimensions;
            break;
        case des99::kTypeBrokenLine:
            ++stat->brokenLines;
            break;
        case des99::kTypeFacet:
            ++stat->facets;
            break;
        case des99::kTypeMember:
            ++stat->members;
            break;
        default:
            break;
        }
    }
    return 1;
}

// On a failed lookup the answer is 0 and the record is left cleared, so values from an earlier
// call can't be mistaken for this entity's.
int32_t GestBddInfoEntite(int32_t index, BDDINFO* info)
{
    if (!info)
        return 0;
    *info = BDDINFO{};
    // An index past the base reads no entity: answered like an empty base.
    CBdd* entity = BuiltInBase().GetCount() > 0 ? BuiltInBase().GetEntityAt(index) : nullptr;
    if (!entity)
        return 0;
    info->index = index;
    info->type = entity->GetType();
    info->layer = entity->GetLayer();
    info->lineType = static_cast<uint8_t>(entity->GetLineType());
    info->group = entity->GetGroup();
    info->x = entity->GetX();
    info->y = entity->GetY();
    info->z = entity->GetZ();
    info->radius = entity->GetRadius();
    info->angle = entity->GetAngle();
    return 1;
}

int32_t GestBddApresLecture(CEG* /*pEG*/, CSuperBase* /*pSB*/) { return 1; }

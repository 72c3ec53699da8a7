/*
 * Finds the characteristic points of a drawing entity, its ends, corners, middles or stored
 * position, and picks the one nearest to a given position. The per-entity functions switch on the
 * entity type, get raw geometry from GestBddGetEntityEnds or EntityRectangle, and let Nearest or
 * NearerOfEnds choose. For a sub-drawing they hand over to the base functions, which walk its
 * entities through NearestOverBase and recurse into nested sub-drawings. Results come back through
 * pointers, and the returned 1 or 0 has to be read together with the entity type, since some
 * branches write without answering 1 or answer 1 without writing.
 */
#include <Compound/SingularPoints.h>

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>

#include <array>

namespace
{
// The nearest of a list of candidates, the first winning ties.
struct Nearest
{
    float px;
    float py;
    // Kept apart from distance because 0 is a valid distance, so it cannot stand for "nothing
    // offered yet".
    bool found = false;
    float x = 0.0f;
    float y = 0.0f;
    float distance = 0.0f;

    void Offer(float cx, float cy)
    {
        const float d = Distance2D(px, py, cx, cy);
        // The first candidate enters whatever its distance; later ones must be strictly nearer.
        // Distances 4, 3, 3 keep the second candidate.
        if (!found || d < distance)
        {
            found = true;
            x = cx;
            y = cy;
            distance = d;
        }
    }
    int32_t Answer(float* outX, float* outY) const
    {
        // With no candidate the caller's outputs are left as they were.
        if (!found)
            return 0;
        *outX = x;
        *outY = y;
        return 1;
    }
};

bool IsConstructionLine(const CBdd* entity)
{
    return entity->GetType() == des99::kTypeSegment && entity->GetLineType() == LineTypes::Construction;
}

// Of two ends, the first only when the second is strictly farther: the second wins ties.
void NearerOfEnds(float px, float py, float x1, float y1, float x2, float y2, float* x, float* y)
{
    if (Distance2D(px, py, x2, y2) > Distance2D(px, py, x1, y1))
    {
        *x = x1;
        *y = y1;
    }
    else
    {
        *x = x2;
        *y = y2;
    }
}

// Each entity of base in key order, offering the point that point(entity, x, y) gives (1) to nearest.
template <class PointOf>
int32_t NearestOverBase(CSuperBase* base, float px, float py, float* x, float* y, PointOf point)
{
    if (base == nullptr)
        return 0;
    Nearest nearest{px, py};
    // Keys run from 1 to the count inclusive, not from 0.
    const int32_t count = base->GetCount();
    for (int32_t key = 1; key <= count; ++key)
    {
        CBdd* entity = base->GetEntityAt(key);
        float cx = 0.0f;
        float cy = 0.0f;
        // Empty slots are skipped, and an entity whose point function answers anything but 1
        // offers nothing, so its cx and cy are never used.
        if (entity != nullptr && point(entity, cx, cy) == 1)
            nearest.Offer(cx, cy);
    }
    return nearest.Answer(x, y);
}
} // namespace

// Gives the rectangle as its low corner (x, y) and opposite corner (x2, y2). On false, x and y
// have already been overwritten with the entity's position, while x2 and y2 are untouched.
bool EntityRectangle(CBdd* entity, float& x, float& y, float& x2, float& y2)
{
    float sizeX = 0.0f;
    float sizeY = 0.0f;
    float scale = 1.0f;
    x = entity->GetX();
    y = entity->GetY();
    switch (entity->GetType())
    {
    case des99::kTypeBoardSheetFormat:
        sizeX = static_cast<CBddCartImpose*>(entity)->GetSizeX();
        sizeY = static_cast<CBddCartImpose*>(entity)->GetSizeY();
        // For both format types the radius serves as a scale factor on the size: at (10, 20) with
        // size 200 by 100 and radius 0.5, the opposite corner is (110, 70).
        scale = entity->GetRadius();
        break;
    case des99::kTypeDieBoardFormat:
        sizeX = static_cast<CBddBoisImpose*>(entity)->GetSizeX();
        sizeY = static_cast<CBddBoisImpose*>(entity)->GetSizeY();
        scale = entity->GetRadius();
        break;
    case des99::kTypePicture:
        sizeX = static_cast<CBddDib*>(entity)->GetWidth();
        sizeY = static_cast<CBddDib*>(entity)->GetHeight();
        // A picture's stored y is its top edge, so the low edge lies one height below: y 50 with
        // height 30 spans 20 to 50. The scale stays 1.
        y -= sizeY;
        break;
    default:
        return false;
    }
    x2 = x + sizeX * scale;
    y2 = y + sizeY * scale;
    return true;
}
// Gives the two ends in the entity's own order, first end in x1, y1. Callers that need the nearer
// one compare the distances themselves.
int32_t GestBddGetEntityEnds(CBdd* entity, float* x1, float* y1, float* x2, float* y2)
{
    if (entity == nullptr)
        return 0;
    switch (entity->GetType())
    {
    case des99::kTypeSegment:
        // A construction line is infinite: it has no ends to give.
        if (IsConstructionLine(entity))
            return 0;
        SegmentEndsFromMiddle(entity->GetX(), entity->GetY(), entity->GetAngle(), entity->GetRadius(), x1, y1, x2, y2);
        return 1;
    case des99::kTypeArc:
        ArcEndPoints(entity->GetX(), entity->GetY(), entity->GetAngle(), entity->GetRadius(),
                     static_cast<CBddArc*>(entity)->GetSweepAngle(), x1, y1, x2, y2);
        return 1;
    case des99::kTypeEllipse:
    {
        auto* ellipse = static_cast<CBddEllipse*>(entity);
        EllipseArcEndPoints(ellipse->GetX(), ellipse->GetY(), ellipse->GetAngle(), ellipse->GetRadius(),
                            ellipse->GetSweepAngle(), ellipse->GetStartAngle(), ellipse->GetAxisRatio(), x1, y1, x2,
                            y2);
        return 1;
    }
    case des99::kTypeBezier:
    {
        const auto* chain = static_cast<CBddBezier*>(entity);
        const int32_t pieces = chain->GetCurve().GetCount();
        // Without this an empty chain would ask for piece -1 below.
        if (pieces <= 0)
            return 0;
        float sx, sy, ex, ey, c1x, c1y, c2x, c2y;
        chain->GetSegmentPoints(0, &sx, &sy, &ex, &ey, &c1x, &c1y, &c2x, &c2y);
        *x1 = sx;
        *y1 = sy;
        // The chain runs from the start of its first piece to the end of its last, pieces 0 and 2
        // when there are three. This call reuses the same buffers, so the first start must already
        // have been copied out. The control points are not used.
        chain->GetSegmentPoints(pieces - 1, &sx, &sy, &ex, &ey, &c1x, &c1y, &c2x, &c2y);
        *x2 = ex;
        *y2 = ey;
        return 1;
    }
    case des99::kTypeNurbs:
    {
        int32_t count = 0;
        const CJovPoint* polyline = static_cast<CBddNurbs*>(entity)->GetPolyline(count);
        // With a single point both ends come out the same, while an empty polyline has no last
        // point to read.
        if (polyline == nullptr || count <= 0)
            return 0;
        *x1 = polyline[0].GetX();
        *y1 = polyline[0].GetY();
        *x2 = polyline[count - 1].GetX();
        *y2 = polyline[count - 1].GetY();
        return 1;
    }
    default:
        // Other types still get ends worked out from position, angle and radius, but the answer is
        // 0, so filled outputs alone do not mean success.
        SegmentEndsFromMiddle(entity->GetX(), entity->GetY(), entity->GetAngle(), entity->GetRadius(), x1, y1, x2, y2);
        return 0;
    }
}

// Gives both ends of the entity and sets which to 1 or 2 for the nearer one, with 2 on a tie. The
// window and engine are only checked for null.
int32_t GestBddNearestEnd(CWnd* window, CEG* engine, float px, float py, float* x1, float* y1, float* x2, float* y2,
                          int32_t* which, CBdd* entity)
{
    if (window == nullptr || engine == nullptr || entity == nullptr)
        return 0;
    switch (entity->GetType())
    {
    case des99::kTypeSegment:
    case des99::kTypeArc:
    case des99::kTypeBezier:
    case des99::kTypeNurbs:
    {
        float ax, ay, bx, by;
        if (GestBddGetEntityEnds(entity, &ax, &ay, &bx, &by) == 0)
            return 0;
        *x1 = ax;
        *y1 = ay;
        *x2 = bx;
        *y2 = by;
        *which = Distance2D(px, py, ax, ay) < Distance2D(px, py, bx, by) ? 1 : 2;
        return 1;
    }
    default:
        // Types outside the list, ellipses included, answer 1 with the ends and which left
        // untouched.
        return 1;
    }
}

// Open curves answer with the nearer of their two ends, points and surfaces with their stored
// position, rectangular entities with the nearest corner, and sub-drawings with the best end found
// among their contents.
int32_t GestBddNearestExtremity(CBdd* entity, float px, float py, float* x, float* y)
{
    if (entity == nullptr)
        return 0;
    switch (entity->GetType())
    {
    case des99::kTypeSegment:
    case des99::kTypeArc:
    case des99::kTypeBezier:
    case des99::kTypeEllipse:
    case des99::kTypeNurbs:
    {
        float x1, y1, x2, y2;
        if (GestBddGetEntityEnds(entity, &x1, &y1, &x2, &y2) == 0)
            return 0;
        NearerOfEnds(px, py, x1, y1, x2, y2, x, y);
        return 1;
    }
    case des99::kTypePoint:
    case des99::kTypeSurface:
        *x = entity->GetX();
        *y = entity->GetY();
        return 1;
    case des99::kTypeBoardSheetFormat:
    case des99::kTypeDieBoardFormat:
    case des99::kTypePicture:
    {
        float left, bottom, right, top;
        // The result can be ignored because these three cases are exactly the types
        // EntityRectangle accepts.
        EntityRectangle(entity, left, bottom, right, top);
        Nearest nearest{px, py};
        nearest.Offer(left, bottom);
        nearest.Offer(right, bottom);
        nearest.Offer(left, top);
        nearest.Offer(right, top);
        return nearest.Answer(x, y);
    }
    case des99::kTypeSubDrawing:
        // The position goes down unchanged, and a null base answers 0.
        return GestBddBaseNearestEnd(static_cast<CBddSousDessin*>(entity)->GetBase(), px, py, x, y);
    default:
        return 0;
    }
}

int32_t GestBddNearestMiddle(CBdd* entity, float px, float py, float* x, float* y)
{
    if (entity == nullptr)
        return 0;
    switch (entity->GetType())
    {
    case des99::kTypeSegment:
        // A construction line is refused before the fall through, as its stored position would
        // otherwise be given as a middle.
        if (IsConstructionLine(entity))
            return 0;
        [[fallthrough]];
    case des99::kTypePoint:
    case des99::kTypeArc:
    case des99::kTypeEllipse:
        *x = entity->GetX();
        *y = entity->GetY();
        return 1;
    case des99::kTypeBezier:
    {
        // The junctions between pieces: the start of every piece but the first.
        const auto* chain = static_cast<CBddBezier*>(entity);
        Nearest nearest{px, py};
        // Starting at 1 leaves out the chain's own start. Three pieces offer the starts of pieces
        // 1 and 2; a single piece offers nothing and the answer is 0.
        for (int32_t i = 1; i < chain->GetCurve().GetCount(); ++i)
        {
            float sx, sy, ex, ey, c1x, c1y, c2x, c2y;
            chain->GetSegmentPoints(i, &sx, &sy, &ex, &ey, &c1x, &c1y, &c2x, &c2y);
            nearest.Offer(sx, sy);
        }
        return nearest.Answer(x, y);
    }
    case des99::kTypeDieBoardFormat:
    {
        float left, bottom, right, top;
        EntityRectangle(entity, left, bottom, right, top);
        Nearest nearest{px, py};
        // The sides are offered bottom, right, top, left, and that order settles ties: in a square
        // from 0 to 10, position (5, 5) is 5 from all four and gets the bottom middle (5, 0).
        nearest.Offer((left + right) / 2.0f, bottom);
        nearest.Offer(right, (bottom + top) / 2.0f);
        nearest.Offer((left + right) / 2.0f, top);
        nearest.Offer(left, (bottom + top) / 2.0f);
        return nearest.Answer(x, y);
    }
    case des99::kTypeSubDrawing:
        // Inside a sub-drawing the search is over stored positions, not over the middles worked
        // out above.
        return GestBddBaseNearestPoint(static_cast<CBddSousDessin*>(entity)->GetBase(), px, py, x, y);
    default:
        return 0;
    }
}

int32_t GestBddBaseNearestEnd(CSuperBase* base, float px, float py, float* x, float* y)
{
    // Only the types listed below take part. Points, surfaces, formats, pictures and Nurbs curves
    // are passed over here, although GestBddNearestExtremity answers for them when called
    // directly.
    return NearestOverBase(base, px, py, x, y, [px, py](CBdd* entity, float& cx, float& cy) {
        switch (entity->GetType())
        {
        case des99::kTypeSegment:
        case des99::kTypeArc:
        case des99::kTypeBezier:
        case des99::kTypeEllipse:
        case des99::kTypeSubDrawing:
            // For a nested sub-drawing this call comes back to GestBddBaseNearestEnd, so each
            // level offers just its own best end to the level above.
            return GestBddNearestExtremity(entity, px, py, &cx, &cy);
        default:
            return 0;
        }
    });
}

int32_t GestBddBaseNearestPoint(CSuperBase* base, float px, float py, float* x, float* y)
{
    return NearestOverBase(base, px, py, x, y, [px, py](CBdd* entity, float& cx, float& cy) {
        // A nested sub-drawing offers the nearest position among its contents instead of its own,
        // and nothing at all if it has none.
        if (entity->GetType() == des99::kTypeSubDrawing)
            return GestBddBaseNearestPoint(static_cast<CBddSousDessin*>(entity)->GetBase(), px, py, &cx, &cy);
        // Any other type counts with its stored position, construction lines included.
        cx = entity->GetX();
        cy = entity->GetY();
        return 1;
    });
}

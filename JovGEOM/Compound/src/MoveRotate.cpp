/*
 * Moves and turns drawing entities so that a reference point (x0, y0) lands on a target (x1, y1),
 * the turn in degrees being made about that target. MoveRotateEntity either aims a lone dimension
 * at the target or takes the cosine and sine and hands over to PlaceTurnedEntity, where the entity
 * type picks the way to move. The contents of a sub-drawing take the same path, entity by entity
 * and level by level. One shared MoveState steers this: its flags and the length of its move list
 * decide how dimensions and poses react, so they must be right before the call.
 */
#include <Compound/MoveRotate.h>

#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/StructureEntities.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>

#include <algorithm>

// The one state is built on first use and lives as long as the program. Callers get a reference,
// so a flag changed through it stays in force until someone puts it back.
MoveState& MoveContext()
{
    static MoveState state;
    return state;
}

// The comparison is exact: 89.99 is no quarter turn. A negative result is lifted by a full turn
// first, so -90 counts as 270.
bool IsOddQuarterTurn(float angle)
{
    float n = NormalizeAngle360(angle);
    if (n < 0.0f)
        n += 360.0f;
    return n == 90.0f || n == 270.0f;
}

// Maps x to a11*x + a12*y + tx and y to a21*x + a22*y + ty. False means that the entity is no
// structure chain (or is null) and was left as it was, so the caller must place it another way.
bool MapStructureEntity(CBdd* e, double a11, double a12, double a21, double a22, double tx, double ty)
{
    if (!dynamic_cast<CBddStructureChain*>(e))
        return false;
    // A row vector times the matrix, the translation in the last row.
    const double matrix[16] = {a11, a21, 0, 0, a12, a22, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
    e->ApplyMatrix(matrix);
    return true;
}

namespace
{
// The dimension line of a lone dimension passes through the target; the measured points stay.
void AimLoneDimension(CBddCote* dim, float x1, float y1)
{
    const EntityTypeCode type = dim->GetType();
    const float px = dim->GetX();
    const float py = dim->GetY();
    const float a = dim->GetAngle();
    const float r = dim->GetRadius();
    float t = 0.0f;
    float len = 0.0f;
    GetSegmentAngleLength(px, py, x1, y1, &t, &len);
    switch (type)
    {
    case 24:
    case 25:
        // Both offsets count from the end (px - r cos a, py - r sin a). With p = (10, 5), a = 0, r
        // = 4 and the target (12, 9), direction 0 gives 9 - 5 = 4 and direction 1 gives 10 - 4 -
        // 12 = -6.
        if (dim->GetDirection() == 0)
            dim->SetOffset(SinDegF(a) * r + y1 - py);
        else if (dim->GetDirection() == 1)
            dim->SetOffset(px - CosDegF(a) * r - x1);
        else // along the element, as every other direction code draws
            dim->SetOffset(SinDegF(t - a) * len);
        break;
    case 20:
    case 22:
        dim->SetAngle(t);
        break;
    case 21:
    case 23:
        // The offset is what the target's distance exceeds the radius by: r = 10 and a target 14
        // away give 4; a target inside the radius gives a negative offset.
        dim->SetOffset(len - r);
        dim->SetAngle(t);
        break;
    case 26:
        dim->SetRadius(len);
        break;
    default:
        break;
    }
}

void MovePose(CBddPose* pose, float x0, float y0, float x1, float y1, float cs, float sn, float angle)
{
    // The position held before the move is left in the shared state, so it has to be read before
    // SetPlacement changes it.
    MoveState& m = MoveContext();
    const float posX = pose->GetPositionX();
    const float posY = pose->GetPositionY();
    m.poseX = posX;
    m.poseY = posY;
    const float a = pose->GetAngle();
    if (m.rigidPose)
    {
        // The point of the posed drawing under the reference point lands on the target.
        const float ca = CosDegF(a);
        const float sa = SinDegF(a);
        // The reference point in the posed drawing's own axes: the pose's shift and turn are
        // undone. This needs the old angle, hence it comes before SetAngle.
        const float qx = (x0 - posX) * ca + (y0 - posY) * sa;
        const float qy = -(x0 - posX) * sa + (y0 - posY) * ca;
        pose->SetAngle(NormalizeAngle360(a + angle));
        // Read back from the pose, so that the new position fits the angle it really holds.
        const float a2 = pose->GetAngle();
        const float c2 = CosDegF(a2);
        const float s2 = SinDegF(a2);
        pose->SetPlacement(pose->GetSymmetry(), x1 - (qx * c2 - qy * s2), y1 - (qx * s2 + qy * c2));
        return;
    }
    // Moved together with its model, which the same move places: the placement is conjugated by
    // the move M (p -> R p + c), so that the copy shown ends where M takes the old copy. A turn
    // or a point reflection commutes with R and keeps the pose angle; a single reflection keeps
    // its axis (the closest the placement can hold).
    const uint8_t symmetry = pose->GetSymmetry();
    // The shift c that makes R p + c carry the reference point exactly onto the target.
    const float cx = x1 - (x0 * cs - y0 * sn);
    const float cy = y1 - (x0 * sn + y0 * cs);
    float m11 = 1.0f, m12 = 0.0f, m21 = 0.0f, m22 = 1.0f;
    if (symmetry == 0)
    {
        const float ca = CosDegF(a);
        const float sa = SinDegF(a);
        m11 = ca;
        m12 = -sa;
        m21 = sa;
        m22 = ca;
    }
    else
    {
        m11 = (symmetry == 2 || symmetry == 3) ? -1.0f : 1.0f;
        m22 = (symmetry == 1 || symmetry == 3) ? -1.0f : 1.0f;
    }
    // The new shift is R t + c - m c, with m the placement's own matrix. For symmetry 3 and a
    // plain move by (5, 0), x grows by 5 + 5 = 10: the model's own move shows reversed in the
    // copy, and the 10 leaves a net 5.
    const float tx = posX * cs - posY * sn + cx - (m11 * cx + m12 * cy);
    const float ty = posX * sn + posY * cs + cy - (m21 * cx + m22 * cy);
    pose->SetPlacement(symmetry, tx, ty);
}
} // namespace

void PlaceTurnedEntity(float x0, float y0, float x1, float y1, float cs, float sn, float angle, CBdd* e)
{
    if (!e)
        return;
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const bool moves = dx != 0.0f || dy != 0.0f;
    const EntityTypeCode type = e->GetType();
    switch (type)
    {
    case 7:
        if (auto* bezier = dynamic_cast<CBddBezier*>(e))
        {
            // Shift first, then turn: only after the shift does the reference point lie on (x1,
            // y1), the centre of the turn.
            if (moves)
                bezier->Translate(dx, dy);
            if (angle != 0.0f)
                bezier->Rotate(x1, y1, angle);
            return;
        }
        break;
    case CBddNurbs::kType:
        if (auto* nurbs = dynamic_cast<CBddNurbs*>(e))
        {
            if (moves)
                nurbs->Translate(dx, dy);
            if (angle != 0.0f)
                nurbs->Rotate(x1, y1, angle);
            return;
        }
        break;
    case 49:
        if (auto* hatch = dynamic_cast<CBddHachure*>(e))
        {
            if (moves)
                hatch->Translate(dx, dy);
            if (angle != 0.0f)
                hatch->Rotate(x1, y1, angle);
            return;
        }
        break;
    case 16:
        if (auto* pose = dynamic_cast<CBddPose*>(e))
        {
            MovePose(pose, x0, y0, x1, y1, cs, sn, angle);
            return;
        }
        break;
    default:
        break;
    }
    // An entity whose cast failed above also arrives here. The matrix is the same turn and shift
    // as the formula below, so both ways agree.
    if (MapStructureEntity(e, cs, -sn, sn, cs, x1 - (x0 * cs - y0 * sn), y1 - (x0 * sn + y0 * cs)))
        return;

    const float u = e->GetX() - x0;
    const float v = e->GetY() - y0;
    // With the reference (0, 0), the target (10, 0) and a turn of 90, an entity at (2, 0) goes to
    // (10, 2).
    const float nx = u * cs - v * sn + x1;
    const float ny = u * sn + v * cs + y1;
    if (type != 90 && type != 18 && type != 69 && type != 16)
        e->SetAngle(NormalizeAngle360(e->GetAngle() + angle));
    if (type == 24 || type == 25)
    {
        // A quarter turn either way exchanges what horizontal and vertical measure.
        auto* dim = dynamic_cast<CBddCote*>(e);
        if (dim && IsOddQuarterTurn(angle) && dim->GetDirection() <= 1)
            dim->SetDirection(dim->GetDirection() == 0 ? 1 : 0);
    }
    if (type == 8)
    {
        auto* ellipse = dynamic_cast<CBddEllipse*>(e);
        // The start angle is counted from the drawing's x axis, not from the major axis, so it
        // turns along with the entity angle. A full ellipse keeps its start.
        if (ellipse && ellipse->GetSweepAngle() != 360.0f)
            ellipse->SetStartAngle(NormalizeAngle360(ellipse->GetStartAngle() + angle));
    }
    e->SetX(nx);
    e->SetY(ny);
    if (type == 69)
        e->SetFinite(0); // pictures are painted first by the whole-drawing draw
}

void MoveRotateEntity(float x0, float y0, float x1, float y1, float angle, CBdd* e)
{
    if (!e)
        return;
    MoveState& m = MoveContext();
    const EntityTypeCode type = e->GetType();
    // Only a dimension that is moved alone, outside any sub-drawing, is aimed; the turn angle is
    // then ignored. Among several entities it moves like the rest.
    if (type >= 20 && type <= 26 && m.moveList.GetCount() == 1 && m.insideSubDrawing == 0)
    {
        if (auto* dim = dynamic_cast<CBddCote*>(e))
        {
            AimLoneDimension(dim, x1, y1);
            return;
        }
    }
    PlaceTurnedEntity(x0, y0, x1, y1, CosDegF(angle), SinDegF(angle), angle, e);
}

namespace
{
void MoveContentsLevel(CSuperBase* contents, float x0, float y0, float x1, float y1, float angle, bool skipUseful,
                       int32_t levels)
{
    if (!contents || levels <= 0)
        return;
    const int32_t count = contents->GetCount();
    for (int32_t i = 1; i <= count; ++i)
    {
        CBdd* e = contents->GetEntityAt(i);
        if (!e || (skipUseful && e->GetType() == 91))
            continue;
        MoveRotateEntity(x0, y0, x1, y1, angle, e);
        // The nested sub-drawing has been moved itself just before; now its contents follow, with
        // one level less. Entities of type 91 are skipped at the top level only.
        if (auto* nested = dynamic_cast<CBddSousDessin*>(e))
            MoveContentsLevel(nested->GetBase(), x0, y0, x1, y1, angle, false, levels - 1);
    }
}
} // namespace

void MoveSubDrawingContents(CBddSousDessin* subDrawing, float x0, float y0, float x1, float y1, float angle,
                            bool skipUseful, int32_t levels)
{
    if (!subDrawing)
        return;
    MoveState& m = MoveContext();
    // Both flags are saved and put back, so that a call made while they are already set does not
    // clear them for its caller.
    const int32_t inside = m.insideSubDrawing;
    const int32_t rigid = m.rigidPose;
    m.insideSubDrawing = 1;
    m.rigidPose = 1;
    MoveContentsLevel(subDrawing->GetBase(), x0, y0, x1, y1, angle, skipUseful,
                      std::min(levels, CBddSousDessin::MaxNesting));
    m.insideSubDrawing = inside;
    m.rigidPose = rigid;
}

/*
 * Moves, scales, mirrors and turns the entities of a base as one figure. Each whole-base call
 * walks the entities by number from 1 and hands them to a helper, which maps the reference point
 * and then corrects what is particular to the kind, such as an arc's start, a picture's sides or a
 * curve's control points. Sub-drawings are followed into their contents, with a nesting limit on
 * the recursion. Moving works through the shared MoveContext, which has to be prepared before the
 * first entity and partly restored after the last.
 */
#include <Compound/WholeDrawingTransforms.h>

#include <Compound/CBddHachure.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CSuperBase.h>
#include <Compound/MoveRotate.h>
#include <Geometry/CJovPoint.h>
#include <Geometry/MathFunctions.h>
#include <Compound/EntityWalk.h>
#include <Services/NullArgumentTrace.h>

#include <algorithm>
#include <cmath>

namespace
{
// Nesting of sub-drawings comes from files: the scale recursion (through PlaceContents) stops at
// the deepest nesting a record may hold.
int32_t scaleDepth = 0;

struct DepthGuard
{
    explicit DepthGuard(int32_t& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    int32_t& m_depth;
};

void ScaleOne(CBdd* e, float cx, float cy, float dx, float dy, float k)
{
    const EntityTypeCode type = e->GetType();
    // Scales about the centre, then shifts: x 30 about 10 with factor 2 and shift 5 gives 20 * 2 +
    // 10 + 5 = 55.
    const auto scaled = [&](float x, float y, float& outX, float& outY) {
        outX = (x - cx) * k + cx + dx;
        outY = (y - cy) * k + cy + dy;
    };
    float nx = 0.0f;
    float ny = 0.0f;
    // When the cast does not confirm the type number, the case breaks out to the general mapping
    // below.
    switch (type)
    {
    case 1001:
        if (auto* sub = dynamic_cast<CBddSousDessin*>(e))
        {
            sub->PlaceContents(cx, cy, dx, dy, k);
            sub->SetScale(sub->GetScale() * k);
            // The scale setter has set the radius; the general radius step would multiply it again.
            scaled(e->GetX(), e->GetY(), nx, ny);
            e->SetX(nx);
            e->SetY(ny);
            return;
        }
        break;
    case 69:
        if (auto* picture = dynamic_cast<CBddDib*>(e))
        {
            scaled(e->GetX(), e->GetY(), nx, ny);
            e->SetX(nx);
            e->SetY(ny);
            picture->SetWidth(picture->GetWidth() * k);
            picture->SetHeight(picture->GetHeight() * k);
            e->SetFinite(0);
            return;
        }
        break;
    case 7:
        if (auto* bezier = dynamic_cast<CBddBezier*>(e))
        {
            const CJovPoint displacement(dx, dy);
            bezier->GetCurve().ScaleAbout(CJovPoint(cx, cy), k);
            bezier->GetCurve().Translate(&displacement);
            return;
        }
        break;
    case CBddNurbs::kType:
        if (auto* nurbs = dynamic_cast<CBddNurbs*>(e))
        {
            nurbs->ScaleAbout(CJovPoint(cx, cy), k);
            nurbs->Translate(dx, dy);
            return;
        }
        break;
    case 49:
        if (auto* hatch = dynamic_cast<CBddHachure*>(e))
        {
            hatch->ScaleAbout(cx, cy, k);
            hatch->Translate(dx, dy);
            return;
        }
        break;
    default:
        break;
    }
    // The same map as scaled, written as a matrix and an offset: for centre 10, factor 2 and shift
    // 5 the offset is (1 - 2) * 10 + 5 = -5, and 30 again goes to 2 * 30 - 5 = 55. A true result
    // means the entity is finished.
    if (MapStructureEntity(e, k, 0.0, 0.0, k, (1.0 - k) * cx + dx, (1.0 - k) * cy + dy))
        return;
    scaled(e->GetX(), e->GetY(), nx, ny);
    // Construction lines of type 1 keep their radius at every scale.
    if (!(type == 1 && e->GetLineType() == LineTypes::Construction))
        e->SetRadius(std::fabs(e->GetRadius() * k));
    e->SetX(nx);
    e->SetY(ny);
    // Scaling by a negative factor includes a half turn about the centre, so the arc's angle turns
    // with its point.
    if (k < 0.0f && type == 5)
        e->SetAngle(e->GetAngle() + 180.0f);
    if (k < 0.0f && type == 8)
    {
        // A negative factor is a half turn: the arc's start, counted from the x axis, turns too.
        if (auto* ellipse = dynamic_cast<CBddEllipse*>(e))
            ellipse->SetStartAngle(NormalizeAngle360(ellipse->GetStartAngle() + 180.0f));
    }
}

// The reflection of points and angles in one line.
struct Reflection
{
    // cs and sn belong to twice the axis angle, while axis is the angle itself in degrees.
    float cx, cy, axis, cs, sn;
    // With a vertical axis at cx 10, cs is -1 and sn is 0: x 30 goes to 20 * -1 + 10 = -10 and y
    // stays.
    void Point(float x, float y, float& outX, float& outY) const
    {
        outX = (x - cx) * cs + (y - cy) * sn + cx;
        outY = (x - cx) * sn - (y - cy) * cs + cy;
    }
    float Angle(float w) const { return NormalizeAngle360(2.0f * axis - w); }
};

// Point, angle and the kind corrections; the sides of a picture the flip names are negated.
void ReflectOne(CBdd* e, const Reflection& r, PictureFlip flip, int32_t depth)
{
    const EntityTypeCode type = e->GetType();
    e->SetMarked(0);
    // Read before any SetAngle, because the ellipse case needs the original angle after the
    // general step has replaced it.
    const float w = e->GetAngle();
    if (type == CBddNurbs::kType)
    {
        // The control points are the geometry: reflected as they are (the reference point stays 0).
        if (auto* nurbs = dynamic_cast<CBddNurbs*>(e))
        {
            e->SetAngle(r.Angle(w));
            nurbs->Mirror(CJovPoint(r.cx, r.cy), r.axis);
            return;
        }
    }
    // The last two arguments are where Point would send the origin, which makes this the same
    // reflection in matrix form.
    if (MapStructureEntity(e, r.cs, r.sn, r.sn, -r.cs, r.cx - r.cx * r.cs - r.cy * r.sn,
                           r.cy - r.cx * r.sn + r.cy * r.cs))
        return;
    float nx = 0.0f;
    float ny = 0.0f;
    r.Point(e->GetX(), e->GetY(), nx, ny);
    e->SetX(nx);
    e->SetY(ny);
    const float mapped = r.Angle(w);
    e->SetAngle(mapped);
    switch (type)
    {
    case 69:
        if (auto* picture = dynamic_cast<CBddDib*>(e))
        {
            if (flip == PictureFlip::Both || flip == PictureFlip::Height)
                picture->SetHeight(-picture->GetHeight());
            if (flip == PictureFlip::Both || flip == PictureFlip::Width)
                picture->SetWidth(-picture->GetWidth());
        }
        break;
    case 5:
        // A reflection reverses the direction of travel, so the image of the old end becomes the
        // new start. Axis 90, start 30 and sweep 40 give 150 - 40 = 110, and the arc runs from 110
        // to 150.
        if (auto* arc = dynamic_cast<CBddArc*>(e))
            e->SetAngle(NormalizeAngle360(mapped - arc->GetSweepAngle()));
        break;
    case 8:
        if (auto* ellipse = dynamic_cast<CBddEllipse*>(e))
        {
            const float sweep = ellipse->GetSweepAngle();
            e->SetAngle(NormalizeAngle360(360.0f - w + r.axis) + r.axis);
            // The same swap of start and end: start 30, sweep 40 and axis 90 give 360 - (70 - 90)
            // + 90 = 470, normalized to 110.
            ellipse->SetStartAngle(NormalizeAngle360(360.0f - (ellipse->GetStartAngle() + sweep - r.axis) + r.axis));
        }
        break;
    case 7:
        if (auto* bezier = dynamic_cast<CBddBezier*>(e))
            bezier->GetCurve().Mirror(CJovPoint(r.cx, r.cy), r.axis);
        break;
    case 49:
        if (auto* hatch = dynamic_cast<CBddHachure*>(e))
            hatch->Mirror(r.cx, r.cy, r.axis);
        break;
    case 1001:
        if (auto* sub = dynamic_cast<CBddSousDessin*>(e))
        {
            // Toggled, so a second mirroring takes the flag back. The contents are reflected in
            // the same line, with pictures inside keeping the signs of their sides.
            sub->SetMirrored(!sub->IsMirrored());
            CSuperBase* contents = sub->GetBase();
            if (contents && depth < CBddSousDessin::MaxNesting)
            {
                const int32_t count = contents->GetCount();
                for (int32_t i = 1; i <= count; ++i)
                    if (CBdd* c = contents->GetEntityAt(i))
                        ReflectOne(c, r, PictureFlip::None, depth + 1);
            }
        }
        break;
    default:
        break;
    }
}

Reflection MakeReflection(float cx, float cy, float axisAngle)
{
    const float twice = NormalizeAngle360(2.0f * axisAngle);
    return Reflection{cx, cy, axisAngle, CosDegF(twice), SinDegF(twice)};
}

struct Rotation
{
    float cx, cy, co, si, angle;
};

void RotateOne(CBdd* e, const Rotation& r) { PlaceTurnedEntity(r.cx, r.cy, r.cx, r.cy, r.co, r.si, r.angle, e); }

int32_t RotateContents(CSuperBase* base, const Rotation& r, int32_t depth)
{
    int32_t result = 0;
    const int32_t count = base->GetCount();
    for (int32_t i = 1; i <= count; ++i)
    {
        CBdd* e = base->GetEntityAt(i);
        if (!e)
            continue;
        // The contents and the linked texts are turned apart from the sub-drawing itself, which
        // follows below; contents beyond the nesting limit are left as they are.
        if (auto* sub = dynamic_cast<CBddSousDessin*>(e))
        {
            if (sub->GetBase() && depth < CBddSousDessin::MaxNesting)
                result = RotateContents(sub->GetBase(), r, depth + 1);
            ForEachLinkedTitleBlockText(sub, [&](CBdd* text) { RotateOne(text, r); });
            result = 1;
        }
        RotateOne(e, r);
        result = 1;
    }
    return result;
}
} // namespace

int32_t MoveBaseEntities(CSuperBase* base, float fromX, float fromY, float toX, float toY, float /*unused*/)
{
    if (!base)
    {
        TraceNullDatabase("MoveBaseEntities");
        return 0;
    }
    MoveState& m = MoveContext();
    // The shared list is complete before the first entity moves. This function does not put the
    // list or copyMode back afterwards, only insideSubDrawing and rigidPose.
    m.moveList.RemoveAll();
    m.copyMode = 0;
    const int32_t count = base->GetCount();
    for (int32_t i = 1; i <= count; ++i)
        if (CBdd* e = base->GetEntityAt(i))
            m.moveList.AddReference(e);
    // A whole drawing always translates: the lone-dimension rule is for a dimension dragged alone.
    // Its poses move together with the models they show.
    const int32_t inside = m.insideSubDrawing;
    const int32_t rigid = m.rigidPose;
    for (int32_t i = 1; i <= count; ++i)
    {
        CBdd* e = base->GetEntityAt(i);
        if (!e)
            continue;
        e->SetMarked(0);
        // Set again for each entity, so nothing an earlier move left in these two flags carries
        // over.
        m.insideSubDrawing = 1;
        m.rigidPose = 0;
        if (auto* sub = dynamic_cast<CBddSousDessin*>(e))
        {
            MoveSubDrawingContents(sub, fromX, fromY, toX, toY, 0.0f, false, CBddSousDessin::MaxNesting);
            ForEachLinkedTitleBlockText(sub, [&](CBdd* text) { MoveRotateEntity(fromX, fromY, toX, toY, 0.0f, text); });
        }
        MoveRotateEntity(fromX, fromY, toX, toY, 0.0f, e);
    }
    m.insideSubDrawing = inside;
    m.rigidPose = rigid;
    return 1;
}

int32_t ScaleBaseEntities(CSuperBase* base, float cx, float cy, float dx, float dy, float k)
{
    // PlaceContents can lead back here for nested contents, so the depth is counted outside the
    // function. The result is 0 for a null base, too deep a nesting or a base without entities.
    if (!base || scaleDepth > CBddSousDessin::MaxNesting)
        return 0;
    DepthGuard guard(scaleDepth);
    int32_t changed = 0;
    const int32_t count = base->GetCount();
    for (int32_t i = 1; i <= count; ++i)
        if (CBdd* e = base->GetEntityAt(i))
        {
            ScaleOne(e, cx, cy, dx, dy, k);
            changed = 1;
        }
    return changed;
}

int32_t MirrorBaseEntities(CSuperBase* base, CSuperBase* target, float cx, float cy, float axisAngle, int32_t inPlace)
{
    if (!base)
        return 0;
    if (!target)
        inPlace = 1;
    // Taken before the loop, so copies added to base, when it is also the target, are not mirrored
    // in turn.
    const int32_t count = base->GetCount();
    for (int32_t i = 1; i <= count; ++i)
    {
        CBdd* e = base->GetEntityAt(i);
        if (!e || e->GetType() == 90 || e->GetType() == 16)
            continue;
        CBdd* work = inPlace ? e : GestBddCloneEntity(e);
        if (!work)
            continue;
        ReflectOne(work, MakeReflection(cx, cy, axisAngle), PictureFlip::Both, 0);
        if (!inPlace)
            target->AddEntity(work);
    }
    return 1;
}

void ReflectEntity(CBdd* entity, float cx, float cy, float axisAngle, PictureFlip flip)
{
    if (entity)
        ReflectOne(entity, MakeReflection(cx, cy, axisAngle), flip, 0);
}

int32_t RotateBaseTwoPoints(CSuperBase* base, float cx, float cy, float x1, float y1, float x2, float y2)
{
    if (!base)
        return 0;
    const float l1 = std::sqrt((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy));
    const float l2 = std::sqrt((x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy));
    // A point on the centre has no direction, and the divisions below would be by zero or nearly
    // so; the base stays untouched.
    if (std::fabs(l1) < 0.0001f || std::fabs(l2) < 0.0001f)
        return 0;
    const float u1x = (x1 - cx) / l1, u1y = (y1 - cy) / l1;
    const float u2x = (x2 - cx) / l2, u2y = (y2 - cy) / l2;
    // Rounding can put the cosine of two unit vectors just outside [-1, 1].
    const float co = std::clamp(u1x * u2x + u1y * u2y, -1.0f, 1.0f);
    const float si = u1x * u2y - u1y * u2x;
    // The arc cosine alone gives 0 to 180 degrees; the sign of the cross product supplies the
    // sense. From (10, 0) to (0, -5) about the origin, co is 0, si is -1 and the angle is -90.
    const float angle = (si < 0.0f ? -1.0f : 1.0f) * AcosDeg(co);
    return RotateContents(base, Rotation{cx, cy, co, si, angle}, 0);
}

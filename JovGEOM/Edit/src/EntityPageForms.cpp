/*
 * Turns values entered for an entity into consistent geometry and attributes, and swaps a text
 * entity for its other kind. The segment functions convert between centre, angle and length on one
 * side and two end points on the other, with FLT_MAX as the length that has no usable ends. The
 * conversion at the end builds a replacement, puts it into the base, then repoints the
 * associations of the other entities, in that order.
 */
#include <Edit/EntityPageForms.h>

#include <Compound/CBddCote.h>
#include <Database/CBdd.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CPerfo.h>
#include <Output/LineType.h>
#include <Edit/ChangeAttributes.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>

#include <cfloat>
#include <cmath>

bool TakesPerforationPattern(int32_t entityType, int32_t lineType)
{
    const bool perforated = lineType == LineTypes::PerfoCrease || lineType == LineTypes::Perfo;
    return perforated && (entityType == 1 || entityType == 5 || entityType == 8);
}

bool ApplyGeneralAttributes(CBdd& entity, const GeneralAttributes& a)
{
    // Negative means "leave as is"; with all three negative nothing is applied, not even the
    // perforation pattern.
    if (a.lineType < 0 && a.group < 0 && a.layer < 0)
        return false;
    const CPerfo pattern(a.perfoSkip, a.perfoCut);
    ChangeEntityAttributes(entity, a.lineType, a.layer, a.group, &pattern);
    return true;
}

void SegmentFields::ComputeEnds()
{
    // A negative, FLT_MAX or NaN length fails this test and zeroes both ends. Centre (10, 5),
    // length 8, angle 0 gives start (14, 5) and end (6, 5): the start lies on the side the angle
    // points to.
    if (length >= 0.0f && length < FLT_MAX)
    {
        const float half = length / 2.0f;
        const float dx = half * CosDegF(angle);
        const float dy = half * SinDegF(angle);
        startX = centreX + dx;
        startY = centreY + dy;
        endX = centreX - dx;
        endY = centreY - dy;
        return;
    }
    startX = startY = endX = endY = 0.0f;
}

void SegmentFields::ComputeCentre()
{
    centreX = (startX + endX) / 2.0f;
    centreY = (startY + endY) / 2.0f;
    GetSegmentAngleLength(startX, startY, endX, endY, &angle, &length);
    // A segment has no direction here, so a negative angle gains half turns: -30 becomes 150.
    while (angle < 0.0f)
        angle += 180.0f;
    if (angle >= 180.0f)
        angle = NormalizeAngle180(angle);
}

bool SegmentLengthInRange(float& length, int32_t lineType)
{
    if (length >= 0.0f && length < FLT_MAX)
        return true;
    // A construction line with an unusable length is stored as FLT_MAX and reported false, while
    // for other line types -5 becomes 5 and is accepted.
    if (lineType == LineTypes::Construction)
    {
        length = FLT_MAX;
        return false;
    }
    length = std::fabs(length);
    return length < FLT_MAX;
}

bool EllipseAxisRatio(float major, float minor, float& ratio)
{
    // The zero test comes first to avoid the division; overflow and NaN are refused as well, and
    // ratio is then left untouched.
    if (major == 0.0f || !std::isfinite(minor / major))
        return false;
    ratio = minor / major;
    return true;
}

void MoveChainEnds(CBezierCurve& chain, const CJovPoint& start, const CJovPoint& end)
{
    if (chain.GetCount() == 0)
        return;
    CBezier& first = chain.GetAt(0);
    const CJovPoint c1 = first.GetControl1();
    // The offset must be taken before SetStart overwrites the old point. The control point moves
    // by the same offset, which keeps the end tangent: a start going from (0, 0) to (2, 1) takes a
    // control at (3, 3) to (5, 4). In a chain of one curve, first and last are the same object,
    // and each half changes its own end.
    const float dx = start.GetX() - first.GetStart().GetX();
    const float dy = start.GetY() - first.GetStart().GetY();
    first.SetStart(start);
    first.SetControl1(CJovPoint(c1.GetX() + dx, c1.GetY() + dy));
    CBezier& last = chain.GetAt(chain.GetCount() - 1);
    const CJovPoint c2 = last.GetControl2();
    const float ex = end.GetX() - last.GetEnd().GetX();
    const float ey = end.GetY() - last.GetEnd().GetY();
    last.SetEnd(end);
    last.SetControl2(CJovPoint(c2.GetX() + ex, c2.GetY() + ey));
}

float DimensionMeasuredLength(const CBddCote& dimension)
{
    const float r = dimension.GetRadius();
    const double a = dimension.GetAngle() * M_PI / 180.0;
    // The radius is half the length, and 0 and 1 select its projection on x or y. Radius 5 at 60
    // degrees gives 5 for 0, about 8.66 for 1 and 10 otherwise.
    switch (dimension.GetDirection())
    {
    case 0:
        return static_cast<float>(2.0 * std::fabs(r * std::cos(a)));
    case 1:
        return static_cast<float>(2.0 * std::fabs(r * std::sin(a)));
    default:
        return 2.0f * std::fabs(r);
    }
}

namespace
{
template <class From, class To>
CBdd* MakeOtherKind(const From& from)
{
    auto* made =
        new To(from.GetX(), from.GetY(), from.GetAngle(), from.GetRadius(), from.IsHidden(), from.GetAssoList(),
               from.GetLayer(), from.GetLineType(), from.GetGroup(), from.GetSlant(), from.GetOption1(),
               from.GetOption2(), from.GetText(), from.GetFontName(), from.GetFontWeight(), from.GetUnderline());
    // The constructor takes no question link, so it is copied separately.
    made->SetQuestionLink(from.GetQuestionLink());
    return made;
}

// Every association of base's entities that names old names replacement instead.
void RedirectAssociations(CSuperBase& base, const CBdd* old, CBdd* replacement)
{
    for (int32_t key = 1; key <= base.GetCount(); ++key)
    {
        CBdd* entity = base.GetEntityAt(key);
        if (!entity)
            continue;
        // old is only compared as an address, never dereferenced, so it need not point to a live
        // entity any more.
        CListAsso& list = entity->GetAssoList();
        for (int32_t k = 1; k <= list.GetCount(); ++k)
            if (list.PeekTargetAt(k) == old)
                list[k].Set(list[k].GetKind(), replacement);
    }
}
} // namespace

CBdd* ConvertTextKind(CSuperBase& base, CBdd& text)
{
    CBdd* made = nullptr;
    if (const auto* plain = dynamic_cast<const CBddText*>(&text))
        made = MakeOtherKind<CBddText, CBddTextCartouche>(*plain);
    else if (const auto* titleBlock = dynamic_cast<const CBddTextCartouche*>(&text))
        made = MakeOtherKind<CBddTextCartouche, CBddText>(*titleBlock);
    if (!made)
        return nullptr;
    made->SetErased(text.IsErased(), 0);
    made->SetHidden(text.IsHidden());
    made->SetMarked(text.IsMarked());
    // Locks go last, so that the setters above run before the copied locks are in place.
    made->SetLocks(text.GetLocks());
    const CBdd* old = &text;
    // On 0 the base has not taken the new entity, which is still ours to delete. Associations are
    // redirected only after success, so none can name a deleted replacement.
    if (base.ReplaceEntity(&text, made) == 0)
    {
        delete made;
        return nullptr;
    }
    RedirectAssociations(base, old, made);
    return made;
}

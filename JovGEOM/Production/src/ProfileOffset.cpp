/*
 * Builds a parallel copy of a chained profile at a signed distance and adds the pieces to a target
 * list. The members are first oriented and read in chain order, then walked one by one, each cut
 * or extended to where its offset meets that of its successor. The walk carries the meeting point
 * from piece to piece, so a piece depends on the one made before it. Arcs whose offset radius
 * falls to zero or below are stepped over as successors, and a closed chain is seeded with the
 * meeting of its first and last members. The pieces are clones, but orienting changes the
 * profile's own members.
 */
#include <Production/ProfileOffset.h>

#include <Production/ProfileStructure.h>

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>
#include <Database/CListe.h>
#include <Database/OffsetIntersections.h>
#include <Compound/EntityWalk.h>
#include <Compound/SingularPoints.h>
#include <Services/StatusMessage.h>

#include <cmath>
#include <vector>

namespace
{
constexpr float kOnTolerance = 0.1f;
constexpr float kOnBezierAfterSegment = 0.01f;
// Compared with half a segment's length, so a joined segment shorter than 0.002 is refused.
constexpr float kShortest = 0.001f;
// The literal is split because a hex escape runs on through hex digits: written in one, \xA9 would
// swallow the "ca" that follows.
constexpr const char* kOffsetPhase = "Phase : Calcul d\xC3\xA9"
                                     "calage";

struct Member
{
    CBdd* entity;
    int32_t e; // +1 or -1
    EntityTypeCode type;
};

struct Point
{
    float x;
    float y;
};

// The types that Piece has a branch for; a type added here needs one there and a case in
// OnOffsetOf.
bool Offsettable(const Member& m)
{
    return m.type == des99::kTypeSegment || m.type == des99::kTypeArc || m.type == des99::kTypeBezier;
}

// An arc grows or shrinks with its running direction: radius 5 with e = -1 and x = 6 gives -1, so
// nothing is left of it. The negated test also counts a radius of exactly 0, or one that is not a
// number, as gone.
bool Vanishes(const Member& m, float x)
{
    return m.type == des99::kTypeArc && !(m.entity->GetRadius() + static_cast<float>(m.e) * x > 0.0f);
}

// Offsets a local copy, so the member's own curve stays as it is for later reads.
CBezierCurve OffsetCurve(const Member& m, float x)
{
    CBezierCurve curve = static_cast<CBddBezier*>(m.entity)->GetCurve();
    curve.Offset(static_cast<float>(m.e) * x, GetBezierConfig().ControlesSymetriques);
    return curve;
}

// Whether p lies on the offset of m (a segment lengthened by |x| at each end); a segment counts
// as always holding it where the caller says so.
bool OnOffsetOf(const Member& m, float x, Point p, bool segmentAlways, float bezierTolerance)
{
    // A positive distance lies to the right of the running direction (y upwards): a segment at 0
    // degrees with x = 2 moves by (0, -2) when e = +1 and by (0, +2) when e = -1.
    const float d = static_cast<float>(m.e) * x;
    CBdd* e = m.entity;
    switch (m.type)
    {
    case des99::kTypeSegment:
    {
        if (segmentAlways)
            return true;
        const float g = e->GetAngle();
        return IsPointOnSegment(e->GetX() + d * SinDegF(g), e->GetY() - d * CosDegF(g), g,
                                e->GetRadius() + std::fabs(x), p.x, p.y, 0, kOnTolerance) != 0;
    }
    case des99::kTypeArc:
    {
        // Unlike a segment, the arc is not lengthened: the point must lie within its own sweep, on
        // the offset radius.
        float angle = 0.0f;
        return IsPointOnArc(e->GetX(), e->GetY(), e->GetAngle(), e->GetRadius() + d,
                            static_cast<CBddArc*>(e)->GetSweepAngle(), p.x, p.y, 0, kOnTolerance, &angle) != 0;
    }
    case des99::kTypeBezier:
        return OffsetCurve(m, x).IsPointOn(CJovPoint(p.x, p.y), bezierTolerance);
    default:
        return false;
    }
}

bool Intersect(const CBdd* a, const CBdd* b, float da, float db, Point hint, Point& out)
{
    // The hint is the point near which a meeting is wanted. Just the first of the two points is
    // passed on, and out is left untouched on failure, which callers use by presetting it.
    float x1 = hint.x, y1 = hint.y, x2 = 0.0f, y2 = 0.0f;
    if (!IntersectOffsetEntities(a, b, da, db, hint.x, hint.y, &x1, &y1, &x2, &y2))
        return false;
    out = {x1, y1};
    return true;
}

bool Intersect(const Member& s, const Member& n, float x, Point hint, Point& out)
{
    return Intersect(s.entity, n.entity, static_cast<float>(s.e) * x, static_cast<float>(n.e) * x, hint, out);
}

// Direction in degrees from o to p, brought into one turn so that ArcPiece can compare two of
// them.
float DirectionFrom(Point o, Point p)
{
    float angle = 0.0f, length = 0.0f;
    GetSegmentAngleLength(o.x, o.y, p.x, p.y, &angle, &length);
    return NormalizeAngle360(angle + 360.0f);
}

// Holds the running state of one walk: Piece must be called in chain order, since each call reads
// the p and joined left by the call before.
class OffsetWalk
{
public:
    OffsetWalk(float x, CListe* target, uint8_t group, int32_t keepLineType, LineType lineType)
        : m_x(x), m_target(target), m_group(group), m_keep(keepLineType != 0), m_lineType(lineType)
    {
    }

    // Where the next piece begins. It counts as a real join when joined is set; otherwise segments
    // and arcs replace it with their own offset entry, and a curve keeps its offset start.
    Point p{0.0f, 0.0f};
    bool joined = false;
    int32_t made = 0;

    // The piece of s, joined to its successor n where their offsets meet.
    void Piece(const Member& s, const Member& n)
    {
        if (s.type == des99::kTypeSegment)
            SegmentPiece(s, n);
        else if (s.type == des99::kTypeArc)
            ArcPiece(s, n);
        else if (s.type == des99::kTypeBezier)
            BezierPiece(s, n);
    }

private:
    // Returns null when the entity cannot be cloned; the piece is then left out and the walk goes
    // on.
    CBdd* Clone(const Member& s)
    {
        CBdd* copy = GestBddCloneEntity(s.entity);
        if (!copy)
            return nullptr;
        // A piece is no member of the profile: it keeps none of its member's links.
        copy->SetAssoList(CListAsso());
        copy->SetGroup(m_group);
        if (!m_keep)
            copy->SetLineType(m_lineType);
        return copy;
    }

    void Keep(CBdd* piece)
    {
        m_target->AddReference(piece);
        ++made;
    }

    // A segment is stored as middle, angle and half length. Example: (0,0) to (10,0) with x = 2
    // runs from (0,-2) to q = (10,-2); a successor going up from (10,0) has its offset at x = 12,
    // so they meet at i = (12,-2) and the piece gets middle (6,-2) and half length 6.
    void SegmentPiece(const Member& s, const Member& n)
    {
        CBdd* e = s.entity;
        const float g = e->GetAngle();
        const float h = e->GetRadius();
        const float d = static_cast<float>(s.e) * m_x;
        const Point v{d * SinDegF(g), -d * CosDegF(g)};
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        SegmentEndsFromMiddle(e->GetX(), e->GetY(), g, h, &x1, &y1, &x2, &y2);
        // A member run backwards is entered at its second end and left at its first.
        const Point entry = s.e > 0 ? Point{x1 + v.x, y1 + v.y} : Point{x2 + v.x, y2 + v.y};
        const Point q = s.e > 0 ? Point{x2 + v.x, y2 + v.y} : Point{x1 + v.x, y1 + v.y};
        // Preset to the plain offset end: when the offsets do not meet, i is still q, and members
        // that touch are then joined there.
        Point i = q;
        Intersect(s, n, m_x, q, i);
        if (!joined)
            p = entry;
        float angle = 0.0f, length = 0.0f;
        GetSegmentAngleLength(p.x, p.y, i.x, i.y, &angle, &length);
        // Touching members take the meeting wherever it lies. For members with a gap it must lie
        // on this offset lengthened by |x| at each end and, unless the successor is a segment, on
        // the successor's offset as well.
        const bool accepted =
            length / 2.0f >= kShortest &&
            (EntitiesTouch(s.entity, n.entity) ||
             (IsPointOnSegment(e->GetX() + v.x, e->GetY() + v.y, g, h + std::fabs(m_x), i.x, i.y, 0, kOnTolerance) &&
              OnOffsetOf(n, m_x, i, true, kOnBezierAfterSegment)));
        CBdd* piece = Clone(s);
        if (!piece)
            return;
        // Three outcomes: accepted, the piece ends at the meeting; refused but joined behind, it
        // runs from the join to its plain offset end; refused and not joined, the clone is merely
        // shifted and keeps its angle and length.
        Point exit = q;
        if (accepted)
        {
            SetSegment(piece, p, i);
            exit = i;
        }
        else if (joined)
            SetSegment(piece, p, q);
        else
        {
            piece->SetX(e->GetX() + v.x);
            piece->SetY(e->GetY() + v.y);
        }
        // Set after the branches above, which still need to know whether this piece was joined to
        // its predecessor.
        joined = accepted;
        p = exit;
        Keep(piece);
    }

    static void SetSegment(CBdd* piece, Point a, Point b)
    {
        float angle = 0.0f, length = 0.0f;
        GetSegmentAngleLength(a.x, a.y, b.x, b.y, &angle, &length);
        piece->SetX((a.x + b.x) / 2.0f);
        piece->SetY((a.y + b.y) / 2.0f);
        piece->SetAngle(angle);
        piece->SetRadius(length / 2.0f);
    }

    // The piece keeps the arc's centre; its radius and its two end directions are worked out anew
    // from p and the exit.
    void ArcPiece(const Member& s, const Member& n)
    {
        auto* arc = static_cast<CBddArc*>(s.entity);
        const float r = arc->GetRadius() + static_cast<float>(s.e) * m_x;
        // The first member is walked without the test for vanishing, so such an arc can arrive
        // here; it makes no piece and leaves p and joined alone.
        if (!(r > 0.0f))
            return;
        const Point o{arc->GetX(), arc->GetY()};
        const float a = arc->GetAngle();
        const float w = arc->GetSweepAngle();
        // Arcs are stored counter-clockwise from a over w, so one run backwards is entered at a +
        // w and left at a.
        const float entry = s.e > 0 ? a : a + w;
        const float exitAngle = s.e > 0 ? a + w : a;
        if (!joined)
            p = {o.x + r * CosDegF(entry), o.y + r * SinDegF(entry)};
        const Point q{o.x + r * CosDegF(exitAngle), o.y + r * SinDegF(exitAngle)};
        Point i = q;
        float onAngle = 0.0f;
        // The meeting itself is required here, even between touching members, whereas a segment
        // falls back on its preset end.
        const bool accepted =
            Intersect(s, n, m_x, q, i) && ((IsPointOnArc(o.x, o.y, a, r, w, i.x, i.y, 0, kOnTolerance, &onAngle) &&
                                            OnOffsetOf(n, m_x, i, false, kOnTolerance)) ||
                                           EntitiesTouch(s.entity, n.entity));
        const Point exit = accepted ? i : q;
        joined = accepted;
        float start = DirectionFrom(o, p);
        float end = DirectionFrom(o, exit);
        // The stored arc must still run counter-clockwise, so for a backward member the exit
        // becomes the start angle.
        if (s.e < 0)
            std::swap(start, end);
        // Keeps the sweep from going negative across 0 degrees: start 350 and end 20 become 350
        // and 380, a sweep of 30.
        if (start > end)
            end += 360.0f;
        auto* piece = static_cast<CBddArc*>(Clone(s));
        if (!piece)
            return;
        piece->SetAngle(start);
        piece->SetSweepAngle(end - start);
        // Measured to the exit rather than taken as r, since an accepted meeting may lie slightly
        // off the offset circle and the next piece starts exactly there.
        piece->SetRadius(Distance2D(o.x, o.y, exit.x, exit.y));
        p = exit;
        Keep(piece);
    }

    // Offsets the whole curve, then adjusts its two outer ends: the first to the join left by the
    // predecessor, the last to the meeting with the successor.
    void BezierPiece(const Member& s, const Member& n)
    {
        const CBezierCurve& own = static_cast<CBddBezier*>(s.entity)->GetCurve();
        const int32_t count = own.GetCount();
        if (count < 1)
            return;
        CBezierCurve curve = OffsetCurve(s, m_x);
        // Puts the curve in running order, so that below its first piece is the one entered and
        // its last the one left.
        if (s.e < 0)
            curve.Reverse();
        if (joined)
        {
            CBezier& first = curve.GetAt(0);
            // The first handle moves by the same shift as the start, which keeps the curve's
            // direction at the join.
            const CJovPoint shift(p.x - first.GetStart().GetX(), p.y - first.GetStart().GetY());
            first.SetStart(CJovPoint(p.x, p.y));
            first.SetControl1(
                CJovPoint(first.GetControl1().GetX() + shift.GetX(), first.GetControl1().GetY() + shift.GetY()));
        }
        // The running end of the member's own chain: its node E, the other node and the handle K
        // next to E.
        const CBezier& endPiece = own.GetAt(s.e > 0 ? count - 1 : 0);
        const CJovPoint e = s.e > 0 ? endPiece.GetEnd() : endPiece.GetStart();
        const CJovPoint k = s.e > 0 ? endPiece.GetControl2() : endPiece.GetControl1();
        // The chord along the piece's own direction, offset as the member; taken below 180
        // degrees, where the intersections measure their offsets.
        float angle = 0.0f, length = 0.0f;
        GetSegmentAngleLength(endPiece.GetStart().GetX(), endPiece.GetStart().GetY(), endPiece.GetEnd().GetX(),
                              endPiece.GetEnd().GetY(), &angle, &length);
        float d = static_cast<float>(s.e) * m_x;
        angle = NormalizeAngle360(angle + 360.0f);
        // The same line measured the other way: angle 270 with d = 2 and angle 90 with d = -2 both
        // shift by (-2, 0).
        if (angle >= 180.0f)
        {
            angle -= 180.0f;
            d = -d;
        }
        // A temporary segment standing for the last stretch of the curve in the intersection; it
        // does not go into the target.
        const CBddSeg chord((endPiece.GetStart().GetX() + endPiece.GetEnd().GetX()) / 2.0f,
                            (endPiece.GetStart().GetY() + endPiece.GetEnd().GetY()) / 2.0f, angle, length / 2.0f, 0,
                            CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
        Point i{0.0f, 0.0f};
        // The end moves only to a meeting near it: on the chord's offset lengthened by |x|, nearer
        // to E than to the other node. A crossing by the other node (an open chain's last chain
        // and its first member meet there) would drag the end along the whole chord.
        const CJovPoint o = s.e > 0 ? endPiece.GetStart() : endPiece.GetEnd();
        const float cx = chord.GetX() + d * SinDegF(angle), cy = chord.GetY() - d * CosDegF(angle);
        if (Intersect(&chord, n.entity, d, static_cast<float>(n.e) * m_x, {e.GetX(), e.GetY()}, i) &&
            IsPointOnSegment(cx, cy, angle, chord.GetRadius() + std::fabs(m_x), i.x, i.y, 0, kOnTolerance) &&
            Distance2D(i.x, i.y, e.GetX(), e.GetY()) < Distance2D(i.x, i.y, o.GetX(), o.GetY()))
        {
            CBezier& last = curve.GetAt(curve.GetCount() - 1);
            last.SetEnd(CJovPoint(i.x, i.y));
            // Keeps the handle's offset from the node as in the member's own curve: E (10,0), K
            // (8,0) and a meeting at (10,-2) give a handle at (8,-2).
            last.SetControl2(CJovPoint(k.GetX() + i.x - e.GetX(), k.GetY() + i.y - e.GetY()));
        }
        auto* piece = static_cast<CBddBezier*>(Clone(s));
        if (!piece)
            return;
        piece->SetCurve(curve);
        // Read back from the curve, so p is right whether or not the end was moved.
        const CJovPoint end = curve.GetAt(curve.GetCount() - 1).GetEnd();
        p = {end.GetX(), end.GetY()};
        // Set even without a meeting: the successor then starts at the curve's end, leaving no
        // gap.
        joined = true;
        Keep(piece);
    }

    // Signed, and the same for the whole walk; each use multiplies it by the member's e.
    float m_x;
    CListe* m_target;
    uint8_t m_group;
    bool m_keep;
    LineType m_lineType;
};
} // namespace

// Returns 1 when at least one piece was made and the chain was read to its end, else 0. On 0 the
// target may already hold pieces, if the chain broke off at an unreadable member.
int32_t OffsetProfileMembers(CBdd* profile, float distance, CListe* target, uint8_t group, int32_t keepLineType,
                             LineType lineType)
{
    if (!profile || !target)
        return 0;
    const bool progress = ProfileProgressOn();
    if (progress)
    {
        ShowStatusProgress(0, profile->GetAssoList().GetCount());
        ShowStatusMessage(kOffsetPhase);
    }
    Point start{0.0f, 0.0f};
    // Needs two members with readable ends, so a profile of a single member gives 0.
    if (!ProfileStartPoint(profile, &start.x, &start.y))
        return 0;
    int32_t closed = 0;
    // Must come before the members are read: it rewrites the direction links from which
    // ProfileNextMember takes e, and turns arcs counter-clockwise as ArcPiece expects.
    ProfileOrientMembers(profile, &closed, start.x, start.y);

    // The members in chain order, up to the first that cannot be read.
    std::vector<Member> members;
    bool unreadable = false;
    for (int32_t index = 0;;)
    {
        const int32_t before = index;
        int32_t e = 0;
        CBdd* member = ProfileNextMember(&index, &e, profile);
        if (!member)
        {
            // ProfileNextMember moves the index onto a member before refusing it, but leaves it
            // alone at the end of the list; a null with a moved index therefore means a broken
            // chain.
            unreadable = index != before;
            break;
        }
        members.push_back({member, e, member->GetType()});
    }
    if (members.empty())
        return 0;
    const float x = distance;
    const Member& first = members.front();
    OffsetWalk walk(x, target, group, keepLineType, lineType);
    walk.p = start;
    // Arcs and curves work out their own offset entry; for a segment the shifted start also serves
    // as a closer hint for the closing intersection below.
    if (first.type == des99::kTypeSegment)
    {
        const float g = first.entity->GetAngle();
        const float d = static_cast<float>(first.e) * x;
        walk.p = {start.x + d * SinDegF(g), start.y - d * CosDegF(g)};
    }
    auto count = static_cast<int32_t>(members.size());
    int32_t walked = count;
    if (closed && !unreadable)
    {
        const Member* last = &members.back();
        // A vanishing last arc cannot close the chain, so the member before it meets the first one
        // instead, and one member fewer has to be walked.
        if (Vanishes(*last, x) && count >= 2)
        {
            last = &members[count - 2];
            --walked;
        }
        // The hint is passed by value, so p can be both hint and result; it keeps its value when
        // the offsets do not meet.
        if (Intersect(first, *last, x, walk.p, walk.p))
            walk.joined = true;
    }

    // Each member once, in order, joined to its successor (after the last, the first); a
    // successor arc that vanishes is skipped and counts as walked.
    int32_t handled = 0;
    for (int32_t i = 0; i < count && handled < walked;)
    {
        const Member& s = members[i];
        ++handled;
        int32_t j = i + 1;
        const Member* n = nullptr;
        for (int32_t tries = 0; tries < count; ++tries, ++j)
        {
            // A chain that broke off is not wrapped round: its last readable member has no
            // successor and gets no piece.
            if (j >= count && unreadable)
                break;
            const Member& candidate = members[j % count];
            // Accepting s itself ends the search when all the others vanish.
            if (!Vanishes(candidate, x) || &candidate == &s)
            {
                n = &candidate;
                break;
            }
            // Members met after wrapping round were counted earlier. Example: with member 1 of
            // four vanishing, member 0 takes member 2 as its successor, handled becomes 2 and the
            // walk goes on at 2.
            if (j < count)
                ++handled;
        }
        if (!n)
            break;
        // A member of another type yields no piece, and neither does the one before it.
        if (Offsettable(s) && Offsettable(*n))
            walk.Piece(s, *n);
        if (progress)
            ShowStatusProgress(handled, -1);
        i = j;
    }
    if (unreadable)
        return 0;
    return walk.made > 0 ? 1 : 0;
}

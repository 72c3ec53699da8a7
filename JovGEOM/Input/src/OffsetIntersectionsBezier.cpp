/*
 * Finds where two entities cross once each is moved by its own offset. A Bezier chain is replaced
 * by the straight chords of its polyline, so a pairing with a chain becomes a run of line-line or
 * line-arc problems. Crossings that pass the chord test are offered to a collector, which keeps
 * the one nearest the reference point. IntersectOffsetEntities chooses the routine from the two
 * type codes, and chain pairings yield at most one point. A result of 0 means no crossing was
 * obtained, whatever the reason.
 */
#include <Database/OffsetIntersections.h>

#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/ChordGrid.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>

#include <cmath>
#include <new>
#include <optional>
#include <vector>

namespace
{
// The chain's polyline after the chain is moved by offset (its own curve when offset is 0).
std::vector<CJovPoint> OffsetPolyline(const CBdd* entity, float offset)
{
    // The cast gives null for a null entity as well as for another class. The empty polyline
    // returned then makes the callers' chord loops run zero times, so they answer 0.
    const auto* bezier = dynamic_cast<const CBddBezier*>(entity);
    if (bezier == nullptr)
        return {};
    if (offset == 0.0f)
        return bezier->GetCurve().GetPolyline();
    // The offset is applied to a copy, so the curve held by the entity keeps its shape.
    CBezierCurve moved(bezier->GetCurve());
    moved.Offset(offset, GetBezierConfig().ControlesSymetriques);
    return moved.GetPolyline();
}

// Keeps the solution nearest to the reference: the first one found, then only a strictly nearer
// one.
class NearestSolution
{
public:
    NearestSolution(float refX, float refY) : m_refX(refX), m_refY(refY) {}

    // With the reference at (0, 0), offers of (3, 4), (0, 5) and (1, 1) have distances 5, 5 and
    // about 1.41: the first is kept, the second refused as a tie, the third replaces it.
    void Offer(float x, float y)
    {
        const float dx = x - m_refX;
        const float dy = y - m_refY;
        const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        // The negated test refuses ties, and also refuses a NaN distance once a solution is held.
        if (m_found && !(distance < m_distance))
            return;
        m_found = true;
        m_distance = distance;
        m_x = x;
        m_y = y;
    }

    // The outputs stay untouched when nothing was offered; otherwise both pointers are written
    // without a check and must not be null.
    int32_t Write(float* x, float* y) const
    {
        if (!m_found)
            return 0;
        *x = m_x;
        *y = m_y;
        return 1;
    }

private:
    float m_refX;
    float m_refY;
    bool m_found = false;
    // Has a meaning only once m_found is true, which is why Offer tests the flag first.
    double m_distance = 0.0;
    float m_x = 0.0f;
    float m_y = 0.0f;
};

// The chord carrier's own test: lengthFactor 2 takes the whole chord length as the half length
// (up to half a chord beyond either end), 1 the chord itself.
bool OnChord(const CBddSeg& chord, float x, float y, float lengthFactor)
{
    // For a chord from (0, 0) to (10, 0) the half length is 5: factor 1 accepts x from 0 to 10,
    // factor 2 from -5 to 15, apart from the tolerance.
    return IsPointOnSegment(chord.GetX(), chord.GetY(), chord.GetAngle(), chord.GetRadius() * lengthFactor, x, y, 1,
                            0.001f) != 0;
}

// Sorts out which of the two entities is the chain and which the other kind, with their offsets.
bool PickChain(const CBdd* first, const CBdd* second, float offset1, float offset2, EntityTypeCode otherKind,
               const CBdd*& chain, float& chainOffset, const CBdd*& other, float& otherOffset)
{
    if (first == nullptr || second == nullptr)
        return false;
    // Each offset must travel with its entity. A segment with offset 2 given before a chain with
    // offset 5 comes out as other with 2 and chain with 5.
    if (first->GetType() == otherKind && second->GetType() == des99::kTypeBezier)
    {
        other = first;
        otherOffset = offset1;
        chain = second;
        chainOffset = offset2;
        return true;
    }
    if (first->GetType() == des99::kTypeBezier && second->GetType() == otherKind)
    {
        chain = first;
        chainOffset = offset1;
        other = second;
        otherOffset = offset2;
        return true;
    }
    // Two chains, or two entities of the other kind, end here with the outputs unset, so callers
    // must not use them after false.
    return false;
}

// Line and arc against a chain: each chord's candidates, tested up to half a chord beyond it.
template <typename IntersectChord>
int32_t IntersectChainChords(const CBdd* chain, float chainOffset, float refX, float refY, float* x, float* y,
                             IntersectChord intersect)
{
    const std::vector<CJovPoint> polyline = OffsetPolyline(chain, chainOffset);
    NearestSolution nearest(refX, refY);
    CBddSeg chord;
    // Written as i + 1 < size because size() - 1 would wrap to a huge unsigned value on an empty
    // polyline. Four points give three chords, a single point none.
    for (size_t i = 0; i + 1 < polyline.size(); ++i)
    {
        chord.SetFromEnds(polyline[i].GetX(), polyline[i].GetY(), polyline[i + 1].GetX(), polyline[i + 1].GetY());
        // The callback computes the crossings and hands them to this lambda, which filters them
        // against the current chord. The chord is captured by reference, so offers must be made
        // before the callback returns.
        intersect(chord, [&](float px, float py) {
            if (OnChord(chord, px, py, 2.0f))
                nearest.Offer(px, py);
        });
    }
    return nearest.Write(x, y);
}
} // namespace

int32_t IntersectOffsetLineBezier(const CBdd* first, const CBdd* second, float offset1, float offset2, float refX,
                                  float refY, float* x, float* y)
{
    const CBdd* chain = nullptr;
    const CBdd* segment = nullptr;
    float chainOffset = 0.0f;
    float segmentOffset = 0.0f;
    if (!PickChain(first, second, offset1, offset2, des99::kTypeSegment, chain, chainOffset, segment, segmentOffset))
        return 0;
    return IntersectChainChords(chain, chainOffset, refX, refY, x, y, [&](const CBddSeg& chord, auto offer) {
        float px = 0.0f;
        float py = 0.0f;
        // The chord goes in with offset 0 because the polyline already carries the chain's offset;
        // passing it again would move the chain twice.
        if (IntersectOffsetLines(&chord, segment, 0.0f, segmentOffset, &px, &py) != 0)
            offer(px, py);
    });
}

int32_t IntersectOffsetArcBezier(const CBdd* first, const CBdd* second, float offset1, float offset2, float refX,
                                 float refY, float* x, float* y)
{
    const CBdd* chain = nullptr;
    const CBdd* arc = nullptr;
    float chainOffset = 0.0f;
    float arcOffset = 0.0f;
    if (!PickChain(first, second, offset1, offset2, des99::kTypeArc, chain, chainOffset, arc, arcOffset))
        return 0;
    return IntersectChainChords(chain, chainOffset, refX, refY, x, y, [&](const CBddSeg& chord, auto offer) {
        // The first pair goes in holding the reference point, as IntersectOffsetEntities also
        // arranges for its own line-arc call.
        float px1 = refX;
        float py1 = refY;
        float px2 = 0.0f;
        float py2 = 0.0f;
        if (IntersectOffsetLineArc(&chord, arc, 0.0f, arcOffset, &px1, &py1, &px2, &py2) == 0)
            return;
        // Both points are offered, and the collector decides between them across the whole chain,
        // not chord by chord.
        offer(px1, py1);
        offer(px2, py2);
    });
}

int32_t IntersectOffsetBeziers(const CBdd* first, const CBdd* second, float offset1, float offset2, float refX,
                               float refY, float* x, float* y)
{
    if (first == nullptr || second == nullptr || first->GetType() != des99::kTypeBezier ||
        second->GetType() != des99::kTypeBezier)
        return 0;
    const std::vector<CJovPoint> polyline1 = OffsetPolyline(first, offset1);
    const std::vector<CJovPoint> polyline2 = OffsetPolyline(second, offset2);
    NearestSolution nearest(refX, refY);
    CBddSeg chord1;
    CBddSeg chord2;
    // Chords whose boxes do not meet share no accepted point; the rest come in order.
    std::optional<ChordGrid> grid;
    std::vector<int32_t> candidates;
    try
    {
        grid.emplace(polyline2);
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory for the grid gives the same answer as no crossing, with x and y
        // untouched.
        return 0;
    }
    for (size_t i = 0; i + 1 < polyline1.size(); ++i)
    {
        chord1.SetFromEnds(polyline1[i].GetX(), polyline1[i].GetY(), polyline1[i + 1].GetX(), polyline1[i + 1].GetY());
        grid->Candidates(ChordGrid::ChordBox(polyline1[i], polyline1[i + 1]), candidates);
        for (const int32_t candidate : candidates)
        {
            // A candidate is the index of a chord's first point in polyline2, so the point at j +
            // 1 must exist too.
            const auto j = static_cast<size_t>(candidate);
            chord2.SetFromEnds(polyline2[j].GetX(), polyline2[j].GetY(), polyline2[j + 1].GetX(),
                               polyline2[j + 1].GetY());
            float px = 0.0f;
            float py = 0.0f;
            // The chord tests come after the intersection because px and py mean nothing until it
            // succeeds. Both use factor 1, stricter than the 2 used against a line or an arc.
            if (IntersectOffsetLines(&chord1, &chord2, 0.0f, 0.0f, &px, &py) != 0 && OnChord(chord1, px, py, 1.0f) &&
                OnChord(chord2, px, py, 1.0f))
                nearest.Offer(px, py);
        }
    }
    return nearest.Write(x, y);
}

int32_t IntersectOffsetEntities(const CBdd* first, const CBdd* second, float offset1, float offset2, float refX,
                                float refY, float* x1, float* y1, float* x2, float* y2)
{
    if (first == nullptr || second == nullptr)
        return 0;
    const EntityTypeCode t1 = first->GetType();
    const EntityTypeCode t2 = second->GetType();
    constexpr EntityTypeCode segment = des99::kTypeSegment;
    constexpr EntityTypeCode arc = des99::kTypeArc;
    constexpr EntityTypeCode chain = des99::kTypeBezier;
    if (t1 == segment && t2 == segment)
        return IntersectOffsetLines(first, second, offset1, offset2, x1, y1);
    if ((t1 == segment && t2 == arc) || (t1 == arc && t2 == segment))
    {
        *x1 = refX;
        *y1 = refY;
        // The line-arc routine takes the segment first, so an arc given first is swapped together
        // with its offset: an arc with 3 and a segment with 1 are passed as segment, arc, 1, 3.
        if (t1 == segment)
            return IntersectOffsetLineArc(first, second, offset1, offset2, x1, y1, x2, y2);
        return IntersectOffsetLineArc(second, first, offset2, offset1, x1, y1, x2, y2);
    }
    if (t1 == arc && t2 == arc)
    {
        *x1 = refX;
        *y1 = refY;
        return IntersectOffsetArcs(dynamic_cast<const CBddArc*>(first), dynamic_cast<const CBddArc*>(second), offset1,
                                   offset2, x1, y1, x2, y2);
    }
    // The order of the entities does not matter for this pairing or the next, since PickChain
    // sorts them out. x2 and y2 are left alone.
    if ((t1 == segment && t2 == chain) || (t1 == chain && t2 == segment))
        return IntersectOffsetLineBezier(first, second, offset1, offset2, refX, refY, x1, y1);
    if ((t1 == arc && t2 == chain) || (t1 == chain && t2 == arc))
        return IntersectOffsetArcBezier(first, second, offset1, offset2, refX, refY, x1, y1);
    if (t1 == chain && t2 == chain)
        return IntersectOffsetBeziers(first, second, offset1, offset2, refX, refY, x1, y1);
    // Pairs with a type other than segment, arc or Bezier are not handled and count as having no
    // crossing.
    return 0;
}

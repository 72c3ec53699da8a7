/*
 * Adds dimension lines to a drawing, group by group: a chain below the group stopping at its
 * vertical fold lines, a chain on its right stopping at its level ones, and an overall width and
 * height further out. The group's box, held as left, bottom, right, top, is measured first and
 * passed unchanged to all three steps, so the dimensions they add cannot shift it. Fold lines are
 * filtered by direction, thinned to one per cluster, and walked by a shared chain routine that
 * calls back to create each dimension. Distances from the outline scale with the larger side of
 * the box.
 */
#include <Formulas/AutoQuotation.h>

#include <Compound/CBddCote.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Input/CInputView.h>
#include <Formulas/DimensionCreation.h>
#include <Compound/LineStatistics.h>
#include <Compound/CUndoRedo.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
constexpr int32_t DimensionedGroups = 16;
// Fold lines whose middles lie closer than this are pieces of one line.
constexpr float ClusterGap = 0.3f;
constexpr uint8_t CoteLayer = 1;
constexpr float ChainDistance = 0.05f;
constexpr float OverallDistance = 0.1f;
// A fold line this close to a direction runs along it.
constexpr float AxisTolerance = 0.001f;

using Point = AutoQuotation::Point;

// A line of endless length (a construction line given another line type keeps its length) has no
// extent or span to measure.
bool Counts(const CBdd& e, int32_t group)
{
    // The radius of a segment is half its length, so the doubled value tests the full length; a
    // finite radius whose double overflows counts as endless too.
    const bool endless = e.GetType() == des99::kTypeSegment && !std::isfinite(2.0f * e.GetRadius());
    return e.GetGroup() == group && e.GetLineType() != LineTypes::Construction && e.IsErased() == 0 &&
           e.IsHidden() == 0 && !endless;
}

bool IsCurve(const CBdd& e) { return e.GetType() == des99::kTypeSegment || e.GetType() == des99::kTypeArc; }

bool IsFoldLine(const CBdd& e)
{
    const LineType t = e.GetLineType();
    return e.GetType() == des99::kTypeSegment &&
           (t == LineTypes::Crease || t == LineTypes::PerfoCrease || t == LineTypes::Perfo || t == LineTypes::HalfCut);
}

void Ends(const CBdd& s, Point& a, Point& b)
{
    SegmentEndsFromMiddle(s.GetX(), s.GetY(), s.GetAngle(), s.GetRadius(), &a.x, &a.y, &b.x, &b.y);
}

void CurveBox(CBdd& e, CEG* engine, float box[4])
{
    // UpdateExtents widens the box it is given, so without this reset the curve's own extents
    // would mix with whatever the array held before.
    ResetBoundingBox(box);
    e.UpdateExtents(engine, box);
}

// The fold lines in order of position (middle), one representative per cluster of pieces, which
// the caller's ordering picks among the pieces.
std::vector<CBdd*> Representatives(std::vector<CBdd*> lines, float (*position)(const CBdd*),
                                   bool (*pick)(const CBdd*, const CBdd*))
{
    std::stable_sort(lines.begin(), lines.end(),
                     [position](const CBdd* a, const CBdd* b) { return position(a) < position(b); });
    std::vector<CBdd*> out;
    std::size_t first = 0;
    while (first < lines.size())
    {
        std::size_t end = first + 1;
        // A cluster is measured from its first member, not from neighbour to neighbour: middles at
        // 10.0, 10.2 and 10.4 give one cluster of the first two, since 10.4 lies past 10.3, and a
        // second one for the last.
        while (end < lines.size() && !(position(lines[end]) > position(lines[first]) + ClusterGap))
            ++end;
        std::vector<CBdd*> cluster(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                   lines.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(cluster.begin(), cluster.end(), pick);
        out.push_back(cluster.front());
        first = end;
    }
    return out;
}

float MiddleX(const CBdd* e) { return e->GetX(); }
float MiddleY(const CBdd* e) { return e->GetY(); }

float LargerSide(const float box[4]) { return std::max(box[2] - box[0], box[3] - box[1]); }

// A chain along one axis: from start, to each representative's end, and to the closing point
// unless the last representative lies on the far edge. span gives the length along the axis,
// add makes one dimension with its line on the chain or, for a span no longer than the chain's
// distance, through the first point.
struct Chain
{
    std::function<Point(const CBdd&)> end;
    std::function<float(Point, Point)> span;
    std::function<float(Point)> throughFirst;
    std::function<void(Point, Point, float)> add;
    float line;
    float gap;

    // With startOnFirst the first representative replaces start, so reps must not be empty; both
    // callers return earlier when there are no folds. From a start at 0, stops at 100 and 250 and
    // a closing point at 400 give three dimensions, of 100, 150 and 150.
    void Run(const std::vector<CBdd*>& reps, bool startOnFirst, Point start, bool close, Point closing) const
    {
        Point p = start;
        std::size_t i = 0;
        if (startOnFirst)
        {
            p = end(*reps.front());
            i = 1;
        }
        const auto step = [&](Point q) {
            // With a gap of 20, a span of 21 goes on the chain's line, while a span of exactly 20
            // is drawn through its first point.
            add(p, q, span(p, q) > gap ? line : throughFirst(p));
            p = q;
        };
        for (; i < reps.size(); ++i)
            step(end(*reps[i]));
        if (close)
            step(closing);
    }
};
} // namespace

Point AutoQuotation::LowerEnd(const CBdd& segment)
{
    Point a, b;
    Ends(segment, a, b);
    return a.y < b.y ? a : b;
}

Point AutoQuotation::RightEnd(const CBdd& segment)
{
    Point a, b;
    Ends(segment, a, b);
    return b.x > a.x ? b : a;
}

bool AutoQuotation::LessMiddleX(const CBdd* a, const CBdd* b) { return a->GetX() < b->GetX(); }
bool AutoQuotation::LessMiddleY(const CBdd* a, const CBdd* b) { return a->GetY() < b->GetY(); }

// Puts the piece that reaches lowest first, the one nearest to the chain below the group.
bool AutoQuotation::LessLowestY(const CBdd* a, const CBdd* b) { return LowerEnd(*a).y < LowerEnd(*b).y; }

// Puts the piece whose left end lies furthest right first, which favours pieces near the chain on
// the right-hand side.
bool AutoQuotation::GreaterLeftX(const CBdd* a, const CBdd* b)
{
    Point a1, a2, b1, b2;
    Ends(*a, a1, a2);
    Ends(*b, b1, b2);
    return std::min(a1.x, a2.x) > std::min(b1.x, b2.x);
}

void AutoQuotation::AddHorizontalCote(CSuperBase* base, Point p, Point q, float lineY, int32_t group)
{
    // The dimension is anchored at the lower point and its line is an offset from there: points at
    // heights 5 and 0 with the line at -20 give an offset of -20.
    const float low = std::min(p.y, q.y);
    base->AddEntity(NewCoteDistance((p.x + q.x) / 2.0f, low, 0.0f, (q.x - p.x) / 2.0f, lineY - low, 0, CoteLayer,
                                    LineTypes::Dimension, static_cast<uint8_t>(group)));
}

void AutoQuotation::AddVerticalCote(CSuperBase* base, Point p, Point q, float lineX, int32_t group)
{
    // The offset counts the other way here: with the right-hand point at 400 and the line at 420
    // it is 400 - 420 = -20, so a line outside the box has a negative offset in both directions.
    const float right = std::max(p.x, q.x);
    base->AddEntity(NewCoteDistance(right, (p.y + q.y) / 2.0f, 90.0f, (q.y - p.y) / 2.0f, right - lineX, 1, CoteLayer,
                                    LineTypes::Dimension, static_cast<uint8_t>(group)));
}

void AutoQuotation::HorizontalChain(CSuperBase* base, CEG* engine, int32_t group, const float box[4])
{
    float yLeft = box[1];
    float yRight = box[1];
    bool leftFound = false;
    bool rightFound = false;
    std::vector<CBdd*> folds;
    // The chain's outer points belong where the outline touches the sides of the box. The first
    // curve in key order that reaches a side supplies its lowest height; if none does, the bottom
    // of the box is used.
    for (CBdd* curve : CollectGroupCurves(base, group))
    {
        float own[4];
        CurveBox(*curve, engine, own);
        if (!leftFound && own[0] <= box[0])
        {
            yLeft = own[1];
            leftFound = true;
        }
        if (!rightFound && own[2] >= box[2])
        {
            yRight = own[1];
            rightFound = true;
        }
        // The absolute cosine accepts lines drawn upwards and downwards alike, up to about 0.057
        // degrees off vertical.
        if (IsFoldLine(*curve) && std::fabs(CosDegF(curve->GetAngle())) < AxisTolerance)
            folds.push_back(curve);
    }
    if (folds.empty())
        return;
    const std::vector<CBdd*> reps = Representatives(folds, &MiddleX, &LessLowestY);
    const float gap = ChainDistance * LargerSide(box);
    const Chain chain{[](const CBdd& s) { return LowerEnd(s); },
                      [](Point p, Point q) { return q.x - p.x; },
                      [](Point p) { return p.y; },
                      [&](Point p, Point q, float y) { AddHorizontalCote(base, p, q, y, group); },
                      box[1] - gap,
                      gap};
    // A fold within ClusterGap of a side stands in for that side, which avoids a dimension of
    // almost no length. In a box from 0 to 400, a fold at 0.2 starts the chain itself and one at
    // 399.8 ends it.
    chain.Run(reps, reps.front()->GetX() <= box[0] + ClusterGap, {box[0], yLeft},
              reps.back()->GetX() + ClusterGap < box[2], {box[2], yRight});
}

// Works as HorizontalChain does, turned by a quarter: level folds, ordered by height. The outer
// points are simply the right-hand corners of the box, so no curve has to be searched for where it
// touches a side.
void AutoQuotation::VerticalChain(CSuperBase* base, CEG* /*engine*/, int32_t group, const float box[4])
{
    std::vector<CBdd*> folds;
    for (CBdd* curve : CollectGroupCurves(base, group))
        if (IsFoldLine(*curve) && std::fabs(SinDegF(curve->GetAngle())) < AxisTolerance)
            folds.push_back(curve);
    if (folds.empty())
        return;
    const std::vector<CBdd*> reps = Representatives(folds, &MiddleY, &GreaterLeftX);
    const float gap = ChainDistance * LargerSide(box);
    const Chain chain{[](const CBdd& s) { return RightEnd(s); },
                      [](Point p, Point q) { return q.y - p.y; },
                      [](Point p) { return p.x; },
                      [&](Point p, Point q, float x) { AddVerticalCote(base, p, q, x, group); },
                      box[2] + gap,
                      gap};
    chain.Run(reps, reps.front()->GetY() <= box[1] + ClusterGap, {box[2], box[1]},
              reps.back()->GetY() + ClusterGap < box[3], {box[2], box[3]});
}

void AutoQuotation::OverallCotes(CSuperBase* base, int32_t group, const float box[4])
{
    const float e = OverallDistance * LargerSide(box);
    // The negated comparison refuses NaN as well as a zero or negative size.
    if (!(e > 0.0f))
        return;
    const auto g = static_cast<uint8_t>(group);
    base->AddEntity(NewCoteDistance((box[0] + box[2]) / 2.0f, box[1], 0.0f, (box[2] - box[0]) / 2.0f, -e, 0, CoteLayer,
                                    LineTypes::Dimension, g));
    base->AddEntity(NewCoteDistance(box[2], (box[1] + box[3]) / 2.0f, 90.0f, (box[3] - box[1]) / 2.0f, -e, 1, CoteLayer,
                                    LineTypes::Dimension, g));
}

std::vector<CBdd*> CollectGroupCurves(CSuperBase* base, int32_t group)
{
    std::vector<CBdd*> out;
    if (base == nullptr)
        return out;
    // Keys run from 1 up to and including the count, and a key may yield no entity. The result
    // keeps key order, which decides ties in the stable sorts and the first match in
    // HorizontalChain.
    for (int32_t key = 1; key <= base->GetCount(); ++key)
        if (CBdd* e = base->GetEntityAt(key); e != nullptr && Counts(*e, group) && IsCurve(*e))
            out.push_back(e);
    return out;
}

bool GroupExtents(CSuperBase* base, CEG* engine, int32_t group, float box[4])
{
    ResetBoundingBox(box);
    bool found = false;
    if (base == nullptr)
        return false;
    for (int32_t key = 1; key <= base->GetCount(); ++key)
    {
        CBdd* e = base->GetEntityAt(key);
        if (e == nullptr || !Counts(*e, group))
            continue;
        // An entity that is not a curve marks the group as found without widening the box, so true
        // does not promise that the box was measured.
        found = true;
        if (IsCurve(*e))
            e->UpdateExtents(engine, box);
    }
    return found;
}

void RunAutoQuotation(CSuperBase* base, CEG* engine)
{
    if (base == nullptr)
        return;
    AutoQuotation run;
    for (int32_t g = 0; g < DimensionedGroups; ++g)
    {
        float box[4];
        if (!GroupExtents(base, engine, g, box))
            continue;
        run.HorizontalChain(base, engine, g, box);
        run.VerticalChain(base, engine, g, box);
        run.OverallCotes(base, g, box);
    }
}

int32_t RunViewAutoQuotation(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    if (engine == nullptr || database == nullptr)
        return 0;
    RunAutoQuotation(database, engine);
    // The state is saved after the dimensions have been added, so the database passed on already
    // contains them. This happens even when no group received a dimension.
    if (undo != nullptr)
        undo->SaveState(database, AutoQuotationCommandId);
    // The cast gives null for a null view or one of another class, and the redraw is then skipped
    // while the result stays 1.
    if (auto* inputView = dynamic_cast<CInputView*>(view))
        inputView->Redraw();
    return 1;
}

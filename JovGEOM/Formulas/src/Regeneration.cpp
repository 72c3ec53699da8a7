/*
 * Rebuilds the drawing from the dimension formulas. Their results become old and new spans on two
 * independent axes plus pairs of old and new radii; each axis is solved into new end positions
 * before an entity is touched. Coordinates are then mapped through the nearest dimension end.
 * Segments and distance dimensions move first, arcs and radius dimensions next, the remaining
 * types last, because an arc looks for its tangent segments at their new places. The working data
 * is one static object, so regenerations must not overlap.
 */
#include <Formulas/Regeneration.h>

#include <Formulas/CParamException.h>
#include <Formulas/Parametrage.h>

#include <Compound/CBddCote.h>
#include <Compound/CBddNurbs.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Output/LineType.h>
#include <Services/StringHelpers.h>
#include <Geometry/MathFunctions.h>
#include <Input/FilletKernels.h>
#include <Database/OffsetIntersections.h>
#include <Output/CEG.h>
#include <Services/LanguageLibrary.h>

#include "DatabaseWalk.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr EntityTypeCode kSegment = 1;
constexpr EntityTypeCode kArc = 5;
constexpr EntityTypeCode kBezier = 7;
constexpr EntityTypeCode kOuterRadiusDimension = 21;
constexpr EntityTypeCode kDistanceDimension = 25;
constexpr EntityTypeCode kNurbs = 1000;

// Ends closer than this count as one point of the drawing.
constexpr double kCoincide = 0.4;
// Tangent search: direction and position tolerances.
constexpr float kTangentTolerance = 0.1f;

// How much of a row's new position is fixed. A row with one end known still needs its length
// applied; once solved it is not changed again.
enum class RowState
{
    Unknown = 1,
    StartKnown,
    EndKnown,
    Solved,
    Conflict
};

// The dimensions of one axis: old ends and new length per row, in order of old start, and the
// solver's new ends.
struct AxisRows
{
    std::vector<double> start;
    std::vector<double> end;
    std::vector<double> length;
    std::vector<double> newStart;
    std::vector<double> newEnd;

    int32_t Count() const { return static_cast<int32_t>(start.size()); }
    void Add(double a, double b, double newLength)
    {
        // The ends are ordered so that start is the smaller coordinate: 50 and 10 are stored as 10
        // to 50. The solver adds the length to the start, which holds only in this order.
        start.push_back(std::fmin(a, b));
        end.push_back(std::fmax(a, b));
        length.push_back(newLength);
    }
    void Sort()
    {
        // The sort reads its input while it writes its output, so it works from copies; sorting in
        // place would overwrite rows not yet read.
        const std::vector<double> s = start, e = end, l = length;
        Parametrage::SortByStart(s.data(), e.data(), l.data(), start.data(), end.data(), length.data(), Count());
    }
    void Solve(const std::string& axisName)
    {
        newStart.assign(start.size(), 0.0);
        newEnd.assign(start.size(), 0.0);
        Parametrage::SolveAxis(newStart.data(), newEnd.data(), start.data(), end.data(), length.data(), Count(),
                               axisName);
    }
    // Moves a coordinate by the shift of the nearest old dimension end. With one row from 0 to 100
    // that becomes 0 to 120, 90 is nearer the end and goes to 110, while 30 follows the start and
    // stays 30. Without rows the coordinate is returned unchanged.
    float Remap(float v) const
    {
        if (start.empty())
            return v;
        std::size_t best = 0;
        for (std::size_t i = 1; i < start.size(); ++i)
            if (std::fabs(v - start[i]) < std::fabs(v - start[best]))
                best = i;
        double moved = v + newStart[best] - start[best];
        double distance = std::fabs(v - start[best]);
        for (std::size_t i = 0; i < end.size(); ++i)
            if (std::fabs(v - end[i]) < distance)
            {
                distance = std::fabs(v - end[i]);
                moved = v + newEnd[i] - end[i];
            }
        return static_cast<float>(moved);
    }
};

// An outer-radius formula: the radius it measured and the radius it gives.
struct RadiusRow
{
    float oldRadius;
    float newRadius;
};

// The working data of the regeneration under way, which RemapX and RemapY read.
struct Regeneration
{
    AxisRows x;
    AxisRows y;
    std::vector<RadiusRow> radii;

    // The new radius of the first row that measured exactly this one, or the radius itself.
    float NewRadius(float radius) const
    {
        for (const RadiusRow& row : radii)
            if (row.oldRadius == radius)
                return row.newRadius;
        return radius;
    }
};

// One shared object, because RemapX and RemapY take nothing but a coordinate and must find the
// solved rows somewhere.
Regeneration& Current()
{
    static Regeneration regeneration;
    return regeneration;
}

// Decides which dimensions take part in a regeneration. Those with blank text are passed over, so
// they use up no result; the walk depends on this to pair formulas and dimensions.
const CBddCote* FormulaDimension(const CBdd* entity)
{
    if (entity->IsErased() || entity->GetLineType() != LineTypes::Construction)
        return nullptr;
    if (entity->GetType() != kDistanceDimension && entity->GetType() != kOuterRadiusDimension)
        return nullptr;
    const auto* dimension = dynamic_cast<const CBddCote*>(entity);
    return dimension && !strings::IsEmptyOrOnly(dimension->GetText(), strings::kSpacesTabsAndLineEnds) ? dimension
                                                                                                       : nullptr;
}

[[noreturn]] void Conflict(RowState& state, const std::string& axisName, double coordinate)
{
    state = RowState::Conflict;
    char number[32];
    // %g gives six significant digits without trailing zeros, so 12.500 appears as 12.5 in the
    // message.
    std::snprintf(number, sizeof number, "%g", coordinate);
    throw CParamException(FormulaText(AxisConflict, {axisName, number}));
}

// The limit is exclusive and closeness does not carry over: 0 and 0.3 are near, 0.3 and 0.6 are
// near, but 0 and 0.6 are not.
bool Near(double a, double b) { return std::fabs(a - b) < kCoincide; }

struct Point
{
    float x;
    float y;
};

Point Remap(Point p) { return {RemapX(p.x), RemapY(p.y)}; }

// A segment or a distance dimension: both ends move, the entity is laid between them.
void MoveLine(CBdd* entity)
{
    Point a{}, b{};
    SegmentEndsFromMiddle(entity->GetX(), entity->GetY(), entity->GetAngle(), entity->GetRadius(), &a.x, &a.y, &b.x,
                          &b.y);
    a = Remap(a);
    b = Remap(b);
    float angle = 0.0f, length = 0.0f;
    GetSegmentAngleLength(a.x, a.y, b.x, b.y, &angle, &length);
    // Position is the middle and radius the half length: ends moved to 0 and 120 on a horizontal
    // line give a middle of 60 and a radius of 60.
    entity->SetX((a.x + b.x) / 2.0f);
    entity->SetY((a.y + b.y) / 2.0f);
    entity->SetRadius(length / 2.0f);
    entity->SetAngle(angle);
}

bool TouchesWithin(const CBdd* segment, Point p)
{
    Point a{}, b{};
    SegmentEndsFromMiddle(segment->GetX(), segment->GetY(), segment->GetAngle(), segment->GetRadius(), &a.x, &a.y, &b.x,
                          &b.y);
    const auto near = [p](Point q) {
        // Each axis is tested by itself, so the accepted area is a square around the point, not a
        // circle.
        return std::fabs(q.x - p.x) <= kTangentTolerance && std::fabs(q.y - p.y) <= kTangentTolerance;
    };
    return near(a) || near(b);
}

} // namespace

// Collects up to two segments that touch the given arc ends and run along the tangent there. The
// points passed are the moved ends, while the angles are still the arc's old ones. The array needs
// room for two entries, filled in database order, so the first need not belong to the start.
int32_t FindArcTangentSegments(const CBddArc& arc, float sx, float sy, float ex, float ey, CBdd* found[2])
{
    // The tangent is at right angles to the radius: an arc starting at 0 degrees has a tangent at
    // 90, which fits a vertical segment. The absolute cosine makes directions 180 degrees apart
    // equal, so it does not matter which way a segment was drawn.
    const float startTangent = std::fabs(CosDegF(arc.GetAngle() + 90.0f));
    const float endTangent = std::fabs(CosDegF(arc.GetAngle() + arc.GetSweepAngle() + 90.0f));
    const LineType lineType = arc.GetLineType();
    const Point start{sx, sy};
    const Point end{ex, ey};
    int32_t count = 0;
    WalkCurrentBase([&](CBdd* entity) {
        if (entity->GetType() != kSegment || entity->IsErased() || entity->GetLineType() != lineType)
            return true;
        const float c = std::fabs(CosDegF(entity->GetAngle()));
        if ((std::fabs(c - startTangent) <= kTangentTolerance && TouchesWithin(entity, start)) ||
            (std::fabs(c - endTangent) <= kTangentTolerance && TouchesWithin(entity, end)))
            found[count++] = entity;
        // Stopping at two keeps the writes within the array.
        return count < 2;
    });
    return count;
}

namespace
{
// The crossing of the radial lines through the moved ends, in the arc's old radial directions.
bool RadialCentre(Point start, Point end, float startAngle, float endAngle, Point* centre)
{
    // The temporary segments only carry a point and a direction; their radius of 1 merely gives
    // them a length.
    CBddSeg first;
    first.SetX(start.x);
    first.SetY(start.y);
    first.SetAngle(startAngle);
    first.SetRadius(1.0f);
    CBddSeg second;
    second.SetX(end.x);
    second.SetY(end.y);
    second.SetAngle(endAngle);
    second.SetRadius(1.0f);
    return IntersectOffsetLines(&first, &second, 0.0f, 0.0f, &centre->x, &centre->y) != 0;
}

// Chooses the placement by the size of the sweep, and the cases are tested from special to
// general. Start angle and sweep are kept except where the arc is rebuilt as a fillet.
void MoveArc(CBddArc* arc)
{
    const float start = arc->GetAngle();
    const float sweep = arc->GetSweepAngle();
    const float width = std::fabs(sweep);
    const float radius = Current().NewRadius(arc->GetRadius());
    Point a{}, b{};
    // The ends must be taken from the old geometry before the centre or radius changes; afterwards
    // the old positions could not be recovered.
    ArcEndPoints(arc->GetX(), arc->GetY(), start, arc->GetRadius(), sweep, &a.x, &a.y, &b.x, &b.y);
    const Point centre = Remap(Point{arc->GetX(), arc->GetY()});
    a = Remap(a);
    b = Remap(b);
    const auto placeAt = [arc](Point c, float r) {
        arc->SetX(c.x);
        arc->SetY(c.y);
        arc->SetRadius(r);
    };
    // The radius here is the distance from the moved centre to the moved start, so the formula's
    // radius and the moved end play no part.
    const auto centreAndStart = [&]() { placeAt(centre, Distance2D(centre.x, centre.y, a.x, a.y)); };

    // A full circle has no separate ends to follow, so it takes the moved centre and the new
    // radius.
    if (width >= 359.0f)
        placeAt(centre, radius);
    else if (width > 179.0f && width < 181.0f)
        placeAt(Point{(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}, Distance2D(a.x, a.y, b.x, b.y) / 2.0f);
    else if (width >= 175.0f)
        centreAndStart();
    else
    {
        CBdd* tangents[2] = {nullptr, nullptr};
        if (FindArcTangentSegments(*arc, a.x, a.y, b.x, b.y, tangents) == 2)
        {
            // With two tangent segments the arc is first treated as a fillet between them, using
            // the new radius. If that fails, the crossing of the old radial directions through the
            // moved ends serves as centre.
            if (RebuildFillet(arc, tangents[0], tangents[1], radius))
                return;
            Point crossing{};
            if (RadialCentre(a, b, start, start + sweep, &crossing))
            {
                placeAt(crossing, Distance2D(crossing.x, crossing.y, a.x, a.y));
                return;
            }
        }
        // Reached when fewer than two tangents were found, or when neither the fillet nor the
        // radial crossing worked.
        centreAndStart();
    }
}

// Every node and control point of the chain: its reference point is not its geometry.
void MoveBezier(CBddBezier* chain)
{
    const int32_t count = chain->GetCurve().GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Point p[4]{};
        // A piece whose points cannot be read is left as it is, and the loop goes on with the
        // next.
        if (!chain->GetSegmentPoints(i, &p[0].x, &p[0].y, &p[1].x, &p[1].y, &p[2].x, &p[2].y, &p[3].x, &p[3].y))
            continue;
        for (Point& q : p)
            q = Remap(q);
        chain->SetSegmentPoints(i, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
    }
}

void MoveNurbs(CBddNurbs* curve)
{
    int32_t count = 0;
    const CJovPoint* points = curve->GetPolyline(count);
    if (!points || count < 1)
        return;
    const Point first{points[0].GetX(), points[0].GetY()};
    // Only the first polyline point is mapped and the whole curve is shifted by its displacement,
    // so the shape is preserved. If that point goes from 10 to 30 in x, the curve moves by 20.
    const Point moved = Remap(first);
    curve->Translate(moved.x - first.x, moved.y - first.y);
}

void MoveOther(CBdd* entity)
{
    // Types without a branch below move by their reference point alone; size and angle stay as
    // they are.
    entity->SetX(RemapX(entity->GetX()));
    entity->SetY(RemapY(entity->GetY()));
    if (entity->GetType() == kNurbs)
    {
        if (auto* curve = dynamic_cast<CBddNurbs*>(entity))
            MoveNurbs(curve);
    }
    else if (entity->GetType() == kBezier)
    {
        if (auto* chain = dynamic_cast<CBddBezier*>(entity))
            MoveBezier(chain);
    }
}

bool IsOther(EntityTypeCode type)
{
    // The four types excluded by name were handled in the earlier walks and would otherwise be
    // moved twice. Codes of 10000 and above, or not above 0, are left alone.
    return type > 0 && type < 10000 && type != kSegment && type != kArc && type != kOuterRadiusDimension &&
           type != kDistanceDimension;
}
} // namespace

float RemapX(float x) { return Current().x.Remap(x); }
float RemapY(float y) { return Current().y.Remap(y); }

// Recomputes an arc as the rounding between two segments. The corner where their lines cross comes
// first, then the direction from it into each segment; a failure in either step returns 0 with the
// arc unchanged.
int32_t RebuildFillet(CBddArc* arc, CBdd* segment1, CBdd* segment2, float radius)
{
    float px = 0.0f, py = 0.0f;
    if (!arc || IntersectOffsetLines(segment1, segment2, 0.0f, 0.0f, &px, &py) == 0)
        return 0;
    float d1 = 0.0f, d2 = 0.0f;
    int32_t near1 = 0, near2 = 0;
    if (!DirectionIntoEntity(px, py, &d1, &near1, segment1) || !DirectionIntoEntity(px, py, &d2, &near2, segment2))
        return 0;
    // Segments leaving the corner in the same direction form no corner to round; the arc then
    // counts as done and is not altered. The added 360.005 absorbs small errors at a full turn:
    // differences of 0 and 359.997 reduce to 0.005 and 0.002, both under the limit.
    if (NormalizeAngle180(std::fabs(d1 - d2) + 360.005f) <= 0.01f)
        return 1;
    // Layer, group and line type are saved first and set again after the calculation, whether it
    // succeeded or not, so the arc keeps them.
    const uint8_t layer = arc->GetLayer();
    const uint8_t group = arc->GetGroup();
    const LineType lineType = arc->GetLineType();
    CEG engine;
    const int32_t rebuilt = CalcArrondiDrtDrt(&engine, segment1, segment2, radius, arc, layer, group, lineType);
    arc->SetLayer(layer);
    arc->SetGroup(group);
    arc->SetLineType(lineType);
    return rebuilt ? 1 : 0;
}

// Insertion sort that moves the three values of a row together. Output and input arrays must not
// overlap. The strict comparison keeps equal starts in their given order: starts 30, 10, 30 become
// 10, 30, 30 with the first 30 still ahead.
void Parametrage::SortByStart(const double* start, const double* end, const double* length, double* sortedStart,
                              double* sortedEnd, double* sortedLength, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t j = i;
        while (j > 0 && sortedStart[j - 1] > start[i])
        {
            sortedStart[j] = sortedStart[j - 1];
            sortedEnd[j] = sortedEnd[j - 1];
            sortedLength[j] = sortedLength[j - 1];
            --j;
        }
        sortedStart[j] = start[i];
        sortedEnd[j] = end[i];
        sortedLength[j] = length[i];
    }
}

// Capitals are the old ends and new lengths, small letters the new ends. A solved row passes its
// ends on to rows that shared them. Example: 0 to 100 gets length 120 and 100 to 150 keeps 50. The
// first row becomes 0 to 120, the second learns its start 120 and ends at 170. Contradicting
// dimensions throw.
void Parametrage::SolveAxis(double* s, double* e, const double* S, const double* E, const double* L, int32_t count,
                            const std::string& axisName)
{
    std::vector<RowState> state(static_cast<std::size_t>(count > 0 ? count : 0), RowState::Unknown);
    const auto at = [&state](int32_t i) -> RowState& { return state[static_cast<std::size_t>(i)]; };
    const auto find = [&](auto accept) {
        for (int32_t i = 0; i < count; ++i)
            if (accept(at(i)))
                return i;
        return -1;
    };
    // Each pass solves one row or leaves the loop, so there are at most as many solving passes as
    // rows.
    for (;;)
    {
        // Rows with a known end go before new seeds. Otherwise a row already tied to a solved
        // neighbour could be fixed at its old place.
        const int32_t r = find([](RowState st) { return st == RowState::StartKnown || st == RowState::EndKnown; });
        if (r >= 0 && at(r) == RowState::StartKnown)
        {
            e[r] = s[r] + L[r];
            at(r) = RowState::Solved;
            // The loop also meets row r itself, but that is already solved and no branch applies
            // to it.
            for (int32_t q = 0; q < count; ++q)
            {
                RowState& st = at(q);
                if (Near(E[r], E[q]))
                {
                    if (st == RowState::Unknown)
                    {
                        st = RowState::EndKnown;
                        e[q] = e[r];
                    }
                    else if (st == RowState::StartKnown)
                    {
                        // Both ends of q are now fixed from outside, so its length must fit
                        // between them. A start at 0 with length 100 against a shared end at 120
                        // is a conflict.
                        if (!Near(s[q] + L[q], e[r]))
                            Conflict(st, axisName, E[r]);
                        e[q] = e[r];
                        st = RowState::Solved;
                    }
                    else if (st == RowState::EndKnown && !Near(e[q], e[r]))
                        Conflict(st, axisName, e[r]);
                }
                else if (Near(E[r], S[q]))
                {
                    if (st == RowState::Unknown)
                    {
                        st = RowState::StartKnown;
                        s[q] = e[r];
                    }
                    else if (st == RowState::StartKnown && !Near(s[q], e[r]))
                        Conflict(st, axisName, E[r]);
                    else if (st == RowState::EndKnown)
                    {
                        // The same test from the other side: counting back from the known end by
                        // the length must reach the shared point.
                        if (!Near(e[q] - L[q], e[r]))
                            Conflict(st, axisName, e[r]);
                        s[q] = e[r];
                        st = RowState::Solved;
                    }
                }
            }
            continue;
        }
        if (r >= 0)
        {
            // Here the end is the known side, so the row is solved backwards: an end at 120 with
            // length 30 gives a start at 90.
            s[r] = e[r] - L[r];
            at(r) = RowState::Solved;
            for (int32_t q = 0; q < count; ++q)
            {
                RowState& st = at(q);
                if (Near(S[r], S[q]))
                {
                    if (st == RowState::Unknown)
                    {
                        st = RowState::StartKnown;
                        s[q] = s[r];
                    }
                    else if (st == RowState::StartKnown && !Near(s[q], s[r]))
                        Conflict(st, axisName, s[r]);
                    else if (st == RowState::EndKnown)
                    {
                        if (!Near(e[q] - L[q], s[r]))
                            Conflict(st, axisName, s[r]);
                        s[q] = s[r];
                        st = RowState::Solved;
                    }
                }
                else if (Near(S[r], E[q]))
                {
                    if (st == RowState::Unknown)
                    {
                        st = RowState::EndKnown;
                        e[q] = s[r];
                    }
                    else if (st == RowState::StartKnown)
                    {
                        if (!Near(s[q] + L[q], s[r]))
                            Conflict(st, axisName, S[r]);
                        e[q] = s[r];
                        st = RowState::Solved;
                    }
                    else if (st == RowState::EndKnown && !Near(e[q], s[r]))
                        Conflict(st, axisName, S[r]);
                }
            }
            continue;
        }
        // No row is connected to a solved one any more. The first untouched row starts a new
        // group, which in sorted input is the one with the lowest old start.
        const int32_t seed = find([](RowState st) { return st == RowState::Unknown; });
        if (seed < 0)
            break;
        // The seed keeps its old start, which anchors its group: separate groups of dimensions do
        // not shift each other.
        s[seed] = S[seed];
        e[seed] = S[seed] + L[seed];
        at(seed) = RowState::Solved;
        for (int32_t q = 0; q < count; ++q)
        {
            RowState& st = at(q);
            // Rows that are already solved keep their values; only untouched ones learn an end
            // from the seed.
            if (st != RowState::Unknown)
                continue;
            if (Near(S[seed], S[q]))
            {
                st = RowState::StartKnown;
                s[q] = s[seed];
            }
            else if (Near(E[seed], S[q]))
            {
                st = RowState::StartKnown;
                s[q] = e[seed];
            }
            else if (Near(E[seed], E[q]))
            {
                st = RowState::EndKnown;
                e[q] = e[seed];
            }
        }
    }
    // A row solved once is never revisited above, so two dimensions that share an end could
    // still pull it apart (the same span given two lengths): every pair of ends that coincided
    // must still coincide.
    for (int32_t r = 0; r < count; ++r)
        for (int32_t q = r + 1; q < count; ++q)
        {
            // Two rows from 0 to 100 with lengths 100 and 120 show the need: both start at 0, the
            // new ends are 100 and 120, and the old common end is torn apart, which is reported
            // here.
            const double oldEnds[2][2] = {{S[r], E[r]}, {S[q], E[q]}};
            const double newEnds[2][2] = {{s[r], e[r]}, {s[q], e[q]}};
            for (int32_t i = 0; i < 2; ++i)
                for (int32_t j = 0; j < 2; ++j)
                    if (Near(oldEnds[0][i], oldEnds[1][j]) && !Near(newEnds[0][i], newEnds[1][j]))
                        Conflict(at(q), axisName, oldEnds[1][j]);
        }
}

// Needs a successful Prepare beforehand, since the formulas, their count and the split between
// distances and radii come from there. Returns 0 without formulas and 1 after the drawing was
// moved; mismatches and conflicts throw.
int32_t Parametrage::Regenerate()
{
    CExpr_IntrpWrapper& interpreter = FormulaInterpreter();
    const int32_t formulas = interpreter.GetFormulaCount();
    if (formulas == 0)
        return 0;
    std::vector<double> results;
    interpreter.EvaluateDimensions(m_table, results);
    const int32_t distanceCount = m_distanceFormulas;
    // The results are indexed by position below, so their number and the split must agree before
    // one of them is read.
    if (static_cast<int32_t>(results.size()) != formulas || distanceCount > formulas)
        throw CParamException(FormulaText(DimensionFormulasChanged, {}));

    Regeneration& work = Current();
    // Clearing first matters because Add appends; rows of an earlier run would otherwise mix with
    // the new ones.
    work = Regeneration();
    // The formulas are taken in database order, as Prepare registered them; a drawing that now
    // holds another number of them would give its dimensions other formulas' values.
    int32_t distances = 0;
    int32_t radii = 0;
    bool mismatch = false;
    WalkCurrentBase([&](CBdd* entity) {
        const CBddCote* dimension = FormulaDimension(entity);
        if (!dimension)
            return true;
        if (entity->GetType() == kDistanceDimension)
        {
            // The assignment yields true and the negation false, so this one expression records
            // the mismatch and ends the walk.
            if (distances >= distanceCount)
                return !(mismatch = true);
            const double length = results[static_cast<std::size_t>(distances++)];
            Point a{}, b{};
            SegmentEndsFromMiddle(dimension->GetX(), dimension->GetY(), dimension->GetAngle(), dimension->GetRadius(),
                                  &a.x, &a.y, &b.x, &b.y);
            // Direction 0 contributes to the x axis, other directions to the y axis; only that
            // coordinate of the two ends is used.
            if (dimension->GetDirection() == 0)
                work.x.Add(a.x, b.x, length);
            else
                work.y.Add(a.y, b.y, length);
        }
        else
        {
            if (distanceCount + radii >= formulas)
                return !(mismatch = true);
            // Radius results follow the distance results: with 3 distances the first radius is
            // results[3].
            const double radius = results[static_cast<std::size_t>(distanceCount + radii++)];
            work.radii.push_back(RadiusRow{dimension->GetRadius(), static_cast<float>(radius)});
        }
        return true;
    });
    // The walk catches surplus dimensions; the two comparisons catch missing ones, for instance
    // when one was erased after Prepare.
    if (mismatch || distances != distanceCount || distanceCount + radii != formulas)
    {
        work = Regeneration();
        throw CParamException(FormulaText(DimensionFormulasChanged, {}));
    }
    // Solving ends before the first entity moves, so a conflict leaves the drawing unchanged. The
    // working data is cleared before the exception goes on.
    try
    {
        work.x.Sort();
        work.y.Sort();
        work.x.Solve(LanguageLibrary::GetText(XAxisName));
        work.y.Solve(LanguageLibrary::GetText(YAxisName));
    }
    catch (...)
    {
        work = Regeneration();
        throw;
    }

    WalkCurrentBase([](CBdd* entity) {
        const EntityTypeCode type = entity->GetType();
        // Line type is not tested, so drawn segments move along with the dimensions. Entities with
        // a half length above 1e10 stay where they are.
        if ((type == kSegment || type == kDistanceDimension) && !entity->IsErased() && entity->GetRadius() <= 1e10f)
            MoveLine(entity);
        return true;
    });
    WalkCurrentBase([](CBdd* entity) {
        if (entity->IsErased())
            return true;
        if (entity->GetType() == kArc)
        {
            // Must follow the walk over the segments: the tangent search compares the arc's moved
            // ends with segments already at their new places.
            if (auto* arc = dynamic_cast<CBddArc*>(entity))
                MoveArc(arc);
        }
        else if (entity->GetType() == kOuterRadiusDimension)
        {
            entity->SetX(RemapX(entity->GetX()));
            entity->SetY(RemapY(entity->GetY()));
            // The dimension takes its new radius as well, so the next Prepare measures the value
            // its formula gave.
            entity->SetRadius(Current().NewRadius(entity->GetRadius()));
        }
        return true;
    });
    WalkCurrentBase([](CBdd* entity) {
        if (!entity->IsErased() && IsOther(entity->GetType()))
            MoveOther(entity);
        return true;
    });
    WalkCurrentBase([](CBdd* entity) {
        // Hides all entities on CONSTRUCTION, among them the dimensions and texts that carry the
        // formulas; they stay in the base for the next run.
        if (entity->GetLineType() == LineTypes::Construction)
            entity->SetHidden(1);
        return true;
    });
    // With the rows gone, RemapX and RemapY return their argument unchanged until the next
    // regeneration.
    work = Regeneration();
    return 1;
}

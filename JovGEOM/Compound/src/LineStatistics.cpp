/*
 * Measures the drawing's outlines: bounding boxes, lengths per line type and extents per group.
 * The statistics take three walks over the visible entities, first to find the groups in use, then
 * for the overall box, then for lengths and group boxes. The callbacks share their state through
 * one file-level pointer, set just before the walks and cleared after them, so calculations can't
 * be nested or run in parallel. Boxes are four floats in the order xmin, ymin, xmax, ymax, and an
 * empty box is stored inverted.
 */
#include <Compound/LineStatistics.h>

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Compound/CBddNurbs.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSurface.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Compound/EntityWalk.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

// The minimum sides start at the largest float and the maximum sides at the lowest, so a union
// with any real box yields that box.
void ResetBoundingBox(float box[4])
{
    box[0] = box[1] = FLT_MAX;
    box[2] = box[3] = -FLT_MAX;
}

void UnionBoundingBox(const float a[4], const float b[4], float out[4])
{
    // The result is built in a local array first, which lets out be the same array as a or b;
    // WidenByEntity depends on this.
    const float r[4] = {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};
    CopyBoundingBox(r, out);
}

// Moves the lower left corner to (0, 0) in place and returns the same array: (10, 20, 110, 70)
// becomes (0, 0, 100, 50).
float* NormalizeBoundingBox(float box[4])
{
    TranslateBoundingBox(box, -box[0], -box[1]);
    return box;
}

// A box of exactly the given size fits, and turning it by 90 degrees is not tried.
bool BoxExceedsSize(const float box[4], float width, float height)
{
    return box[2] - box[0] > width || box[3] - box[1] > height;
}

void CopyBoundingBox(const float source[4], float target[4]) { std::memmove(target, source, 4 * sizeof(float)); }

void TranslateBoundingBox(float box[4], float dx, float dy)
{
    box[0] += dx;
    box[2] += dx;
    box[1] += dy;
    box[3] += dy;
}

// The sweep is in degrees and its sign is ignored: radius 10 with sweep -90 gives about 15.71.
float ArcLength(float radius, float sweep)
{
    const double pi = 4.0 * std::atan(1.0);
    return static_cast<float>(std::fabs(sweep) * pi / 180.0 * radius);
}

int32_t WholeChordCount(float n)
{
    // Below one the integer part is 0: such arcs would measure 0 and never be picked.
    if (!(n >= 1.0f))
        return 1;
    // Caps the count, which bounds the chord loop and keeps the cast within the integer range.
    if (!(n < 1.0e6f))
        return 1000000;
    return static_cast<int32_t>(n);
}

// A full ellipse gets 80 chords and a quarter 20. A sweep of 1 degree works out at about 0.22 and
// is raised to 1.
int32_t EllipticArcChordCount(float sweep) { return WholeChordCount(80.0f * std::fabs(sweep) / 360.0f); }

namespace
{
bool IsOutline(const CBdd* e)
{
    const int32_t t = e->GetType();
    return t == des99::kTypeSegment || t == des99::kTypeArc || t == des99::kTypeBezier || t == des99::kTypeEllipse ||
           t == des99::kTypeNurbs;
}

// The row of an entity: its group byte read as signed, null outside 0..31.
LineStatisticsRow* RowOf(LineStatistics& s, const CBdd* e)
{
    // A group byte of 200 reads as -56 and so has no row.
    const int32_t group = static_cast<int8_t>(e->GetGroup());
    if (group < 0 || group >= LineStatisticsGroups)
        return nullptr;
    return &s.rows[group];
}

// Some entities set the box they are given to their own (an elliptic arc): each widens a copy of
// the running box, which then takes the union.
void WidenByEntity(CBdd* e, CEG* engine, float box[4])
{
    float own[4];
    CopyBoundingBox(box, own);
    e->UpdateExtents(engine, own);
    UnionBoundingBox(box, own, box);
}

// The sum of the chords the elliptic arc is measured with.
float EllipticArcLength(const CBddEllipse& e)
{
    const int32_t n = EllipticArcChordCount(e.GetSweepAngle());
    float length = 0.0f;
    float x0, y0;
    e.GetChordPoint(0, n, x0, y0);
    for (int32_t i = 1; i <= n; ++i)
    {
        float x1, y1;
        e.GetChordPoint(i, n, x1, y1);
        length += Distance2D(x0, y0, x1, y1);
        x0 = x1;
        y0 = y1;
    }
    return length;
}

} // namespace

// Returns 0 for null and for entities that are not outlines. A segment's radius is half its
// length, hence the factor 2; the other types are measured by their own class.
float OutlineLength(CBdd* e)
{
    if (e == nullptr || !IsOutline(e))
        return 0.0f;
    if (e->GetType() == des99::kTypeSegment)
        return 2.0f * e->GetRadius();
    if (auto* arc = dynamic_cast<CBddArc*>(e))
        return ArcLength(arc->GetRadius(), arc->GetSweepAngle());
    if (auto* ellipse = dynamic_cast<CBddEllipse*>(e))
        return EllipticArcLength(*ellipse);
    if (auto* chain = dynamic_cast<CBddBezier*>(e))
        return chain->GetLength();
    if (auto* nurbs = dynamic_cast<CBddNurbs*>(e))
        return nurbs->GetLength();
    return 0.0f;
}

namespace
{
// The state of one calculation, kept on the caller's stack. The box has no initial value and has
// to be reset before a walk widens it.
struct Walk
{
    LineStatistics stats;
    bool found = false;
    bool outlineInUsedGroup[LineStatisticsGroups] = {};
    float extents[4];
    CEG* engine = nullptr;
    int32_t group = 0;
    bool withPoses = false;
};
Walk* walk = nullptr;

// Marks the groups in use and collects the board, wood and surface values. Construction lines are
// skipped here and in the later passes.
int32_t FirstPass(CBdd* e)
{
    if (e->GetLineType() == LineTypes::Construction)
        return 1;
    LineStatistics& s = walk->stats;
    LineStatisticsRow* row = RowOf(s, e);
    const int32_t t = e->GetType();
    if (IsOutline(e))
    {
        walk->found = true;
        if (row && row->multiplicity == 0)
            row->multiplicity = 1;
    }
    else if (t == des99::kTypePose)
    {
        walk->found = true;
        // Multiplicity is one for the group's own outlines plus one per pose, in whatever order
        // they come. An outline and three poses give 4; if the poses come first they count 2, 3, 4
        // and the outline adds nothing.
        if (row)
            row->multiplicity = row->multiplicity == 0 ? 2 : row->multiplicity + 1;
    }
    else if (auto* surface = dynamic_cast<CBddSurface*>(e))
    {
        // An area label alone gives nothing to measure.
        if (row)
            row->surfaceArea = surface->GetArea();
    }
    else if (auto* board = dynamic_cast<CBddCartImpose*>(e))
    {
        walk->found = true;
        s.boardX = board->GetSizeX();
        s.boardY = board->GetSizeY();
    }
    else if (auto* wood = dynamic_cast<CBddBoisImpose*>(e))
    {
        walk->found = true;
        s.woodX = wood->GetSizeX();
        s.woodY = wood->GetSizeY();
    }
    return 1;
}

int32_t ExtentsPass(CBdd* e)
{
    if (e->GetLineType() != LineTypes::Construction && (IsOutline(e) || e->GetType() == des99::kTypePose))
        WidenByEntity(e, nullptr, walk->extents);
    return 1;
}

// Adds one outline to its group's box, arc count and the length of its line type. An outline whose
// group has no row is left out of these sums, though it did count for the overall box.
int32_t LengthPass(CBdd* e)
{
    if (e->GetLineType() == LineTypes::Construction || !IsOutline(e))
        return 1;
    LineStatisticsRow* row = RowOf(walk->stats, e);
    if (!row)
        return 1;
    const int32_t group = static_cast<int32_t>(row - walk->stats.rows);
    // Proves that the group holds a measurable outline and not just poses; ComputeLineStatistics
    // checks it at the end.
    walk->outlineInUsedGroup[group] = true;
    float box[4] = {row->xmin, row->ymin, row->xmax, row->ymax};
    WidenByEntity(e, nullptr, box);
    row->xmin = box[0];
    row->ymin = box[1];
    row->xmax = box[2];
    row->ymax = box[3];
    if (e->GetType() == des99::kTypeArc || e->GetType() == des99::kTypeEllipse)
        ++row->arcCount;
    const float length = OutlineLength(e);
    switch (e->GetLineType())
    {
    case LineTypes::Cut:
        row->cut += length;
        break;
    case LineTypes::Perfo:
        row->perfo += length;
        break;
    case LineTypes::PerfoCrease:
        row->perfoCrease += length;
        break;
    case LineTypes::HalfCut:
        row->halfCut += length;
        break;
    case LineTypes::Crease:
    case LineTypes::ReversedCrease:
        row->crease += length;
        // Layers count from 1 and the array from 0. A crease on a layer outside the range still
        // counts in the crease total.
        if (e->GetLayer() >= 1 && e->GetLayer() <= CreaseLayerCount)
            row->creaseByLayer[e->GetLayer() - 1] += length;
        break;
    case LineTypes::Axis:
        row->axis += length;
        break;
    case LineTypes::Dimension:
        row->dimension += length;
        break;
    default:
        break;
    }
    return 1;
}

int32_t GroupPass(CBdd* e)
{
    if (e->GetLineType() == LineTypes::Construction || static_cast<int8_t>(e->GetGroup()) != walk->group)
        return 1;
    // NURBS curves are outlines for the lengths, but they do not widen a group's extents here.
    if (IsOutline(e) && e->GetType() != des99::kTypeNurbs)
    {
        WidenByEntity(e, walk->engine, walk->extents);
        walk->found = true;
    }
    else if (walk->withPoses && e->GetType() == des99::kTypePose)
    {
        WidenByEntity(e, walk->engine, walk->extents);
        walk->found = true;
    }
    return 1;
}

// Returns 1 and fills the box if the group has something to enclose. Otherwise it returns 0 and
// leaves the box as it was. A walk over an empty or missing base also answers 0.
int32_t GroupExtents(CEG* engine, int32_t group, float box[4], bool withPoses)
{
    Walk w;
    w.engine = engine;
    w.group = group;
    w.withPoses = withPoses;
    ResetBoundingBox(w.extents);
    walk = &w;
    const int32_t walked = GestBddParcourtBase(GroupPass);
    walk = nullptr;
    if (!walked || !w.found || !box)
        return 0;
    CopyBoundingBox(w.extents, box);
    return 1;
}
} // namespace

// The work is done on a local copy, and the caller's record is written on success alone. It
// returns 0 without a base, with nothing to measure, or when a used group has no outline.
int32_t ComputeLineStatistics(LineStatistics* record)
{
    if (!record)
        return 0;
    Walk w;
    std::memset(&w.stats, 0, sizeof w.stats);
    walk = &w;
    int32_t result = 0;
    if (GestBddParcourtBase(FirstPass) && w.found)
    {
        for (const LineStatisticsRow& row : w.stats.rows)
            w.stats.groupCount += row.multiplicity > 0 ? 1 : 0;
        ResetBoundingBox(w.extents);
        w.found = false;
        // A box that no entity widened is still inverted, so the comparison of its x sides detects
        // a drawing without outlines or poses, such as one holding just a board format.
        if (GestBddParcourtBase(ExtentsPass) && w.extents[0] <= w.extents[2])
        {
            w.stats.xmin = w.extents[0];
            w.stats.ymin = w.extents[1];
            w.stats.xmax = w.extents[2];
            w.stats.ymax = w.extents[3];
            for (LineStatisticsRow& row : w.stats.rows)
                if (row.multiplicity > 0)
                {
                    // Rows in use get an inverted box for the next pass to widen. Starting from
                    // the cleared zeros would pull the point (0, 0) into each group's box.
                    row.xmin = row.ymin = FLT_MAX;
                    row.xmax = row.ymax = -FLT_MAX;
                }
            // One walk serves every group: each row sums its entities in key order all the same.
            if (GestBddParcourtBase(LengthPass))
            {
                result = 1;
                for (int32_t g = 0; g < LineStatisticsGroups; ++g)
                {
                    LineStatisticsRow& row = w.stats.rows[g];
                    // A group that has poses but no measured outline makes the whole calculation
                    // fail, not just its own row.
                    if (row.multiplicity > 0 && !w.outlineInUsedGroup[g])
                        result = 0;
                    // Axis and dimension lengths are kept in the row but left out of its total.
                    row.total = row.cut + row.perfoCrease + row.perfo + row.halfCut + row.crease;
                }
            }
        }
    }
    walk = nullptr;
    if (result)
        *record = w.stats;
    return result;
}

// Includes the group's poses, so the box covers the placed copies as well as the outlines;
// GetGroupModelExtents leaves them out.
int32_t GetGroupExtents(CEG* engine, int32_t group, float box[4]) { return GroupExtents(engine, group, box, true); }

int32_t GetGroupModelExtents(CEG* engine, int32_t group, float box[4])
{
    return GroupExtents(engine, group, box, false);
}

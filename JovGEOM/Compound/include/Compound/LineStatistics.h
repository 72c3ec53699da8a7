#pragma once

#include <cstdint>

class CBdd;
class CEG;

// Boxes of the pose, imposition and construction tools: min x, min y, max x, max y (the layout of
// CBdd::UpdateExtents).
using BoxF = float[4];

// Empty: minimums +FLT_MAX, maximums -FLT_MAX, so that the first union takes the other box whole.
void ResetBoundingBox(float box[4]);
// out = the smallest box holding a and b; out may be a or b.
void UnionBoundingBox(const float a[4], const float b[4], float out[4]);
// Moves the box so that its minimum corner is at the origin; returns box.
float* NormalizeBoundingBox(float box[4]);
// True when the box is wider than width or taller than height.
bool BoxExceedsSize(const float box[4], float width, float height);
void CopyBoundingBox(const float source[4], float target[4]);
void TranslateBoundingBox(float box[4], float dx, float dy);

constexpr int32_t LineStatisticsGroups = 32;
constexpr int32_t CreaseLayerCount = 16;

// One group's figures; 31 four-byte values, read by index by the text variables and the batch.
struct LineStatisticsRow
{
    int32_t multiplicity; // 0 unused, 1 outline entities only, 1 + poses with poses
    int32_t arcCount;     // arcs and elliptic arcs
    float xmin, xmax, ymin, ymax;
    float surfaceArea; // the last surface entity walked
    float total;       // cut + perfo + perfo-crease + half-cut + crease
    float cut, perfo, perfoCrease, halfCut, crease, axis, dimension;
    float creaseByLayer[CreaseLayerCount]; // creases and reversed creases on layers 1..16
};
static_assert(sizeof(LineStatisticsRow) == 31 * 4, "a row is 31 four-byte values");

struct LineStatistics
{
    float xmin, xmax, ymin, ymax; // outline entities and poses of the drawing
    int32_t groupCount;           // groups whose multiplicity is not 0
    LineStatisticsRow rows[LineStatisticsGroups];
    float boardX, boardY; // imposed board format, 0 when none
    float woodX, woodY;   // imposed die-board format, 0 when none
};

// Walks the current base (construction lines left out) and fills record: lengths of the outline
// entities, multiplicities with poses, the area of the group's last area label (CBddSurface), the
// sizes of the board and die-board formats; other entities add nothing. 1 when filled; 0, with
// the record untouched, for a null record, an empty base, a drawing without outline entity, pose
// or format, a drawing without outline entity or pose to give extents, or a group holding poses
// but no outline entity. Groups outside 0..31 (the group byte read as signed) are counted in no
// row; creases on layers outside 1..16 in no layer column.
int32_t ComputeLineStatistics(LineStatistics* record);

// Extents of the group's segments, arcs, elliptic arcs, Bezier chains and poses (construction
// lines left out); box is written only when one was found. 1 when written, else 0.
int32_t GetGroupExtents(CEG* engine, int32_t group, float box[4]);
// The same without poses.
int32_t GetGroupModelExtents(CEG* engine, int32_t group, float box[4]);

// Length of an arc: sweep * pi / 180 * radius, pi as 4 atan 1, sweep taken unsigned.
float ArcLength(float radius, float sweep);
// The integer part of n as a count of chords: at least one, at most a million (a sweep as a file
// gave it may be anything).
int32_t WholeChordCount(float n);
// Chords an elliptic arc is measured and flattened with: 80 per turn, at least one.
int32_t EllipticArcChordCount(float sweep);
// The length of an outline entity: a segment (twice its half length), an arc (sweep unsigned),
// an elliptic arc (the sum of its chords), a Bezier chain or a NURBS curve; 0 for any other kind
// and for null.
float OutlineLength(CBdd* entity);

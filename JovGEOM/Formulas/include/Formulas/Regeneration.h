#pragma once

#include <cstdint>

#include <Output/LineType.h>

class CBdd;
class CBddArc;

// The coordinate moved with the nearest dimension end of its axis in the regeneration under way
// (Parametrage::Regenerate): the nearest old start (the first on equal distance), replaced by an
// old end only when that is strictly nearer; the coordinate moves as that end moved. Unchanged
// when the axis has no dimension.
float RemapX(float x);
float RemapY(float y);

// The arc rebuilt as the fillet of the radius between the two segments, each segment ending at
// its tangent point (Input's fillet kernel between two lines); the arc keeps its layer, group and
// line type. 0 when the segments' lines do not meet or the kernel refuses; 1, nothing changed,
// when their directions from the corner are parallel; 1 when rebuilt.
int32_t RebuildFillet(CBddArc* arc, CBdd* segment1, CBdd* segment2, float radius);

// The first two segments (type 1, not erased) of the arc's line type, in database order, tangent
// at the arc's ends (sx, sy) and (ex, ey): a segment's |cos| of direction within 0.1 of the
// |cos| of the arc's tangent at that end (from its start angle and sweep), and one of its ends
// within 0.1 of the end point in x and in y. The number found, 0 to 2.
int32_t FindArcTangentSegments(const CBddArc& arc, float sx, float sy, float ex, float ey, CBdd* found[2]);

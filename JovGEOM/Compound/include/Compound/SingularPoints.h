#pragma once

#include <cstdint>

class CBdd;
class CEG;
class CWnd;
class CSuperBase;

// The exact points of an entity that point input snaps to: its ends, its middle, the reference
// points of a database. All points are world coordinates. Ties: of an entity's two ends the
// second wins on equal distances; of corners, side middles, nodes and entities the first in
// order wins (a candidate replaces the best one only when strictly nearer).

// The two ends of an outline entity: 1 for a segment, arc, ellipse, Bezier chain with pieces or
// NURBS curve with points. A construction line, an empty chain or curve has no ends: 0 with the
// outputs untouched. Other types: 0 with the outputs filled as the ends of the segment built
// from the reference point, angle and radius. 0 for a null entity.
int32_t GestBddGetEntityEnds(CBdd* entity, float* x1, float* y1, float* x2, float* y2);

// The two ends of a segment (not a construction line), arc, Bezier chain or NURBS curve in
// (x1, y1), (x2, y2), which = 1 when the first is strictly nearer to (px, py), else 2; 1. Other
// types: 1 with nothing written. 0 when the window, the engine or the entity is null, or when the
// entity has no ends.
int32_t GestBddNearestEnd(CWnd* window, CEG* engine, float px, float py, float* x1, float* y1, float* x2, float* y2,
                          int32_t* which, CBdd* entity);

// The end point of the entity nearest to (px, py): 1 with (x, y) for types 1, 2, 5, 7, 8, 15,
// 18, 67, 69, 1000 and 1001; 0 for other types, construction lines and entities without ends.
int32_t GestBddNearestExtremity(CBdd* entity, float px, float py, float* x, float* y);

// The middle nearest to (px, py): 1 with (x, y) for types 1, 2, 5, 7 (inner nodes only), 8, 67
// and 1001; 0 otherwise.
int32_t GestBddNearestMiddle(CBdd* entity, float px, float py, float* x, float* y);

// The nearest end among the segments (no construction lines), arcs, Bezier chains, ellipses
// and, searched in their own database, sub-drawings of base: 1, or 0 when none offered one.
int32_t GestBddBaseNearestEnd(CSuperBase* base, float px, float py, float* x, float* y);

// The nearest reference point of the entities of base (sub-drawings searched in their own
// database): 1, or 0 for an empty base.
int32_t GestBddBaseNearestPoint(CSuperBase* base, float px, float py, float* x, float* y);

// The rectangle (x, y) to (x2, y2) of a board or wood format (its sizes times its radius from
// its reference point) or of a picture (whose reference point is its top-left corner); false
// for other types.
bool EntityRectangle(CBdd* entity, float& x, float& y, float& x2, float& y2);

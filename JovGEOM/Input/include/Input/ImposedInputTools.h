#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// The input tools that work from the command bar's imposed values: the engine's imposed
// Dimension (the Dim field) is the length of a segment or the radius of an arc, its imposed
// Direction (the Dir field) the direction of a segment that no second point orients. The values
// are read at every point, so a designer may type new ones between two clicks; they serve the
// whole command. Without an imposed Dimension each tool takes the length or the radius from a
// further point. Layer and group 0 stand for the engine's current ones; the line type is the
// engine's current one. Each tool runs until a first point is stopped (Escape) and answers 1 when
// it created at least one entity; a view that takes no input, a null engine or database answer 0.

// A segment from each click, of the imposed length along the imposed direction; without a length,
// to a second point.
int32_t SaisieSegment(CWnd* view, CEG* engine, CSuperBase* database, int32_t ignored, int32_t layer, int32_t group);
// Chained segments from a first click: each further click gives the direction of the next
// segment from the end of the last, the imposed length its length (the click itself without
// one). Escape ends the chain; a new click starts the next one.
int32_t SaisieSegmentBis(CWnd* view, CEG* engine, CSuperBase* database, int32_t ignored, int32_t layer, int32_t group);
// A segment centred on each click, of the imposed length along the imposed direction; without a
// length, from a second point to its mirror image about the click.
int32_t SaisieSegmentTer(CWnd* view, CEG* engine, CSuperBase* database, int32_t ignored, int32_t layer, int32_t group);
// An arc by its centre, then a point giving the start direction and one giving the end direction,
// counter-clockwise; its radius is the imposed one (without one, the distance of the start point).
int32_t SaisieArc(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group);
// An arc of the imposed radius from a first point to a second, counter-clockwise, the short way:
// it bulges to the right of the way from the first point to the second (the points' order
// chooses the side). Without a radius, the half circle. A radius shorter than half the distance
// of the points makes no arc (message 41539) and the second point is asked again.
int32_t SaisieArcBis(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group);
// The engine's last input point, and the base of relative keyboard entry, from one click, a
// snap or coordinates typed in the input's coordinate entry (a digit key opens it); 1 when a
// point was given. It changes nothing in the drawing.
int32_t SaisiePointReference(CWnd* view, CEG* engine, CSuperBase* database, int32_t ignored1, int32_t ignored2,
                             int32_t ignored3);

// The arc of the given radius from S to E counter-clockwise the short way: its centre, which lies
// to the left of the way from S to E. False when the radius is shorter than half |SE| or the
// points coincide.
bool ArcCentreThroughTwoPoints(float sx, float sy, float ex, float ey, float radius, float& cx, float& cy);

#pragma once

#include <cstdint>

class CEG;
class CListe;
class CSuperBase;
class CWnd;

// Stretches by two factors about the origin of the drawing: a point (x, y) becomes (a x, b y).

// Every entity of list by its kind: segments and distance dimensions by their ends, ellipses by
// their axis ratio, Bezier chains, NURBS curves, hatches and pictures by their own points; an arc
// is replaced by a new elliptic arc, handed over (owned by the caller) in out, while the arc is
// erased and hidden. Other kinds move their reference point and keep their angle folded into
// (-90, 90]. Construction lines and entities under the erase lock that the change would erase
// stay as they are. Nonzero when an entity was transformed; 0 for a null list or a zero factor
// (nothing changes).
int32_t ScaleEntitiesXY(CListe* list, float a, float b, CListe* out);

// Every ellipse of list becomes a chain of segments, chords chords for a whole turn and at least
// one per arc, handed over (owned by the caller) in out, while the ellipse is erased and hidden.
// Ellipses under the erase lock stay. Nonzero when one was converted; 0 when a list is null or
// chords is below 1.
int32_t EllipsesToSegments(CListe* list, int32_t chords, CListe* out);

// The view command: in passes of crossing windows until one is cancelled, asks the two factors
// and whether the arcs' new elliptic arcs become segments, stretches the window's entities,
// then zooms to the drawing. Does nothing (0) while the current selection holds entities.
// Nonzero when the drawing changed.
int32_t GAffinite(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);

#pragma once

#include <cstdint>

class CBdd;
class CEG;
class CPerfo;
class CSuperBase;
class CWnd;

// Gives every entity of list the line type, layer and group that are not -1. A line type makes
// an infinite line that is no construction line 2000 long, sets the finite flag (0 only for
// CONSTRUCTION) and, for PERFO-CREASE or PERFO with a pattern, gives segments, arcs and ellipses
// that pattern. The contents of sub-drawings, nested ones included, take the line type (AXIS
// lines of a catalogue item keep theirs) and a layer or group above 0. Nesting deeper than a
// sub-drawing's record may hold is left as it is (traced). 1 when anything was set; 0 for a null
// list.
int32_t ChangeEntitiesAttributes(CSuperBase* list, int32_t lineType, int32_t layer, int32_t group,
                                 const CPerfo* pattern);

// The same on one entity, except that the contents of a sub-drawing take every layer and group
// that is not -1, 0 included (the entity's own attributes as the property sheet gives them).
int32_t ChangeEntityAttributes(CBdd& entity, int32_t lineType, int32_t layer, int32_t group, const CPerfo* pattern);

// The attribute dialog, then the change on the current selection (the dialog shown once, the
// selection emptied afterwards); without a selection the dialog is shown until cancelled, and
// after each confirmed change request the user picks entities one at a time (prompt 41455) until
// a pick is cancelled. Nonzero when an entity changed.
int32_t GChangerAttributs(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);
// The same on the contents of crossing windows (prompt 41516), each shown highlighted and
// changed only when the user confirms question 41520.
int32_t GAttributFenetre(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);

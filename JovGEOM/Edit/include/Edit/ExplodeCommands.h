#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// The explode commands of the view: each lets the user pick one entity of its kind at a time
// (GestBddPickEntity on the current base) until a pick gives none, replaces it by simpler
// entities added at the end of pSB, and answers 1 when at least one entity was exploded in the
// run (the view then marks the document modified and saves an undo state), else 0. An exploded
// entity stays in the database erased and hidden. An erase-locked entity is never exploded: it is
// drawn back and the picks go on. A missing window, engine or database writes one trace line
// ("Dans <command> pCWnd est nul", "... pEG est nul ", "... pSB est nul ") and answers 0.
//
// When a worker fails (nothing to give at this zoom, a refused count, a failed allocation) the
// picked entity is drawn back and kept, and the command ends with what it exploded before.

// Sub-drawings (prompt 45538): copies of their contents in key order (title-block texts and
// useful surfaces left out) at the end of pSB, each drawn; the mutual associations of the
// contents move to the copies (one-way links keep their targets); a questionnaire's copy has
// the opposite erased and hidden flags. When an entity of the contents cannot be copied the
// sub-drawing is kept whole (a trace line names the type) and nothing is added for it.
int32_t GEclaterSsDessin(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);
// Ellipses and elliptic arcs (prompt 41455) into chords: the chord count per whole turn is asked
// for each pick (prompt 32846) proposing the last one, which starts at defaultCount; a count
// below 1 is asked again, and a cancelled prompt keeps the last count.
int32_t GEclaterEllipse(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, int32_t defaultCount);
// Arcs and circles (prompt 41455) into that many chords, asked as for ellipses; a cancelled
// prompt ends the command without exploding the arc.
int32_t GEclaterCercle(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, int32_t defaultCount);
// Hatches (prompt 41455) into their lines at the engine's zoom; at most three candidates are
// proposed while the command runs, the current selection's setting being put back afterwards.
int32_t GEclaterHachure(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);

// Without interaction: every sub-drawing of pSB (or of the current base when null) that is
// neither erased nor erase-locked, among the entities it holds at the start, is replaced by
// copies of all its contents (no association handed over, nothing drawn) added at the end, and
// erased and hidden; sub-drawings among the copies stay for a further call. A sub-drawing with
// contents that cannot all be copied is kept whole. When one was exploded the current base is
// renumbered. 1 when one was exploded, else 0.
int32_t ExplodeAllSubDrawings(CSuperBase* pSB);
// ExplodeAllSubDrawings again until no sub-drawing is left, at any depth a load can nest (an
// imported DXF's blocks inside blocks become entities whatever their nesting). 1 when one was
// exploded, else 0.
int32_t ExplodeNestedSubDrawings(CSuperBase* pSB);

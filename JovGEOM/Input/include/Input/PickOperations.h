#pragma once

#include <cstdint>
#include <functional>

class CEG;
class CSelect;
class CSuperBase;
class CWnd;

// The validation of a selection pass: with automatic validation every candidate stays, in list
// order (1); otherwise a single pick keeps the candidate the user accepts (0 when none was).
// Other modes are not validated (1).
int32_t ValidatePick(CSelect& criterion);

// Selection pass of criterion on base in mode: every entity tests itself, in list order.
void SelectionPass(CSuperBase& base, CEG* engine, int32_t mode, CSelect& criterion);
// The point pass of criterion (a point pick) at the device point (x, y) of window on base,
// without validation.
void PointPassAt(CSelect& criterion, CWnd* window, CEG* engine, CSuperBase& base, int32_t x, int32_t y);

// A single pick at the device point (x, y) of window on base with the current selection's
// apertures, list option and coordinate space, validated as a pick is.
void PickAtDevicePoint(CSelect& criterion, CWnd* window, CEG* engine, CSuperBase& base, int32_t x, int32_t y);

// The user enters the caller's criterion (prompt in the status bar), the current base is
// searched in its mode and validated, and what was found is drawn marked: 1 when at least one
// entity was found. A refused or cancelled acquisition sets the criterion's count to -1 (0).
// The current selection is not touched.
int32_t SelectEntite(CWnd* pCWnd, CEG* pEG, CSelect* pCS, int32_t prompt);

class CBdd;

// Every entity of base in key order (erased and hidden ones included, the visitor decides); the
// base's current key is kept.
void VisitEntities(CSuperBase& base, const std::function<void(CBdd&)>& visit);

// A single pick on the contents of a sub-drawing, with a copy of first's criterion (its count
// reset) drawn over the sub-drawing's own database and validated: the first entity found there
// that accept takes, or null (also for anything but a sub-drawing).
CBdd* PickInsideSubDrawing(CBdd* subDrawing, const CSelect& first, CEG* engine, bool (*accept)(const CBdd*));

// The user picks into the current selection with its settings: every entity found is toggled in
// it (added and marked, or withdrawn and unmarked) and redrawn at once with the look it now has;
// a window is remembered as the last window. In a single pick x and y (when both given) receive
// the world point. 1 after a completed acquisition, also when nothing was found; 0 when the
// window, the engine or the base is missing or the user cancelled.
int32_t SelectEntite(CWnd* pCWnd, CEG* pEG, float* x, float* y, int32_t prompt);

// The user enters pCS (emptied, in mode) and the current base is searched and validated; a
// mode-19 window searches as 11. 1 when at least one entity was found; 0 on a missing argument
// or base or a cancelled entry.
int32_t SelectListeEntites(CWnd* pCWnd, CEG* pEG, int32_t mode, CSelect* pCS, int32_t prompt);
// The same, answering 1 whenever the entry was completed (an empty result included).
int32_t SelectListeEntites2(CWnd* pCWnd, CEG* pEG, int32_t mode, CSelect* pCS, int32_t prompt);
// The entities touching the world rectangle afBox (two opposite corners x1, y1, x2, y2), without
// user input and without validation: 1 when at least one was found.
int32_t SelectListeEntites(float afBox[4], CEG* pEG, CSelect* pCS);

// The user enters a criterion in pCS's mode, pixel aperture and list option (profiles taking
// part for type 90); the entities found of that type code are added to pCS in list order, each
// keyed by its position. 1 after a completed search (none of the type included), else 0.
int32_t GestBddSelectListOfType(CWnd* pCWnd, CEG* pEG, int32_t type, CSelect* pCS, int32_t prompt);

// Every shown entity of the current base into the current selection; with an attached base a
// selection that holds entities is emptied instead, so that the command toggles between all and
// nothing. Nothing is redrawn. 1, or 0 when the attached base is missing.
int32_t SelectAll();

// The first entity of the type code under the world point (x, y) of base, or of the current base
// when base is null, picked with the current selection's pixel aperture: 1 with it in *out, else
// 0. Nothing is drawn.
int32_t GestBddFindEntityAt(CWnd* pCWnd, CEG* pEG, int32_t type, float x, float y, CBdd** out, CSuperBase* base);

// The user picks one entity of the type code (the cursor resource *cursor, -1 or null for the
// default; profiles answer only for type 90): 1 with it in *out, drawn marked with the entities
// it is associated with redrawn normally, and the clicked point in x and y (when both given).
// Other types found are redrawn normally. 0 when none of the type was found; on a cancelled pick
// x and y receive (9, -9), by which callers tell a cancel. cancelled (when given) receives 1 for a
// cancelled pick and 0 otherwise: a click that finds nothing at (9, -9) must not read as a cancel.
int32_t GestBddPickEntity(CWnd* pCWnd, CEG* pEG, int32_t type, int32_t prompt, CBdd** out, float* x, float* y,
                          int32_t* cursor, int32_t* cancelled = nullptr);
// The same for a text or a title-block text, without the association redraw and leaving x and y
// alone on a cancel.
int32_t GestBddPickText(CWnd* pCWnd, CEG* pEG, int32_t prompt, CBdd** out, float* x, float* y);
// The user picks a curve: a segment, arc, ellipse, Bezier chain, NURBS curve or pose of the
// drawing (owned by the database), or a segment, arc or ellipse inside a sub-drawing, handed
// back as a copy that the caller owns. 1 when one was found.
int32_t GestBddPickCurve(CWnd* pCWnd, CEG* pEG, int32_t prompt, CBdd** out);
// Only the curves inside sub-drawings, always as a copy the caller owns (*out null when none of
// the sub-drawings picked holds one). Nothing is redrawn. 1 when a copy was made.
int32_t GestBddPickSubDrawingCurve(CWnd* pCWnd, CEG* pEG, int32_t prompt, CBdd** out);

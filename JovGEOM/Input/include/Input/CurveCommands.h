#pragma once

#include <cstdint>

class CBdd;
class CEG;
class CListe;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The view commands that turn curves into simpler entities: a Bezier chain into one chain per
// cubic, a Bezier chain into straight segments along its flattened polyline, Bezier chains
// and NURBS curves into arcs and segments (Input/CurveToArcs.h). Each works on the accepted curves
// of the current selection in one pass when it holds any, else on curves picked one after the
// other until a pick is cancelled. A curve that is replaced stays in the database unselected,
// hidden and erased; what replaces it takes its hidden flag, associations, layer, line type and group. An
// erase-locked curve is left as it is. A null window, engine or database writes the command's
// trace line and answers 0.

// View command ids, which also label the undo states.
constexpr int32_t SplitBezierCommandId = 33402;
constexpr int32_t BezierToSegmentsCommandId = 33403;
constexpr int32_t CurvesToArcsCommandId = 33523;

// The first Bezier chain or NURBS curve under a pick made with the current selection's settings
// (prompt shown meanwhile): 1 with it, and the picked world point in x and y when both are given;
// the other entities the pick highlighted are drawn normally again. 0 when the pick is cancelled
// or finds no curve.
int32_t PickCurve(CWnd* window, CEG* engine, int32_t prompt, CBdd** curve, float* x = nullptr, float* y = nullptr);

// Splits each chain of at least two cubics. 1 when at least one was split.
int32_t SaisieDissocierCourbeBezier(CWnd* window, CEG* engine, CSuperBase* database, int32_t = 0, int32_t = 0,
                                    int32_t = 0);
// One Bezier entity per cubic of the chain, added to the database and referenced in the new list
// the caller owns (entities stay in the database). Null, with nothing changed, without a
// database or entity (traced), for another kind of entity (traced), a chain of fewer than two
// cubics, an erase-locked chain, or when memory runs out.
CListe* DissocierCourbeBezier(CSuperBase* database, CBdd* entity);

// Turns each chain into segments. 1 when at least one was converted.
int32_t SaisieDissocierCourbeBezierEnSegments(CWnd* window, CEG* engine, CSuperBase* database, int32_t = 0, int32_t = 0,
                                              int32_t = 0);
// One segment per chord of the chain's polyline (a chord of no length gives a segment of no
// length), as DissocierCourbeBezier; a chain of one cubic is converted too.
CListe* DissocierCourbeBezierEnSegments(CSuperBase* database, CBdd* entity);

// Replaces the chains and NURBS curves by arcs and segments (GestBddCurvesToArcs), a pass at a
// time. 1 when a curve was converted in any pass.
int32_t SaisieBezier2Circles(CWnd* window, CEG* engine, CSuperBase* database, int32_t = 0, int32_t = 0, int32_t = 0);

// What the view's handler does for the three ids: sets the command's mode-flag entry (174, 175,
// 191) for the run and, when it answered nonzero, saves one undo state labelled with the id. The
// command's result; 0 for another id.
int32_t RunViewCurveCommand(int32_t commandId, CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo);

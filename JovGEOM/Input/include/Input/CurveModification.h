#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The view commands that reshape curves in place, each repeating pick and edit until the input
// is cancelled or a click finds no curve; every edit is applied and redrawn at once. A null
// window, engine or database is traced and answers 0, as does a view without a drawing surface.

constexpr int32_t ModifBezierCommandId = 33409;
constexpr int32_t ModifBezierInsertNodeCommandId = 33410;
constexpr int32_t ModifBezierDeleteNodeCommandId = 33411;

// Drags a node, control point, handle or curve point of a Bezier chain, or (while the controls
// are shown) a control point of a NURBS curve, with the edit previewed. 1 when a curve changed.
int32_t ModifBezier(CWnd* window, CEG* engine, CSuperBase* database);
// Adds a node where a click meets a chain's curve (away from its nodes and shown handles). 1
// when a node was added.
int32_t ModifBezierInsertNode(CWnd* window, CEG* engine, CSuperBase* database);
// Removes the node clicked; a chain left without segments is erased (its listeners not told) and
// hidden. 1 when a node was removed.
int32_t ModifBezierDeleteNode(CWnd* window, CEG* engine, CSuperBase* database);

// What the view's handler does for the three ids: the command's mode-flag entry (178, 176, 177)
// for the run and one undo state labelled with the id when it answered nonzero. 0 for another
// id.
int32_t RunViewCurveModificationCommand(int32_t commandId, CWnd* window, CEG* engine, CSuperBase* database,
                                        CUndoRedo* undo);

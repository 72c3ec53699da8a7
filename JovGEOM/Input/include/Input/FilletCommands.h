#pragma once

#include <cstdint>
#include <vector>

class CBdd;
class CDC;
class CEG;
class CProgressDlg;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The view commands over the fillet, chamfer, notch and connection kernels (Input/FilletKernels.h).
// Each runs cycle after cycle until a pick or a question is cancelled: two entities picked, the
// value taken (a nonzero value typed in the command bar wins over the question), the kernel run
// on the two with the new arc or segment, the new entity stored when it has a size, and the
// associations the two picked entities share passed on to it. A refused kernel leaves the drawing
// as it was and the command goes on. Each answers 1 when at least one construction of the run was
// made, else 0; a null window, engine or drawing writes "Dans <command> pCWnd est nul", " pEG est
// nul " or " pSB nul" and answers 0.

// View command ids, which also number the undo labels.
constexpr int32_t FilletCommandId = 32835;
constexpr int32_t NotchCommandId = 33493;
constexpr int32_t ConnectionCommandId = 33520;
constexpr int32_t ChamferCommandId = 32960;

// Fillets between segments and arcs (segment-segment, segment-arc either way, arc-arc). The fillet
// takes the first picked entity's layer, group and line type; a radius of 0 between two segments
// makes a sharp corner and stores no arc; a negative radius is refused. An undo state after each
// fillet. A pair of other kinds ends the command.
int32_t ConstrArrondis(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo);
// Notches in the corner of two segments, with the engine's current attributes; an undo state after
// each.
int32_t ConstrEchancrure(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo);
// Chamfers between two segments: the length is the imposed dimension and the angle the imposed
// direction, each asked when 0. Layer, group and line type of 0 stand for the engine's current
// ones. Saves no undo state (the view does, once).
int32_t ConstrChanfrein(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t lineType, int32_t group);
// With an empty current selection: pairs of picked segments and arcs joined one cycle at a time
// (an undo state after each; the same entity picked twice ends the command). With a selection: a
// tolerance is asked (default 0.1) and every pair of selected entities whose ends come within it
// is joined (ConnectNearEnds); the selection is then emptied, the view repainted and one undo
// state saved.
int32_t ConstrConnexion(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo);

// Every pair (i < j, in list order) of segments and arcs among entities, neither erased when it is
// reached, whose ends come within tolerance of each other is handed to CalcConnexion, both erased
// from the screen first and the live ones drawn again afterwards. Where a pair was joined, each end
// of its first entity that lay within the tolerance of an end of the second but more than 0.01
// from it gets a square mark where it lay (white, or black with the profile's "Fond Ecran" set).
// dc (may be null: nothing is drawn) is the view's context. 1 when a pair was joined. With a
// progress dialog its bar follows the entities, and a Cancel stops the joining and answers 0 with
// the pairs joined so far left joined (a caller that must keep the drawing runs it on copies).
int32_t ConnectNearEnds(CDC* dc, CEG* engine, const std::vector<CBdd*>& entities, float tolerance,
                        CProgressDlg* progress = nullptr);

// What the view's handler does for the four commands: runs the one of the id (the chamfer with
// the engine's current attributes) and, for the chamfer only, saves one undo state labelled with
// the id when it answered nonzero. The command's result; 0 for another id.
int32_t RunViewFilletCommand(int32_t commandId, CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo);

#pragma once

#include <Database/CListe.h>

#include <cstdint>

class CDC;
class CEG;
class CSuperBase;
class CWnd;

// The interactive placement of entities: the user gives a target (and a reference point when
// the caller has none) while the entities follow the cursor in xor; the rotation keys turn them
// and, where allowed, Ctrl switches between moving and copying. Every entity is placed through
// MoveRotateEntity. The view must be the input view; results are 1 when placed, 0 when refused
// or cancelled (nothing changes then).

// Moves the entities of list (or places copies in copy mode). callerRefX/Y (both or neither):
// the reference point, which a completed move replaces by the target. angleOut: the turn used.
int32_t DeplaceListEntite(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CSuperBase* pList, int32_t allowCopyToggle,
                          int32_t eraseFirst, float* callerRefX = nullptr, float* callerRefY = nullptr,
                          float* angleOut = nullptr);
// Always places copies, appended to pSB; the caller's reference point is only read.
int32_t DeplaceCopieListEntite(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CSuperBase* pList, float* callerRefX = nullptr,
                               float* callerRefY = nullptr, float* angleOut = nullptr);
// Moves with an axis lock (*axisLock 1 keeps the reference x, 2 the reference y) and a half turn
// when *flipFlag is 1; the entities of the extra lists are drawn in place during the drag.
int32_t DeplaceListEntite2(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CSuperBase* pList, int32_t* extraCount,
                           CSuperBase** extraLists, int32_t eraseFirst, int32_t* axisLock, float* callerRefX,
                           float* callerRefY, int32_t* flipFlag);

// The drag feedback the list operations install into the input loop.
void MoveStatusCallback(float x, float y);
void MoveRubberBandCallback(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void MoveRotateKeyCallback(int32_t on, float step, float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void MoveCopyToggleCallback();
void MoveAxisRubberBandCallback(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void DrawFlipPreview(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// Draws a moved clone of every entity of the move list at (x, y) in draw mode 6, turned by the
// current angle plus step, which then becomes the current angle.
void DrawMovePreview(float step, float x, float y, CEG* engine, CDC* dc);

// The view commands: the entities of the current selection (cleared at the end) are moved, or
// copied, in a chain of targets until a target is cancelled, each move continuing from where
// the entities now lie; without a selection the user picks entities one at a time, each
// following the cursor from its pick point. 1 when at least one placement was made.
int32_t DeplaceEntite(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);
int32_t DeplaceCopieEntite(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);

// The run-long working lists of the move and copy commands, empty at start-up (the moves above
// keep theirs in MoveContext).
struct EditCommandLists
{
    CListe moveList;
    CListe copyList;
};
EditCommandLists& GetEditCommandLists();

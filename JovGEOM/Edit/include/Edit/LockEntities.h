#pragma once

#include <Edit/EditDialogs.h>

#include <cstdint>

class CBdd;
class CEG;
class CWnd;

// The lock boxes of entities: a bit set on all of them is 1, on none 0, on some only 2.
LockBoxes MergeLockStates(CBdd* const* entities, int32_t count);
// The boxes written back to one entity: bits in state 0 cleared, in state 1 set, in state 2 kept;
// with the clear-all box ticked every bit is cleared.
void ApplyLockStates(const LockBoxes& boxes, CBdd& entity);

// Sets and clears the lock bits of the current selection through the lock dialog; with an
// empty selection the user first frames entities in a crossing window (prompt 41516; the
// selection's method stays a crossing window afterwards), and that selection is emptied at the
// end. 1 when the dialog was confirmed and at least one entity was processed, else 0.
int32_t GVerrouillerEntites(CWnd* pCWnd, CEG* pEG);

#pragma once

#include <cstdint>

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

// The user enters the caller's criterion (prompt in the status bar), the current base is
// searched in its mode and validated, and what was found is drawn marked: 1 when at least one
// entity was found. A refused or cancelled acquisition sets the criterion's count to -1 (0).
// The current selection is not touched.
int32_t SelectEntite(CWnd* pCWnd, CEG* pEG, CSelect* pCS, int32_t prompt);

#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// Repeats the current selection on a grid: nx steps of a first vector and ny steps of a second
// one (counts below 1 count as 0, and their vector is not asked), one copy of every repeated
// entity at each grid position but the origin, appended to pSB. Profiles and the dimensions
// that measure between entities (types 20 to 23, 25, 26) are not repeated. The selection is then
// emptied. 1 when at least one copy was added; 0 for an empty selection, a cancelled prompt or a
// grid without positions.
int32_t GRepeterXY(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);

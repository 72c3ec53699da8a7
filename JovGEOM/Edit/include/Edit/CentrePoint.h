#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// The centre of a group of entities, marked with a point entity at the unweighted mean of their
// reference points (a segment's middle, a circle's centre, a text's insertion point...), on
// layer 1, line type CUT and group 0 whatever the current attributes. The entities are those of
// the current selection when it holds any (the selection is then emptied), else those of each
// window the user frames, one point a window, until a window is cancelled or finds nothing.
// 1 when a point was created; 0 for a missing view, engine or database.
int32_t GBarycentre(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);

// The mean of the reference points of list's entities: 1 with it in x and y; 0, x and y
// unchanged, for a missing argument or an empty list.
int32_t ComputeBarycentre(CSuperBase* list, float* x, float* y);

#pragma once

#include <cstdint>
#include <string>

class CEG;
class CSuperBase;
class CWnd;

// Changes the radius, diameter, distance and angular dimensions of list (types 20 to 23, 25,
// 26; cylinder dimensions and arrows are left alone) as CurrentDimensionChange says: the text
// mode; text (when given) set with the text flag, or the text cleared when the flag is off; the
// two values (when both given) set with the values flag, or the third option cleared when it is
// off; the first option inverted; an angular dimension turned to measure the other side; the
// decimals, scale and direction whose flags are on. 1; 0 for a null list.
int32_t ChangeDimensionsAttributes(CSuperBase* list, const std::string* text, const float* first, const float* second);

// The dimension-change dialog, then the text (prompt 41526) and the two values (41527, 41528)
// it asks for, applied to the current selection (the dialog shown once, the selection emptied
// afterwards) or, without a selection, after each confirmed dialog to dimensions picked one at
// a time (prompt 41455) until a pick is cancelled. Nonzero when a dimension changed.
int32_t ChangerAttributsCote(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);

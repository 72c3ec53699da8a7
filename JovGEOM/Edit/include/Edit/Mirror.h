#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// The selected entities (asked for with prompt 41516 when none is selected) reflected about an
// axis, in place or as copies appended to the database: inPlace 0 asks which (question 45537,
// Yes for in place). Profiles and poses are left alone. 1 when the reflection was carried out;
// 0 for a missing view or engine (traced) or a cancelled selection, axis or point. The
// selection is emptied and its method put back as it was.

// The axis is a segment the user picks (prompt 41500): the line through its reference point in
// its direction.
int32_t GSymetrieAxe(CWnd* pCWnd, CEG* pEG, CSuperBase* base, int32_t inPlace);
// The axis is the horizontal line through a point the user enters (prompt 41452); inPlace
// nonzero mirrors the whole drawing in place about its middle. Pictures flip their height only;
// a distance dimension not measuring across the axis keeps its offset's side; a copy of a
// segment or dimension across the axis with an end on it extends the original instead.
int32_t GSymetrieAxeHoriz(CWnd* pCWnd, CEG* pEG, CSuperBase* base, int32_t inPlace);
// The same about a vertical line; pictures flip their width only.
int32_t GSymetrieAxeVert(CWnd* pCWnd, CEG* pEG, CSuperBase* base, int32_t inPlace);

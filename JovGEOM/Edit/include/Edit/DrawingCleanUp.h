#pragma once

#include <cstdint>
#include <vector>

class CBdd;
class CDC;
class CEG;
class CProgressDlg;
class CSuperBase;
class CWnd;

// Whole-drawing clean-up and merging. Both delete by erasing (the erase history learns it) and
// hiding, never by unlinking, so that undo and the writer see the result; an entity under the
// erase lock is never deleted, shortened or trimmed.

// Deletes the groups and layers no live entity uses, and the segments, arcs and ellipses that are
// degenerate (radius or half length under the profile's "Preferences"/"PRECPTINT", default 0.03),
// not numbers, beyond 100000 in x or y, segments other than construction lines longer than 200000,
// and arcs and ellipses shorter than the tolerance. Feedback is drawn only when both view and
// engine are given. 1 when something was deleted.
int32_t GestBddCleanUp(CWnd* view, CEG* engine, CSuperBase* base);

// Merges the duplicate and overlapping segments (same direction and line within tolerance; the
// tolerance in degrees for the direction), arcs (same centre and radius within tolerance) and
// identical Bezier chains of base (a drawing or a list), construction lines left out: a
// duplicate or an entity inside another is deleted (a cut line outlives its duplicate of another
// type; a cut line inside an axis line stays), and of two overlapping entities the one that
// reaches further along the direction (counter-clockwise for arcs) is shortened to its part beyond
// the other and marked. The work grows with n log n, not with the pairs. With dc and engine the
// changed entities are drawn again. 1 when anything was merged, shortened or deleted. With a
// progress dialog its bar follows the entities, and a Cancel stops the merge and answers 0 with
// what was merged so far left merged (a caller that must keep the drawing runs it on copies).
int32_t GestBddFusionDoubles(CSuperBase* base, CDC* dc, CEG* engine, float tolerance, CProgressDlg* progress = nullptr);

// The same merge of the entities given, in their order (nulls left out), for a caller that holds
// them in no list: a copy of the drawing's to be handed back, say. Without clearMarks the entities
// changed stay marked (a caller that throws the entities away saves the pass over them).
int32_t GestBddFusionDoublesOf(const std::vector<CBdd*>& entities, CDC* dc, CEG* engine, float tolerance,
                               CProgressDlg* progress, bool clearMarks);

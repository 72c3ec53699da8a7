#pragma once

#include <cstdint>

class CEG;
class CListe;
class CSelect;
class CSuperBase;
class CWnd;

// The two clipping workers of the window edits read the result of a crossing-window selection:
// each entry's value is its window code (1 inside, 2 a segment crossing the border once with its
// first end outside, 3 once with its first end inside, 4 twice; other kinds always 1). window is
// (x1, y1, x2, y2) in world units, corners in any order. Segment pieces are clones of their
// segment (same direction, attributes and associations) that the caller owns until it adds them
// to a drawing; a piece is made only when it is longer than 0.1.

// The parts inside the window as new copies, appended to output: an entity of code 1 or a
// construction line whole, a crossing segment its part inside the window; crossing dimensions and
// hatches give nothing. An entity something was made from is erased and hidden (not one under the
// erase lock); a preview restores them. 1 when a copy was made; 0 also for a null argument.
int32_t CopyInsideWindow(CSelect* selection, const float window[4], CListe* output);

// Keeps what lies outside the window: an entity of code 1 is erased and hidden; a crossing segment
// is erased and hidden and its parts outside the window appended to output, unless it has no
// outside part longer than 0.1 or its part inside is 0.1 long or shorter (then it stays whole).
// Construction lines, entities under the erase lock and crossing dimensions and hatches are left
// as they are. 1 when an entity was erased; 0 also for a null argument.
int32_t KeepOutsideWindow(CSelect* selection, const float window[4], CListe* output);

// The delete in window: window after window (prompt 41516) until one selects nothing, the parts
// inside are shown highlighted and, after Yes to question 41520, deleted, crossing segments cut at
// the border. Entities of a technical sheet stay unless the user agrees to remove its
// questionnaires. No ends the command, keeping what earlier windows did. Nonzero when the drawing
// changed.
int32_t SupprFenetre(CWnd* view, CEG* engine, CSuperBase* database);

#pragma once

#include <cstdint>

class CBdd;
class CEG;
class CSelect;
class CSuperBase;
class CUndoRedo;
class CWnd;

// Stretches entity by (dx, dy) as its window code says (1 inside, 2 a segment crossing once with
// its first end outside, 3 once with its first end inside, 4 twice): a sub-drawing moves whole
// with its contents whatever its code; code 1 moves the entity whole; codes 2 and 3 move the end
// of a segment or distance dimension that lies inside (the second for 2, the first for 3). An
// infinite construction line, a segment or dimension whose angle or length is locked at a moving
// end, and every other case are left unchanged. 1 when the entity changed; 0 also for null.
int32_t StretchEntity(CBdd* entity, int32_t code, float dx, float dy);

// StretchEntity on each entry of a crossing-window selection with its code: 1 when one changed; 0
// also for a null selection.
int32_t StretchSelection(CSelect* selection, float dx, float dy);

// The stretch command: window after window (prompt 41516) until one selects nothing, the inside
// parts shown highlighted, then the vector (prompts 41521 and 41522) that moves what lies inside
// and drags the ends of the segments crossing the border. An undo state (33065) is saved after
// every window, whether or not anything moved. Nonzero when the drawing changed.
int32_t GTranslaterDeformer(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo);

// The stretch a dimension's new value asks for, without interaction: along x (direction 0) or y
// (1), what lies beyond x - 0.15 (or y - 0.15) moves by change / 2, then what lies before
// x + change / 2 + 0.15 by -change / 2, segments crossing either line stretched. Nonzero when the
// drawing changed; 0 for a null argument, another direction, a value that is no finite number or
// an empty drawing.
int32_t GDeformerParCote(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, const float* x, const float* y,
                         const float* change, int32_t direction);

#pragma once

#include <cstdint>

class CEG;
class CWnd;

// The snapping selections of point input: the entity under a device point is picked with the
// current selection's pixel aperture and list option and validated as a single pick, and its
// exact point nearest to the cursor is the entered point (world units). Missing arguments and
// a missing attached base are traced and answer 0, the outputs unchanged.

// The end point (types 1, 2, 5, 7, 8, 15, 16, 18, 67, 69, 1000, 1001; a pose offers the ends of
// its placed model): 1 when one was found.
int32_t GestBddSelExtr(CWnd* pCWnd, CEG* pEG, int32_t dx, int32_t dy, float* x, float* y);
// The same at a world point, picked within 10 world units; only types 1, 2, 5, 7, 8, 16, 67 and
// 1001 answer.
int32_t GestBddSelExtr(CWnd* pCWnd, CEG* pEG, float wx, float wy, float* x, float* y);
// The middle (types 1, 2, 5, 7 with inner nodes, 8, 16 from its placed model, 67, 1001): 1 when
// one was found.
int32_t SelMilieu(CWnd* pCWnd, CEG* pEG, int32_t dx, int32_t dy, float* x, float* y);

// The crossing of two curves (segments, arcs, Bezier chains; a sub-drawing stands for its first
// such curve under the cursor, a wood format as second curve for its outline) picked in one
// click, or in two when the first found one curve only, nearer to the engine's last input
// point: 1 when they meet.
int32_t GestBddSelInter(CWnd* pCWnd, CEG* pEG, float* x, float* y);

// Fills the input loop's extremity, middle and intersection keys with the selections above, and
// its mouse-move hook with a singular point evaluator for each cursor position.
void InstallSnapSelections();

#pragma once

#include <cstdint>

class CEG;
class CWnd;

// The default prompt of a second point (the text shows the vector from the first point).
constexpr int32_t SecondPointPrompt = 41447;

// Two points through the input loop on view (an input view), a line drawn from the first to the
// cursor while the second is entered; the prompts (0 for FirstPointPrompt and SecondPointPrompt)
// show the cursor's coordinates, then the vector from the first point. When the second input
// asks to start again the first point is asked anew. 1 with both points; 0 when either was
// cancelled (the outputs then as given), for a view that takes no input or a null argument.
int32_t GestBddGetTwoPoints(CWnd* view, CEG* engine, float* x1, float* y1, float* x2, float* y2, int32_t firstPrompt,
                            int32_t secondPrompt);

// The vector between two points entered as GestBddGetTwoPoints does: 1 with (x2 - x1, y2 - y1).
int32_t GestBddGetVector(CWnd* view, CEG* engine, float* dx, float* dy, int32_t firstPrompt, int32_t secondPrompt);

// Draws every entity of the current selection normally and empties the selection: 1, or 0 for a
// null view or engine (traced).
int32_t BddTest(CWnd* view, CEG* engine);

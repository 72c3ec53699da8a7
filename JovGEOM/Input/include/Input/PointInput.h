#pragma once

#include <cstdint>

class CEG;
class CWnd;

// The default prompt of a point (the text shows the cursor's coordinates).
constexpr int32_t FirstPointPrompt = 41446;

// One point through the input loop on view (an input view), with the prompt (0 for
// FirstPointPrompt) filled with the cursor's coordinates in the status bar and the rubber-band
// mode of CSAISIE. 1 with the point in x and y (also the engine's last input point); 0 when
// cancelled, or for a view that takes no input or no engine.
int32_t GestBddGetPoint(CWnd* view, CEG* engine, float* x, float* y, int32_t promptId, int32_t mode);

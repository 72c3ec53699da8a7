#pragma once

#include <cstdint>

// The kernel's default text height (KernelState::defaultTextHeight, pixels) is the base of every
// size that keeps its screen size: markers, text size codes, the dimension metrics. Setting it
// re-derives the dimension metrics at once, so that the next drawing uses the new sizes.
void SetDefaultTextHeight(int32_t height);

#pragma once

#include <cstdint>

// Non-zero when the screen background is white; the highlight and erase colours of the entities
// follow it. The whole-drawing draw sets it from the profile each time it runs.
extern int32_t WhiteBackgroundFlag;

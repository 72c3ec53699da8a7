#pragma once

#include <cstdint>

// Record reads that consult more than their record's bytes count themselves here: a picture
// that loads its image file, a sub-drawing that turns to its source file (or asks whether to).
// A drawing read during which the count stayed the same came from its bytes alone, so that the
// same bytes read again give the same drawing. Main thread only, as the reads are.
namespace outsidereads
{
void Note();
// How many since the program started.
int64_t Count();
} // namespace outsidereads

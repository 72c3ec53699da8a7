#pragma once

#include <Output/CoteMetrics.h>

#include <cstdint>

// The dimension text-style marker: the size code the dimension texts are drawn with.
inline int32_t& CoteTextMarker() { return GetCoteMetrics().textSizeCode; }

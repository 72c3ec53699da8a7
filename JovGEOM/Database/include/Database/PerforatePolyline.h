#pragma once

#include <Output/LineType.h>

#include <cstdint>

class CListe;
class CPerfo;

struct PolylinePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// Cuts the polyline of count points into the dashes of pattern: a gap of its skip length, a dash
// of its cut length, again and again from the first point, measured along the edges. A dash that
// crosses a vertex is one segment per edge; the last dash stops at the last point. The segments
// (not hidden, no associations) are owned by the caller, who adds or frees them; the list only
// refers to them. Null without points, for a cut or skip + cut that is not positive (the walk
// would never end) or for a polyline whose length is not finite.
CListe* GestBddPerforePolyligne(const PolylinePoint* points, int32_t count, uint8_t layer, LineType lineType,
                                uint8_t group, const CPerfo& pattern);

#pragma once

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>

#include <cmath>

namespace profile_test
{
struct P
{
    float x;
    float y;
};

// A cut segment from a to b, layer 1, group 0.
inline CBddSeg* Segment(P a, P b)
{
    const float angle = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / static_cast<float>(M_PI);
    const float half = std::hypot(b.x - a.x, b.y - a.y) / 2.0f;
    return new CBddSeg((a.x + b.x) / 2, (a.y + b.y) / 2, angle, half, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
}
} // namespace profile_test

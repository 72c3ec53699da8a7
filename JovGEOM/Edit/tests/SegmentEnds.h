#pragma once

// Segments given and compared by their ends, for the window edit tests.

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Geometry/MathFunctions.h>

#include <array>
#include <cmath>

namespace
{
using Ends = std::array<float, 4>;

CBddSeg* Seg(const Ends& e, LineType type = LineTypes::Cut)
{
    auto* s = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 0, type, 0, 0, 0);
    s->SetFromEnds(e[0], e[1], e[2], e[3]);
    return s;
}

// A segment's ends, the lower-left one first, so that pieces compare whatever their direction.
Ends EndsOf(const CBdd& s)
{
    Ends e{};
    SegmentEndsFromMiddle(s.GetX(), s.GetY(), s.GetAngle(), s.GetRadius(), &e[0], &e[1], &e[2], &e[3]);
    if (e[2] < e[0] - 1e-3f || (std::fabs(e[2] - e[0]) <= 1e-3f && e[3] < e[1]))
        e = {e[2], e[3], e[0], e[1]};
    return e;
}

bool Near(const Ends& a, const Ends& b)
{
    for (int i = 0; i < 4; ++i)
        if (std::fabs(a[i] - b[i]) > 2e-3f)
            return false;
    return true;
}

} // namespace

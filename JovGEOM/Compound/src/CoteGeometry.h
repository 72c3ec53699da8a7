#pragma once

#include <Compound/CBddCote.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Output/OutputDeviceCode.h>

#include <algorithm>
#include <cmath>

// The geometry the dimension kinds share for their extents and test segments.
namespace CoteGeometry
{
inline void Hold(float box[4], float x, float y)
{
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
}

inline float Sign(float offset) { return offset < 0.0f ? -1.0f : 1.0f; }

// -1 when the dimension points to the left half, where its shoulder runs back.
inline float LeftwardSign(float angle)
{
    const float a = std::fabs(angle);
    return a > 90.0f && a < 270.0f ? -1.0f : 1.0f;
}

// The leader from radius to radius + offset along the direction, as a segment by its middle.
inline void Leader(const CoteValues& v, float& x1, float& y1, float& x2, float& y2)
{
    const float c = CosDegF(v.angle);
    const float s = SinDegF(v.angle);
    const float middle = v.radius + v.offset / 2.0f;
    SegmentEndsFromMiddle(v.x + middle * c, v.y + middle * s, v.angle, v.offset / 2.0f, &x1, &y1, &x2, &y2);
}

// The plotter text size off the screen, nothing on it.
inline float PlotMargin()
{
    return OutputDeviceCode != 0 ? static_cast<float>(GetProgramProfileReal("Traceur", "texte", "10")) : 0.0f;
}

// abs(x2 - x1), abs(y2 - y1) or the length, by the direction.
inline float LinearMeasure(float x, float y, float angle, float radius, uint8_t direction)
{
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(x, y, angle, radius, &x1, &y1, &x2, &y2);
    if (direction == 0)
        return std::fabs(x2 - x1);
    if (direction == 1)
        return std::fabs(y2 - y1);
    return 2.0f * radius;
}
} // namespace CoteGeometry

/*
 * Turns a segment's two end points into its stored form: the midpoint, half the length, and a
 * direction in degrees from 0 up to but not including 360.
 */
#include <Interchange/DES_Segment.h>

#include <algorithm>
#include <cmath>

namespace deslib
{
DES_Segment::DES_Segment(float x1, float y1, float x2, float y2, uint8_t penCode_)
    : DES_Segment(x1, y1, x2, y2, penCode_, 0, 0, 0)
{
}

DES_Segment::DES_Segment(float x1, float y1, float x2, float y2, uint8_t penCode_, uint8_t layer_, uint8_t group_,
                         uint8_t lock_)
    : x((x1 + x2) * 0.5f), y((y1 + y2) * 0.5f), penCode(penCode_), layer(layer_), group(group_), lock(lock_)
{
    const double dx = double(x2) - double(x1);
    const double dy = double(y2) - double(y1);
    const double length = std::hypot(dx, dy);
    halfLength = static_cast<float>(length) * 0.5f;
    if (length <= 0.0 || !std::isfinite(length))
        return; // a point has no direction: 0
    const double ux = dx / length;
    const double s = std::clamp(dy / length, -1.0, 1.0);
    const double a = std::asin(s) * 180.0 / M_PI;
    // asin covers only -90 to 90, so the sign of ux picks the half plane. From (0, 0) to (-3, -4),
    // s is -0.8, a about -53.13 and d about 233.13.
    double d = ux >= 0.0 ? (s >= 0.0 ? a : 360.0 + a) : 180.0 - a;
    if (d >= 360.0)
        d = 0.0;
    direction = static_cast<float>(d);
    if (direction >= 360.0f) // a value just below 360 can round up in single precision
        direction = 0.0f;
}
} // namespace deslib

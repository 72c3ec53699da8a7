#pragma once

#include <algorithm>
#include <cmath>

namespace JovBasics
{
namespace AngleMath
{
// pi as the angle functions have always computed it, so degree values keep their last bits.
inline double Pi()
{
    return 2.0 * std::asin(1.0);
}

inline double RadToDeg(double rad)
{
    return rad * 180.0 / Pi();
}

// Dot products of unit vectors drift just past +-1 for (anti)parallel vectors; acos of that
// would be NaN. NaN itself passes through (a zero vector stays visibly invalid).
inline double ClampedAcos(double cosine)
{
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}
} // namespace AngleMath
} // namespace JovBasics

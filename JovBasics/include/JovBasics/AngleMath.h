#pragma once

#include <algorithm>
#include <cmath>

namespace JovBasics
{
namespace AngleMath
{
// The one pi of the suite (the double nearest to it, which 2 asin(1) and acos(-1) also give).
constexpr double kPi = 3.14159265358979323846;

constexpr double Pi() { return kPi; }

constexpr double DegToRad(double deg) { return deg * kPi / 180.0; }

constexpr double RadToDeg(double rad) { return rad * 180.0 / kPi; }

// Dot products of unit vectors drift just past +-1 for (anti)parallel vectors; acos of that
// would be NaN. NaN itself passes through (a zero vector stays visibly invalid).
inline double ClampedAcos(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)); }
} // namespace AngleMath
} // namespace JovBasics

#pragma once

#include <JovBasics/JovKernel.h>

namespace JovBasics
{
// Axis-aligned boxes grown point by point. Start every accumulation from Initialize (minima
// at the largest double, maxima at its negative) and check IsValid before using the result.
class BboxHelpers
{
public:
    static void Initialize(Bbox_2& box);
    // Strictly positive extent on both axes.
    static bool IsValid(const Bbox_2& box);
    static void Extend(Bbox_2& box, const Point_2& p);
    // Grows each side by ratio times the extent on that axis (0.05: a 100-wide box becomes 110).
    static void Extend(Bbox_2& box, const double& ratio);
    // Boundaries included.
    static bool IsInside(const Bbox_2& inner, const Bbox_2& outer);
    static Bbox_2 BboxFromPoints(const Point_2& p, const Point_2& q);

    static void Initialize(Bbox_3& box);
    static bool IsValid(const Bbox_3& box);
    static void Extend(Bbox_3& box, const Point_3& p);
    static bool IsInside(const Bbox_3& inner, const Bbox_3& outer);
    // The largest of the three extents.
    static double Max(const Bbox_3& box);
    // The eight corners: the bottom face (zmin) counter-clockwise seen from +z from
    // (xmin, ymin), then the top face in the same order.
    static void BBox_3ToArray(const Bbox_3& box, double corners[8][3]);
};
} // namespace JovBasics
